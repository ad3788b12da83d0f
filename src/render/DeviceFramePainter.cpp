#include "render/DeviceFramePainter.h"

#include "render/CoverRect.h"
#include "render/DeviceSpace.h"
#include "render/FlatLayer.h"
#include "render/FlatShadow.h"
#include "render/ImageFill.h"
#include "render/PainterStateGuard.h"
#include "render/ScaledImageCache.h"
#include "render/ShadowMask.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

const Color kBlack{0xFF000000};
const Color kWhite{0xFFFFFFFF};
const Color kCutoutColor{0xFF07070A};
const Color kPlaceholderTop{0xFF2A2C34};

// The side of the body the rail keeps of the side bezel; the black band
// fills the rest up to the screen.
constexpr double kRailShareOfBezel = 0.32;

// A flat layer takes the screenshot texture's scale within this range of the
// device's: finer costs flat pixels for nothing, coarser blurs the frame.
constexpr double kLeastTextureRatio = 0.95;
constexpr double kMostTextureRatio = 2.0;

// How many layer pixels the outermost shape of a flat layer reaches past the
// outline that cuts it.
constexpr double kOutlineOverdraw = 3.0;

// The wide shadow at full strength: how far it falls below the body and how
// far it spreads (its blur's sigma), both as fractions of the body's width,
// and its opacity. All three shrink with the shadow's strength.
constexpr double kWideShadowDrop = 0.05;
constexpr double kWideShadowBlur = 0.09;
constexpr double kWideShadowAlpha = 0.38;

// The contact shadow hugs the body: its drop and its blur are this share of
// the wide shadow's; its opacity is its own, at full strength.
constexpr double kContactShadowShare = 0.28;
constexpr double kContactShadowAlpha = 0.22;

// The rectangle the opaque body covers, where the shadow is not composited,
// lies inside the body by a share of the corner radius just past
// 1 - 1/sqrt(2), so that its corners lie within the rounded corners, and by
// a fraction of the body's width more, so that no pixel the body's
// anti-aliased edge only partly covers is skipped.
constexpr double kCoveredCornerInset = 0.3;
constexpr double kCoveredEdgeMargin = 0.01;

QColor qcolor(Color color)
{
    return color.toQColor();
}

QColor qcolor(Color color, double alpha)
{
    return color.withAlpha(alpha).toQColor();
}

QPainterPath roundedRectPath(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

DeviceFramePainter::DeviceFramePainter(const DeviceSpec &spec, const DeviceFinish &finish,
                                       const QImage *image, double shadow, DeviceOrientation orientation)
    : m_spec(spec), m_finish(finish), m_image(image), m_shadow(std::clamp(shadow, 0.0, 1.0)),
      m_orientation(orientation)
{}

void DeviceFramePainter::paint(QPainter &painter, QSizeF size) const
{
    if (!(size.width() > 0) || !(m_spec.frameSize.width() > 0))
        return;
    PainterStateGuard guard(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    const Frame f = frameFor(size);
    if (m_shadow > 0)
        paintShadow(painter, f);
    if (m_spec.category != DeviceCategory::bare && FlatLayer::suits(painter))
        paintFlat(painter, f);
    else
        paintBody(painter, f, true);
}

// Everything but the shadow.
void DeviceFramePainter::paintBody(QPainter &painter, const Frame &f, bool withButtons) const
{
    const bool framed = m_spec.category != DeviceCategory::bare;
    if (framed) {
        if (withButtons)
            paintButtons(painter, f);
        paintRail(painter, f);
        paintBezel(painter, f);
    }
    paintScreen(painter, f);
    if (framed) {
        paintCutout(painter, f);
        if (m_spec.homeButton)
            paintHomeButton(painter, f);
    }
    paintGloss(painter, f);
}

// Under a perspective a framed body is drawn flat and mapped once, cut to its
// outline there; the buttons, outside it, are drawn straight first. The
// layer takes the scale of the screenshot's texture when that is about the
// device's, so the screenshot is sampled once, as when it is drawn straight.
void DeviceFramePainter::paintFlat(QPainter &painter, const Frame &f) const
{
    paintButtons(painter, f);
    Frame flat = f;
    QSizeF scale = FlatLayer::deviceScale(painter, f.body);
    QPointF anchor;
    if (m_image != nullptr && !m_image->isNull()) {
        const QRectF cover = coverRect(QSizeF(m_image->size()), f.screen);
        const QImage texture = ScaledImageCache::shared().texture(*m_image, drawnDeviceSize(painter, cover));
        const int m = ScaledImageCache::kTextureMargin;
        const QSizeF textureScale((texture.width() - 2 * m) / cover.width(),
                                  (texture.height() - 2 * m) / cover.height());
        const double ratio = textureScale.width() / scale.width();
        if (ratio >= kLeastTextureRatio && ratio <= kMostTextureRatio) {
            scale = textureScale;
            anchor = cover.topLeft();
            flat.screenTexture = texture;
        }
    }
    // The outermost shape reaches past the outline that cuts it.
    const double grow = kOutlineOverdraw / std::min(scale.width(), scale.height());
    flat.bodyPath = roundedRectPath(f.body.adjusted(-grow, -grow, grow, grow), f.bodyRadius + grow);
    // An opaque screen hides the middle of the body's fills: they leave it out.
    const bool opaqueScreen = m_image == nullptr || m_image->isNull() || !m_image->hasAlphaChannel();
    if (opaqueScreen && f.screen.width() > 2 * f.screenRadius && f.screen.height() > 2 * f.screenRadius) {
        flat.hidden = f.screen.adjusted(f.screenRadius, f.screenRadius, -f.screenRadius, -f.screenRadius);
        flat.bodyPath.addRect(flat.hidden);
        flat.bodyPath.setFillRule(Qt::OddEvenFill);
    }
    FlatLayer layer(painter, f.body.adjusted(-grow, -grow, grow, grow), scale, anchor);
    layer.setOutline(f.body, f.bodyRadius);
    paintBody(layer.painter(), flat, false);
}

DeviceFramePainter::Frame DeviceFramePainter::frameFor(QSizeF size) const
{
    Frame f;
    const bool turned = m_orientation == DeviceOrientation::landscape;
    // Turned, the box's width is the body's length.
    f.s = size.width() / (turned ? m_spec.frameSize.height() : m_spec.frameSize.width());
    f.bw = turned ? m_spec.frameSize.width() * f.s : size.width();
    f.uprightBody = QRectF(0, 0, f.bw, m_spec.frameSize.height() * f.s);
    const QRectF screen = m_spec.screenRect();
    f.uprightScreen = QRectF(screen.x() * f.s, screen.y() * f.s, screen.width() * f.s, screen.height() * f.s);
    // (x, y) to (y, bw - x): the top edge goes to the left, the left side
    // to the bottom.
    if (turned)
        f.turn = QTransform(0, -1, 1, 0, 0, f.bw);
    f.body = f.turn.mapRect(f.uprightBody);
    f.bodyRadius = m_spec.cornerRadius * f.s;
    f.bodyPath = roundedRectPath(f.body, f.bodyRadius);
    f.bandInset = m_spec.bezel.left() * f.s * kRailShareOfBezel;
    f.screen = f.turn.mapRect(f.uprightScreen);
    f.screenRadius = m_spec.screenRadius * f.s;
    f.screenPath = roundedRectPath(f.screen, f.screenRadius);
    return f;
}

// A wide soft shadow dropped below the body, and a tighter contact shadow
// on top of it.
void DeviceFramePainter::paintShadow(QPainter &painter, const Frame &f) const
{
    const double a = m_shadow;
    const double d = kWideShadowDrop * f.bw * a;
    const double sigma = kWideShadowBlur * f.bw * a;
    const ShadowLayer layers[] = {
        {sigma, kWideShadowAlpha * a, QPointF(0, d)},
        {kContactShadowShare * sigma, kContactShadowAlpha * a, QPointF(0, kContactShadowShare * d)},
    };
    // The opaque body is drawn over its inside next.
    QRectF covered;
    if (m_spec.category != DeviceCategory::bare) {
        const double inset = kCoveredCornerInset * f.bodyRadius + kCoveredEdgeMargin * f.bw;
        covered = f.body.adjusted(inset, inset, -inset, -inset);
    }
    if (!covered.isEmpty() && FlatLayer::suits(painter)) {
        drawFlatShadows(painter, f.bodyPath, layers, covered);
        return;
    }
    for (const ShadowLayer &layer : layers)
        drawShadowMask(painter, f.bodyPath, layer.sigma, qcolor(kBlack, layer.alpha), layer.offset, covered);
}

double DeviceFramePainter::buttonThickness(const Frame &f) const
{
    return std::max(0.009 * f.bw, 3 * f.s);
}

// Each button straddles the body edge; the rail drawn next covers its inner
// half.
void DeviceFramePainter::paintButtons(QPainter &painter, const Frame &f) const
{
    if (m_spec.buttons.isEmpty())
        return;
    PainterStateGuard guard(painter);
    painter.setPen(Qt::NoPen);
    const double t = buttonThickness(f);
    const Color m = m_finish.rail[2];
    const QColor top = qcolor(Color::lerp(m, kBlack, 0.35));
    const QColor bottom = qcolor(m);
    const QRectF &body = f.uprightBody;
    for (const SideButton &button : m_spec.buttons) {
        const double p = button.offset * f.s;
        const double n = button.length * f.s;
        QRectF rect;
        switch (button.edge) {
        case SideButton::Edge::left:
            rect = QRectF(QPointF(body.left() - t, body.top() + p),
                          QPointF(body.left() + t, body.top() + p + n));
            break;
        case SideButton::Edge::right:
            rect = QRectF(QPointF(body.right() - t, body.top() + p),
                          QPointF(body.right() + t, body.top() + p + n));
            break;
        case SideButton::Edge::top:
            rect = QRectF(QPointF(body.left() + p, body.top() - t),
                          QPointF(body.left() + p + n, body.top() + t));
            break;
        case SideButton::Edge::bottom:
            rect = QRectF(QPointF(body.left() + p, body.bottom() - t),
                          QPointF(body.left() + p + n, body.bottom() + t));
            break;
        }
        QLinearGradient gradient(f.turn.map(rect.topLeft()), f.turn.map(rect.bottomLeft()));
        rect = f.turn.mapRect(rect);
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        painter.setBrush(gradient);
        painter.drawRoundedRect(rect, 0.8 * t, 0.8 * t);
    }
}

// The metallic body: the finish's stops left to right, both ends darkened,
// and a thin highlight just inside the edge.
void DeviceFramePainter::paintRail(QPainter &painter, const Frame &f) const
{
    PainterStateGuard guard(painter);

    const QRectF &body = f.uprightBody;
    QLinearGradient metal(f.turn.map(QPointF(body.left(), body.center().y())),
                          f.turn.map(QPointF(body.right(), body.center().y())));
    for (int i = 0; i < 5; ++i)
        metal.setColorAt(i * 0.25, qcolor(m_finish.rail[i]));
    painter.fillPath(f.bodyPath, metal);

    QLinearGradient ends(f.turn.map(QPointF(body.center().x(), body.top())),
                         f.turn.map(QPointF(body.center().x(), body.bottom())));
    ends.setColorAt(0, qcolor(kBlack, 0.3));
    ends.setColorAt(0.08, Qt::transparent);
    ends.setColorAt(0.92, Qt::transparent);
    ends.setColorAt(1, qcolor(kBlack, 0.3));
    painter.fillPath(f.bodyPath, ends);

    const double e = 0.004 * f.bw;
    QLinearGradient shine(f.body.topLeft(), f.body.bottomRight());
    shine.setColorAt(0, qcolor(m_finish.highlight, 0.75));
    shine.setColorAt(0.5, qcolor(m_finish.highlight, 0.1));
    shine.setColorAt(1, qcolor(m_finish.highlight, 0.55));
    painter.setPen(QPen(QBrush(shine), 1.4 * e));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedRectPath(f.body.adjusted(e, e, -e, -e), std::max(f.bodyRadius - e, 0.0)));
}

// The black band reaches under the screen: the screen is drawn over it, so
// no background shows between two anti-aliased edges. Only the hidden
// middle of an opaque screen stays out.
void DeviceFramePainter::paintBezel(QPainter &painter, const Frame &f) const
{
    const double i = f.bandInset;
    const QRectF band = f.body.adjusted(i, i, -i, -i);
    QPainterPath path = roundedRectPath(band, std::max(f.bodyRadius - i, 0.0));
    if (!f.hidden.isEmpty()) {
        path.addRect(f.hidden);
        path.setFillRule(Qt::OddEvenFill);
    }
    painter.fillPath(path, qcolor(m_finish.bezelColor));
}

// The screenshot covers the screen, cropped equally on both sides of its
// longer direction. It is one anti-aliased fill of the rounded screen, which
// keeps the edge exact under perspective where a clip would thin it.
void DeviceFramePainter::paintScreen(QPainter &painter, const Frame &f) const
{
    if (m_image == nullptr || m_image->isNull()) {
        paintPlaceholder(painter, f);
        return;
    }
    const QRectF cover = coverRect(QSizeF(m_image->size()), f.screen);
    if (f.screenTexture.isNull()) {
        fillImageInPath(painter, f.screenPath, *m_image, cover);
        return;
    }
    const int m = ScaledImageCache::kTextureMargin;
    const QPointF corner = userToDevice(painter).map(cover.topLeft());
    fillTextureAtDevicePixels(painter, f.screenPath, f.screenTexture,
                              QPoint(int(std::lround(corner.x())) - m, int(std::lround(corner.y())) - m), m);
}

// A dark screen with a generic picture symbol.
void DeviceFramePainter::paintPlaceholder(QPainter &painter, const Frame &f) const
{
    PainterStateGuard guard(painter);
    const QRectF &sc = f.screen;
    QLinearGradient ground(sc.topLeft(), sc.bottomLeft());
    ground.setColorAt(0, qcolor(kPlaceholderTop));
    ground.setColorAt(1, qcolor(Color::lerp(kPlaceholderTop, kBlack, 0.35)));
    painter.fillPath(f.screenPath, ground);

    const double u = 0.16 * std::min(sc.width(), sc.height());
    QRectF icon(0, 0, 1.5 * u, 1.15 * u);
    icon.moveCenter(sc.center());
    QPen pen(qcolor(kWhite, 0.3), 0.08 * u);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(icon, 0.14 * u, 0.14 * u);
    painter.drawEllipse(QPointF(icon.left() + 0.36 * u, icon.top() + 0.32 * u), 0.12 * u, 0.12 * u);
    const QPointF mountain[] = {
        {icon.left() + 0.14 * u, icon.bottom() - 0.18 * u},
        {icon.left() + 0.62 * u, icon.top() + 0.58 * u},
        {icon.right() - 0.14 * u, icon.bottom() - 0.18 * u},
    };
    painter.drawPolyline(mountain, 3);
}

// Drawn over the screenshot. A notch hangs from the black band; its hidden
// upper half stops at the middle of the band, because the band can be
// thinner than the notch is tall and the notch must not cover the rail.
void DeviceFramePainter::paintCutout(QPainter &painter, const Frame &f) const
{
    const double w = m_spec.cutoutSize.width() * f.s;
    const double h = m_spec.cutoutSize.height() * f.s;
    const double c = m_spec.cutoutTop * f.s;
    const double cx = f.uprightScreen.center().x();
    const double top = f.uprightScreen.top();
    const QColor color = qcolor(kCutoutColor);
    const auto fill = [&](const QPainterPath &upright) { painter.fillPath(f.turn.map(upright), color); };

    switch (m_spec.cutout) {
    case ScreenCutout::none:
        break;
    case ScreenCutout::notch: {
        const double notchTop = std::max(top - h, (f.bandInset + top) / 2);
        const double r = 0.55 * h;
        const double left = cx - w / 2;
        const double right = cx + w / 2;
        const double bottom = top + h;
        QPainterPath notch;
        notch.moveTo(left, notchTop);
        notch.lineTo(right, notchTop);
        notch.lineTo(right, bottom - r);
        notch.arcTo(QRectF(right - 2 * r, bottom - 2 * r, 2 * r, 2 * r), 0, -90);
        notch.lineTo(left + r, bottom);
        notch.arcTo(QRectF(left, bottom - 2 * r, 2 * r, 2 * r), 270, -90);
        notch.closeSubpath();
        fill(notch);
        break;
    }
    case ScreenCutout::dynamicIsland:
        fill(roundedRectPath(QRectF(cx - w / 2, top + c, w, h), h / 2));
        break;
    case ScreenCutout::punchHole: {
        QPainterPath hole;
        hole.addEllipse(QPointF(cx, top + c + h / 2), w / 2, w / 2);
        fill(hole);
        break;
    }
    }
}

// A ring centred in the bottom bezel.
void DeviceFramePainter::paintHomeButton(QPainter &painter, const Frame &f) const
{
    PainterStateGuard guard(painter);
    const QRectF &body = f.uprightBody;
    const QRectF &screen = f.uprightScreen;
    const double r = 0.3 * (body.bottom() - screen.bottom());
    painter.setPen(QPen(qcolor(kWhite, 0.22), 0.14 * r));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(f.turn.map(QPointF(body.center().x(), (screen.bottom() + body.bottom()) / 2)), r, r);
}

// A faint light across the screen's top-left corner: the triangle from that
// corner to 0.55 of the top edge and 0.42 of the left edge, cut to the
// screen. The triangle is grown about its hypotenuse first, because path
// intersection mishandles edges that lie on the screen's own edges.
void DeviceFramePainter::paintGloss(QPainter &painter, const Frame &f) const
{
    const QRectF &sc = f.screen;
    if (sc.isEmpty())
        return;
    const double m = sc.width();
    const double legX = 0.55 * sc.width();
    const double legY = 0.42 * sc.height();
    QPainterPath triangle;
    triangle.moveTo(sc.left() - m, sc.top() - m);
    triangle.lineTo(sc.left() + legX + m * legX / legY, sc.top() - m);
    triangle.lineTo(sc.left() - m, sc.top() + legY + m * legY / legX);
    triangle.closeSubpath();
    // The light fades out across the triangle and reaches nothing exactly on
    // its long edge, so the edge leaves no line on the screenshot: the
    // gradient runs from the corner to the nearest point of that edge.
    const double inverse = 1.0 / (legX * legX) + 1.0 / (legY * legY);
    const QPointF foot(sc.left() + 1.0 / legX / inverse, sc.top() + 1.0 / legY / inverse);
    QLinearGradient light(sc.topLeft(), foot);
    light.setColorAt(0, qcolor(kWhite, 0.085));
    light.setColorAt(1, qcolor(kWhite, 0.0));
    painter.fillPath(triangle.intersected(f.screenPath), light);
}

} // namespace vellumo
