#pragma once

#include <QColor>
#include <QList>
#include <QScrollArea>

#include <functional>

namespace vellumo {

// A horizontally scrolling row of exactly `count` items at a fixed height,
// `gap` apart. Items size themselves and sit centred on the row; they are
// built on demand, in order, once the rail is shown, as far as the view (and
// one more view ahead) reaches, and the rail owns them. A sideways or a
// shifted wheel turn scrolls it (a turn past either end scrolls what holds
// the rail); the plain vertical turn scrolls what holds it; dragging with the mouse scrolls without tapping
// the item under it; keyboard focus on an item scrolls it into view and Left/Right move focus between items.
// Items take their place in the tab order where the rail stands, and a cut edge fades out while there is more
// to see that way.
class PickerRail final : public QScrollArea {
    Q_OBJECT

public:
    using ItemBuilder = std::function<QWidget *(int index)>;

    PickerRail(int count, ItemBuilder builder, int height, int gap = 8, QWidget *parent = nullptr);

    int count() const { return m_count; }
    int gap() const { return m_gap; }
    int builtCount() const { return int(m_items.size()); }

    // The item at `index`, or null while it is not built.
    QWidget *item(int index) const;

    // Replaces every item; the scroll position stays where it was.
    void reset(int count, ItemBuilder builder);

    // Builds up to `index` and scrolls the item into view.
    void ensureItemVisible(int index);

    // Where item `index` sits in the scrolled row; empty while it is not built.
    QRect itemGeometry(int index) const;

    // The ground under the rail, which its cut edges fade into.
    void setFadeColor(const QColor &color);
    // Whether the left and the right edge show that more lies that way.
    bool fadesLeft() const;
    bool fadesRight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void buildTo(int index);
    void buildAhead();
    void layOutItems();
    void watch(QWidget *widget);
    void placeInTabOrder(QWidget *built);
    void updateFades();
    int indexOf(const QWidget *widget) const;
    bool handleDrag(QWidget *widget, QEvent *event);

    int m_count;
    ItemBuilder m_builder;
    int m_height;
    int m_gap;
    QWidget *m_row;
    QList<QWidget *> m_items;
    bool m_layingOut = false;
    QWidget *m_fadeLeft;
    QWidget *m_fadeRight;

    // Mouse drag scrolling.
    QPoint m_pressAt;
    int m_pressScroll = 0;
    bool m_pressed = false;
    bool m_dragging = false;
};

} // namespace vellumo
