#include "ui/editor/TabChain.h"

#include <QWidget>

#include <algorithm>

namespace vellumo {

namespace {

struct Placed {
    QWidget *widget;
    QRect box; // in the root's coordinates
};

} // namespace

QList<QWidget *> controlsInReadingOrder(const QWidget *root)
{
    QList<Placed> placed;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // A popup's list is a window of its own.
        if (widget->window() != root->window() || widget->focusProxy() ||
            !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        placed.append({widget, QRect(widget->mapTo(root, QPoint(0, 0)), widget->size())});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        return a.box.center().y() < b.box.center().y();
    });
    // A row: the controls whose middles lie within the height of its first.
    QList<QWidget *> ordered;
    for (qsizetype first = 0; first < placed.size();) {
        const QRect &row = placed[first].box;
        qsizetype end = first + 1;
        while (end < placed.size() && placed[end].box.center().y() <= row.bottom())
            ++end;
        std::stable_sort(placed.begin() + first, placed.begin() + end,
                         [](const Placed &a, const Placed &b) { return a.box.left() < b.box.left(); });
        for (qsizetype i = first; i < end; ++i)
            ordered.append(placed[i].widget);
        first = end;
    }
    return ordered;
}

} // namespace vellumo
