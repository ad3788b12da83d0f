#include "render/ScenePainter.h"

#include "data/DeviceCatalog.h"
#include "models/DeviceSpec.h"
#include "render/BackgroundPainter.h"
#include "render/BannerLayout.h"
#include "render/CaptionLayout.h"
#include "render/DeviceFramePainter.h"
#include "render/OrnamentPlacement.h"
#include "render/PageOutline.h"
#include "render/PainterStateGuard.h"
#include "render/PerspectiveTransform.h"
#include "render/TurnedCaption.h"
#include "render/Typography.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vellumo {

namespace {

// The template's id and name play no part in the drawing.
bool sameDrawnLayout(TemplateSpec a, const TemplateSpec &b)
{
    a.id = b.id;
    a.name = b.name;
    return a == b;
}

// Whether two pages draw the same picture. The page id and the screenshot id
// play no part in the drawing; a background is compared by identity, as the
// background painter compares it.
bool samePicture(const Scene &a, const Scene &b)
{
    return a.deviceId == b.deviceId && a.finishId == b.finishId &&
           a.deviceOrientation == b.deviceOrientation && a.background.sharesValueWith(b.background) &&
           a.backgroundAcrossRow == b.backgroundAcrossRow &&
           sameDrawnLayout(a.templateSpec, b.templateSpec) && a.text == b.text;
}

bool captionShows(const Scene &scene)
{
    return scene.templateSpec.placement != CaptionPlacement::none && !scene.text.isEmpty();
}

// A turned page gives its caption this share of the width inside the margins
// (less the gap of one margin between caption and device).
constexpr double kCaptionColumnShare = 0.5;
// A template whose margins would leave less than this share of the width
// to its caption still sets its type as if they left this much.
constexpr double kMinTypeShare = 0.5;
// Farthest the device moves away from the caption, of its own extent that way.
constexpr double kMostMove = 0.5;
// Smallest the device shrinks to keep clear, of its laid-out size.
constexpr double kLeastScale = 0.35;
// Halvings of each search; the last step is under a thousandth of the range.
constexpr int kSearchSteps = 12;

QRectF movedBox(const QRectF &box, QPointF away, double distance, double scale)
{
    const QPointF centre = box.center() + away * distance;
    const QSizeF size = box.size() * scale;
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

// Moves the device away from the caption as far as it must (at most
// kMostMove of its extent), then shrinks it at that distance, until no line
// comes within the layout's gap of its outline.
void keepDeviceClearOfCaption(ScenePlan &plan, const Scene &scene, const QList<QRectF> &lines)
{
    if (!plan.captionRect || !scene.templateSpec.showDevice || plan.awayFromCaption.isNull())
        return;
    // The device keeps the gap the layout leaves between the caption and the
    // device's area: a turned page's margin, none where they meet.
    const QRectF &area = plan.layout.deviceArea;
    const QRectF &caption = *plan.captionRect;
    const double clearance = std::max(0.0, plan.awayFromCaption.x() > 0   ? area.left() - caption.right()
                                           : plan.awayFromCaption.x() < 0 ? caption.left() - area.right()
                                           : plan.awayFromCaption.y() > 0 ? area.top() - caption.bottom()
                                                                          : caption.top() - area.bottom());
    const QRectF box = plan.layout.deviceRect;
    const auto clear = [&](const QRectF &candidate) {
        ScenePlan moved = plan;
        moved.layout.deviceRect = candidate;
        PageOutline outline;
        outline.device = moved.deviceOutline();
        outline.lines = lines;
        return !outline.captionMeetsDevice(clearance);
    };
    if (clear(box))
        return;

    const QPointF away = plan.awayFromCaption;
    const double most = kMostMove * (away.x() != 0 ? box.width() : box.height());
    if (clear(movedBox(box, away, most, 1))) {
        double low = 0;
        double high = most;
        for (int step = 0; step < kSearchSteps; ++step) {
            const double mid = (low + high) / 2;
            (clear(movedBox(box, away, mid, 1)) ? high : low) = mid;
        }
        plan.layout.deviceRect = movedBox(box, away, high, 1);
        return;
    }
    double low = kLeastScale;
    double high = 1;
    for (int step = 0; step < kSearchSteps; ++step) {
        const double mid = (low + high) / 2;
        (clear(movedBox(box, away, most, mid)) ? low : high) = mid;
    }
    plan.layout.deviceRect = movedBox(box, away, most, low);
}

} // namespace

QPolygonF ScenePlan::deviceOutline() const
{
    const QRectF box = layout.deviceRect;
    const QRectF local(-box.width() / 2, -box.height() / 2, box.width(), box.height());
    QPolygonF outline(local);
    outline.removeLast(); // QPolygonF(QRectF) closes the outline with the first corner again
    if (deviceTurn)
        outline = deviceTurn->map(outline);
    return outline.translated(box.center());
}

ScenePainter::ScenePainter(const Scene &scene, const QImage *image, SceneComposition composition,
                           std::optional<QSizeF> designSize)
    : m_scene(scene), m_image(image && !image->isNull() ? image : nullptr), m_designSize(designSize),
      m_imageKey(m_image ? m_image->cacheKey() : 0), m_fontReady(isCaptionFontReady(scene.text.fontFamily)),
      m_composition(composition)
{}

ScenePainter ScenePainter::inRow(const PageRow &row) const
{
    ScenePainter placed = *this;
    placed.m_row = row;
    return placed;
}

bool ScenePainter::shouldRepaint(const ScenePainter &previous) const
{
    return m_imageKey != previous.m_imageKey || m_row != previous.m_row ||
           m_fontReady != previous.m_fontReady || m_composition != previous.m_composition ||
           m_designSize != previous.m_designSize || !samePicture(m_scene, previous.m_scene);
}

void ScenePainter::paint(QPainter &painter, QSizeF size) const
{
    for (SceneLayer layer : {SceneLayer::background, SceneLayer::device, SceneLayer::caption})
        paintLayer(painter, size, layer);
}

void ScenePainter::paintLayer(QPainter &painter, QSizeF size, SceneLayer layer) const
{
    if (size.isEmpty())
        return;
    PainterStateGuard guard(painter);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    painter.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    // The banner's background fills the canvas as a page's does.
    if (m_composition == SceneComposition::featureGraphic && layer != SceneLayer::background) {
        BannerLayout(m_scene, captionRow()).paintLayer(painter, size, layer, m_image);
        return;
    }

    switch (layer) {
    case SceneLayer::background:
        backgroundPainter(size).paint(painter, size);
        break;
    case SceneLayer::device:
        if (m_scene.templateSpec.showDevice)
            paintDevice(painter, plan(size), DeviceCatalog::byId(m_scene.deviceId));
        break;
    case SceneLayer::caption:
        if (const ScenePlan layout = plan(size); layout.captionRect) {
            const TextBlock text =
                layout.turned ? turnedCaption(m_scene, m_image, size, *m_designSize, m_row) : m_scene.text;
            captionOf(layout, text).draw(painter);
        }
        break;
    }
}

bool ScenePainter::layerDiffers(SceneLayer layer, const ScenePainter &previous, QSizeF size) const
{
    const Scene &a = m_scene;
    const Scene &b = previous.m_scene;
    const TemplateSpec &t = a.templateSpec;
    const TemplateSpec &u = b.templateSpec;
    if (m_composition != previous.m_composition || !m_row.samePlace(previous.m_row))
        return true;
    switch (layer) {
    case SceneLayer::background:
        // Only a blurred shot draws the screenshot, but a new screenshot is
        // rare enough not to tell the kinds apart. Ornaments keep clear of
        // the caption, so a caption that moves may move them: the background
        // is drawn again when they land elsewhere, or when the caption's
        // family has become ready since (the previous lines were set in
        // another face, which the layout no longer gives).
        if (m_imageKey != previous.m_imageKey || !a.background.sharesValueWith(b.background) ||
            a.backgroundAcrossRow != b.backgroundAcrossRow)
            return true;
        if (!BackgroundPainter::hasOrnaments(a.background))
            return false;
        return m_fontReady != previous.m_fontReady || ornaments(size) != previous.ornaments(size);
    case SceneLayer::device:
        // The box the layout gives the device stands for every field that
        // places it (size, offset, margins, the caption band beside it).
        return m_imageKey != previous.m_imageKey || a.deviceId != b.deviceId || a.finishId != b.finishId ||
               a.deviceOrientation != b.deviceOrientation || t.showDevice != u.showDevice ||
               t.shadow != u.shadow || t.tiltX != u.tiltX || t.tiltY != u.tiltY ||
               t.rotationZ != u.rotationZ ||
               (t.showDevice && plan(size).layout.deviceRect != previous.plan(size).layout.deviceRect);
    case SceneLayer::caption:
        // A turned caption's colours follow the background under it and the
        // page as designed.
        if (plan(size).turned &&
            (m_imageKey != previous.m_imageKey || !a.background.sharesValueWith(b.background) ||
             t.placement != u.placement || t.captionFlex != u.captionFlex || t.padding != u.padding))
            return true;
        return m_fontReady != previous.m_fontReady || !(a.text == b.text) ||
               m_row.textSize != previous.m_row.textSize || t.headlineSizeFactor != u.headlineSizeFactor ||
               t.subheadSizeFactor != u.subheadSizeFactor ||
               plan(size).captionRect != previous.plan(size).captionRect ||
               plan(size).typeWidth != previous.plan(size).typeWidth;
    }
    return true;
}

ScenePlan ScenePainter::plan(QSizeF size) const
{
    if (m_composition == SceneComposition::featureGraphic) {
        ScenePlan banner = BannerLayout(m_scene, captionRow()).plan(size).scene;
        banner.size = size;
        return banner;
    }
    ScenePlan result = arrangement(size);
    if (result.captionRect)
        keepDeviceClearOfCaption(result, m_scene, captionLineBoxes(caption(result)));
    return result;
}

QList<QRectF> ScenePainter::ornamentKeepClear(QSizeF size) const
{
    if (m_composition == SceneComposition::featureGraphic)
        return BannerLayout(m_scene, captionRow()).ornamentKeepClear(size);
    if (!BackgroundPainter::hasOrnaments(m_scene.background))
        return {};
    const ScenePlan layout = plan(size);
    if (!layout.captionRect)
        return {};
    return ornamentKeepOut(captionLineBoxes(caption(layout)));
}

QList<QPainterPath> ScenePainter::ornaments(QSizeF size) const
{
    // Where the ornaments go does not depend on the screenshot.
    return BackgroundPainter(m_scene.background, nullptr, ornamentKeepClear(size)).ornaments(size);
}

ScenePlan ScenePainter::arrangement(QSizeF size) const
{
    const bool wide = size.width() > size.height();
    return m_designSize && wide && m_designSize->width() <= m_designSize->height()
               ? turnedPlan(size, *m_designSize)
               : designedPlan(size);
}

ScenePlan ScenePainter::designedPlan(QSizeF size) const
{
    const double w = size.width();
    const double h = size.height();
    const TemplateSpec &t = m_scene.templateSpec;

    ScenePlan result;
    result.size = size;
    const double pad = t.padding * w;
    result.inside = QRectF(QPointF(pad, pad), QPointF(w - pad, h - pad));
    result.typeWidth = w;
    result.deviceTurn = deviceTransform(t, w);
    const bool showsCaption = captionShows(m_scene);
    result.captionHeight = showsCaption ? t.captionFlex * h : 0;
    result.layout = resolveLayout(t.bleed, size, t.deviceHeightFactor, t.deviceOffset, t.placement,
                                  DeviceCatalog::byId(m_scene.deviceId), result.captionHeight, pad,
                                  t.deviceWidthFactor, m_scene.deviceOrientation);
    if (showsCaption && t.showDevice && t.placement != CaptionPlacement::none)
        result.awayFromCaption = QPointF(0, t.placement == CaptionPlacement::above ? 1 : -1);
    if (showsCaption) {
        // A page without a device centres its caption on the whole page.
        const QRectF inside(QPointF(pad, pad), QPointF(w - pad, h - pad));
        const QRectF band = t.showDevice
                                ? QRectF(QPointF(pad, result.layout.captionTop),
                                         QPointF(w - pad, result.layout.captionTop + result.captionHeight))
                                : inside;
        // A band that would reach past the margins (a very flat canvas) is
        // cut to them; the caption shrinks to what is left.
        result.captionRect = band.intersected(inside);
        if (result.captionRect->isEmpty())
            result.captionRect =
                QRectF(band.left(), std::clamp(band.top(), inside.top(), inside.bottom()), band.width(), 0);
    }
    return result;
}

ScenePlan ScenePainter::turnedPlan(QSizeF size, QSizeF designSize) const
{
    const double w = size.width();
    const double h = size.height();
    const TemplateSpec &t = m_scene.templateSpec;
    // The portrait page of the canvas's height: the device takes the size it
    // would have there, without a caption band above or below it.
    const QSizeF page(h * designSize.width() / designSize.height(), h);

    ScenePlan result;
    result.size = size;
    result.turned = true;
    // The margins follow the short side, as they do on a portrait page.
    const double pad = t.padding * h;
    result.inside = QRectF(QPointF(pad, pad), QPointF(w - pad, h - pad));
    result.deviceTurn = deviceTransform(t, page.width());
    const bool showsCaption = captionShows(m_scene);
    const bool beside = showsCaption && t.showDevice;

    QRectF area = result.inside;
    if (beside) {
        const QString &lead =
            m_scene.text.headline.trimmed().isEmpty() ? m_scene.text.subhead : m_scene.text.headline;
        const bool captionAtStart = t.placement == CaptionPlacement::above;
        const bool captionLeft = captionAtStart != lead.isRightToLeft();
        const double columnWidth = (result.inside.width() - pad) * kCaptionColumnShare;
        const QRectF column = captionLeft ? QRectF(pad, pad, columnWidth, h - 2 * pad)
                                          : QRectF(w - pad - columnWidth, pad, columnWidth, h - 2 * pad);
        area = captionLeft ? QRectF(QPointF(column.right() + pad, pad), result.inside.bottomRight())
                           : QRectF(result.inside.topLeft(), QPointF(column.left() - pad, h - pad));
        result.captionRect = column;
        result.captionHeight = column.height();
        result.layout.captionTop = column.top();
        // The type keeps its proportion to the caption's width on the page.
        result.typeWidth = columnWidth / std::max(1 - 2 * t.padding, kMinTypeShare);
        result.awayFromCaption = QPointF(captionLeft ? 1 : -1, 0);
    } else if (showsCaption) {
        result.captionRect = result.inside;
        result.captionHeight = result.inside.height();
        result.layout.captionTop = pad;
        result.typeWidth = w;
    }
    result.layout.deviceArea = area;

    const SceneLayout upright =
        resolveLayout(t.bleed, page, t.deviceHeightFactor, QPointF(), CaptionPlacement::none,
                      DeviceCatalog::byId(m_scene.deviceId), 0, t.padding * page.width(), t.deviceWidthFactor,
                      m_scene.deviceOrientation);
    double dw = upright.deviceRect.width();
    double dh = upright.deviceRect.height();
    if (!t.bleed) {
        const double f = std::min({area.width() / dw, area.height() / dh, 1.0});
        dw *= f;
        dh *= f;
    }
    const QPointF centre = area.center() + QPointF(t.deviceOffset.x() * page.width(), t.deviceOffset.y() * h);
    result.layout.deviceRect = QRectF(centre.x() - dw / 2, centre.y() - dh / 2, dw, dh);
    return result;
}

SceneLayout ScenePainter::resolveLayout(bool bleed, QSizeF size, std::optional<double> deviceHeightFactor,
                                        QPointF deviceOffset, CaptionPlacement placement,
                                        const DeviceSpec &spec, double captionHeight, double pad,
                                        double deviceWidthFactor, DeviceOrientation orientation)
{
    const double w = size.width();
    const double h = size.height();

    SceneLayout layout;
    double areaTop = pad;
    switch (placement) {
    case CaptionPlacement::above:
        layout.captionTop = pad;
        areaTop = pad + captionHeight;
        break;
    case CaptionPlacement::below:
        layout.captionTop = h - pad - captionHeight;
        break;
    case CaptionPlacement::none:
        layout.captionTop = 0;
        break;
    }
    const double bandBelow = placement == CaptionPlacement::below ? captionHeight : 0;
    const double areaHeight = std::max(h - areaTop - pad - bandBelow, 1.0);
    const QRectF area(QPointF(pad, areaTop), QPointF(w - pad, areaTop + areaHeight));
    layout.deviceArea = area;

    double dw = 0;
    double dh = 0;
    if (orientation == DeviceOrientation::landscape) {
        // Height over width of the turned body.
        const double flat = spec.aspectRatio();
        const double factor = deviceHeightFactor.value_or(deviceWidthFactor);
        dw = std::min(factor * w, factor * h / flat);
        dh = dw * flat;
    } else {
        const double aspect = spec.aspectRatio();
        dh = deviceHeightFactor ? *deviceHeightFactor * h : deviceWidthFactor * w / aspect;
        dw = aspect * dh;
    }
    if (!bleed) {
        const double f = std::min({(w - 2 * pad) / dw, areaHeight / dh, 1.0});
        dw *= f;
        dh *= f;
    }

    const QPointF centre = area.center() + QPointF(deviceOffset.x() * w, deviceOffset.y() * h);
    layout.deviceRect = QRectF(centre.x() - dw / 2, centre.y() - dh / 2, dw, dh);
    return layout;
}

std::optional<QTransform> ScenePainter::deviceTransform(const TemplateSpec &layout, double canvasWidth)
{
    if (layout.tiltX == 0.0 && layout.tiltY == 0.0 && layout.rotationZ == 0.0)
        return std::nullopt;
    return perspectiveTransform(canvasWidth, layout.tiltX, layout.tiltY, layout.rotationZ);
}

void ScenePainter::paintDevice(QPainter &painter, const ScenePlan &plan, const DeviceSpec &spec) const
{
    const TemplateSpec &t = m_scene.templateSpec;
    const QRectF &deviceRect = plan.layout.deviceRect;
    PainterStateGuard guard(painter);
    painter.translate(deviceRect.center());
    if (plan.deviceTurn)
        painter.setTransform(*plan.deviceTurn, true);
    painter.translate(-deviceRect.width() / 2, -deviceRect.height() / 2);
    DeviceFramePainter(spec, FinishCatalog::byId(m_scene.finishId), m_image, t.shadow,
                       m_scene.deviceOrientation)
        .paint(painter, deviceRect.size());
}

// The page's background, across its row when the page says so, dithered
// when the row is, its ornaments clear of the caption.
BackgroundPainter ScenePainter::backgroundPainter(QSizeF size) const
{
    const BackgroundPainter own = BackgroundPainter(m_scene.background, m_image, ornamentKeepClear(size))
                                      .dithered(m_row.style.dithered);
    return m_scene.backgroundAcrossRow ? own.acrossRow({m_row.index, m_row.count, m_row.backgrounds}) : own;
}

CaptionRow ScenePainter::captionRow(const ScenePlan *plan) const
{
    CaptionRow row;
    row.balancedLines = m_row.style.balancedLines;
    if (plan && m_composition == SceneComposition::page) {
        const double width = plan->size.width();
        if (m_row.textSize.headline)
            row.headlineSize = *m_row.textSize.headline * width;
        if (m_row.textSize.subhead)
            row.subheadSize = *m_row.textSize.subhead * width;
    }
    return row;
}

CaptionLayout ScenePainter::caption(const ScenePlan &plan) const
{
    return captionOf(plan, m_scene.text);
}

CaptionLayout ScenePainter::captionOf(const ScenePlan &plan, const TextBlock &text) const
{
    if (!plan.captionRect)
        return {};
    return layoutCaption(text, m_scene.templateSpec, *plan.captionRect, plan.typeWidth, captionRow(&plan));
}

} // namespace vellumo
