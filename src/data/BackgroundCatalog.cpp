/*
 * Builds the fixed backdrop catalogue and derives extra backdrops from a screenshot's colours.
 * buildGroups assembles the headings in display order, groups keeps that result for the rest of
 * the program, and defaultBackground picks from it by position, so the order of the headings
 * carries meaning. fromPalette shares none of that state: it works only on the colours it is given
 * and builds fresh values. Raw colours are 0xAARRGGBB numbers with the opacity in the top byte.
 */
#include "data/BackgroundCatalog.h"

#include "data/SetPages.h"
#include "models/ColorAdjust.h"

#include <initializer_list>

namespace vellumo::BackgroundCatalog {

namespace {

using setpages::decorated;
using setpages::gradient;
using setpages::pattern;
using setpages::solid;

constexpr auto linear = GradientShape::linear;
constexpr auto radial = GradientShape::radial;
constexpr auto sweep = GradientShape::sweep;

// The seed is stored beside the colours as part of the value. The catalogue entries use seeds 1 to
// 6, while the mesh made from a palette uses 0.
Background mesh(qint64 seed, std::initializer_list<quint32> colors)
{
    MeshBackground value{.colors = {}, .seed = seed};
    for (quint32 argb : colors) {
        value.colors.append(Color(argb));
    }
    return value;
}

// The tint carries its own opacity: 0x73000000 is black at 0x73 = 115 of 255, about 45%, and
// 0x40000000 is black at about 25%.
Background blurredShot(double blur, quint32 tint)
{
    return BlurredShotBackground{.blur = blur, .tint = Color(tint)};
}

// Nested decorated calls read from the inside out: in the first "Store" entry the solid ground
// takes the blobs, and that result becomes the base for the sparkles. "Mesh" has to stay the
// second heading and keep at least one entry, because defaultBackground relies on both.
QList<BackgroundGroup> buildGroups()
{
    // clang-format off
    return {
        {QStringLiteral("Gradients"), {
            gradient(linear, 0.375, {0xFF6D5BF6, 0xFF9E7BFF, 0xFFE0C3FC}),
            gradient(linear, 0.25, {0xFF0F2027, 0xFF203A43, 0xFF2C5364}),
            gradient(linear, 0.4, {0xFFFF6A88, 0xFFFF99AC}),
            gradient(linear, 0.35, {0xFF11998E, 0xFF38EF7D}),
            gradient(linear, 0.45, {0xFFFC5C7D, 0xFF6A82FB}),
            gradient(linear, 0.3, {0xFFFDC830, 0xFFF37335}),
            gradient(linear, 0.25, {0xFF232526, 0xFF414345}),
            gradient(linear, 0.35, {0xFF00B4DB, 0xFF0083B0}),
            gradient(linear, 0.4, {0xFFEECDA3, 0xFFEF629F}),
            gradient(linear, 0.42, {0xFF3A1C71, 0xFFD76D77, 0xFFFFAF7B}),
            gradient(linear, 0.2, {0xFF16222A, 0xFF3A6073}),
            gradient(linear, 0.3, {0xFFF7F8FA, 0xFFDCE1E8}),
            gradient(radial, 0.35, {0xFF8E2DE2, 0xFF4A00E0}),
            gradient(radial, 0.35, {0xFFFF512F, 0xFFDD2476}),
            gradient(radial, 0.35, {0xFF1D976C, 0xFF93F9B9}),
            gradient(sweep, 0.35, {0xFF0B0B10, 0xFF2A2A3C, 0xFF12121A}),
        }},
        {QStringLiteral("Mesh"), {
            mesh(1, {0xFF5B2DEE, 0xFFFF4D8D, 0xFF00D4FF, 0xFF120B2E}),
            mesh(2, {0xFFFF9A44, 0xFFFC6076, 0xFF6C5CE7, 0xFF1A1035}),
            mesh(3, {0xFF00C9A7, 0xFF4D8FFF, 0xFFB4F8C8, 0xFF06231F}),
            mesh(4, {0xFFFFD3A5, 0xFFFD6585, 0xFFFFF1C1, 0xFF2B1220}),
            mesh(5, {0xFFE8ECF3, 0xFFC2D0E8, 0xFFFFFFFF, 0xFFD9E2F0}),
            mesh(6, {0xFF131720, 0xFF2E3A59, 0xFF3F2E56, 0xFF0B0E14}),
        }},
        {QStringLiteral("Solid"), {
            solid(0xFF0B0B0F), solid(0xFF15161A), solid(0xFF1F2430), solid(0xFF2B2D42),
            solid(0xFF5B2DEE), solid(0xFF0066FF), solid(0xFF00A676), solid(0xFFE63946),
            solid(0xFFF77F00), solid(0xFFF1FAEE), solid(0xFFE9ECEF), solid(0xFFFFFFFF),
        }},
        {QStringLiteral("Patterns"), {
            pattern(PatternKind::dots, 1, 0xFF12131A, 0x22FFFFFF),
            pattern(PatternKind::dots, 1.6, 0xFF5B2DEE, 0x2AFFFFFF),
            pattern(PatternKind::grid, 1, 0xFFF5F6F8, 0x18000000),
            pattern(PatternKind::grid, 1.4, 0xFF0E1726, 0x1E7DD3FF),
            pattern(PatternKind::diagonal, 1, 0xFF1B1035, 0x26FF6AD5),
            pattern(PatternKind::waves, 1, 0xFF05293C, 0x2E4DD0E1),
            pattern(PatternKind::noise, 1, 0xFF221C2E, 0x1AFFFFFF),
        }},
        {QStringLiteral("Store"), {
            decorated(DecorKind::sparkles, {0xFFFFFFFF}, 1, 7,
                      decorated(DecorKind::blobs, {0xFFF5921E}, 1, 3, solid(0xFFFEE0A8))),
            decorated(DecorKind::wave, {0xFFF1F1F4}, 1, 0, solid(0xFF6B21F5)),
            decorated(DecorKind::arc, {0xFF3FC1F3}, 1, 0, solid(0xFFE91E8C)),
            decorated(DecorKind::sparkles, {0xFFA855F7}, 1, 11, gradient(linear, 0.32, {0xFFEFE2FA, 0xFFD2A8F5})),
            decorated(DecorKind::dots, {0xFFF0E3D8}, 1, 5, solid(0xFF6B4A4F)),
            decorated(DecorKind::wave, {0xFF1E9E57}, 1, 0, solid(0xFF12235F)),
            decorated(DecorKind::blobs, {0xFFC2185B}, 1, 2, solid(0xFF4A1030)),
            decorated(DecorKind::bands, {0xFF2B3BE8}, 1, 0, solid(0xFF0A0A0C)),
            decorated(DecorKind::arc, {0xFFFFC83D}, 1, 0, solid(0xFF2B2BD8)),
            decorated(DecorKind::bands, {0x665B8CFF}, 1, 0, gradient(linear, 0.38, {0xFF1E5BE8, 0xFF0B2F9E})),
            solid(0xFFFEE0A8),
            solid(0xFF6B21F5),
            solid(0xFFE91E8C),
            solid(0xFFB8E6C8),
        }},
        {QStringLiteral("From screenshot"), {
            blurredShot(70, 0x73000000),
            blurredShot(110, 0x40000000),
            blurredShot(50, 0x8C0B0B12),
        }},
    };
    // clang-format on
}

} // namespace

const QList<BackgroundGroup> &groups()
{
    // A local static is initialised once, on the first call, even when several threads arrive
    // together. References handed out by this function and by defaultBackground therefore stay
    // valid until the program ends.
    static const QList<BackgroundGroup> list = buildGroups();
    return list;
}

const Background &defaultBackground()
{
    // Picks by index, not by name, so a heading inserted ahead of "Mesh" would silently change the
    // default.
    return groups()[1].backgrounds.first(); // the first "Mesh" entry
}

QList<Background> fromPalette(const QList<Color> &palette)
{
    // Everything below reads palette[0], so an empty palette has to leave here.
    if (palette.isEmpty())
        return {};

    // With a single colour, p2 becomes a more vivid p1 and p3 repeats p2; with two colours, p3
    // repeats the second. Colours after the third are ignored.
    const Color p1 = palette[0];
    const Color p2 = palette.size() >= 2 ? palette[1] : vivid(p1, 0.2);
    const Color p3 = palette.size() >= 3 ? palette[2] : p2;

    // The first, third and fifth results depend on p1 alone, the second and last also use p2, and
    // only the mesh uses p3. A one-colour palette therefore still gives six entries.
    return {
        GradientBackground{
            .colors = {shiftLightness(p1, 0.34), shiftLightness(p1, 0.62)}, .shape = linear, .angle = 0.375},
        GradientBackground{
            .colors = {shiftLightness(p1, 0.42), shiftLightness(p2, 0.58)}, .shape = linear, .angle = 0.42},
        GradientBackground{.colors = {vivid(shiftLightness(p1, 0.5)), shiftLightness(p1, 0.16)},
                           .shape = radial,
                           .angle = 0.35},
        MeshBackground{.colors = {vivid(p1), vivid(p2), p3, shiftLightness(p1, 0.07)}, .seed = 0},
        SolidBackground{.color = shiftLightness(p1, 0.1)},
        GradientBackground{
            .colors = {shiftLightness(p1, 0.94), shiftLightness(p2, 0.86)}, .shape = linear, .angle = 0.3},
    };
}

} // namespace vellumo::BackgroundCatalog
