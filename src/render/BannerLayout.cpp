#include "render/BannerLayout.h"

#include "data/DeviceCatalog.h"
#include "models/DeviceSpec.h"
#include "render/BackgroundPainter.h"
#include "render/CaptionLayout.h"
#include "render/DeviceFramePainter.h"
#include "render/OrnamentPlacement.h"
#include "render/PageOutline.h"
#include "render/PainterStateGuard.h"
#include "render/PerspectiveTransform.h"
#include "render/Typography.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

// Margins: the caption's column from the outer side edge, and above and
// below it, of the banner's width and height.
constexpr double kSideMargin = 0.07;
constexpr double kEndMargin = 0.12;
// Room between the caption and the device's drawn outline, of the width.
constexpr double kDeviceGap = 0.04;

// An upright device stands this far below the top edge and is this tall, so
// about a quarter of it runs past the bottom edge; it is never wider than
// the share of the width given, which keeps a tablet from crowding the
// caption. Its outer side lies on the side margin.
constexpr double kDeviceTop = 0.13;
constexpr double kDeviceHeight = 1.18;
constexpr double kMaxDeviceWidth = 0.34;
// A turned device lies this tall, centred this far down, its outer end
// past the side edge by this share of its length, and is never longer
// than the share of the width given.
constexpr double kTurnedHeight = 0.74;
constexpr double kTurnedCentre = 0.56;
constexpr double kTurnedOverhang = 0.14;
constexpr double kMaxTurnedWidth = 0.62;

// The template's turn and tilt carry over, held to what a banner takes: a
// device turned further would reach into the caption or off the top.
constexpr double kMaxRotation = 0.03;
constexpr double kMaxTilt = 0.05;

// Type sizes, of the banner's height: the headline in one or two lines,
// shrunk down to the smallest size while it takes more; the supporting line
// at its own size or not at all.
constexpr double kHeadlineSize = 0.13;
constexpr double kMinHeadlineSize = 0.08;
constexpr double kSubheadSize = 0.05;
constexpr int kHeadlineLines = 2;
constexpr int kSubheadLines = 2;
constexpr double kShrinkStep = 0.94;
// Share of the column the widest headline word may take.
constexpr double kWordFit = 0.98;
constexpr double kParagraphGap = 0.32;
constexpr int kSubheadWeight = 400;
constexpr double kSubheadLineHeight = 1.35;

bool captionShows(const Scene &scene)
{
    return scene.templateSpec.placement != CaptionPlacement::none && !scene.text.isEmpty();
}

// The side the caption's script reads from: a right-to-left caption takes
// the right side.
bool readsRightToLeft(const TextBlock &text)
{
    const QString first = text.headline.trimmed().isEmpty() ? text.subhead : text.headline;
    return first.isRightToLeft();
}

CaptionStyle headlineStyle(const TextBlock &text, double size)
{
    return captionStyle(text.color, text.fontFamily, text.weight, size, text.lineHeight, text.letterSpacing);
}

CaptionStyle subheadStyle(const TextBlock &text, double size)
{
    return captionStyle(text.effectiveSubheadColor(), text.fontFamily, kSubheadWeight, size,
                        kSubheadLineHeight, 0);
}

// The caption as the banner sets it: flush to the outer side, unless it has
// the whole banner to itself.
TextBlock bannerText(const TextBlock &text, bool besideDevice)
{
    TextBlock result = text;
    if (besideDevice)
        result.align = TextAlignment::start;
    return result;
}

} // namespace

BannerLayout::BannerLayout(const Scene &scene, const CaptionRow &row) : m_scene(scene), m_row(row) {}

BannerPlan BannerLayout::plan(QSizeF size) const
{
    const double w = size.width();
    const double h = size.height();
    const TemplateSpec &t = m_scene.templateSpec;
    const bool showsCaption = captionShows(m_scene);
    const bool showsDevice = t.showDevice;

    BannerPlan result;
    result.deviceOnRight = !(showsCaption && readsRightToLeft(m_scene.text));
    const double side = result.deviceOnRight ? 1.0 : -1.0;
    const QRectF inside(QPointF(kSideMargin * w, kEndMargin * h),
                        QPointF(w - kSideMargin * w, h - kEndMargin * h));

    if (showsDevice) {
        const DeviceSpec &spec = DeviceCatalog::byId(m_scene.deviceId);
        QRectF box;
        if (m_scene.deviceOrientation == DeviceOrientation::landscape) {
            double dh = kTurnedHeight * h;
            double dw = dh / spec.aspectRatio();
            if (dw > kMaxTurnedWidth * w) {
                dw = kMaxTurnedWidth * w;
                dh = dw * spec.aspectRatio();
            }
            const double outer = result.deviceOnRight ? w + kTurnedOverhang * dw : -kTurnedOverhang * dw;
            const double left = result.deviceOnRight ? outer - dw : outer;
            box = QRectF(left, kTurnedCentre * h - dh / 2, dw, dh);
        } else {
            double dh = kDeviceHeight * h;
            double dw = spec.aspectRatio() * dh;
            if (dw > kMaxDeviceWidth * w) {
                dw = kMaxDeviceWidth * w;
                dh = dw / spec.aspectRatio();
            }
            const double left = !showsCaption          ? (w - dw) / 2
                                : result.deviceOnRight ? w - kSideMargin * w - dw
                                                       : kSideMargin * w;
            box = QRectF(left, kDeviceTop * h, dw, dh);
        }
        result.scene.layout.deviceRect = box;
        result.scene.layout.deviceArea = box;

        // Mirrored with the composition, so the device leans the same way
        // relative to the caption.
        const double rotation = side * std::clamp(t.rotationZ, -kMaxRotation, kMaxRotation);
        const double tiltX = std::clamp(t.tiltX, -kMaxTilt, kMaxTilt);
        const double tiltY = side * std::clamp(t.tiltY, -kMaxTilt, kMaxTilt);
        const QPointF centre = box.center();
        if (rotation != 0.0 || tiltX != 0.0 || tiltY != 0.0)
            result.deviceTurn = perspectiveTransform(w, tiltX, tiltY, rotation);
        const QTransform drawn = QTransform::fromTranslate(-centre.x(), -centre.y()) * result.deviceTurn *
                                 QTransform::fromTranslate(centre.x(), centre.y());
        result.deviceOutline = drawn.map(QPolygonF(box)).intersected(QPolygonF(QRectF(QPointF(0, 0), size)));
    }

    if (!showsCaption)
        return result;

    QRectF column = inside;
    if (showsDevice && !result.deviceOutline.isEmpty()) {
        const QRectF device = result.deviceOutline.boundingRect();
        if (result.deviceOnRight)
            column.setRight(std::max(column.left(), device.left() - kDeviceGap * w));
        else
            column.setLeft(std::min(column.right(), device.right() + kDeviceGap * w));
    }
    result.scene.captionRect = column;
    result.scene.captionHeight = column.height();
    result.scene.layout.captionTop = column.top();

    const TextBlock text = bannerText(m_scene.text, showsDevice);
    const double scale = text.sizeScale;
    if (!text.headline.trimmed().isEmpty()) {
        double hs = kHeadlineSize * h * scale;
        const double widest = widestWord(text.headline, headlineStyle(text, hs));
        if (widest > column.width())
            hs *= column.width() / widest * kWordFit;
        const double least = std::min(hs, kMinHeadlineSize * h * scale);
        while (hs * kShrinkStep >= least && layoutText(text.headline, headlineStyle(text, hs), text.align,
                                                       column.width(), m_row.headlineBreaking())
                                                    .lineCount() > kHeadlineLines)
            hs *= kShrinkStep;
        result.headlineSize = hs;
    }
    if (!text.subhead.trimmed().isEmpty()) {
        const double ss = kSubheadSize * h * scale;
        const TextParagraph subhead =
            layoutText(text.subhead, subheadStyle(text, ss), text.align, column.width());
        double above = 0;
        if (result.headlineSize > 0)
            above = layoutText(text.headline, headlineStyle(text, result.headlineSize), text.align,
                               column.width(), m_row.headlineBreaking())
                        .height() +
                    kParagraphGap * result.headlineSize;
        if (subhead.lineCount() <= kSubheadLines && above + subhead.height() <= column.height())
            result.subheadSize = ss;
    }
    return result;
}

CaptionLayout BannerLayout::caption(const BannerPlan &plan, QSizeF size) const
{
    if (!plan.scene.captionRect)
        return {};
    const double w = size.width();
    TextBlock text = bannerText(m_scene.text, m_scene.templateSpec.showDevice);
    if (plan.subheadSize <= 0)
        text.subhead.clear();
    // The fitted sizes, as the caption's own sizes at this width.
    TemplateSpec layout = m_scene.templateSpec;
    const double unit = w * text.sizeScale;
    layout.headlineSizeFactor = unit > 0 ? plan.headlineSize / unit : 0;
    layout.subheadSizeFactor = unit > 0 ? plan.subheadSize / unit : 0;
    return layoutCaption(text, layout, *plan.scene.captionRect, w, m_row);
}

QList<QRectF> BannerLayout::ornamentKeepClear(QSizeF size) const
{
    if (!BackgroundPainter::hasOrnaments(m_scene.background))
        return {};
    return ornamentKeepOut(captionLineBoxes(caption(plan(size), size)));
}

void BannerLayout::paintLayer(QPainter &painter, QSizeF size, SceneLayer layer, const QImage *image) const
{
    switch (layer) {
    case SceneLayer::background:
        BackgroundPainter(m_scene.background, image, ornamentKeepClear(size)).paint(painter, size);
        break;
    case SceneLayer::device: {
        if (!m_scene.templateSpec.showDevice)
            break;
        const BannerPlan banner = plan(size);
        const QRectF &box = banner.scene.layout.deviceRect;
        PainterStateGuard guard(painter);
        painter.translate(box.center());
        painter.setTransform(banner.deviceTurn, true);
        painter.translate(-box.width() / 2, -box.height() / 2);
        DeviceFramePainter(DeviceCatalog::byId(m_scene.deviceId), FinishCatalog::byId(m_scene.finishId),
                           image, m_scene.templateSpec.shadow, m_scene.deviceOrientation)
            .paint(painter, box.size());
        break;
    }
    case SceneLayer::caption:
        caption(plan(size), size).draw(painter);
        break;
    }
}

} // namespace vellumo
