#pragma once

#include "models/Scene.h"
#include "render/PageRow.h"

#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>

namespace vellumo {

struct CaptionLayout;

// What a page's drawing covers, in canvas pixels: the device's outline as
// drawn (its box after offset, size, turn, tilt and bleed; empty when the
// page shows no device) and the box of every caption line as laid out.
struct PageOutline {
    QPolygonF device;
    QList<QRectF> lines;
    // The page inside its margins: where every line belongs.
    QRectF inside;

    // Whether a line box, grown by `clearance` on every side, meets the
    // device's outline.
    bool captionMeetsDevice(double clearance = 0) const;
};

// The line boxes of a laid-out caption, in canvas pixels.
QList<QRectF> captionLineBoxes(const CaptionLayout &caption);

// Whether `polygon` and `rect` share any area.
bool polygonMeetsRect(const QPolygonF &polygon, const QRectF &rect);

// The page drawn at `size` as ScenePainter draws it; `designSize` is the
// canvas its project is designed at, as ScenePainter takes it.
PageOutline measurePage(const Scene &scene, QSizeF size, std::optional<QSizeF> designSize = std::nullopt,
                        const PageRow &row = {});

// Where a setting's value stops on its way from `from` to `to` (a slider's
// drag), so that the device, placed by the template's own values, does not
// move under the caption: `to` when the page built by `pageAt(to)` keeps
// clear, or when `pageAt(from)` already meets the caption (the drawing keeps
// it clear); else the value nearest `to` at which it still keeps clear.
double clearStop(const std::function<Scene(double)> &pageAt, QSizeF size, double from, double to);

} // namespace vellumo
