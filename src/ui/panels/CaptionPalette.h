#pragma once

#include "models/Color.h"
#include "ui/design/TapButton.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace vellumo {

// One round colour swatch of the caption palette: a 3-pixel `accent` border
// when it shows the current colour, else a 1-pixel `hairline` one.
class ColorSwatch final : public TapButton {
    Q_OBJECT

public:
    static constexpr int kSize = 34;

    explicit ColorSwatch(Color color, QWidget *parent = nullptr);

    Color color() const { return m_color; }

    QSize sizeHint() const override { return QSize(kSize, kSize); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    Color m_color;
};

// The twelve caption colours as swatches in a wrapping row, 10 apart both
// ways, and below them, under a small "Recent" label, the custom colours the
// user chose last. The swatch equal to the current colour (as 32-bit ARGB)
// is ringed; a colour off the palette rings none. A tap emits `picked`.
class CaptionPalette final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kGap = 10;

    explicit CaptionPalette(QWidget *parent = nullptr);

    static const QList<Color> &colors();
    // "#RGB" or "#RRGGBB", with or without the "#", any case, spaces around
    // ignored: the opaque colour it names, or none.
    static std::optional<Color> parseHex(const QString &text);
    // "#RRGGBB" in capitals; the alpha is left out.
    static QString hexOf(Color color);

    // Rings the swatch of `color`; none rings no swatch.
    void setCurrent(std::optional<Color> color);
    // The ringed swatch's index among the twelve, or none.
    std::optional<int> ringed() const;
    ColorSwatch *swatch(int index) const { return m_swatches[index]; }

    // The recent colours, newest first.
    void setRecent(const QList<Color> &recent);
    const QList<ColorSwatch *> &recentSwatches() const { return m_recent; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void picked(Color color);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int columns(int width) const;
    int rowsHeight(int count, int width) const;
    void placeSwatches();
    ColorSwatch *addSwatch(Color color, const QString &name);

    QList<ColorSwatch *> m_swatches;
    QList<ColorSwatch *> m_recent;
    QLabel *m_recentLabel;
    std::optional<Color> m_current;
};

} // namespace vellumo
