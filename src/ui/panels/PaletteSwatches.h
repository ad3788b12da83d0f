#pragma once

#include "models/Color.h"

#include <QList>
#include <QWidget>

namespace vellumo {

// The colours found in a screenshot, up to five: swatches of equal width
// sharing the row, each followed by 4 of space.
class PaletteSwatches final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxSwatches = 5;
    static constexpr int kHeight = 34;
    static constexpr double kRadius = 8;
    static constexpr int kGap = 4;

    explicit PaletteSwatches(QWidget *parent = nullptr);

    void setPalette(const QList<Color> &palette);
    const QList<Color> &colors() const { return m_colors; }

    // Where swatch `index` is drawn.
    QRectF swatchRect(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Color> m_colors;
};

} // namespace vellumo
