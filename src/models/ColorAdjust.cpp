/*
 * Each adjustment is a round trip: toHsl splits the colour, one component is replaced, and fromHsl
 * rebuilds the bytes, with alpha handed across separately because Hsl does not hold it.
 */
#include "models/ColorAdjust.h"

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

struct Hsl {
    double hue = 0; // degrees, 0 to 360
    double saturation = 0;
    double lightness = 0;
};

// Standard HSL; a grey (max == min) has hue 0.
Hsl toHsl(Color color)
{
    const double r = color.r();
    const double g = color.g();
    const double b = color.b();
    const double max = std::max({r, g, b});
    const double chroma = max - std::min({r, g, b});

    Hsl hsl{0, color.hslSaturation(), color.hslLightness()};
    // Returning here keeps a grey from dividing by zero below.
    if (chroma == 0)
        return hsl;
    double sector = 0;
    if (max == r)
        sector = std::fmod((g - b) / chroma, 6.0);
    else if (max == g)
        sector = (b - r) / chroma + 2;
    else
        sector = (r - g) / chroma + 4;
    // Only the red branch can go negative, when blue exceeds green: components 1, 0, 0.5 give
    // sector -0.5, so -30 becomes 330 degrees.
    hsl.hue = sector < 0 ? sector * 60 + 360 : sector * 60;
    return hsl;
}

Color fromHsl(const Hsl &hsl, double alpha)
{
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double sector = hsl.hue / 60;
    const double x = chroma * (1 - std::abs(std::fmod(sector, 2.0) - 1));
    // The branches below set the spread between components; m then lifts all three equally to
    // reach the lightness. Lightness 0.75 and saturation 1 give chroma 0.5 and m 0.5.
    const double m = hsl.lightness - chroma / 2;

    double r = 0;
    double g = 0;
    double b = 0;
    if (sector < 1) {
        r = chroma, g = x;
    } else if (sector < 2) {
        r = x, g = chroma;
    } else if (sector < 3) {
        g = chroma, b = x;
    } else if (sector < 4) {
        g = x, b = chroma;
    } else if (sector < 5) {
        r = x, b = chroma;
    } else {
        r = chroma, b = x;
    }
    return Color::fromComponents(alpha, r + m, g + m, b + m);
}

} // namespace

Color vivid(Color color, double amount)
{
    Hsl hsl = toHsl(color);
    hsl.saturation = std::clamp(hsl.saturation + amount, 0.0, 1.0);
    return fromHsl(hsl, color.a());
}

Color shiftLightness(Color color, double lightness)
{
    Hsl hsl = toHsl(color);
    hsl.lightness = std::clamp(lightness, 0.0, 1.0);
    return fromHsl(hsl, color.a());
}

} // namespace vellumo
