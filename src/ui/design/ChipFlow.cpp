/*
 * One pass over the items, arrange, both measures and places them, so the height given to a parent
 * layout matches the rows laid out. Adding an item or resizing runs it with placement on, the size
 * queries with it off.
 */
#include "ui/design/ChipFlow.h"

#include <algorithm>

namespace vellumo {

ChipFlow::ChipFlow(int gap, QWidget *parent) : QWidget(parent), m_gap(gap)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ChipFlow::addItem(QWidget *item)
{
    item->setParent(this);
    m_items.append(item);
    item->show();
    updateGeometry();
    arrange(width(), true);
}

int ChipFlow::arrange(int width, bool apply) const
{
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QWidget *item : m_items) {
        const QSize size = item->sizeHint();
        // The x > 0 test keeps an item wider than the row from leaving an empty row above it. At
        // width 100 and gap 8, a 40 after a 60 wraps, since 68 + 40 is 108.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + m_gap;
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + m_gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    return m_items.isEmpty() ? 0 : y + rowHeight;
}

int ChipFlow::heightForWidth(int width) const
{
    return arrange(width, false);
}

QSize ChipFlow::sizeHint() const
{
    int width = 0;
    // Gaps count only between items, so this width holds them all in one row.
    for (QWidget *item : m_items)
        width += item->sizeHint().width() + (width > 0 ? m_gap : 0);
    return QSize(width, heightForWidth(width));
}

QSize ChipFlow::minimumSizeHint() const
{
    int width = 0;
    for (QWidget *item : m_items)
        width = std::max(width, item->sizeHint().width());
    return QSize(width, heightForWidth(width));
}

void ChipFlow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

} // namespace vellumo
