/*
 * Stores an element's tag and shuttle in a small child object of the widget. The setters create
 * that object when first needed; the getters return an empty value when there is none.
 */
#include "ui/shell/NavigationStack.h"

namespace vellumo::SharedElement {

namespace {

// Rides on the element as a child, so it goes when the element goes.
class ElementData final : public QObject {
public:
    explicit ElementData(QWidget *element) : QObject(element) {}

    QString tag;
    Shuttle shuttle;
};

ElementData *dataOf(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    for (QObject *child : widget->children()) {
        // ElementData has no Q_OBJECT macro, so qobject_cast cannot be used. Only direct children
        // are searched, which keeps the data of nested elements apart.
        if (auto *data = dynamic_cast<ElementData *>(child))
            return data;
    }
    return nullptr;
}

ElementData *ensureData(QWidget *widget)
{
    ElementData *data = dataOf(widget);
    return data ? data : new ElementData(widget);
}

} // namespace

void setTag(QWidget *widget, const QString &tag)
{
    if (widget)
        ensureData(widget)->tag = tag;
}

QString tag(const QWidget *widget)
{
    const ElementData *data = dataOf(widget);
    return data ? data->tag : QString();
}

void setShuttle(QWidget *widget, Shuttle shuttle)
{
    if (widget)
        ensureData(widget)->shuttle = std::move(shuttle);
}

Shuttle shuttle(const QWidget *widget)
{
    const ElementData *data = dataOf(widget);
    return data ? data->shuttle : Shuttle();
}

} // namespace vellumo::SharedElement
