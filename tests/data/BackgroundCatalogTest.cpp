/*
 * Pins down the built-in list of backgrounds and the backgrounds derived from a palette of
 * colours. Whole backgrounds are compared through their encoded JSON, so one comparison covers
 * each field that is saved, and a failure prints both sides as text. Two tables drive most of the
 * checks: one picks rows of the catalogue by group and index, the other gives palettes of one to
 * five colours with the colours that should fill the second and third place. The remaining tests
 * cover counts, names, the default and the edge cases of an empty, a red and a grey palette.
 */
#include "data/BackgroundCatalog.h"

#include "models/ColorAdjust.h"
#include "models/ProjectJson.h"

#include <QColor>

#include <gtest/gtest.h>

#include <string>

namespace vellumo {
namespace {

// Turns a background into text that can be compared and printed. A field that the encoder left out
// would go unnoticed by the comparisons that use this.
std::string json(const Background &background)
{
    return ProjectJson::encodeBackground(background).toStdString();
}

// Both numbers count from 0 and must be in range. The reference points into the catalogue's own
// list and so stays valid after the call.
const Background &entry(qsizetype group, qsizetype index)
{
    return BackgroundCatalog::groups()[group].backgrounds[index];
}

// Compares the channels as 8-bit values, as they are stored, and ignores alpha.
bool isGrey(Color color)
{
    return color.red8() == color.green8() && color.green8() == color.blue8();
}

TEST(BackgroundCatalog, HoldsFiftyEightBackgroundsInSixNamedGroups)
{
    const QList<BackgroundGroup> &groups = BackgroundCatalog::groups();
    QStringList names;
    QList<qsizetype> sizes;
    qsizetype total = 0;
    for (const BackgroundGroup &group : groups) {
        names.append(group.name);
        sizes.append(group.backgrounds.size());
        total += group.backgrounds.size();
    }

    // The order matters as much as the names, because other tests reach groups by number: 1 is
    // Mesh, 2 is Solid and 4 is Store.
    EXPECT_EQ(names, QStringList({"Gradients", "Mesh", "Solid", "Patterns", "Store", "From screenshot"}));
    EXPECT_EQ(sizes, QList<qsizetype>({16, 6, 12, 7, 14, 3}));
    // 16 + 6 + 12 + 7 + 14 + 3 = 58.
    EXPECT_EQ(total, 58);
}

// Every background carries a name of its own, for its tooltip and the
// screen reader; the palette's backgrounds too.
TEST(BackgroundCatalog, NamesEveryBackgroundOnceAcrossTheCatalogAndThePalette)
{
    QStringList names = BackgroundCatalog::paletteNames();
    // One colour is enough to get the full set of derived backgrounds, while an empty palette
    // would give none to count.
    EXPECT_EQ(names.size(), BackgroundCatalog::fromPalette({Color(0xFF336699)}).size());
    for (const BackgroundGroup &group : BackgroundCatalog::groups()) {
        // Names and backgrounds are two lists matched by position, so a missing name would leave a
        // background without one.
        EXPECT_EQ(group.names.size(), group.backgrounds.size()) << group.name.toStdString();
        names.append(group.names);
    }

    for (const QString &name : names)
        EXPECT_FALSE(name.trimmed().isEmpty());
    // removeDuplicates() keeps the first of each name in its place, so the list stays equal to the
    // original only if no name comes twice.
    QStringList distinct = names;
    distinct.removeDuplicates();
    EXPECT_EQ(distinct, names);
    EXPECT_EQ(BackgroundCatalog::groups()[2].names.first(), QStringLiteral("Midnight"));
    EXPECT_EQ(BackgroundCatalog::groups()[1].names.first(), QStringLiteral("Mesh: aurora"));
}

constexpr auto linear = GradientShape::linear;
constexpr auto radial = GradientShape::radial;
constexpr auto sweep = GradientShape::sweep;

// A one-colour decoration at scale 1, fully opaque, neither flipped nor shifted.
Background decoration(DecorKind kind, Color color, qint64 seed, const Background &base)
{
    // The base may itself be a decoration, so calls can be nested. The outermost one is written
    // first, as with sparkles around blobs around a solid colour.
    return DecoratedBackground{.base = base,
                               .kind = kind,
                               .colors = {color},
                               .scale = 1,
                               .seed = seed,
                               .opacity = 1,
                               .flip = false,
                               .shift = QPointF(0, 0)};
}

// A place in the catalogue and the background that must stand there, written out in full. {5, 2},
// for example, is the third and last entry of the sixth group.
struct SpotCase {
    qsizetype group;
    qsizetype index;
    Background expected;
};

class BackgroundCatalogEntry : public ::testing::TestWithParam<SpotCase> {};

TEST_P(BackgroundCatalogEntry, KeepsEveryFieldOfItsRow)
{
    const SpotCase &row = GetParam();

    const Background &background = entry(row.group, row.index);

    // Comparing whole encodings means that a row of the wrong kind fails as surely as one with a
    // wrong colour.
    EXPECT_EQ(json(background), json(row.expected));
}

// Rows of every kind, shape, pattern and decoration nesting, including the
// first and last row of each group.
INSTANTIATE_TEST_SUITE_P(
    Rows, BackgroundCatalogEntry,
    ::testing::Values(
        SpotCase{0, 0,
                 GradientBackground{.colors = {Color(0xFF6D5BF6), Color(0xFF9E7BFF), Color(0xFFE0C3FC)},
                                    .shape = linear,
                                    .angle = 0.375}},
        SpotCase{0, 9,
                 GradientBackground{.colors = {Color(0xFF3A1C71), Color(0xFFD76D77), Color(0xFFFFAF7B)},
                                    .shape = linear,
                                    .angle = 0.42}},
        SpotCase{0, 12,
                 GradientBackground{
                     .colors = {Color(0xFF8E2DE2), Color(0xFF4A00E0)}, .shape = radial, .angle = 0.35}},
        SpotCase{0, 15,
                 GradientBackground{.colors = {Color(0xFF0B0B10), Color(0xFF2A2A3C), Color(0xFF12121A)},
                                    .shape = sweep,
                                    .angle = 0.35}},
        SpotCase{1, 5,
                 MeshBackground{
                     .colors = {Color(0xFF131720), Color(0xFF2E3A59), Color(0xFF3F2E56), Color(0xFF0B0E14)},
                     .seed = 6}},
        SpotCase{2, 0, SolidBackground{.color = Color(0xFF0B0B0F)}},
        SpotCase{2, 11, SolidBackground{.color = Color(0xFFFFFFFF)}},
        SpotCase{
            3, 0,
            PatternBackground{
                .color = Color(0xFF12131A), .ink = Color(0x22FFFFFF), .kind = PatternKind::dots, .scale = 1}},
        SpotCase{3, 3,
                 PatternBackground{.color = Color(0xFF0E1726),
                                   .ink = Color(0x1E7DD3FF),
                                   .kind = PatternKind::grid,
                                   .scale = 1.4}},
        SpotCase{3, 6,
                 PatternBackground{.color = Color(0xFF221C2E),
                                   .ink = Color(0x1AFFFFFF),
                                   .kind = PatternKind::noise,
                                   .scale = 1}},
        SpotCase{4, 0,
                 decoration(DecorKind::sparkles, Color(0xFFFFFFFF), 7,
                            decoration(DecorKind::blobs, Color(0xFFF5921E), 3,
                                       SolidBackground{.color = Color(0xFFFEE0A8)}))},
        SpotCase{4, 3,
                 decoration(DecorKind::sparkles, Color(0xFFA855F7), 11,
                            GradientBackground{.colors = {Color(0xFFEFE2FA), Color(0xFFD2A8F5)},
                                               .shape = linear,
                                               .angle = 0.32})},
        SpotCase{4, 9,
                 decoration(DecorKind::bands, Color(0x665B8CFF), 0,
                            GradientBackground{.colors = {Color(0xFF1E5BE8), Color(0xFF0B2F9E)},
                                               .shape = linear,
                                               .angle = 0.38})},
        SpotCase{4, 13, SolidBackground{.color = Color(0xFFB8E6C8)}},
        SpotCase{5, 0, BlurredShotBackground{.blur = 70, .tint = Color(0x73000000)}},
        SpotCase{5, 2, BlurredShotBackground{.blur = 50, .tint = Color(0x8C0B0B12)}}));

TEST(BackgroundCatalog, DecorationsAreOpaqueUnflippedAndInPlace)
{
    // Group 4 is Store, the group that holds the decorated rows.
    for (const Background &background : BackgroundCatalog::groups()[4].backgrounds) {
        // Follows the chain of bases until one is not a decoration, where as() gives null.
        // Sparkles on blobs on a solid colour takes two rounds, and a plain solid row takes none.
        for (const auto *decor = background.as<DecoratedBackground>(); decor != nullptr;
             decor = decor->base.as<DecoratedBackground>()) {
            EXPECT_EQ(decor->opacity, 1.0) << json(background);
            EXPECT_FALSE(decor->flip) << json(background);
            EXPECT_EQ(decor->shift, QPointF(0, 0)) << json(background);
        }
    }
}

TEST(BackgroundCatalog, DefaultIsTheFirstMesh)
{
    const Background &fallback = BackgroundCatalog::defaultBackground();

    // Checked twice on purpose: against the catalogue for its position, and against written-out
    // values, so that a change to the first mesh also shows here.
    EXPECT_EQ(json(fallback), json(entry(1, 0)));
    EXPECT_EQ(json(fallback), json(MeshBackground{.colors = {Color(0xFF5B2DEE), Color(0xFFFF4D8D),
                                                             Color(0xFF00D4FF), Color(0xFF120B2E)},
                                                  .seed = 1}));
}

TEST(BackgroundCatalog, EmptyPaletteGivesNoBackgrounds)
{
    // There is no first colour to derive anything from, so the result is empty instead of a set
    // built on a made-up colour.
    EXPECT_TRUE(BackgroundCatalog::fromPalette({}).isEmpty());
}

// Red is already fully saturated, so the stand-ins for the missing second and
// third colours are red again.
TEST(BackgroundCatalog, OneRedGivesShadesOfRed)
{
    // These values are written out and not computed, so they also check the colour arithmetic.
    // Pure red at lightness 0.34 has a red channel of 2 * 0.34 * 255 = 173, which is AD, and no
    // green or blue. At 0.62 red is full and the other two are (2 * 0.62 - 1) * 255 = 61, which is
    // 3D.
    const QList<Background> expected = {
        GradientBackground{.colors = {Color(0xFFAD0000), Color(0xFFFF3D3D)}, .shape = linear, .angle = 0.375},
        GradientBackground{.colors = {Color(0xFFD60000), Color(0xFFFF2929)}, .shape = linear, .angle = 0.42},
        GradientBackground{.colors = {Color(0xFFFF0000), Color(0xFF520000)}, .shape = radial, .angle = 0.35},
        MeshBackground{.colors = {Color(0xFFFF0000), Color(0xFFFF0000), Color(0xFFFF0000), Color(0xFF240000)},
                       .seed = 0},
        SolidBackground{.color = Color(0xFF330000)},
        GradientBackground{.colors = {Color(0xFFFFE0E0), Color(0xFFFFB8B8)}, .shape = linear, .angle = 0.3},
    };

    const QList<Background> derived = BackgroundCatalog::fromPalette({Color(0xFFFF0000)});

    // The loop reads both lists by one index, so the test must stop here if their lengths differ.
    ASSERT_EQ(derived.size(), expected.size());
    for (qsizetype i = 0; i < derived.size(); ++i) {
        EXPECT_EQ(json(derived[i]), json(expected[i])) << "background " << i;
    }
}

// A palette and the colours expected in second and third place. A missing second colour is
// replaced by a more saturated form of the first, and a missing third repeats the second. Colours
// after the third are not used, as the case of five shows.
struct PaletteCase {
    const char *name;
    // With 336699 alone, hue 210 and lightness 0.4 are kept and saturation goes to 0.7. The
    // highest channel becomes 0.4 * 1.7 * 255 = 173 and the lowest 0.4 * 0.3 * 255 = 31, which
    // gives 1F66AD.
    QList<Color> palette;
    Color second;
    Color third;
};

class BackgroundsFromPalette : public ::testing::TestWithParam<PaletteCase> {};

// Which palette colour lands in which stop: the first colour everywhere, the
// second in the second stops and the mesh, the third only in the mesh.
TEST_P(BackgroundsFromPalette, PlacesEachColourInItsStops)
{
    const PaletteCase &row = GetParam();
    const Color first = row.palette.first();
    // Built with the same colour helpers as the application uses, so this checks which colour goes
    // where, and the red test checks the values. shiftLightness sets the lightness to the number
    // given and does not add to it. The mesh takes the third colour as it is, while the first two
    // are made vivid.
    const QList<Background> expected = {
        GradientBackground{.colors = {shiftLightness(first, 0.34), shiftLightness(first, 0.62)},
                           .shape = linear,
                           .angle = 0.375},
        GradientBackground{.colors = {shiftLightness(first, 0.42), shiftLightness(row.second, 0.58)},
                           .shape = linear,
                           .angle = 0.42},
        GradientBackground{.colors = {vivid(shiftLightness(first, 0.5)), shiftLightness(first, 0.16)},
                           .shape = radial,
                           .angle = 0.35},
        MeshBackground{.colors = {vivid(first), vivid(row.second), row.third, shiftLightness(first, 0.07)},
                       .seed = 0},
        SolidBackground{.color = shiftLightness(first, 0.1)},
        GradientBackground{.colors = {shiftLightness(first, 0.94), shiftLightness(row.second, 0.86)},
                           .shape = linear,
                           .angle = 0.3},
    };

    const QList<Background> derived = BackgroundCatalog::fromPalette(row.palette);

    ASSERT_EQ(derived.size(), expected.size());
    for (qsizetype i = 0; i < derived.size(); ++i) {
        // The index in the message tells which of the derived backgrounds differs.
        EXPECT_EQ(json(derived[i]), json(expected[i])) << "background " << i;
    }
}

// 0xFF336699 has saturation 0.5, so its stand-in (saturation 0.7) differs.
INSTANTIATE_TEST_SUITE_P(
    Palettes, BackgroundsFromPalette,
    ::testing::Values(
        PaletteCase{"one", {Color(0xFF336699)}, Color(0xFF1F66AD), Color(0xFF1F66AD)},
        PaletteCase{"two", {Color(0xFF336699), Color(0xFFCC8844)}, Color(0xFFCC8844), Color(0xFFCC8844)},
        PaletteCase{"three",
                    {Color(0xFF336699), Color(0xFFCC8844), Color(0xFF55AA55)},
                    Color(0xFFCC8844),
                    Color(0xFF55AA55)},
        PaletteCase{
            "five",
            {Color(0xFF336699), Color(0xFFCC8844), Color(0xFF55AA55), Color(0xFFEEEE11), Color(0xFF990099)},
            Color(0xFFCC8844),
            Color(0xFF55AA55)}),
    [](const ::testing::TestParamInfo<PaletteCase> &info) { return std::string(info.param.name); });

// A grey has no hue to keep: lightness changes leave it grey, and the
// saturation vivid gives it leans it red.
TEST(BackgroundCatalog, GreyPaletteStaysGreyExceptWhereMadeVivid)
{
    const QList<Background> derived = BackgroundCatalog::fromPalette({Color(0xFF808080)});

    ASSERT_EQ(derived.size(), 6);
    const auto *pale = derived[0].as<GradientBackground>();
    const auto *mesh = derived[3].as<MeshBackground>();
    const auto *deep = derived[4].as<SolidBackground>();
    // as() gives null for a background of another kind, so this must hold before the pointers are
    // used.
    ASSERT_TRUE(pale && mesh && deep);
    EXPECT_TRUE(isGrey(pale->colors[0]) && isGrey(pale->colors[1]));
    // The tolerance is half a step of an 8-bit channel. Lightness 0.34 is 86.7 of 255 and is
    // stored as 87, which reads back as 0.3412.
    EXPECT_NEAR(pale->colors[0].hslLightness(), 0.34, 0.5 / 255);
    EXPECT_TRUE(isGrey(deep->color));
    EXPECT_NEAR(deep->color.hslLightness(), 0.1, 0.5 / 255);
    // The last mesh colour is only darkened and not made vivid, so it stays grey while the first
    // one does not.
    EXPECT_TRUE(isGrey(mesh->colors[3]));
    const Color tinted = mesh->colors[0];
    // The channels are 147, 109 and 109, so lightness stays near 0.5 and saturation comes to about
    // 0.15, the value checked next.
    EXPECT_EQ(tinted.argb(), 0xFF936D6Du);
    EXPECT_NEAR(tinted.hslSaturation(), 0.15, 0.01);
    // Hue 0 is red. Qt gives -1 for a colour without hue, so this also shows that the result is no
    // longer grey.
    EXPECT_EQ(tinted.toQColor().hslHue(), 0);
}

} // namespace
} // namespace vellumo
