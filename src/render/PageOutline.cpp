/*
 * Works out where a page's device and caption lines land without painting, and uses that to stop a
 * dragged setting before the two meet. A ScenePainter with a null painter supplies the plan and
 * the caption laid out for it, from which the device outline and line boxes are compared.
 * clearStop repeats this on trial pages.
 */
#include "render/PageOutline.h"

#include "render/CaptionLayout.h"
#include "render/ScenePainter.h"

#include <QPainterPath>

namespace vellumo {

bool PageOutline::captionMeetsDevice(double clearance) const
{
    for (const QRectF &line : lines) {
        if (polygonMeetsRect(device, line.adjusted(-clearance, -clearance, clearance, clearance)))
            return true;
    }
    return false;
}

bool polygonMeetsRect(const QPolygonF &polygon, const QRectF &rect)
{
    // Fewer than three points enclose no area, so a page that shows no device, whose outline stays
    // empty, meets nothing.
    if (polygon.size() < 3 || rect.isEmpty() || !polygon.boundingRect().intersects(rect))
        return false;
    QPainterPath shape;
    shape.addPolygon(polygon);
    shape.closeSubpath();
    return shape.intersects(rect);
}

QList<QRectF> captionLineBoxes(const CaptionLayout &caption)
{
    QList<QRectF> boxes;
    double y = caption.top;
    // A missing paragraph takes neither height nor gap, so a subhead without a headline starts at
    // the caption's top.
    for (const std::optional<TextParagraph> *paragraph : {&caption.headline, &caption.subhead}) {
        if (!*paragraph)
            continue;
        const QPointF topLeft(caption.rect.left(), y);
        for (int i = 0; i < (*paragraph)->lineCount(); ++i)
            boxes.append((*paragraph)->lineRect(i).translated(topLeft));
        y += (*paragraph)->height() + caption.gap;
    }
    return boxes;
}

PageOutline measurePage(const Scene &scene, QSizeF size, std::optional<QSizeF> designSize, const PageRow &row)
{
    const ScenePainter painter = ScenePainter(scene, nullptr, designSize).inRow(row);
    const ScenePlan plan = painter.plan(size);
    PageOutline outline;
    outline.inside = plan.inside;
    if (scene.templateSpec.showDevice)
        outline.device = plan.deviceOutline();
    outline.lines = captionLineBoxes(painter.caption(plan));
    return outline;
}

namespace {

// Halvings of the search for a stop: under a thousandth of the drag.
constexpr int kStopSteps = 12;

bool arrangedClear(const Scene &scene, QSizeF size)
{
    const ScenePainter painter(scene, nullptr);
    const ScenePlan plan = painter.arrangement(size);
    if (!plan.captionRect || !scene.templateSpec.showDevice)
        return true;
    PageOutline outline;
    outline.device = plan.deviceOutline();
    outline.lines = captionLineBoxes(painter.caption(plan));
    return !outline.captionMeetsDevice();
}

} // namespace

double clearStop(const std::function<Scene(double)> &pageAt, QSizeF size, double from, double to)
{
    // The search below needs a page that is clear at `from` and meets at `to`.
    if (size.isEmpty() || arrangedClear(pageAt(to), size) || !arrangedClear(pageAt(from), size))
        return to;
    // `clear` holds a value tested clear and `meets` one tested as meeting, whichever is larger.
    // From 0 to 100, if 50 meets, 25 is tried next; twelve halvings leave a gap of about 0.024.
    // Returning `clear` gives a tested value, the nearest to `to` provided the state changes only
    // once along the way.
    double clear = from;
    double meets = to;
    for (int step = 0; step < kStopSteps; ++step) {
        const double mid = (clear + meets) / 2;
        (arrangedClear(pageAt(mid), size) ? clear : meets) = mid;
    }
    return clear;
}

} // namespace vellumo
