#pragma once

#include <QMargins>
#include <QString>
#include <QWidget>

#include <optional>

namespace vellumo {

// What a drop target shows while files are dragged over it: over the whole
// target, a veil of `accentTint` inside a 2-wide `accent` outline, inset by
// `inset` and rounded at `radius`; optionally a label in an accent pill at
// the middle (or lifted off the bottom), and an insertion mark (an accent bar, rounded, with a dot at
// either end) at an x. Lets every pointer event through to the target.
class DropHighlight final : public QWidget {
    Q_OBJECT

public:
    static constexpr double kOutline = 2;
    static constexpr double kMarkWidth = 3;
    static constexpr double kMarkDot = 9;
    static constexpr int kLabelPadding = 14;
    static constexpr int kLabelHeight = 34;

    // A child of `target` that follows its size; hidden until shown.
    explicit DropHighlight(QWidget &target);

    void setInset(const QMargins &inset);
    void setRadius(double radius);
    void setLabel(const QString &label);
    const QString &label() const { return m_label; }
    // The label's bottom this far above the outline's, instead of the label
    // in the middle.
    void setLabelLift(std::optional<int> lift);
    // The insertion mark's x in the target's units, or none.
    void setMarkX(std::optional<int> x);
    std::optional<int> markX() const { return m_markX; }
    // Where the outline runs, in the target's units.
    QRectF outlineRect() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QMargins m_inset;
    double m_radius = 12;
    QString m_label;
    std::optional<int> m_labelLift;
    std::optional<int> m_markX;
};

} // namespace vellumo
