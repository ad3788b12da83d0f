#pragma once

#include <QtGlobal>

class QColor;

namespace vellumo {

// A 32-bit ARGB colour, 0xAARRGGBB, with sRGB components. The arithmetic
// below works on components as doubles from 0 to 1 (byte / 255).
class Color final {
public:
    constexpr Color() = default;
    constexpr explicit Color(quint32 argb) : m_argb(argb) {}

    static Color fromComponents(double a, double r, double g, double b);

    constexpr quint32 argb() const { return m_argb; }
    constexpr int alpha8() const { return int(m_argb >> 24); }
    constexpr int red8() const { return int((m_argb >> 16) & 0xFF); }
    constexpr int green8() const { return int((m_argb >> 8) & 0xFF); }
    constexpr int blue8() const { return int(m_argb & 0xFF); }

    double a() const { return alpha8() / 255.0; }
    double r() const { return red8() / 255.0; }
    double g() const { return green8() / 255.0; }
    double b() const { return blue8() / 255.0; }

    // Replaces the alpha: a colour given an alpha loses its own.
    Color withAlpha(double alpha) const;

    // Component-wise linear interpolation, alpha included.
    static Color lerp(Color from, Color to, double t);

    // Source-over of `over` onto `under` on non-premultiplied components.
    static Color composite(Color over, Color under);

    // WCAG 2.0 relative luminance of the colour's red, green and blue.
    double relativeLuminance() const;

    // HSL saturation and lightness, each 0 to 1.
    double hslSaturation() const;
    double hslLightness() const;

    QColor toQColor() const;

    constexpr bool operator==(const Color &) const = default;

private:
    quint32 m_argb = 0xFF000000;
};

// WCAG 2.0 contrast ratio (1 to 21) of `foreground`, composited over the
// opaque form of `ground`, against that ground.
double contrastRatio(Color foreground, Color ground);

} // namespace vellumo
