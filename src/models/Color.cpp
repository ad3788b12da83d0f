/*
 * Does the arithmetic for colours packed as 32-bit ARGB: mixing, layering, HSL measures and
 * contrast. Components are worked on as fractions from 0 to 1 and rounded back to bytes whenever a
 * new colour is made, so chained operations round at each step. The contrast ratio layers the text
 * over its ground first and then compares luminances.
 */
#include "models/Color.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

// Out-of-range input is clamped and halves round up, so 0.5 gives 127.5 and then 128.
quint32 toByte(double component)
{
    return quint32(std::lround(std::clamp(component, 0.0, 1.0) * 255.0));
}

// WCAG 2.0 linearisation of one sRGB component.
double linearised(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

Color Color::fromComponents(double a, double r, double g, double b)
{
    return Color(toByte(a) << 24 | toByte(r) << 16 | toByte(g) << 8 | toByte(b));
}

Color Color::withAlpha(double alpha) const
{
    return Color(toByte(alpha) << 24 | (m_argb & 0x00FFFFFF));
}

Color Color::lerp(Color from, Color to, double t)
{
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    return fromComponents(mix(from.a(), to.a()), mix(from.r(), to.r()), mix(from.g(), to.g()),
                          mix(from.b(), to.b()));
}

// Also covers two fully transparent colours: returning early keeps alphaOut from being 0 in the
// division below.
Color Color::composite(Color over, Color under)
{
    const double alphaOver = over.a();
    if (alphaOver == 0.0)
        return under;
    if (under.alpha8() == 255) {
        auto blend = [alphaOver](double x, double y) { return x * alphaOver + y * (1.0 - alphaOver); };
        return fromComponents(1.0, blend(over.r(), under.r()), blend(over.g(), under.g()),
                              blend(over.b(), under.b()));
    }
    // With alpha 0.4 over 0.2, the lower colour keeps 0.2 * 0.6 = 0.12 and the result has alpha
    // 0.52.
    const double betaUnder = under.a() * (1.0 - alphaOver);
    const double alphaOut = alphaOver + betaUnder;
    auto blend = [&](double x, double y) { return (x * alphaOver + y * betaUnder) / alphaOut; };
    return fromComponents(alphaOut, blend(over.r(), under.r()), blend(over.g(), under.g()),
                          blend(over.b(), under.b()));
}

// Alpha plays no part, so translucent colours must be composited first.
double Color::relativeLuminance() const
{
    return 0.2126 * linearised(r()) + 0.7152 * linearised(g()) + 0.0722 * linearised(b());
}

double Color::hslSaturation() const
{
    const double high = std::max({r(), g(), b()});
    const double low = std::min({r(), g(), b()});
    const double lightness = (high + low) / 2.0;
    // Greys have no saturation, and black would otherwise divide by zero. For 0.8, 0.6, 0.4 the
    // lightness is 0.6 and the result 0.4 / 0.8 = 0.5.
    if (lightness == 1.0 || high == low)
        return 0.0;
    return std::clamp((high - low) / (1.0 - std::abs(2.0 * lightness - 1.0)), 0.0, 1.0);
}

double Color::hslLightness() const
{
    return (std::max({r(), g(), b()}) + std::min({r(), g(), b()})) / 2.0;
}

QColor Color::toQColor() const
{
    return QColor::fromRgba(m_argb);
}

// Runs from 1 for equal colours to 1.05 / 0.05 = 21 for white on black. The ground's alpha is
// ignored, while a translucent foreground is measured as it looks on that ground.
double contrastRatio(Color foreground, Color ground)
{
    const Color opaqueGround = ground.withAlpha(1.0);
    const Color seen = Color::composite(foreground, opaqueGround);
    const double la = seen.relativeLuminance();
    const double lb = opaqueGround.relativeLuminance();
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace vellumo
