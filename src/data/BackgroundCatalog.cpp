/*
 * Supplies the ready-made page backgrounds and derives six more from a screenshot's palette.
 * buildGroups assembles the fixed table through small helpers that pair each background with its
 * name; groups keeps that list for the rest of the run, and defaultBackground points into it.
 * fromPalette works apart from the table: it takes up to three colours, fills in the lacking ones
 * and makes new values on each call, while paletteNames holds the matching names. Positions carry
 * meaning in both halves, so a reordering can change the default or mislabel an entry.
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

// Short names keep the table's rows compact. fromPalette uses linear and radial too, so they stand
// outside buildGroups.
constexpr auto linear = GradientShape::linear;
constexpr auto radial = GradientShape::radial;
constexpr auto sweep = GradientShape::sweep;

// Keeps the colours in the order given. The table gives each of its meshes a seed of its own, 1 to
// 6, while fromPalette builds its mesh with seed 0.
Background mesh(qint64 seed, std::initializer_list<quint32> colors)
{
    MeshBackground value{.colors = {}, .seed = seed};
    for (quint32 argb : colors) {
        value.colors.append(Color(argb));
    }
    return value;
}

// Holds only how to treat the shot, not the shot itself, so the entry can be built before there is
// a screenshot.
Background blurredShot(double blur, quint32 tint)
{
    return BlurredShotBackground{.blur = blur, .tint = Color(tint)};
}

// Keeps a name beside its background while the table is written, so that the two can't slip apart;
// group then splits them into parallel lists.
struct Named {
    const char *name;
    Background background;
};

BackgroundGroup group(const char *name, std::initializer_list<Named> entries)
{
    BackgroundGroup built{QString::fromUtf8(name), {}, {}};
    for (const Named &entry : entries) {
        // Both lists grow in the same pass, which keeps their indexes in step: in "Solid", index 2
        // is 0xFF1F2430 in one list and "Gunmetal" in the other.
        built.backgrounds.append(entry.background);
        built.names.append(QString::fromUtf8(entry.name));
    }
    return built;
}

// Each background carries the name a designer would call it by, for its
// tooltip and accessible name.
QList<BackgroundGroup> buildGroups()
{
    // clang-format off
    return {
        group("Gradients", {
            {"Lavender haze", gradient(linear, 0.375, {0xFF6D5BF6, 0xFF9E7BFF, 0xFFE0C3FC})},
            {"Deep sea", gradient(linear, 0.25, {0xFF0F2027, 0xFF203A43, 0xFF2C5364})},
            {"Pink lemonade", gradient(linear, 0.4, {0xFFFF6A88, 0xFFFF99AC})},
            {"Mint to lime", gradient(linear, 0.35, {0xFF11998E, 0xFF38EF7D})},
            {"Rose to periwinkle", gradient(linear, 0.45, {0xFFFC5C7D, 0xFF6A82FB})},
            {"Amber to orange", gradient(linear, 0.3, {0xFFFDC830, 0xFFF37335})},
            {"Graphite", gradient(linear, 0.25, {0xFF232526, 0xFF414345})},
            {"Ocean blue", gradient(linear, 0.35, {0xFF00B4DB, 0xFF0083B0})},
            {"Peach to pink", gradient(linear, 0.4, {0xFFEECDA3, 0xFFEF629F})},
            {"Dusk", gradient(linear, 0.42, {0xFF3A1C71, 0xFFD76D77, 0xFFFFAF7B})},
            {"Slate", gradient(linear, 0.2, {0xFF16222A, 0xFF3A6073})},
            {"Cloud", gradient(linear, 0.3, {0xFFF7F8FA, 0xFFDCE1E8})},
            {"Violet glow", gradient(radial, 0.35, {0xFF8E2DE2, 0xFF4A00E0})},
            {"Ember glow", gradient(radial, 0.35, {0xFFFF512F, 0xFFDD2476})},
            {"Jade glow", gradient(radial, 0.35, {0xFF1D976C, 0xFF93F9B9})},
            {"Obsidian sweep", gradient(sweep, 0.35, {0xFF0B0B10, 0xFF2A2A3C, 0xFF12121A})},
        }),
        group("Mesh", {
            {"Mesh: aurora", mesh(1, {0xFF5B2DEE, 0xFFFF4D8D, 0xFF00D4FF, 0xFF120B2E})},
            {"Mesh: sunset", mesh(2, {0xFFFF9A44, 0xFFFC6076, 0xFF6C5CE7, 0xFF1A1035})},
            {"Mesh: lagoon", mesh(3, {0xFF00C9A7, 0xFF4D8FFF, 0xFFB4F8C8, 0xFF06231F})},
            {"Mesh: blush", mesh(4, {0xFFFFD3A5, 0xFFFD6585, 0xFFFFF1C1, 0xFF2B1220})},
            {"Mesh: frost", mesh(5, {0xFFE8ECF3, 0xFFC2D0E8, 0xFFFFFFFF, 0xFFD9E2F0})},
            {"Mesh: night", mesh(6, {0xFF131720, 0xFF2E3A59, 0xFF3F2E56, 0xFF0B0E14})},
        }),
        group("Solid", {
            {"Midnight", solid(0xFF0B0B0F)}, {"Charcoal", solid(0xFF15161A)},
            {"Gunmetal", solid(0xFF1F2430)}, {"Indigo slate", solid(0xFF2B2D42)},
            {"Electric violet", solid(0xFF5B2DEE)}, {"Cobalt", solid(0xFF0066FF)},
            {"Emerald", solid(0xFF00A676)}, {"Crimson", solid(0xFFE63946)},
            {"Tangerine", solid(0xFFF77F00)}, {"Ivory", solid(0xFFF1FAEE)},
            {"Mist", solid(0xFFE9ECEF)}, {"White", solid(0xFFFFFFFF)},
        }),
        group("Patterns", {
            {"Dots on ink", pattern(PatternKind::dots, 1, 0xFF12131A, 0x22FFFFFF)},
            {"Dots on violet", pattern(PatternKind::dots, 1.6, 0xFF5B2DEE, 0x2AFFFFFF)},
            {"Grid on paper", pattern(PatternKind::grid, 1, 0xFFF5F6F8, 0x18000000)},
            {"Blueprint grid", pattern(PatternKind::grid, 1.4, 0xFF0E1726, 0x1E7DD3FF)},
            {"Neon diagonals", pattern(PatternKind::diagonal, 1, 0xFF1B1035, 0x26FF6AD5)},
            {"Deep-sea waves", pattern(PatternKind::waves, 1, 0xFF05293C, 0x2E4DD0E1)},
            {"Grain", pattern(PatternKind::noise, 1, 0xFF221C2E, 0x1AFFFFFF)},
        }),
        group("Store", {
            {"Apricot with sparkles", decorated(DecorKind::sparkles, {0xFFFFFFFF}, 1, 7,
                      decorated(DecorKind::blobs, {0xFFF5921E}, 1, 3, solid(0xFFFEE0A8)))},
            {"Violet with a white wave", decorated(DecorKind::wave, {0xFFF1F1F4}, 1, 0, solid(0xFF6B21F5))},
            {"Magenta with a sky arc", decorated(DecorKind::arc, {0xFF3FC1F3}, 1, 0, solid(0xFFE91E8C))},
            {"Lilac sparkles", decorated(DecorKind::sparkles, {0xFFA855F7}, 1, 11,
                      gradient(linear, 0.32, {0xFFEFE2FA, 0xFFD2A8F5}))},
            {"Cocoa with dots", decorated(DecorKind::dots, {0xFFF0E3D8}, 1, 5, solid(0xFF6B4A4F))},
            {"Navy with a green wave", decorated(DecorKind::wave, {0xFF1E9E57}, 1, 0, solid(0xFF12235F))},
            {"Plum with blobs", decorated(DecorKind::blobs, {0xFFC2185B}, 1, 2, solid(0xFF4A1030))},
            {"Black with blue bands", decorated(DecorKind::bands, {0xFF2B3BE8}, 1, 0, solid(0xFF0A0A0C))},
            {"Royal blue with a gold arc", decorated(DecorKind::arc, {0xFFFFC83D}, 1, 0, solid(0xFF2B2BD8))},
            {"Blue bands", decorated(DecorKind::bands, {0x665B8CFF}, 1, 0,
                      gradient(linear, 0.38, {0xFF1E5BE8, 0xFF0B2F9E}))},
            {"Apricot", solid(0xFFFEE0A8)},
            {"Violet", solid(0xFF6B21F5)},
            {"Magenta", solid(0xFFE91E8C)},
            {"Sage", solid(0xFFB8E6C8)},
        }),
        group("From screenshot", {
            {"Blurred shot", blurredShot(70, 0x73000000)},
            {"Soft blur", blurredShot(110, 0x40000000)},
            {"Dark blur", blurredShot(50, 0x8C0B0B12)},
        }),
    };
    // clang-format on
}

} // namespace

const QList<BackgroundGroup> &groups()
{
    // Built on the first call, with thread-safe initialisation, and kept until exit. References
    // into the list, such as the one defaultBackground returns, therefore stay valid between
    // calls.
    static const QList<BackgroundGroup> list = buildGroups();
    return list;
}

const Background &defaultBackground()
{
    // Index 1 makes this "Mesh: aurora". Moving a group ahead of "Mesh", or another mesh to the
    // top of it, changes the default, and the group must not be empty because first() needs an
    // entry.
    return groups()[1].backgrounds.first(); // the first "Mesh" entry
}

const QStringList &paletteNames()
{
    // Only position ties a name to its background, so this list must match fromPalette in length
    // and order: index 4, "Deep shade", belongs to the SolidBackground there.
    static const QStringList names{
        QStringLiteral("Soft tint"),          QStringLiteral("Two-tone blend"), QStringLiteral("Glow"),
        QStringLiteral("Mesh: your colours"), QStringLiteral("Deep shade"),     QStringLiteral("Pale wash"),
    };
    return names;
}

QList<Background> fromPalette(const QList<Color> &palette)
{
    // There is no first colour to derive from. paletteNames still has six names in this case, so a
    // loop over both must be bounded by this result and not by the names.
    if (palette.isEmpty())
        return {};

    const Color p1 = palette[0];
    // With one colour, p2 is a more vivid p1 and p3 repeats p2. With two, p2 and p3 are both the
    // second colour. From three on, each is the palette's own, and colours past the third are
    // ignored.
    const Color p2 = palette.size() >= 2 ? palette[1] : vivid(p1, 0.2);
    const Color p3 = palette.size() >= 3 ? palette[2] : p2;

    // p1 takes part in each entry; p2 also enters the two-tone blend, the mesh and the pale wash,
    // and p3 only the mesh. A palette of one colour thus still gives six backgrounds. An entry
    // added or moved here needs the same change in paletteNames.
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
