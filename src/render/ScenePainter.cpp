#include "render/ScenePainter.h"

#include "data/DeviceCatalog.h"
#include "models/DeviceSpec.h"
#include "render/BackgroundPainter.h"
#include "render/BannerLayout.h"
#include "render/CaptionLayout.h"
#include "render/DeviceFramePainter.h"
#include "render/PageOutline.h"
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
    if (m_composition == SceneComposition::featureGraphic) {
        BannerLayout(m_scene, captionRow()).paintLayer(painter, size, layer, m_image);
        return;
    }

    switch (layer) {
    case SceneLayer::background:
        backgroundPainter().paint(painter, size);
        break;
    case SceneLayer::device:
        if (m_scene.templateSpec.showDevice)
            paintDevice(painter, plan(size), DeviceCatalog::byId(m_scene.deviceId));
        break;
    case SceneLayer::caption:
        caption(plan(size)).draw(painter);
        break;
    }
}

bool ScenePainter::layerDiffers(SceneLayer layer, const ScenePainter &previous, QSizeF size) const
{
    const Scene &a = m_scene;
    const Scene &b = previous.m_scene;
    const TemplateSpec &t = a.templateSpec;
    const TemplateSpec &u = b.templateSpec;
    if (m_composition != previous.m_composition || m_row != previous.m_row)
        return true;
    switch (layer) {
    case SceneLayer::background:
        // Only a blurred shot draws the screenshot, but a new screenshot is
        // rare enough not to tell the kinds apart.
        return m_imageKey != previous.m_imageKey || !a.background.sharesValueWith(b.background) ||
               a.backgroundAcrossRow != b.backgroundAcrossRow;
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
               plan(size).captionRect != previous.plan(size).captionRect ||
               plan(size).typeWidth != previous.plan(size).typeWidth;
    }
    return true;
}

ScenePlan ScenePainter::plan(QSizeF size) const
{
    if (m_composition == SceneComposition::featureGraphic)
        return BannerLayout(m_scene, captionRow()).plan(size).scene;
    ScenePlan result = arrangement(size);
    if (result.captionRect)
        keepDeviceClearOfCaption(result, m_scene, captionLineBoxes(caption(result)));
    return result;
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

BackgroundPainter ScenePainter::backgroundPainter() const
{
    const BackgroundPainter own(m_scene.background, m_image);
    return m_scene.backgroundAcrossRow ? own.acrossRow({m_row.index, m_row.count, m_row.backgrounds}) : own;
}

CaptionRow ScenePainter::captionRow() const
{
    CaptionRow row;
    row.balancedLines = m_row.style.balancedLines;
    return row;
}

CaptionLayout ScenePainter::caption(const ScenePlan &plan) const
{
    if (!plan.captionRect)
        return {};
    return layoutCaption(m_scene.text, m_scene.templateSpec, *plan.captionRect, plan.typeWidth, captionRow());
}

} // namespace vellumo
