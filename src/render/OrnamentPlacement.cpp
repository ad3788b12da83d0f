/*
 * Finds room for a decoration's separate shapes away from the caption's lines. Line boxes are
 * grown into keep-out areas, an OrnamentField is built from such areas, and candidate shapes are
 * tested against them and against the shapes recorded by place(). nearestFreeOffset only proposes
 * a move: the caller must shift the shape and place it, or later searches will not avoid it.
 */
#include "render/OrnamentPlacement.h"

#include <QPainterPathStroker>

#include <algorithm>

namespace vellumo {

namespace {

bool meets(const QPainterPath &area, const QRectF &bounds, const QRectF &rect)
{
    // The box test is a cheap rejection before the costlier path test.
    return bounds.intersects(rect) && area.intersects(rect);
}

} // namespace

QList<QRectF> ornamentKeepOut(const QList<QRectF> &lineBoxes)
{
    QList<QRectF> areas;
    areas.reserve(lineBoxes.size());
    for (const QRectF &line : lineBoxes) {
        // Skipped before growing, since a line of no width but height 40 would otherwise become a
        // 12 by 52 area.
        if (line.isEmpty())
            continue;
        const double margin = kOrnamentClearance * line.height();
        areas.append(line.adjusted(-margin, -margin, margin, margin));
    }
    return areas;
}

bool placesOrnaments(DecorKind kind)
{
    switch (kind) {
    case DecorKind::blobs:
    case DecorKind::arc:
    case DecorKind::sparkles:
    case DecorKind::dots:
    case DecorKind::burst:
    case DecorKind::rings:
        return true;
    case DecorKind::wave:
    case DecorKind::bands:
    case DecorKind::glow:
    case DecorKind::leaves:
        return false;
    }
    return false;
}

QPainterPath strokedArea(const QPainterPath &path, double width, Qt::PenCapStyle cap)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

// Each keep-out area is taken this share of its height larger all round, so
// that a shape moved until it is clear stays clear of it when it is mapped
// back to the canvas, rather than touching it.
constexpr double kHair = 1e-4;

OrnamentField::OrnamentField(QList<QRectF> keepOut) : m_keepOut(std::move(keepOut))
{
    for (QRectF &area : m_keepOut) {
        const double hair = kHair * area.height();
        area.adjust(-hair, -hair, hair, hair);
    }
}

bool OrnamentField::clear(const QPainterPath &area) const
{
    const QRectF bounds = area.boundingRect();
    return std::none_of(m_keepOut.begin(), m_keepOut.end(),
                        [&](const QRectF &rect) { return meets(area, bounds, rect); });
}

bool OrnamentField::clearOfPlaced(const QPainterPath &area, double spacing) const
{
    if (!clear(area))
        return false;
    const QRectF bounds = area.boundingRect();
    // Only one box is grown, so the gap required is `spacing`, not twice that. Comparing boxes is
    // stricter than comparing outlines: round shapes set diagonally can be refused although their
    // edges lie further apart.
    if (spacing > 0) {
        const QRectF spaced = bounds.adjusted(-spacing, -spacing, spacing, spacing);
        return std::none_of(m_placed.begin(), m_placed.end(), [&](const QPainterPath &shape) {
            return spaced.intersects(shape.boundingRect());
        });
    }
    return std::none_of(m_placed.begin(), m_placed.end(), [&](const QPainterPath &shape) {
        return bounds.intersects(shape.boundingRect()) && area.intersects(shape);
    });
}

std::optional<QPointF> OrnamentField::nearestFreeOffset(const QPainterPath &area, QPointF centre,
                                                        const QRectF &allowed,
                                                        const QList<QPointF> &directions, double step,
                                                        double spacing) const
{
    // Written as a negation so that a NaN step is refused too; a zero step would never advance the
    // loop.
    if (!(step > 0) || directions.isEmpty())
        return std::nullopt;
    // Far enough for any direction to leave the allowed range.
    const double reach = std::max(allowed.width(), allowed.height()) +
                         std::abs(centre.x() - allowed.center().x()) +
                         std::abs(centre.y() - allowed.center().y());
    // The search starts one step out, so the unmoved position is not tried here. At equal distance
    // the earlier direction wins.
    for (double distance = step; distance <= reach; distance += step) {
        bool inside = false;
        for (const QPointF &direction : directions) {
            const QPointF offset = direction * distance;
            if (!allowed.contains(centre + offset))
                continue;
            inside = true;
            if (clearOfPlaced(area.translated(offset), spacing))
                return offset;
        }
        // Relies on the centre starting inside `allowed`: a straight path that has left a
        // rectangle does not enter it again, so larger distances cannot succeed either.
        if (!inside)
            break;
    }
    return std::nullopt;
}

} // namespace vellumo
