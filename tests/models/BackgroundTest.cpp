/*
 * Checks the colour rules of a background and its JSON form. A background yields the colours that
 * text may sit on; from these come the worst contrast, the suggested white or ink foreground, the
 * legibility verdict and at last the repaired caption, so a change to the ground colours shifts
 * the results built on them. The JSON tests go both ways: encoding is compared as exact text, and
 * decoding covers defaults, tolerated oddities and the wording of errors. Small helpers rebuild
 * the expected mesh colours by blending and wrap the JSON calls.
 */
#include "models/Background.h"
#include "models/ProjectJson.h"
#include "models/TextBlock.h"

#include <gtest/gtest.h>

#include <utility>

namespace vellumo {
namespace {

constexpr Color kWhite{0xFFFFFFFF};
constexpr Color kBlack{0xFF000000};
// The dark alternative to white that suggestedForeground() chooses on light grounds; it is not
// pure black.
constexpr Color kInk{0xFF14161A};
constexpr Color kRed{0xFFFF0000};
constexpr Color kBlue{0xFF0000FF};
constexpr Color kDefaultGround{0xFF111111};

// 0x1A is 26 of 255, about 10% black. White comes out as 255 * 229 / 255 = 229, or 0xE5 per
// channel.
Color veiled(Color color)
{
    return Color::composite(Color(0x1A000000), color);
}

// A blob covers its base at 40%, so an opaque base still gives 60% of the result.
Color blob(Color color, Color base)
{
    return Color::composite(color.withAlpha(0.4), base);
}

// ---------------------------------------------------------------- ground colours

TEST(GroundColors, SolidAndPatternSitOnTheirOwnColour)
{
    EXPECT_EQ(Background(SolidBackground{kRed}).groundColors(), QList<Color>{kRed});
    // The white ink is left out; only the colour beneath it counts as ground.
    EXPECT_EQ(Background(PatternBackground{kBlue, kWhite, PatternKind::grid, 2.0}).groundColors(),
              QList<Color>{kBlue});
}

TEST(GroundColors, LinearAndSweepGradientsKeepTheirColours)
{
    const QList<Color> colors{kRed, kBlue, kWhite};

    EXPECT_EQ(Background(GradientBackground{colors, GradientShape::linear, 0.1}).groundColors(), colors);
    EXPECT_EQ(Background(GradientBackground{colors, GradientShape::sweep, 0.1}).groundColors(), colors);
}

TEST(GroundColors, RadialGradientIsTheMidpointAndTheOuterColour)
{
    const Background radial(GradientBackground{{kRed, kWhite, kBlue}, GradientShape::radial, 0.0});

    // The midpoint lies between the first and last colours: red and blue average to 127.5 in two
    // channels, rounded up to 0x80. The white in the middle of the list leaves no trace.
    EXPECT_EQ(radial.groundColors(), (QList<Color>{Color(0xFF800080), kBlue}));
}

TEST(GroundColors, RadialMidpointInterpolatesAlpha)
{
    const Background radial(GradientBackground{{Color(0x00FFFFFF), kWhite}, GradientShape::radial, 0.0});

    // Alpha runs from 0 to 255, so its midpoint 127.5 also rounds up, to 0x80; the colour channels
    // stay at 0xFF.
    EXPECT_EQ(radial.groundColors().first().argb(), 0x80FFFFFFu);
}

TEST(GroundColors, MeshOfThreeBlendsAllOverTheFirst)
{
    const Color a(0xFF204080), b(0xFF80C040), c(0xFFE0E0E0);

    const QList<Color> ground = Background(MeshBackground{{a, b, c}, 7}).groundColors();

    // The first entry is the bare base, then comes one blob for each colour. The base colour has a
    // blob of its own here, giving four entries for three colours.
    EXPECT_EQ(ground, (QList<Color>{veiled(a), veiled(blob(a, a)), veiled(blob(b, a)), veiled(blob(c, a))}));
    // Blending a colour at 40% over itself must give it back exactly, without a rounding step.
    EXPECT_EQ(ground.at(1), veiled(a));
}

TEST(GroundColors, MeshOfFourTakesTheLastAsBaseAndBlendsTheOthers)
{
    const Color a(0xFF204080), b(0xFF80C040), c(0xFFE0E0E0), d(0xFF101010);

    const QList<Color> ground = Background(MeshBackground{{a, b, c, d}, 7}).groundColors();

    // Here the last colour serves only as the base and gets no blob, so four colours also give
    // four entries.
    EXPECT_EQ(ground, (QList<Color>{veiled(d), veiled(blob(a, d)), veiled(blob(b, d)), veiled(blob(c, d))}));
}

TEST(GroundColors, MeshIsSeenThroughATenPercentBlackVeil)
{
    const QList<Color> ground = Background(MeshBackground{{kWhite}, 0}).groundColors();

    EXPECT_EQ(ground, (QList<Color>{Color(0xFFE5E5E5), Color(0xFFE5E5E5)}));
}

TEST(GroundColors, BlurredShotHasNone)
{
    // Without ground colours the later rules cannot measure contrast: the suggestion falls back to
    // white and legibility accepts any colour.
    EXPECT_TRUE(Background(BlurredShotBackground{}).groundColors().isEmpty());
}

TEST(GroundColors, DecoratedSitsOnItsBase)
{
    const Background base(GradientBackground{{kRed, kBlue}, GradientShape::radial, 0.0});
    DecoratedBackground decorated;
    decorated.base = base;
    decorated.colors = {kWhite};

    // The decoration's white does not count. A radial base makes the check stricter, since its
    // ground differs from its plain colour list.
    EXPECT_EQ(Background(decorated).groundColors(), base.groundColors());
}

TEST(GroundColors, EmptyColourListsGiveNoGroundInsteadOfFailing)
{
    // All three shapes are tried because the radial one computes from the first and last colours,
    // which an empty list does not have.
    for (GradientShape shape : {GradientShape::linear, GradientShape::radial, GradientShape::sweep}) {
        const Background gradient(GradientBackground{{}, shape, 0.0});

        EXPECT_TRUE(gradient.groundColors().isEmpty()) << toString(shape).toStdString();
        EXPECT_EQ(gradient.suggestedForeground(), kWhite);
        EXPECT_TRUE(gradient.isLegible(kDefaultGround));
    }
    const Background mesh(MeshBackground{{}, 3});
    EXPECT_TRUE(mesh.groundColors().isEmpty());
    EXPECT_EQ(mesh.suggestedForeground(), kWhite);
}

// ---------------------------------------------------------------- foreground and legibility

TEST(SuggestedForeground, PicksInkOnLightAndWhiteOnDark)
{
    EXPECT_EQ(Background(SolidBackground{kWhite}).suggestedForeground(), kInk);
    EXPECT_EQ(Background(SolidBackground{kBlack}).suggestedForeground(), kWhite);
    EXPECT_EQ(Background(SolidBackground{Color(0xFFFFD60A)}).suggestedForeground(), kInk);
    EXPECT_EQ(Background(PatternBackground{Color(0xFF0A2A6A), kWhite, PatternKind::dots, 1.0})
                  .suggestedForeground(),
              kWhite);
}

TEST(SuggestedForeground, JudgesEveryGroundColourByTheWorstContrast)
{
    // White reads well on navy but not at all on white; the ink reads on both.
    const Background gradient(GradientBackground{{Color(0xFF0A1A3A), kWhite}, GradientShape::linear, 0.0});

    // White scores 1:1 against the white end. The ink manages only about 1.05:1 against the navy,
    // but that is still the higher minimum, so it wins.
    EXPECT_EQ(gradient.suggestedForeground(), kInk);
}

TEST(SuggestedForeground, BlurredShotIsWhiteAndDecoratedFollowsItsBase)
{
    DecoratedBackground onWhite;
    onWhite.base = Background(SolidBackground{kWhite});
    // Black decoration on a white base: judging by the decoration would give white instead of ink.
    onWhite.colors = {kBlack};
    DecoratedBackground onShot;
    onShot.base = Background(BlurredShotBackground{20.0, Color(0x00000000)});

    EXPECT_EQ(Background(BlurredShotBackground{}).suggestedForeground(), kWhite);
    EXPECT_EQ(Background(onWhite).suggestedForeground(), kInk);
    EXPECT_EQ(Background(onShot).suggestedForeground(), kWhite);
}

TEST(WorstContrast, IsTheSmallestRatioOverTheList)
{
    const QList<Color> grounds{kBlack, Color(0xFF777777), kWhite};

    EXPECT_DOUBLE_EQ(worstContrast(kWhite, grounds), 1.0);
    // Black on white is 21:1, so the grey decides with about 4.7:1.
    EXPECT_DOUBLE_EQ(worstContrast(kBlack, {kWhite, Color(0xFF777777)}),
                     contrastRatio(kBlack, Color(0xFF777777)));
}

TEST(IsLegible, AsksForThreeToOne)
{
    const Background black(SolidBackground{kBlack});

    EXPECT_TRUE(black.isLegible(kWhite));
    EXPECT_TRUE(black.isLegible(Color(0xFF5A5A5A)));  // 3.04:1
    EXPECT_FALSE(black.isLegible(Color(0xFF595959))); // 2.998:1
    EXPECT_FALSE(black.isLegible(Color(0xFF222222)));
}

TEST(IsLegible, SettlesForTheBestTheBackgroundAllows)
{
    // Neither white nor the ink reaches 3:1 on both black and white: the
    // target drops to the ink's 1.15:1, which mid tones reach and black does not.
    const Background blackToWhite(GradientBackground{{kBlack, kWhite}, GradientShape::linear, 0.0});
    // On this pair the ink still reaches about 4:1, so the target stays at 3:1.
    const Background greyToWhite(GradientBackground{{Color(0xFF777777), kWhite}, GradientShape::linear, 0.0});

    EXPECT_TRUE(blackToWhite.isLegible(Color(0xFF777777)));
    EXPECT_TRUE(blackToWhite.isLegible(kRed));
    // Black on the black end is 1:1, under even the lowered target.
    EXPECT_FALSE(blackToWhite.isLegible(kBlack));
    EXPECT_TRUE(greyToWhite.isLegible(kBlack));
    // About 1.7:1 against the grey end, far below 3:1, although it reads well on white.
    EXPECT_FALSE(greyToWhite.isLegible(Color(0xFF555555)));
}

TEST(IsLegible, EveryColourIsLegibleOnABlurredShot)
{
    const Background blurred(BlurredShotBackground{});

    EXPECT_TRUE(blurred.isLegible(kBlack));
    EXPECT_TRUE(blurred.isLegible(Color(0x00000000)));
}

TEST(IsLegible, JudgesTranslucentColoursAsSeen)
{
    const Background black(SolidBackground{kBlack});

    // Blended over black, this white becomes the grey 0x30, at about 1.6:1; alpha 0xC0 gives grey
    // 0xC0 and about 11.5:1. Measured without its alpha, either would pass as plain white at 21:1.
    EXPECT_FALSE(black.isLegible(Color(0x30FFFFFF)));
    EXPECT_TRUE(black.isLegible(Color(0xC0FFFFFF)));
}

// ---------------------------------------------------------------- legible caption

TextBlock caption(Color color, std::optional<Color> subheadColor)
{
    TextBlock text;
    text.headline = QStringLiteral("Plan your week");
    text.subhead = QStringLiteral("In one glance");
    text.weight = 800;
    text.color = color;
    text.subheadColor = subheadColor;
    return text;
}

TEST(LegibleCaption, KeepsColoursThatAlreadyRead)
{
    const Background black(SolidBackground{kBlack});

    const TextBlock withSubhead = legibleCaption(caption(kWhite, Color(0xCCFFFFFF)), black);
    // A subhead without a colour of its own must stay that way, not receive one.
    const TextBlock withoutSubhead = legibleCaption(caption(Color(0xFFFFD60A), std::nullopt), black);

    EXPECT_EQ(withSubhead.color, kWhite);
    EXPECT_EQ(withSubhead.subheadColor, Color(0xCCFFFFFF));
    EXPECT_EQ(withoutSubhead.color, Color(0xFFFFD60A));
    EXPECT_FALSE(withoutSubhead.subheadColor.has_value());
}

TEST(LegibleCaption, ReplacesAnIllegibleHeadlineWithTheSuggestedColour)
{
    const TextBlock repaired =
        legibleCaption(caption(kWhite, std::nullopt), Background(SolidBackground{kWhite}));

    // White on white is 1:1, so the headline takes the ink that suggestedForeground() gives for
    // white.
    EXPECT_EQ(repaired.color, kInk);
    EXPECT_FALSE(repaired.subheadColor.has_value());
}

TEST(LegibleCaption, ClearsAnIllegibleSubheadColourOnly)
{
    const TextBlock original = caption(kBlack, Color(0xFFEEEEEE));

    const TextBlock repaired = legibleCaption(original, Background(SolidBackground{kWhite}));

    EXPECT_EQ(repaired.color, kBlack);
    // Cleared, not replaced: 0xEE on white is about 1.2:1. The black headline at 21:1 stays, and
    // so do the texts and the weight.
    EXPECT_FALSE(repaired.subheadColor.has_value());
    EXPECT_EQ(repaired.headline, original.headline);
    EXPECT_EQ(repaired.subhead, original.subhead);
    EXPECT_EQ(repaired.weight, 800);
}

// ---------------------------------------------------------------- JSON form

Background decoded(const char *json)
{
    const Result<Background> parsed = ProjectJson::decodeBackground(QByteArray(json));
    // EXPECT rather than ASSERT, as a fatal assertion cannot be used in a function that returns a
    // value. On failure the caller gets a transparent solid, which differs from the dark default
    // and so cannot be taken for it.
    EXPECT_TRUE(parsed) << parsed.errorText().toStdString();
    return parsed.valueOr(Background(SolidBackground{Color(0x00000000)}));
}

std::string encoded(const Background &background)
{
    return ProjectJson::encodeBackground(background).toStdString();
}

TEST(BackgroundEquality, ComparesValuesNotIdentity)
{
    const auto decorated = [](Color base) {
        DecoratedBackground decoration;
        decoration.base = Background(GradientBackground{{base, Color(0xFF000000)}});
        return Background(decoration);
    };

    const Background one = decorated(Color(0xFF336699));
    const Background again = decorated(Color(0xFF336699));
    const Background otherBase = decorated(Color(0xFF336698));

    // Must hold first: two objects sharing one stored value could be equal without any comparison
    // of their contents.
    EXPECT_FALSE(one.sharesValueWith(again));
    EXPECT_TRUE(one == again);
    // The only difference is one step of blue inside the nested gradient, so equality has to go
    // down into the base.
    EXPECT_FALSE(one == otherBase);
    EXPECT_FALSE(Background(SolidBackground{}) == Background(PatternBackground{}));
    EXPECT_FALSE(Background(MeshBackground{{Color(0xFF111111)}, 1}) == Background(MeshBackground{}));
}

TEST(BackgroundJson, WritesEveryKindWithKeysInOrder)
{
    DecoratedBackground decorated;
    decorated.base = Background(SolidBackground{kBlue});
    decorated.kind = DecorKind::sparkles;
    decorated.colors = {kWhite, Color(0x80FFFFFF)};
    decorated.scale = 1.5;
    decorated.seed = 42;
    decorated.opacity = 0.8;
    decorated.flip = true;
    decorated.shift = QPointF(0.1, -0.25);

    // Colours are written as unsigned decimal numbers in ARGB order: 4279308561 is 0xFF111111.
    EXPECT_EQ(encoded(SolidBackground{kDefaultGround}), R"({"type":"solid","colors":[4279308561]})");
    // Enumerations are written as numbers, radial as 1, and real numbers keep a decimal point, as
    // in 2.0 and 60.0 below.
    EXPECT_EQ(encoded(GradientBackground{{kRed, kBlue}, GradientShape::radial, 0.25}),
              R"({"type":"gradient","colors":[4294901760,4278190335],"shape":1,"angle":0.25})");
    EXPECT_EQ(encoded(MeshBackground{{kRed}, -9}), R"({"type":"mesh","colors":[4294901760],"seed":-9})");
    EXPECT_EQ(encoded(PatternBackground{kBlack, Color(0x3DFFFFFF), PatternKind::noise, 2.0}),
              R"({"type":"pattern","colors":[4278190080,1040187391],"kind":4,"scale":2.0})");
    EXPECT_EQ(encoded(BlurredShotBackground{60.0, Color(0x66000000)}),
              R"({"type":"blurredShot","blur":60.0,"tint":1711276032})");
    // The base is written as a complete background of its own, and the shift is split into two
    // keys.
    EXPECT_EQ(encoded(decorated),
              R"({"type":"decorated","base":{"type":"solid","colors":[4278190335]},"kind":4,)"
              R"("colors":[4294967295,2164260863],"scale":1.5,"seed":42,"opacity":0.8,"flip":true,)"
              R"("shiftX":0.1,"shiftY":-0.25})");
}

TEST(BackgroundJson, AnEmptyObjectIsTheDarkSolid)
{
    const Background background = decoded("{}");

    ASSERT_TRUE(background.is<SolidBackground>());
    EXPECT_EQ(background.as<SolidBackground>()->color, kDefaultGround);
}

TEST(BackgroundJson, AnUnknownOrMissingTypeIsTheDarkSolidWhateverTheColours)
{
    // Type names are matched with their case, so "Solid" is unknown. A red list of colours is then
    // ignored, and the empty one, an error for a real solid, is accepted.
    for (const char *json : {R"({"type":"Solid","colors":[4294901760]})", R"({"type":"plasma","colors":[]})",
                             R"({"type":null,"colors":[4294901760]})", R"({"colors":[4294901760]})"}) {
        const Background background = decoded(json);

        ASSERT_TRUE(background.is<SolidBackground>()) << json;
        EXPECT_EQ(background.as<SolidBackground>()->color, kDefaultGround) << json;
    }
}

TEST(BackgroundJson, PatternWithOneColourGetsTheDefaultInkAndWritesTwo)
{
    const Background background = decoded(R"({"type":"pattern","colors":[4278190080]})");

    const PatternBackground *pattern = background.as<PatternBackground>();
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->color, kBlack);
    // The missing ink becomes a white of alpha 0x3D. Encoding writes both colours, so reading and
    // writing this input does not give the same text back.
    EXPECT_EQ(pattern->ink, Color(0x3DFFFFFF));
    EXPECT_EQ(pattern->kind, PatternKind::dots);
    EXPECT_EQ(pattern->scale, 1.0);
    EXPECT_EQ(encoded(background),
              R"({"type":"pattern","colors":[4278190080,1040187391],"kind":0,"scale":1.0})");
}

TEST(BackgroundJson, PatternTakesItsInkFromTheSecondColour)
{
    const Background background =
        decoded(R"({"type":"pattern","colors":[4278190080,4294901760,1],"kind":2})");

    const PatternBackground *pattern = background.as<PatternBackground>();
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->ink, kRed);
    EXPECT_EQ(pattern->kind, PatternKind::diagonal);
}

TEST(BackgroundJson, ReadsTheDefaultsOfEveryKind)
{
    const Background gradient = decoded(R"({"type":"gradient"})");
    // A null seed counts as a missing one.
    const Background mesh = decoded(R"({"type":"mesh","seed":null})");
    const Background blurred = decoded(R"({"type":"blurredShot"})");
    const Background decoratedValue = decoded(R"({"type":"decorated"})");

    ASSERT_TRUE(gradient.is<GradientBackground>());
    // Missing colours give one dark colour, unlike an empty list, which stays empty.
    EXPECT_EQ(gradient.as<GradientBackground>()->colors, QList<Color>{kDefaultGround});
    EXPECT_EQ(gradient.as<GradientBackground>()->shape, GradientShape::linear);
    EXPECT_EQ(gradient.as<GradientBackground>()->angle, 0.35);
    ASSERT_TRUE(mesh.is<MeshBackground>());
    EXPECT_EQ(mesh.as<MeshBackground>()->colors, QList<Color>{kDefaultGround});
    EXPECT_EQ(mesh.as<MeshBackground>()->seed, 0);
    ASSERT_TRUE(blurred.is<BlurredShotBackground>());
    EXPECT_EQ(blurred.as<BlurredShotBackground>()->blur, 60.0);
    EXPECT_EQ(blurred.as<BlurredShotBackground>()->tint, Color(0x66000000));
    const DecoratedBackground *decorated = decoratedValue.as<DecoratedBackground>();
    ASSERT_NE(decorated, nullptr);
    ASSERT_TRUE(decorated->base.is<SolidBackground>());
    EXPECT_EQ(decorated->base.as<SolidBackground>()->color, kDefaultGround);
    EXPECT_EQ(decorated->kind, DecorKind::blobs);
    EXPECT_EQ(decorated->colors, QList<Color>{kDefaultGround});
    EXPECT_EQ(decorated->scale, 1.0);
    EXPECT_EQ(decorated->seed, 0);
    EXPECT_EQ(decorated->opacity, 1.0);
    EXPECT_FALSE(decorated->flip);
    EXPECT_EQ(decorated->shift, QPointF(0.0, 0.0));
}

TEST(BackgroundJson, DecoratedBaseThatIsNotAnObjectIsTheDarkSolid)
{
    // A base of the wrong kind is replaced quietly, while a base that is an object with a fault
    // inside is an error, as the malformed cases below show.
    for (const char *json :
         {R"({"type":"decorated","base":"gradient"})", R"({"type":"decorated","base":[1]})",
          R"({"type":"decorated","base":null})", R"({"type":"decorated","base":7})"}) {
        const Background background = decoded(json);

        const DecoratedBackground *decorated = background.as<DecoratedBackground>();
        ASSERT_NE(decorated, nullptr) << json;
        ASSERT_TRUE(decorated->base.is<SolidBackground>()) << json;
        EXPECT_EQ(decorated->base.as<SolidBackground>()->color, kDefaultGround) << json;
    }
}

TEST(BackgroundJson, ColoursAreTheLowThirtyTwoBitsOfTheInteger)
{
    // 2^32 + 0xFF00FF00, and -1.
    const Background wide = decoded(R"({"type":"solid","colors":[8573222656]})");
    // -1 has all of its low 32 bits set, which is opaque white; the wide value above loses its
    // 2^32 and leaves 0xFF00FF00.
    const Background negative = decoded(R"({"type":"blurredShot","tint":-1})");

    EXPECT_EQ(wide.as<SolidBackground>()->color, Color(0xFF00FF00));
    EXPECT_EQ(negative.as<BlurredShotBackground>()->tint, Color(0xFFFFFFFF));
}

TEST(BackgroundJson, KeepsAnEmptyColourListOfAGradientMeshOrDecoration)
{
    // For a solid or a pattern an empty list is an error, since they need a first colour; these
    // three kinds keep it.
    const Background gradient = decoded(R"({"type":"gradient","colors":[],"shape":1})");
    const Background mesh = decoded(R"({"type":"mesh","colors":[]})");
    const Background decorated = decoded(R"({"type":"decorated","colors":[]})");

    EXPECT_TRUE(gradient.as<GradientBackground>()->colors.isEmpty());
    EXPECT_TRUE(mesh.as<MeshBackground>()->colors.isEmpty());
    EXPECT_TRUE(decorated.as<DecoratedBackground>()->colors.isEmpty());
    EXPECT_EQ(encoded(mesh), R"({"type":"mesh","colors":[],"seed":0})");
}

struct MalformedBackground {
    const char *json;
    const char *error;
};

class MalformedBackgroundTest : public ::testing::TestWithParam<MalformedBackground> {};

TEST_P(MalformedBackgroundTest, NamesTheFaultAndItsPlace)
{
    const MalformedBackground &c = GetParam();

    const Result<Background> parsed = ProjectJson::decodeBackground(QByteArray(c.json));

    EXPECT_FALSE(parsed) << c.json;
    EXPECT_EQ(parsed.errorText().toStdString(), c.error) << c.json;
}

// Integers are judged by how they are written: 1.0 and 1e3 are refused although their values are
// whole. 2^64 is refused as no integer, while 2^63 passes as one and then falls outside the seed's
// range by one. A bad colour is reported even under an unknown type. The place is given as the
// path of the enclosing base objects, such as base.base.
INSTANTIATE_TEST_SUITE_P(
    BackgroundJson, MalformedBackgroundTest,
    ::testing::Values(
        MalformedBackground{R"({"type":"solid","colors":[]})", R"("colors" must not be empty)"},
        MalformedBackground{R"({"type":"pattern","colors":[]})", R"("colors" must not be empty)"},
        MalformedBackground{R"({"type":"gradient","colors":"red"})", R"("colors" must be an array)"},
        MalformedBackground{R"({"type":"gradient","colors":[1,2.5]})", R"("colors[1]" must be an integer)"},
        MalformedBackground{R"({"type":"plasma","colors":[null]})", R"("colors[0]" must be an integer)"},
        MalformedBackground{R"({"type":"solid","colors":[18446744073709551616]})",
                            R"("colors[0]" must be an integer)"},
        MalformedBackground{R"({"type":5})", R"("type" must be a string)"},
        MalformedBackground{R"({"type":"gradient","shape":3})", R"("shape" must be from 0 to 2)"},
        MalformedBackground{R"({"type":"gradient","shape":-1})", R"("shape" must be from 0 to 2)"},
        MalformedBackground{R"({"type":"gradient","shape":1.0})", R"("shape" must be an integer)"},
        MalformedBackground{R"({"type":"gradient","angle":"0.3"})", R"("angle" must be a number)"},
        MalformedBackground{R"({"type":"mesh","seed":1e3})", R"("seed" must be an integer)"},
        MalformedBackground{R"({"type":"mesh","seed":9223372036854775808})",
                            R"("seed" must be from -9223372036854775808 to 9223372036854775807)"},
        MalformedBackground{R"({"type":"pattern","kind":5})", R"("kind" must be from 0 to 4)"},
        MalformedBackground{R"({"type":"pattern","scale":true})", R"("scale" must be a number)"},
        MalformedBackground{R"({"type":"blurredShot","tint":"black"})", R"("tint" must be an integer)"},
        MalformedBackground{R"({"type":"blurredShot","blur":[60]})", R"("blur" must be a number)"},
        MalformedBackground{R"({"type":"decorated","kind":10})", R"("kind" must be from 0 to 9)"},
        MalformedBackground{R"({"type":"decorated","flip":1})", R"("flip" must be true or false)"},
        MalformedBackground{R"({"type":"decorated","opacity":"1"})", R"("opacity" must be a number)"},
        MalformedBackground{R"({"type":"decorated","base":{"type":"decorated","base":{"colors":{}}}})",
                            R"("colors" must be an array at base.base)"},
        MalformedBackground{R"({"type":"decorated","base":{"type":"gradient","shape":7}})",
                            R"("shape" must be from 0 to 2 at base)"},
        MalformedBackground{"[]", "the top level must be an object"}));

TEST(BackgroundJson, RefusesDecorationsNestedWithoutEnd)
{
    // Past the readers' limit, then past the parser's, which stops at the
    // 129th level before any tree is built.
    const std::pair<int, QString> cases[] = {
        {100, QStringLiteral("\"base\" nests backgrounds too deeply at base.base.")},
        {100000, QStringLiteral(
                     "not valid JSON: arrays and objects nested more than 128 deep at line 1, column 3457")},
    };
    // The first input has 101 nested objects, which the parser lets through, so the background
    // reader must stop it. In the second each level takes 27 characters: 128 * 27 = 3456, which
    // puts the 129th brace at column 3457.
    for (const auto &[depth, error] : cases) {
        std::string json;
        for (int i = 0; i < depth; ++i)
            json += R"({"type":"decorated","base":)";
        // The innermost base is an empty object, then each level gets its closing brace, so the
        // brackets balance and only the depth can be at fault.
        json += "{}";
        json += std::string(std::size_t(depth), '}');

        const Result<Background> parsed = ProjectJson::decodeBackground(QByteArray::fromStdString(json));

        EXPECT_FALSE(parsed);
        // Only the start is compared, because the path goes on through further levels; the printed
        // text is cut for the same reason.
        EXPECT_TRUE(parsed.errorText().startsWith(error)) << parsed.errorText().left(200).toStdString();
    }
}

TEST(BackgroundJson, ReadsModestNestingOfDecorations)
{
    std::string json;
    for (int i = 0; i < 20; ++i)
        json += R"({"type":"decorated","base":)";
    json += R"({"type":"solid","colors":[4294901760]})";
    json += std::string(20, '}');

    const Result<Background> parsed = ProjectJson::decodeBackground(QByteArray::fromStdString(json));

    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    // The ground is asked of each decoration's base in turn, so the red of the innermost solid
    // comes up through all twenty levels.
    EXPECT_EQ(parsed.value().groundColors(), QList<Color>{kRed});
}

} // namespace
} // namespace vellumo
