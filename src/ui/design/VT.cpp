/*
 * Turns the design tokens into Qt objects: fonts sized in logical pixels, line heights, the
 * two-layer shadow with the room it needs, and the motion curve. `font` takes its family from
 * `interfaceFamily`, and `lineHeight` measures that same font when a style sets no height. `lift`
 * is the one source of the shadow's numbers, so `liftMargins` and `paintLift` agree when given the
 * same k.
 */
#include "ui/design/VT.h"

#include "render/ShadowMask.h"
#include "render/Typography.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace vellumo::VT {

namespace {

const QString kInterfaceFace = QStringLiteral("Inter");

// Logical dots per inch that turn pixel sizes into the point sizes QFont
// keeps as real numbers (its pixel sizes are whole).
double logicalDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 0;
    // With no screen, or a reading of zero, 96 keeps `font` from dividing by zero.
    return dpi > 0 ? dpi : 96;
}

} // namespace

QString interfaceFamily()
{
    // Asked on each call, so fonts made before the face is ready keep the fallback family.
    if (isCaptionFontReady(kInterfaceFace))
        return kInterfaceFace;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont font(const TypeStyle &style)
{
    QFont f(interfaceFamily());
    // A point is 1/72 inch: at 96 dpi a size of 13 becomes 9.75 points.
    f.setPointSizeF(style.size * 72.0 / logicalDpi());
    f.setWeight(QFont::Weight(style.weight));
    f.setLetterSpacing(QFont::AbsoluteSpacing, style.tracking);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

double lineHeight(const TypeStyle &style)
{
    if (style.lineHeight > 0)
        return style.size * style.lineHeight;
    return QFontMetricsF(font(style)).lineSpacing();
}

namespace {

QColor black(double opacity)
{
    return QColor(0, 0, 0, int(std::lround(std::clamp(opacity, 0.0, 1.0) * 255)));
}

} // namespace

std::array<Shadow, 2> lift(double k)
{
    return {{
        {black(0.45 * k), QPointF(0, 14 * k), 36 * k},
        {black(0.30 * k), QPointF(0, 2 * k), 6 * k},
    }};
}

double blurSigma(double blurRadius)
{
    // The usual conversion of a blur radius to the Gaussian's deviation.
    return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0;
}

QMargins liftMargins(double k)
{
    QMargins margins;
    for (const Shadow &shadow : lift(k)) {
        // A Gaussian has all but faded at three sigma. For k = 1 the wide shadow's sigma is 21.28,
        // so the reach is 64; its offset of 14 makes the bottom margin 78 and the top 50.
        const int reach = int(std::ceil(3 * blurSigma(shadow.blurRadius)));
        margins.setLeft(std::max(margins.left(), reach + int(std::ceil(-shadow.offset.x()))));
        margins.setRight(std::max(margins.right(), reach + int(std::ceil(shadow.offset.x()))));
        margins.setTop(std::max(margins.top(), reach + int(std::ceil(-shadow.offset.y()))));
        margins.setBottom(std::max(margins.bottom(), reach + int(std::ceil(shadow.offset.y()))));
    }
    return margins;
}

QEasingCurve motionCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.215, 0.61), QPointF(0.355, 1), QPointF(1, 1));
    return curve;
}

void paintLift(QPainter &painter, const QPainterPath &shape, double k)
{
    for (const Shadow &shadow : lift(k))
        drawShadowMask(painter, shape, blurSigma(shadow.blurRadius), shadow.color, shadow.offset);
}

} // namespace vellumo::VT
