#pragma once

#include <QSizeF>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QMenu;

namespace vellumo {

struct ExportPreset;

// A size the canvas can show a page at: an export preset, turned a quarter
// when `landscape` asks for it and the preset turns. Two are the same when
// they show the same preset the same way up.
struct CanvasPreview {
    QString presetId;
    bool landscape = false;

    // The preset ("iphone-6-9" for an unknown id).
    const ExportPreset &preset() const;
    // True when the preset is shown turned.
    bool turned() const;
    QSizeF size() const;

    bool operator==(const CanvasPreview &other) const;
};

// The canvas's size control, a compact pill: a button showing the size the
// canvas shows ("6.9\" iPhone · 1290 × 2796") that opens the menu of sizes,
// and a toggle that turns a preset that turns (disabled for one that does
// not). The menu lists the project's size first, marked, then every preset
// grouped by store as the export sheet groups them; the size shown is
// checked. Picking a preset keeps the orientation last asked for.
//
// Where the whole control would cover the page, it is shown compact: the
// size's name and pixels leave the button for its tooltip.
//
// The control only reports choices; the canvas decides what it shows and
// hands it back with setSizes.
class CanvasSizeControl final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 30;
    static constexpr int kInset = 12;
    static constexpr int kIconSize = 15;
    static constexpr int kIconGap = 7;
    static constexpr int kChevronSize = 16;
    static constexpr int kTurnWidth = 34;
    static constexpr int kTurnIconSize = 16;
    static constexpr int kMenuGap = 6;
    static constexpr double kShadow = 0.5;
    static constexpr double kFillOpacity = 0.92;

    explicit CanvasSizeControl(QWidget *parent = nullptr);

    // `shown` is the size the canvas shows, `project` the project's own.
    void setSizes(const CanvasPreview &shown, const CanvasPreview &project);
    const CanvasPreview &shown() const { return m_shown; }
    bool showsProjectSize() const { return m_shown == m_project; }

    QAbstractButton *sizeButton() const { return m_sizeButton; }
    QAbstractButton *turnButton() const { return m_turnButton; }

    // Opens the menu of sizes just above the control, right-aligned with it;
    // it deletes itself once closed.
    QMenu *openMenu();

    // The size hint, of the whole control or the compact one.
    QSize sizeHint() const override { return sizeFor(m_compact); }
    QSize sizeFor(bool compact) const;
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }

    // A preset as the control names it: "6.9\" iPhone", "iPad 13\"",
    // "Feature graphic".
    static QString presetName(const ExportPreset &preset);
    // The name and the size: "6.9\" iPhone · 1290 × 2796".
    static QString sizeText(const CanvasPreview &preview);

Q_SIGNALS:
    // A preset was picked in the menu, or the toggle turned the one shown.
    void chosen(const QString &presetId, bool landscape);
    // "Project's size" was picked.
    void projectSizeChosen();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    CanvasPreview m_shown;
    CanvasPreview m_project;
    bool m_compact = false;
    QAbstractButton *m_sizeButton;
    QAbstractButton *m_turnButton;
};

} // namespace vellumo
