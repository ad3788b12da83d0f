#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace vellumo {

class SegmentButton;

// A row of equal segments, at most one selected, with no check mark: fill
// `accentTint` and label `textPrimary` when selected, fill `raised` and label
// `textSecondary` otherwise, a hairline border and dividers, radius 12.
// Segments show a label or an icon. Choosing a segment emits `chosen`; the
// selection changes only through setSelectedIndex, from the screen.
class SegmentedControl final : public QWidget {
    Q_OBJECT

public:
    struct Segment {
        QString label;
        QString iconName;       // shown instead of the label when set
        QString accessibleName; // for icon segments; the label otherwise
    };

    static constexpr int kHeight = 40;
    static constexpr int kSegmentInset = 12;
    static constexpr int kIconSize = 18;

    explicit SegmentedControl(const QList<Segment> &segments, int selectedIndex = -1,
                              QWidget *parent = nullptr);

    // Text segments from labels.
    static QList<Segment> labels(const QStringList &labels);

    int count() const { return int(m_buttons.size()); }
    int selectedIndex() const { return m_selected; }
    // -1 selects none.
    void setSelectedIndex(int index);

    SegmentButton *segment(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void chosen(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeSegments();

    QList<SegmentButton *> m_buttons;
    int m_selected = -1;
};

} // namespace vellumo
