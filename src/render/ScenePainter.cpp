#include "render/ScenePainter.h"

#include "data/DeviceCatalog.h"
#include "models/DeviceSpec.h"
#include "render/BackgroundPainter.h"
#include "render/BannerLayout.h"
#include "render/CaptionLayout.h"
#include "render/DeviceFramePainter.h"
#include "render/PainterStateGuard.h"
#include "render/PerspectiveTransform.h"
#include "render/Typography.h"

#include <QImage>
#include <QPainter>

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
           sameDrawnLayout(a.templateSpec, b.templateSpec) && a.text == b.text;
}

bool captionShows(const Scene &scene)
{
    return scene.templateSpec.placement != CaptionPlacement::none && !scene.text.isEmpty();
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

bool ScenePainter::shouldRepaint(const ScenePainter &previous) const
{
    return m_imageKey != previous.m_imageKey || m_fontReady != previous.m_fontReady ||
           m_composition != previous.m_composition || m_designSize != previous.m_designSize ||
           !samePicture(m_scene, previous.m_scene);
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
    if (m_composition == SceneComposition::featureGraphic) {
        BannerLayout(m_scene).paintLayer(painter, size, layer, m_image);
        return;
    }

    switch (layer) {
    case SceneLayer::background:
        BackgroundPainter(m_scene.background, m_image).paint(painter, size);
        break;
    case SceneLayer::device:
        if (m_scene.templateSpec.showDevice)
            paintDevice(painter, plan(size), DeviceCatalog::byId(m_scene.deviceId));
        break;
    case SceneLayer::caption:
        if (const ScenePlan layout = plan(size); layout.captionRect)
            paintCaption(painter, *layout.captionRect, layout.typeWidth);
        break;
    }
}

bool ScenePainter::layerDiffers(SceneLayer layer, const ScenePainter &previous, QSizeF size) const
{
    const Scene &a = m_scene;
    const Scene &b = previous.m_scene;
    const TemplateSpec &t = a.templateSpec;
    const TemplateSpec &u = b.templateSpec;
    if (m_composition != previous.m_composition)
        return true;
    switch (layer) {
    case SceneLayer::background:
        // Only a blurred shot draws the screenshot, but a new screenshot is
        // rare enough not to tell the kinds apart.
        return m_imageKey != previous.m_imageKey || !a.background.sharesValueWith(b.background);
    case SceneLayer::device:
        // The box the layout gives the device stands for every field that
        // places it (size, offset, margins, the caption band beside it).
        return m_imageKey != previous.m_imageKey || a.deviceId != b.deviceId || a.finishId != b.finishId ||
               a.deviceOrientation != b.deviceOrientation || t.showDevice != u.showDevice ||
               t.shadow != u.shadow || t.tiltX != u.tiltX || t.tiltY != u.tiltY ||
               t.rotationZ != u.rotationZ ||
               (t.showDevice && plan(size).layout.deviceRect != previous.plan(size).layout.deviceRect);
    case SceneLayer::caption:
        return m_fontReady != previous.m_fontReady || !(a.text == b.text) ||
               t.headlineSizeFactor != u.headlineSizeFactor || t.subheadSizeFactor != u.subheadSizeFactor ||
               plan(size).captionRect != previous.plan(size).captionRect;
    }
    return true;
}

ScenePlan ScenePainter::plan(QSizeF size) const
{
    if (m_composition == SceneComposition::featureGraphic)
        return BannerLayout(m_scene).plan(size).scene;
    const double w = size.width();
    const double h = size.height();
    const TemplateSpec &t = m_scene.templateSpec;

    ScenePlan result;
    const double pad = t.padding * w;
    result.inside = QRectF(QPointF(pad, pad), QPointF(w - pad, h - pad));
    result.typeWidth = w;
    result.deviceTurn = deviceTransform(t, w);
    const bool showsCaption = captionShows(m_scene);
    result.captionHeight = showsCaption ? t.captionFlex * h : 0;
    result.layout = resolveLayout(t.bleed, size, t.deviceHeightFactor, t.deviceOffset, t.placement,
                                  DeviceCatalog::byId(m_scene.deviceId), result.captionHeight, pad,
                                  t.deviceWidthFactor, m_scene.deviceOrientation);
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

void ScenePainter::paintCaption(QPainter &painter, const QRectF &captionRect, double typeWidth) const
{
    layoutCaption(m_scene.text, m_scene.templateSpec, captionRect, typeWidth).draw(painter);
}

} // namespace vellumo
