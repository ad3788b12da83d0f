/*
 * Pins the JSON form of projects in both directions: what is written, what is read back, and the
 * error text when a read fails. Cases build a small file with file(), or with page(), project()
 * and projects(), pass it through decode() and look at the Result. The malformed, hostile and
 * repeated-id tables share one parameterized test that compares the complete error text, place
 * included. Several round trips also encode a second time and compare the bytes, so a change in
 * key order or number format shows up here.
 */
#include "models/ProjectJson.h"

#include "support/SameValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace vellumo {
namespace {

// The colour a background gets when its "colors" key is absent. In the file it is the number
// 4279308561: 0xFF000000 is 4278190080, and 0x111111 adds 1118481.
constexpr Color kDefaultGround{0xFF111111};

// A fixed time of reading, so that the fallback for a missing or unreadable date can be compared
// with an exact value instead of the clock.
Timestamp readTime()
{
    return Timestamp::fromMicroseconds(1'780'000'000'123'456);
}

Result<QList<Project>> decode(const std::string &json)
{
    // fromStdString goes by the length of the string and does not stop at a NUL, so the cases with
    // a NUL byte inside reach the decoder whole.
    return ProjectJson::decodeProjects(QByteArray::fromStdString(json), readTime());
}

std::string encode(const QList<Project> &projects)
{
    return ProjectJson::encodeProjects(projects).toStdString();
}

// A file with one project of one page; each argument is spliced into the
// object named, so a case states only what it changes.
std::string file(const std::string &project = "", const std::string &page = "", const std::string &text = "",
                 const std::string &templateObject = "", const std::string &background = "")
{
    // The project and page fragments follow an "id", so they must start with a comma. The text,
    // template and background fragments open their object, so they must not. For example, the
    // project fragment ,"name":1 gives {"id":"p1","name":1,"scenes":[...]}. With no arguments the
    // three inner objects are present but empty, which makes the smallest file here that has a
    // page.
    return R"([{"id":"p1")" + project + R"(,"scenes":[{"id":"s1")" + page + R"(,"background":{)" +
           background + R"(},"template":{)" + templateObject + R"(},"text":{)" + text + "}}]}]";
}

// ---------------------------------------------------------------- numbers

struct DoubleCase {
    double value;
    // The exact spelling expected in the JSON text for the value.
    const char *text;
};

class DoubleFormTest : public ::testing::TestWithParam<DoubleCase> {};

// The value travels as the angle of a gradient, because that puts a single double at the end of a
// short object. The colour 0xFF000000 appears as 4278190080.
TEST_P(DoubleFormTest, WritesTheShortestFormThatReadsBack)
{
    const DoubleCase &c = GetParam();
    const Background background(GradientBackground{{Color(0xFF000000)}, GradientShape::linear, c.value});

    const QByteArray json = ProjectJson::encodeBackground(background);
    const Result<Background> parsed = ProjectJson::decodeBackground(json);

    const std::string expected =
        std::string(R"({"type":"gradient","colors":[4278190080],"shape":0,"angle":)") + c.text + "}";
    EXPECT_EQ(json.toStdString(), expected);
    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    const double read = parsed.value().as<GradientBackground>()->angle;
    // Comparing the bytes instead of using == tells -0.0 from 0.0, which compare equal as numbers,
    // and it shows a difference in the last bit.
    EXPECT_EQ(std::memcmp(&read, &c.value, sizeof read), 0) << c.text;
}

// Whole numbers keep a ".0", so they still look like doubles. The pairs around the limits pin
// where the exponent form starts: 0.000001 and 1e20 are written in plain digits, 1e-7 and 1e21
// with an exponent. 0.1 + 0.2 needs 17 significant digits to read back as the same double, and the
// last two cases are the smallest positive and the largest finite double.
INSTANTIATE_TEST_SUITE_P(
    ProjectJson, DoubleFormTest,
    ::testing::Values(DoubleCase{1.0, "1.0"}, DoubleCase{0.0, "0.0"}, DoubleCase{-0.0, "-0.0"},
                      DoubleCase{0.1, "0.1"}, DoubleCase{0.35, "0.35"}, DoubleCase{-0.02, "-0.02"},
                      DoubleCase{60.0, "60.0"}, DoubleCase{123.456, "123.456"},
                      DoubleCase{1.0 / 3.0, "0.3333333333333333"},
                      DoubleCase{0.1 + 0.2, "0.30000000000000004"}, DoubleCase{0.000001, "0.000001"},
                      DoubleCase{1e-7, "1e-7"}, DoubleCase{-2.5e-8, "-2.5e-8"},
                      DoubleCase{1e16, "10000000000000000.0"}, DoubleCase{1e20, "100000000000000000000.0"},
                      DoubleCase{1e21, "1e+21"}, DoubleCase{1.5e300, "1.5e+300"},
                      DoubleCase{5e-324, "5e-324"},
                      DoubleCase{1.7976931348623157e308, "1.7976931348623157e+308"}));

// JSON has no spelling for NaN, so null stands in for it. Null reads as an absent key, so the
// angle comes back as its default 0.35: the file stays readable, but the value itself does not
// survive the round trip.
TEST(ProjectJson, WritesANonFiniteDoubleAsNullWhichReadsAsTheDefault)
{
    const Background background(GradientBackground{
        {Color(0xFF000000)}, GradientShape::linear, std::numeric_limits<double>::quiet_NaN()});

    const QByteArray json = ProjectJson::encodeBackground(background);
    const Result<Background> parsed = ProjectJson::decodeBackground(json);

    EXPECT_EQ(json.toStdString(), R"({"type":"gradient","colors":[4278190080],"shape":0,"angle":null})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed.value().as<GradientBackground>()->angle, 0.35);
}

// A key that holds a double accepts an integer, a negative number and either letter of the
// exponent: 5e-1 reads as 0.5 and 1E2 as 100. The last number is 2 to the power 64 minus 1, the
// largest unsigned 64-bit integer, which is rounded when it becomes a double. Keys that hold
// integers are stricter and refuse 700.0.
TEST(ProjectJson, ReadsDoublesFromAnyJsonNumber)
{
    const Result<QList<Project>> parsed =
        decode(file("", "", R"("sizeScale":2,"lineHeight":-1,"letterSpacing":5e-1)",
                    R"("dx":1E2,"deviceHeightFactor":18446744073709551615)"));

    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    const Scene &scene = parsed.value().first().scenes.first();
    EXPECT_EQ(scene.text.sizeScale, 2.0);
    EXPECT_EQ(scene.text.lineHeight, -1.0);
    EXPECT_EQ(scene.text.letterSpacing, 0.5);
    EXPECT_EQ(scene.templateSpec.deviceOffset.x(), 100.0);
    EXPECT_EQ(scene.templateSpec.deviceHeightFactor, 18446744073709551615.0);
}

// ---------------------------------------------------------------- defaults

class DefaultsTest : public ::testing::TestWithParam<std::string> {};

// Runs for a file that leaves the optional keys out and for one that sets them to null. Both must
// give the same project, so a changed default has to be changed here too, and projects saved
// without the key will then read differently.
TEST_P(DefaultsTest, AbsentAndNullKeysTakeTheirDefaults)
{
    const Result<QList<Project>> parsed = decode(GetParam());

    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    ASSERT_EQ(parsed.value().size(), 1);
    const Project &project = parsed.value().first();
    EXPECT_EQ(project.id, QStringLiteral("p1"));
    EXPECT_EQ(project.name, QStringLiteral("Untitled"));
    EXPECT_EQ(project.presetId, QStringLiteral("iphone-6-9"));
    EXPECT_FALSE(project.landscape);
    EXPECT_EQ(project.updatedAt, readTime());
    ASSERT_EQ(project.scenes.size(), 1);

    const Scene &scene = project.scenes.first();
    EXPECT_EQ(scene.id, QStringLiteral("s1"));
    EXPECT_FALSE(scene.shotId.has_value());
    EXPECT_EQ(scene.deviceId, QStringLiteral("iphone-17-pro"));
    EXPECT_EQ(scene.finishId, QStringLiteral("natural-titanium"));
    EXPECT_EQ(scene.deviceOrientation, DeviceOrientation::portrait);
    EXPECT_FALSE(scene.orientationByHand);
    // The background object is present but has no type, and that reads as a solid ground.
    ASSERT_TRUE(scene.background.is<SolidBackground>());
    EXPECT_EQ(scene.background.as<SolidBackground>()->color, kDefaultGround);

    const TemplateSpec &spec = scene.templateSpec;
    EXPECT_EQ(spec.id, QStringLiteral("custom"));
    EXPECT_EQ(spec.name, QStringLiteral("Custom"));
    EXPECT_EQ(spec.placement, CaptionPlacement::above);
    EXPECT_EQ(spec.deviceWidthFactor, 0.72);
    // This factor has no default number: without the key it stays unset, which is a different
    // state from 0.
    EXPECT_FALSE(spec.deviceHeightFactor.has_value());
    EXPECT_EQ(spec.deviceOffset, QPointF(0.0, 0.0));
    EXPECT_EQ(spec.rotationZ, 0.0);
    EXPECT_EQ(spec.tiltX, 0.0);
    EXPECT_EQ(spec.tiltY, 0.0);
    EXPECT_EQ(spec.captionFlex, 0.26);
    EXPECT_EQ(spec.headlineSizeFactor, 0.068);
    EXPECT_EQ(spec.subheadSizeFactor, 0.034);
    EXPECT_EQ(spec.padding, 0.09);
    EXPECT_EQ(spec.shadow, 0.5);
    EXPECT_FALSE(spec.bleed);
    EXPECT_TRUE(spec.showDevice);

    const TextBlock &text = scene.text;
    EXPECT_EQ(text.headline, QString());
    EXPECT_EQ(text.subhead, QString());
    EXPECT_EQ(text.placement, CaptionPlacement::above);
    EXPECT_EQ(text.align, TextAlignment::center);
    EXPECT_EQ(text.fontFamily, QStringLiteral("Inter"));
    EXPECT_EQ(text.weight, 700);
    EXPECT_EQ(text.color, Color(0xFFFFFFFF));
    EXPECT_FALSE(text.subheadColor.has_value());
    EXPECT_EQ(text.sizeScale, 1.0);
    EXPECT_EQ(text.letterSpacing, -0.02);
    EXPECT_EQ(text.lineHeight, 1.12);
}

// The second file sets optional keys to null. The ids of the project and the page, the page list
// and the three inner objects stay filled in, because null does not count as present for a
// required key. The "id" inside the template is optional, so it may be null and falls back to
// "custom".
INSTANTIATE_TEST_SUITE_P(
    ProjectJson, DefaultsTest,
    ::testing::Values(
        file(),
        file(
            R"(,"name":null,"presetId":null,"landscape":null,"updatedAt":null)",
            R"(,"shotId":null,"deviceId":null,"finishId":null,"deviceOrientation":null,)"
            R"("orientationByHand":null)",
            R"("headline":null,"subhead":null,"placement":null,"align":null,"fontFamily":null,"weight":null,)"
            R"("color":null,"subheadColor":null,"sizeScale":null,"letterSpacing":null,"lineHeight":null)",
            R"("id":null,"name":null,"placement":null,"deviceWidthFactor":null,"deviceHeightFactor":null,)"
            R"("dx":null,"dy":null,"rotationZ":null,"tiltX":null,"tiltY":null,"captionFlex":null,)"
            R"("headlineSizeFactor":null,"subheadSizeFactor":null,"padding":null,"shadow":null,)"
            R"("bleed":null,"showDevice":null)",
            R"("type":null,"colors":null)")));

struct BackgroundDefaultCase {
    const char *json;
    Background expected;
};

class BackgroundDefaultsTest : public ::testing::TestWithParam<BackgroundDefaultCase> {};

// Here the type is given and the remaining keys are left out, so the result shows the defaults of
// that kind. Comparing complete backgrounds checks the kind and its fields in one step.
TEST_P(BackgroundDefaultsTest, AbsentKeysTakeTheirKindsDefaults)
{
    const BackgroundDefaultCase &c = GetParam();

    const Result<Background> parsed = ProjectJson::decodeBackground(QByteArray(c.json));

    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    EXPECT_EQ(parsed.value(), c.expected);
}

// The fifth case gives a pattern one colour, 4278190335, which is 0xFF0000FF. It becomes the
// ground, while the second colour keeps its own default 0x3DFFFFFF, so a short colour list is
// filled up rather than refused. A decorated background without a "base" gets a solid one in the
// default colour.
INSTANTIATE_TEST_SUITE_P(
    ProjectJson, BackgroundDefaultsTest,
    ::testing::Values(
        BackgroundDefaultCase{R"({"type":"solid"})", SolidBackground{kDefaultGround}},
        BackgroundDefaultCase{R"({"type":"gradient"})",
                              GradientBackground{{kDefaultGround}, GradientShape::linear, 0.35}},
        BackgroundDefaultCase{R"({"type":"mesh"})", MeshBackground{{kDefaultGround}, 0}},
        BackgroundDefaultCase{R"({"type":"pattern"})",
                              PatternBackground{kDefaultGround, Color(0x3DFFFFFF), PatternKind::dots, 1.0}},
        BackgroundDefaultCase{
            R"({"type":"pattern","colors":[4278190335]})",
            PatternBackground{Color(0xFF0000FF), Color(0x3DFFFFFF), PatternKind::dots, 1.0}},
        BackgroundDefaultCase{R"({"type":"blurredShot"})", BlurredShotBackground{60.0, Color(0x66000000)}},
        BackgroundDefaultCase{R"({"type":"decorated"})", DecoratedBackground{SolidBackground{kDefaultGround},
                                                                             DecorKind::blobs,
                                                                             {kDefaultGround},
                                                                             1.0,
                                                                             0,
                                                                             1.0,
                                                                             false,
                                                                             QPointF(0.0, 0.0)}}));

TEST(ProjectJson, AnEmptyFileArrayHasNoProjects)
{
    const Result<QList<Project>> parsed = decode("[]");

    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed.value().isEmpty());
}

// The "scenes" key is required, but the array may be empty. Leaving the key out is an error, as
// the malformed cases below show.
TEST(ProjectJson, AProjectWithAnEmptyPageListReadsWithoutPages)
{
    const Result<QList<Project>> parsed = decode(R"([{"id":"p1","scenes":[]}])");

    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    EXPECT_TRUE(parsed.value().first().scenes.isEmpty());
}

// The key is written with null instead of being left out, unlike "shots" or "deviceOrientation",
// which disappear when they hold nothing special.
TEST(ProjectJson, APageWithoutShotWritesANullShotId)
{
    const Result<QList<Project>> parsed = decode(file());

    ASSERT_TRUE(parsed);
    EXPECT_NE(encode(parsed.value()).find(R"("shotId":null)"), std::string::npos);
}

TEST(ProjectJson, WritesThePageScreenshotsBesideThePhoneOnesOnlyWhenThePageHasThem)
{
    Scene phoneOnly;
    phoneOnly.id = QStringLiteral("s1");
    phoneOnly.shotId = QStringLiteral("phone");
    Scene withTablet = phoneOnly;
    // A slot is a device class together with a language. The tablet slot is listed first here on
    // purpose of the order check: the file must list the phone entry before it.
    withTablet.slotShots = {{ShotSlot::tablet(), QStringLiteral("tab")},
                            {{DeviceClass::phone, QStringLiteral("ja")}, QStringLiteral("phone-ja")}};

    const std::string plain = ProjectJson::encodeScene(phoneOnly).toStdString();
    const std::string both = ProjectJson::encodeScene(withTablet).toStdString();

    EXPECT_EQ(plain.find("shots"), std::string::npos) << plain;
    // Entries are sorted by device class, phone 0 before tablet 1. The tablet entry belongs to no
    // single language, so its "language" key is left out. The closing brace in the searched text
    // pins "shots" as the last key of the page.
    EXPECT_NE(both.find(R"(},"shots":[{"deviceClass":0,"language":"ja","shotId":"phone-ja"},)"
                        R"({"deviceClass":1,"shotId":"tab"}]})"),
              std::string::npos)
        << both;
    const Result<Scene> read = ProjectJson::decodeScene(ProjectJson::encodeScene(withTablet));
    ASSERT_TRUE(read) << read.errorText().toStdString();
    EXPECT_EQ(read.value(), withTablet);
    EXPECT_EQ(read.value().tabletShotId(), QStringLiteral("tab"));
    // The page's own phone screenshot comes first, followed by the slots in their sorted order.
    EXPECT_EQ(read.value().allShotIds(), (QList<QString>{"phone", "phone-ja", "tab"}));
}

TEST(ProjectJson, KeepsAHeightFactorAndWritesItAgain)
{
    const Result<QList<Project>> parsed = decode(file("", "", "", R"("deviceHeightFactor":0.5)"));

    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    EXPECT_EQ(parsed.value().first().scenes.first().templateSpec.deviceHeightFactor, 0.5);
    // The comma in the searched text ends the number, so a longer one such as 0.55 would not
    // match.
    EXPECT_NE(encode(parsed.value()).find(R"("deviceHeightFactor":0.5,)"), std::string::npos);
}

// The two keys are independent. A page turned to landscape writes just the orientation, and a page
// turned back to portrait by hand writes just the flag, because portrait is the default while the
// choice by hand still has to be remembered.
TEST(ProjectJson, WritesATurnedDeviceAndAHandTurnOnlyWhenThePageHasThem)
{
    Scene upright;
    upright.id = QStringLiteral("s1");
    Scene turned = upright;
    turned.deviceOrientation = DeviceOrientation::landscape;
    Scene turnedBackByHand = upright;
    turnedBackByHand.orientationByHand = true;

    const std::string plain = ProjectJson::encodeScene(upright).toStdString();
    const std::string landscape = ProjectJson::encodeScene(turned).toStdString();
    const std::string byHand = ProjectJson::encodeScene(turnedBackByHand).toStdString();

    EXPECT_EQ(plain.find("deviceOrientation"), std::string::npos);
    EXPECT_EQ(plain.find("orientationByHand"), std::string::npos);
    EXPECT_NE(landscape.find(R"(},"deviceOrientation":1})"), std::string::npos) << landscape;
    EXPECT_EQ(landscape.find("orientationByHand"), std::string::npos);
    EXPECT_EQ(byHand.find("deviceOrientation"), std::string::npos);
    EXPECT_NE(byHand.find(R"(},"orientationByHand":true})"), std::string::npos) << byHand;
    // Reading the pages back proves that a key left out on writing returns as the same value, so
    // leaving it out loses nothing.
    for (const Scene &scene : {upright, turned, turnedBackByHand}) {
        const Result<Scene> read = ProjectJson::decodeScene(ProjectJson::encodeScene(scene));
        ASSERT_TRUE(read) << read.errorText().toStdString();
        EXPECT_EQ(read.value(), scene);
    }
}

// As with the orientation, false is expressed by the absence of the key. The searched text
// includes the braces on both sides, which pins the key behind the text object and at the end of
// the page.
TEST(ProjectJson, WritesABackgroundAcrossTheRowOnlyWhenThePageHasItAndReadsItBack)
{
    Scene own;
    own.id = QStringLiteral("s1");
    Scene acrossRow = own;
    acrossRow.backgroundAcrossRow = true;

    const std::string plain = ProjectJson::encodeScene(own).toStdString();
    const std::string across = ProjectJson::encodeScene(acrossRow).toStdString();

    EXPECT_EQ(plain.find("backgroundAcrossRow"), std::string::npos);
    EXPECT_NE(across.find(R"(},"backgroundAcrossRow":true})"), std::string::npos) << across;
    for (const Scene &scene : {own, acrossRow}) {
        const Result<Scene> read = ProjectJson::decodeScene(ProjectJson::encodeScene(scene));
        ASSERT_TRUE(read) << read.errorText().toStdString();
        EXPECT_EQ(read.value(), scene);
    }
    // A file that does not contain the key at all must read as a page with its own background.
    const Result<QList<Project>> absent = decode(file());
    ASSERT_TRUE(absent) << absent.errorText().toStdString();
    EXPECT_FALSE(absent.value().first().scenes.first().backgroundAcrossRow);
}

// The row object is left out as long as its three settings are off. Once one is on, the complete
// object is written, the settings that are off included, and it stands directly after "landscape".
TEST(ProjectJson, WritesTheRowSettingsOnlyWhenOneIsOnAndReadsThemBack)
{
    Project plain;
    plain.id = QStringLiteral("p1");
    Project someOn = plain;
    someOn.row.balancedLines = true;
    Project allOn = plain;
    allOn.row = RowStyle::forNewProject();

    EXPECT_EQ(ProjectJson::encodeProject(plain).toStdString().find("row"), std::string::npos);
    EXPECT_NE(ProjectJson::encodeProject(someOn).toStdString().find(
                  R"("landscape":false,"row":{"sameTextSize":false,"balancedLines":true,"dithered":false},)"),
              std::string::npos);
    // The plain project is part of the loop, so a missing "row" object is also checked to read as
    // three settings that are off.
    for (const Project &project : {plain, someOn, allOn}) {
        const Result<QList<Project>> read =
            ProjectJson::decodeProjects(ProjectJson::encodeProjects({project}));
        ASSERT_TRUE(read) << read.errorText().toStdString();
        EXPECT_EQ(read.value().first().row, project.row);
    }
}

TEST(ProjectJson, RoundTripsAProjectInThreeLanguagesAndWritesOneLanguageAsBefore)
{
    Project project;
    project.id = QStringLiteral("p1");
    // The list order matters: the first language is the primary one, whose words are the page's
    // own text. The other two are the languages that translations may name.
    project.languages = {QStringLiteral("en-US"), QStringLiteral("de-DE"), QStringLiteral("ar-SA")};
    Scene page;
    page.id = QStringLiteral("s1");
    page.text.headline = QStringLiteral("Plan your week");
    page.translations = {
        {QStringLiteral("de-DE"), {QStringLiteral("Plane deine Woche"), QString()}},
        {QStringLiteral("ar-SA"), {QStringLiteral("خطط لأسبوعك"), QStringLiteral("بسهولة")}}};
    // A screenshot for one language may name just a language that the project lists, so de-DE has
    // to be in the list above or the read would fail.
    page.slotShots = {{{DeviceClass::phone, QStringLiteral("de-DE")}, QStringLiteral("phone-de")}};
    Scene untranslated;
    untranslated.id = QStringLiteral("s2");
    project.scenes = {page, untranslated};

    const QByteArray written = ProjectJson::encodeProjects({project});
    const Result<QList<Project>> read = ProjectJson::decodeProjects(written);

    ASSERT_TRUE(read) << read.errorText().toStdString();
    EXPECT_EQ(read.value().first().languages, project.languages);
    EXPECT_EQ(read.value().first().scenes, project.scenes);
    // Encoding the result again must give the same bytes, which also catches keys that change
    // their order or their form on the way.
    EXPECT_EQ(ProjectJson::encodeProjects(read.value()), written);
    const std::string text = written.toStdString();
    EXPECT_NE(text.find(R"(,"languages":["en-US","de-DE","ar-SA"],)"), std::string::npos) << text;
    // Translations are written sorted by language code, so ar-SA comes before de-DE although the
    // page was filled the other way round. An empty subhead is written as an empty string and not
    // left out.
    EXPECT_NE(text.find(R"(,"translations":{"ar-SA":{"headline":"خطط لأسبوعك","subhead":"بسهولة"},)"
                        R"("de-DE":{"headline":"Plane deine Woche","subhead":""}}})"),
              std::string::npos)
        << text;

    // The copy keeps just the page without translations and without extra screenshots, so nothing
    // in it refers to a language that was taken off the list. With en-US alone the "languages" key
    // is left out as well.
    Project english = project;
    english.languages = {QStringLiteral("en-US")};
    english.scenes = {untranslated};
    const std::string plain = ProjectJson::encodeProjects({english}).toStdString();
    EXPECT_EQ(plain.find("languages"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("translations"), std::string::npos) << plain;
}

// The counterpart of leaving the key out on writing: a file without "languages" gets en-US as its
// one language, which is then the primary one too.
TEST(ProjectJson, ReadsAProjectWithoutLanguagesAsEnglishUs)
{
    const Result<QList<Project>> read = decode(file());

    ASSERT_TRUE(read) << read.errorText().toStdString();
    EXPECT_EQ(read.value().first().languages, QStringList{QStringLiteral("en-US")});
    EXPECT_EQ(read.value().first().primaryLanguage(), QStringLiteral("en-US"));
}

// 8573222656 is 4294967296 (2 to the power 32) plus 4278255360, so the low 32 bits are 0xFF00FF00.
// A negative number works the same way in two's complement: -16777216 ends in the bits 0xFF000000.
// Colours outside the range are therefore cut down, not refused.
TEST(ProjectJson, ReadsColoursAsTheLowThirtyTwoBits)
{
    const Result<QList<Project>> parsed =
        decode(file("", "", R"("color":8573222656,"subheadColor":-16777216)"));

    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    const TextBlock &text = parsed.value().first().scenes.first().text;
    EXPECT_EQ(text.color, Color(0xFF00FF00));
    EXPECT_EQ(text.subheadColor, Color(0xFF000000));
}

// The unknown keys hold an object, booleans, a number, an empty array and null, so skipping them
// must work for different kinds of value. The background lists its colours before its type, so the
// reader cannot depend on seeing the type first. 4294901760 is 0xFFFF0000.
TEST(ProjectJson, IgnoresUnknownKeysAndAcceptsAnyKeyOrder)
{
    const std::string json =
        R"([{"future":{"a":[1,2.5,null]},"scenes":[{"text":{"weight":300,"headline":"Hi","x":true},)"
        R"("template":{"showDevice":false,"y":"z"},"background":{"colors":[4294901760],"type":"solid","z":1},)"
        R"("shotId":"shot-1","id":"s1","w":[]}],"id":"p1","v":null}])";

    const Result<QList<Project>> parsed = decode(json);

    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    const Scene &scene = parsed.value().first().scenes.first();
    EXPECT_EQ(scene.id, QStringLiteral("s1"));
    EXPECT_EQ(scene.shotId, QStringLiteral("shot-1"));
    EXPECT_EQ(scene.text.weight, 300);
    EXPECT_EQ(scene.text.headline, QStringLiteral("Hi"));
    EXPECT_FALSE(scene.templateSpec.showDevice);
    EXPECT_EQ(scene.background.as<SolidBackground>()->color, Color(0xFFFF0000));
}

// ---------------------------------------------------------------- the time of the last change

TEST(ProjectJson, AnUpdatedAtThatIsNotADateIsTheTimeOfReading)
{
    // A string that does not parse as a date, including a 30 February, does not fail the read but
    // falls back to the time of reading. A value that is not a string, such as a number, is an
    // error.
    for (const char *value : {R"("yesterday")", R"("")", R"("2026-02-30T10:00:00")"}) {
        const Result<QList<Project>> parsed = decode(file(std::string(R"(,"updatedAt":)") + value));

        ASSERT_TRUE(parsed) << value;
        EXPECT_EQ(parsed.value().first().updatedAt, readTime()) << value;
    }
}

// 12:30 at two hours ahead of UTC is 10:30 in UTC. The instant survives but the original offset
// does not: the file is written back with a Z.
TEST(ProjectJson, AnUpdatedAtWithAZoneKeepsItsInstantAndWritesBackInUtc)
{
    const Result<QList<Project>> parsed = decode(file(R"(,"updatedAt":"2026-03-01T12:30:00.250+02:00")"));

    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    const Timestamp updatedAt = parsed.value().first().updatedAt;
    EXPECT_EQ(updatedAt, *Timestamp::parse(QStringLiteral("2026-03-01T10:30:00.250Z")));
    EXPECT_NE(encode(parsed.value()).find(R"("updatedAt":"2026-03-01T10:30:00.250Z")"), std::string::npos);
}

TEST(ProjectJson, ALocalUpdatedAtWritesBackUnchanged)
{
    const Result<QList<Project>> parsed = decode(file(R"(,"updatedAt":"2026-03-01T12:30:00.000007")"));

    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    // A date without a zone is written without one, so it is not turned into UTC. Seven
    // microseconds need six digits after the point, and those must all return. The closing brace
    // pins "updatedAt" as the last key of the project.
    EXPECT_NE(encode(parsed.value()).find(R"("updatedAt":"2026-03-01T12:30:00.000007"})"), std::string::npos);
}

// ---------------------------------------------------------------- malformed files

struct MalformedCase {
    // A std::string and not a C string, because some cases contain a NUL byte.
    std::string json;
    std::string error;
};

class MalformedFileTest : public ::testing::TestWithParam<MalformedCase> {};

// Shared by three tables: malformed, hostile and repeated ids. The complete message is compared,
// so rewording an error or changing how a place is written means editing the tables as well.
TEST_P(MalformedFileTest, FailsTheWholeReadNamingTheFaultAndItsPlace)
{
    const MalformedCase &c = GetParam();

    const Result<QList<Project>> parsed = decode(c.json);

    // The JSON is streamed into the message because the cases have no names and would otherwise be
    // known just by their index.
    EXPECT_FALSE(parsed) << c.json;
    EXPECT_EQ(parsed.errorText().toStdString(), c.error) << c.json;
}

// The places where file() puts the caption object and the template object: first page of the first
// project.
const char *const kText = "[0].scenes[0].text";
const char *const kTemplate = "[0].scenes[0].template";

// Builds the message in the form Problem uses when the file name is empty: what, then "at", then
// the place.
std::string at(const char *what, const char *where)
{
    return std::string(what) + " at " + where;
}

// The place names the object that holds the faulty key, not the key, which the message already
// quotes: a bad weight is reported at [0].scenes[0].text. When an array element itself is wrong,
// the place includes its index, as in [0].languages[1]. Upper limits such as "from 0 to 5" for
// "align" follow the number of enum values, so appending a value to an enum changes its message
// here. Integer keys refuse 700.0 and 7e2 although both are whole numbers, and "he" and "iw-IL"
// count as the same language.
const MalformedCase kMalformed[] = {
    // The file as a whole.
    {R"({"id":"p1","scenes":[]})", "the top level must be an array"},
    {R"("projects")", "the top level must be an array"},
    {R"([{"id":"p1","scenes":[]},3])", "project must be an object at [1]"},
    // Project object.
    {R"([{"scenes":[]}])", R"("id" is required at [0])"},
    {R"([{"id":null,"scenes":[]}])", R"("id" is required at [0])"},
    {R"([{"id":7,"scenes":[]}])", R"("id" must be a string at [0])"},
    {R"([{"id":"p1"}])", R"("scenes" is required at [0])"},
    {R"([{"id":"p1","scenes":null}])", R"("scenes" is required at [0])"},
    {R"([{"id":"p1","scenes":{}}])", R"("scenes" must be an array at [0])"},
    {R"([{"id":"p1","scenes":["page"]}])", "page must be an object at [0].scenes[0]"},
    {file(R"(,"name":1)"), R"("name" must be a string at [0])"},
    {file(R"(,"presetId":false)"), R"("presetId" must be a string at [0])"},
    {file(R"(,"landscape":"false")"), R"("landscape" must be true or false at [0])"},
    {file(R"(,"landscape":0)"), R"("landscape" must be true or false at [0])"},
    {file(R"(,"updatedAt":1780000000)"), R"("updatedAt" must be a string at [0])"},
    {file(R"(,"row":true)"), R"("row" must be an object at [0])"},
    // Languages and translations.
    {file(R"(,"languages":"de-DE")"), R"("languages" must be an array at [0])"},
    {file(R"(,"languages":[])"), R"("languages" must list at least one language at [0])"},
    {file(R"(,"languages":["en-US",7])"), "language must be a string at [0].languages[1]"},
    {file(R"(,"languages":["en-US","german"])"),
     R"("german" is not a store language code at [0].languages[1])"},
    {file(R"(,"languages":["en-US","de-de"])"),
     R"("de-de" is not a store language code at [0].languages[1])"},
    {file(R"(,"languages":["de-DE","en-US","de-DE"])"),
     "repeats the language of [0].languages[0] at [0].languages[2]"},
    {file(R"(,"languages":["en-US","he","iw-IL"])"),
     "repeats the language of [0].languages[1] at [0].languages[2]"},
    {file("", R"(,"translations":["de-DE"])"), R"("translations" must be an object at [0].scenes[0])"},
    {file(R"(,"languages":["en-US","de-DE"])", R"(,"translations":{"de-DE":"Hallo"})"),
     "translation must be an object at [0].scenes[0].translations.de-DE"},
    {file(R"(,"languages":["en-US","de-DE"])", R"(,"translations":{"de-DE":{"headline":1}})"),
     R"("headline" must be a string at [0].scenes[0].translations.de-DE)"},
    {file(R"(,"languages":["en-US","de-DE"])", R"(,"translations":{"fr-FR":{"headline":"Bonjour"}})"),
     R"("translations" names "fr-FR", a language the project does not list at [0].scenes[0])"},
    {file("", R"(,"translations":{"en-US":{"headline":"Hello"}})"),
     R"("translations" names the primary language "en-US", whose words and screenshots are the page's own )"
     R"(at [0].scenes[0])"},
    {file("", R"(,"shots":[{"deviceClass":0,"language":"ja","shotId":"j1"}])"),
     R"("shots" names "ja", a language the project does not list at [0].scenes[0])"},
    {file(R"(,"row":{"balancedLines":1})"), R"("balancedLines" must be true or false at [0].row)"},
    // Page object.
    {R"([{"id":"p1","scenes":[{"background":{},"template":{},"text":{}}]}])",
     R"("id" is required at [0].scenes[0])"},
    {file("", R"(,"shotId":5)"), R"("shotId" must be a string at [0].scenes[0])"},
    {file("", R"(,"deviceId":["iphone"])"), R"("deviceId" must be a string at [0].scenes[0])"},
    {file("", R"(,"finishId":{})"), R"("finishId" must be a string at [0].scenes[0])"},
    {file("", R"(,"deviceOrientation":2)"), R"("deviceOrientation" must be from 0 to 1 at [0].scenes[0])"},
    {file("", R"(,"deviceOrientation":1.0)"), R"("deviceOrientation" must be an integer at [0].scenes[0])"},
    {file("", R"(,"deviceOrientation":"landscape")"),
     R"("deviceOrientation" must be an integer at [0].scenes[0])"},
    {file("", R"(,"orientationByHand":1)"), R"("orientationByHand" must be true or false at [0].scenes[0])"},
    {file("", R"(,"backgroundAcrossRow":"yes")"),
     R"("backgroundAcrossRow" must be true or false at [0].scenes[0])"},
    // The page's screenshots beside its phone screenshot.
    {file("", R"(,"shots":{"tablet":"t1"})"), R"("shots" must be an array at [0].scenes[0])"},
    {file("", R"(,"shots":["t1"])"), "screenshot entry must be an object at [0].scenes[0].shots[0]"},
    {file("", R"(,"shots":[{"shotId":"t1"}])"), R"("deviceClass" is required at [0].scenes[0].shots[0])"},
    {file("", R"(,"shots":[{"deviceClass":1,"shotId":"t1"},{"deviceClass":2,"shotId":"t2"}])"),
     R"("deviceClass" must be from 0 to 1 at [0].scenes[0].shots[1])"},
    {file("", R"(,"shots":[{"deviceClass":1.0,"shotId":"t1"}])"),
     R"("deviceClass" must be an integer at [0].scenes[0].shots[0])"},
    {file("", R"(,"shots":[{"deviceClass":1}])"), R"("shotId" is required at [0].scenes[0].shots[0])"},
    {file("", R"(,"shots":[{"deviceClass":1,"shotId":7}])"),
     R"("shotId" must be a string at [0].scenes[0].shots[0])"},
    {file("", R"(,"shots":[{"deviceClass":1,"language":["de"],"shotId":"t1"}])"),
     R"("language" must be a string at [0].scenes[0].shots[0])"},
    {file("", R"(,"shots":[{"deviceClass":0,"shotId":"p1"}])"),
     R"(the phone screenshot of every language is the page's "shotId", not an entry of "shots" at )"
     R"([0].scenes[0].shots[0])"},
    {file("", R"(,"shots":[{"deviceClass":1,"shotId":"t1"},{"deviceClass":1,"shotId":"t2"}])"),
     "repeats the screenshot slot of [0].scenes[0].shots[0] at [0].scenes[0].shots[1]"},
    {R"([{"id":"p1","scenes":[{"id":"s1","template":{},"text":{}}]}])",
     R"("background" is required at [0].scenes[0])"},
    {R"([{"id":"p1","scenes":[{"id":"s1","background":"solid","template":{},"text":{}}]}])",
     R"("background" must be an object at [0].scenes[0])"},
    {R"([{"id":"p1","scenes":[{"id":"s1","background":{},"template":[],"text":{}}]}])",
     R"("template" must be an object at [0].scenes[0])"},
    {R"([{"id":"p1","scenes":[{"id":"s1","background":{},"template":{},"text":null}]}])",
     R"("text" is required at [0].scenes[0])"},
    // Caption object.
    {file("", "", R"("weight":700.0)"), at(R"("weight" must be an integer)", kText)},
    {file("", "", R"("weight":7e2)"), at(R"("weight" must be an integer)", kText)},
    {file("", "", R"("weight":"700")"), at(R"("weight" must be an integer)", kText)},
    {file("", "", R"("weight":2147483648)"), at(R"("weight" must be from -2147483648 to 2147483647)", kText)},
    {file("", "", R"("placement":7)"), at(R"("placement" must be from 0 to 2)", kText)},
    {file("", "", R"("placement":3)"), at(R"("placement" must be from 0 to 2)", kText)},
    {file("", "", R"("align":6)"), at(R"("align" must be from 0 to 5)", kText)},
    {file("", "", R"("align":-1)"), at(R"("align" must be from 0 to 5)", kText)},
    {file("", "", R"("align":2.0)"), at(R"("align" must be an integer)", kText)},
    {file("", "", R"("color":"white")"), at(R"("color" must be an integer)", kText)},
    {file("", "", R"("color":4294967295.0)"), at(R"("color" must be an integer)", kText)},
    {file("", "", R"("subheadColor":1.5)"), at(R"("subheadColor" must be an integer)", kText)},
    {file("", "", R"("headline":5)"), at(R"("headline" must be a string)", kText)},
    {file("", "", R"("subhead":false)"), at(R"("subhead" must be a string)", kText)},
    {file("", "", R"("fontFamily":true)"), at(R"("fontFamily" must be a string)", kText)},
    {file("", "", R"("sizeScale":"1")"), at(R"("sizeScale" must be a number)", kText)},
    {file("", "", R"("letterSpacing":[])"), at(R"("letterSpacing" must be a number)", kText)},
    {file("", "", R"("lineHeight":{})"), at(R"("lineHeight" must be a number)", kText)},
    // Template object.
    {file("", "", "", R"("id":3)"), at(R"("id" must be a string)", kTemplate)},
    {file("", "", "", R"("name":[])"), at(R"("name" must be a string)", kTemplate)},
    {file("", "", "", R"("placement":3)"), at(R"("placement" must be from 0 to 2)", kTemplate)},
    {file("", "", "", R"("deviceWidthFactor":"0.7")"),
     at(R"("deviceWidthFactor" must be a number)", kTemplate)},
    {file("", "", "", R"("deviceHeightFactor":"0.5")"),
     at(R"("deviceHeightFactor" must be a number)", kTemplate)},
    {file("", "", "", R"("dx":"0")"), at(R"("dx" must be a number)", kTemplate)},
    {file("", "", "", R"("dy":true)"), at(R"("dy" must be a number)", kTemplate)},
    {file("", "", "", R"("rotationZ":"0")"), at(R"("rotationZ" must be a number)", kTemplate)},
    {file("", "", "", R"("tiltX":"0")"), at(R"("tiltX" must be a number)", kTemplate)},
    {file("", "", "", R"("tiltY":"0")"), at(R"("tiltY" must be a number)", kTemplate)},
    {file("", "", "", R"("captionFlex":"0")"), at(R"("captionFlex" must be a number)", kTemplate)},
    {file("", "", "", R"("headlineSizeFactor":"0")"),
     at(R"("headlineSizeFactor" must be a number)", kTemplate)},
    {file("", "", "", R"("subheadSizeFactor":"0")"),
     at(R"("subheadSizeFactor" must be a number)", kTemplate)},
    {file("", "", "", R"("padding":"0")"), at(R"("padding" must be a number)", kTemplate)},
    {file("", "", "", R"("shadow":"0")"), at(R"("shadow" must be a number)", kTemplate)},
    {file("", "", "", R"("bleed":"yes")"), at(R"("bleed" must be true or false)", kTemplate)},
    {file("", "", "", R"("showDevice":1)"), at(R"("showDevice" must be true or false)", kTemplate)},
    // Background object, inside the file.
    {file("", "", "", "", R"("type":"solid","colors":[])"),
     R"("colors" must not be empty at [0].scenes[0].background)"},
    {file("", "", "", "", R"("type":"decorated","base":{"type":"pattern","kind":9})"),
     R"("kind" must be from 0 to 4 at [0].scenes[0].background.base)"},
};

// The prefix keeps these cases apart from the other two tables that run through the same test, so
// it must differ from theirs.
INSTANTIATE_TEST_SUITE_P(ProjectJson, MalformedFileTest, ::testing::ValuesIn(kMalformed));

// The first project and two pages of the second are fine, yet the Result holds no value: a read
// gives the complete list or nothing. The place shows that both indices count from zero and belong
// to the faulty page.
TEST(ProjectJson, OneBadPageDeepInTheFileFailsEveryProject)
{
    const std::string good = R"({"id":"s","background":{},"template":{},"text":{}})";
    const std::string bad = R"({"id":"s","background":{},"template":{},"text":{"weight":700.5}})";
    const std::string json = R"([{"id":"p0","scenes":[)" + good + R"(]},{"id":"p1","scenes":[)" + good + "," +
                             good + "," + bad + "]}]";

    const Result<QList<Project>> parsed = decode(json);

    EXPECT_FALSE(parsed);
    EXPECT_EQ(parsed.errorText(), QStringLiteral("\"weight\" must be an integer at [1].scenes[2].text"));
}

TEST(ProjectJson, TextThatIsNotJsonGivesTheParsersReason)
{
    // In order: no text at all, an array that is cut off, a trailing comma, a byte that is not
    // valid UTF-8, and a second document after the first. Just the start of the message is
    // compared, so the column and the wording of the parser may vary.
    for (const char *text : {"", "[{", "[1,]", "[\"\xff\"]", "[] []"}) {
        const Result<QList<Project>> parsed = decode(text);

        EXPECT_FALSE(parsed) << text;
        EXPECT_TRUE(
            parsed.errorText().startsWith(QStringLiteral("not valid JSON: parse error at line 1, column ")))
            << parsed.errorText().toStdString();
    }
}

// The place is empty for the top level, so the message ends without an "at". A list around the
// page is refused even though a project file itself is a list.
TEST(ProjectJson, DecodeSceneNeedsAnObject)
{
    const Result<Scene> parsed = ProjectJson::decodeScene("[1]");

    EXPECT_FALSE(parsed);
    EXPECT_EQ(parsed.errorText(), QStringLiteral("the top level must be an object"));
}

// ---------------------------------------------------------------- hostile files

std::string nestedArrays(int depth)
{
    // A depth of 3 gives [[[]]]: the innermost array is empty and the brackets balance, so depth
    // is the one thing wrong with a text that is too deep.
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

const MalformedCase kHostile[] = {
    // A number beyond a double's range, known key or not.
    {R"([{"id":"p1","scenes":[],"x":1e400}])", "not valid JSON: number overflow parsing '1e400'"},
    {file("", "", "", R"("dx":-1e400)"), "not valid JSON: number overflow parsing '-1e400'"},
    // The parser would stop at the NUL and take the file for "[]".
    {std::string("[]\0garbage", 10), "not valid JSON: a NUL byte at line 1, column 3"},
    {std::string("[{\"id\":\"p\0\"}]", 13), "not valid JSON: a NUL byte at line 1, column 10"},
    // Nesting is refused while parsing, at the bracket that goes too deep,
    // also as the value of a key with more keys after it.
    {R"([{"id":"p1","x":)" + nestedArrays(100000) + R"(,"scenes":[]}])",
     "not valid JSON: arrays and objects nested more than 128 deep at line 1, column 143"},
    {"\n" + nestedArrays(129),
     "not valid JSON: arrays and objects nested more than 128 deep at line 2, column 129"},
    // One key twice: only one value could be kept.
    {R"([{"id":"p1","id":"p2","scenes":[]}])", R"(not valid JSON: the key "id" appears twice in one object)"},
    {file("", "", R"("color":1,"color":2)"),
     R"(not valid JSON: the key "color" appears twice in one object)"},
    // Dates whose microseconds overflow, or that four year digits cannot write.
    {file(R"(,"updatedAt":"+300000-01-01T00:00:00")"),
     R"("updatedAt" must be a date in the years 1 to 9999 at [0])"},
    {file(R"(,"updatedAt":"-300000-01-01T00:00:00")"),
     R"("updatedAt" must be a date in the years 1 to 9999 at [0])"},
    {file(R"(,"updatedAt":"+010000-01-01T00:00:00Z")"),
     R"("updatedAt" must be a date in the years 1 to 9999 at [0])"},
    {file(R"(,"updatedAt":"0001-01-01T12:00:00Z")"),
     R"("updatedAt" must be a date in the years 1 to 9999 at [0])"},
};

INSTANTIATE_TEST_SUITE_P(HostileFile, MalformedFileTest, ::testing::ValuesIn(kHostile));

// ---------------------------------------------------------------- repeated ids

// `open`, the items with commas between them, `close`.
std::string joined(const char *open, std::initializer_list<std::string> items, const char *close)
{
    std::string text = open;
    for (const std::string &item : items) {
        // The text is longer than the opening part once an item has been added, so the comma goes
        // in front of the second item and later ones. An empty first item would not add any
        // length, and the comma after it would be missing.
        if (text.size() > std::strlen(open))
            text += ',';
        text += item;
    }
    return text += close;
}

std::string page(const std::string &id)
{
    // With no items, joined returns the opening and closing text as a std::string, so the
    // following + signs join strings and not pointers.
    return joined(R"({"id":")", {}, "") + id + R"(","background":{},"template":{},"text":{}})";
}

std::string project(const std::string &id, std::initializer_list<std::string> pages = {})
{
    // The page list is empty unless pages are passed: project("p1") gives {"id":"p1","scenes":[]},
    // which is a valid project.
    return joined(R"({"id":")", {}, "") + id + joined(R"(","scenes":[)", pages, "]}");
}

std::string projects(std::initializer_list<std::string> items)
{
    return joined("[", items, "]");
}

// One UUID in lower and in upper case. The two spellings count as the same id in the table below.
const char *const kUuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
const char *const kUuidUpper = "0F8FAD5B-D9CB-469F-A165-70867728950E";

// The message names the place of the first holder and ends with the place of the repeat, so for
// four projects where the last repeats the first it reads [0] and then [3]. The second entry has
// two others in between, so comparing neighbours would not be enough. Page ids are checked within
// their project, and the last entry proves that the place carries the index of the second project.
const MalformedCase kRepeatedIds[] = {
    {projects({project("p1"), project("p1")}), R"("id" repeats the id of [0] at [1])"},
    {projects({project("p1"), project("p2"), project("p3"), project("p1")}),
     R"("id" repeats the id of [0] at [3])"},
    {projects({project(kUuid), project(kUuidUpper)}), R"("id" repeats the id of [0] at [1])"},
    {projects({project("p1", {page("s1"), page("s2"), page("s1")})}),
     R"("id" repeats the id of [0].scenes[0] at [0].scenes[2])"},
    {projects({project("p1", {page("s0")}), project("p2", {page(kUuidUpper), page(kUuid)})}),
     R"("id" repeats the id of [1].scenes[0] at [1].scenes[1])"},
};

INSTANTIATE_TEST_SUITE_P(RepeatedIds, MalformedFileTest, ::testing::ValuesIn(kRepeatedIds));

// The counterpart to the table above: page ids need to be unique just inside one project, so the
// same id in two projects is accepted.
TEST(ProjectJson, APageIdMayRepeatInAnotherProject)
{
    const std::string json = projects({project("p1", {page("s1")}), project("p2", {page("s1")})});

    const Result<QList<Project>> parsed = decode(json);

    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    EXPECT_EQ(parsed.value().size(), 2);
}

TEST(ProjectJson, ReadsNestingUpToTheLimitInUnknownKeys)
{
    // The project array and the project object are two levels, and 126 arrays make 128, the
    // deepest nesting that is still read. One more level would give the error pinned in the
    // hostile cases.
    const std::string json = R"([{"id":"p1","x":)" + nestedArrays(126) + R"(,"scenes":[]}])";

    const Result<QList<Project>> parsed = decode(json);

    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    EXPECT_EQ(parsed.value().size(), 1);
}

TEST(ProjectJson, ReadsDatesAtTheEdgesOfTheYearsAndWritesThemBackUnchanged)
{
    // Both dates lie one day inside the range of years. They also pin the fraction on writing:
    // three digits when there is nothing below a millisecond, six digits otherwise.
    for (const char *date : {"0001-01-02T00:00:00.000Z", "9999-12-30T23:59:59.999999Z"}) {
        const Result<QList<Project>> parsed = decode(file(std::string(R"(,"updatedAt":")") + date + "\""));

        ASSERT_TRUE(parsed) << date << ": " << parsed.errorText().toStdString();
        EXPECT_NE(encode(parsed.value()).find(std::string(R"("updatedAt":")") + date + "\""),
                  std::string::npos)
            << date;
    }
}

// The three bytes are U+FEFF in UTF-8. A conversion that takes the mark at the start of a string
// for an encoding hint and drops it would change ids and names without an error, so strings from
// different parts of the file are checked one by one.
TEST(ProjectJson, KeepsALeadingByteOrderMarkInEveryString)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string json = R"([{"id":")" + bom + R"(p1","name":")" + bom + R"(Name","scenes":[{"id":")" +
                             bom + R"(s1","shotId":")" + bom + R"(shot","background":{},"template":{"id":")" +
                             bom + R"(t"},"text":{"headline":")" + bom + R"(Hi","fontFamily":")" + bom +
                             R"(Inter"}}]}])";

    const Result<QList<Project>> parsed = decode(json);

    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    const Project &project = parsed.value().first();
    const Scene &scene = project.scenes.first();
    const QChar mark(0xFEFF);
    EXPECT_EQ(project.id, mark + QStringLiteral("p1"));
    EXPECT_EQ(project.name, mark + QStringLiteral("Name"));
    EXPECT_EQ(scene.id, mark + QStringLiteral("s1"));
    EXPECT_EQ(scene.shotId, mark + QStringLiteral("shot"));
    EXPECT_EQ(scene.templateSpec.id, mark + QStringLiteral("t"));
    EXPECT_EQ(scene.text.headline, mark + QStringLiteral("Hi"));
    EXPECT_EQ(scene.text.fontFamily, mark + QStringLiteral("Inter"));
    const std::string written = encode(parsed.value());
    // Reading the written text and writing it again must not change it, which shows that the mark
    // is kept on the way out as well.
    EXPECT_EQ(encode(decode(written).value()), written);
}

// ---------------------------------------------------------------- writing and round trips

TEST(ProjectJson, WritesCompactTextWithKeysInOrder)
{
    Scene scene;
    scene.id = QStringLiteral("s1");
    Project project;
    project.id = QStringLiteral("p1");
    project.scenes = {scene};
    // The date is set here so that the expected text is fixed. It has no fraction and is written
    // with .000.
    project.updatedAt = *Timestamp::parse(QStringLiteral("2026-03-01T10:00:00Z"));

    const std::string json = encode({project});

    // Pins the complete text, so adding a key, moving one or changing a default shows up here.
    // Values that are unset, such as the screenshot, the height factor and the subhead colour, are
    // written as null, while row, languages, translations and extra screenshots are left out.
    // Enums appear as their index: "align":2 is center. 4279308561 is the default ground
    // 0xFF111111 and 4294967295 is opaque white, 0xFFFFFFFF.
    EXPECT_EQ(
        json,
        R"([{"id":"p1","name":"Untitled","scenes":[{"id":"s1","shotId":null,"deviceId":"iphone-17-pro",)"
        R"("finishId":"natural-titanium","background":{"type":"solid","colors":[4279308561]},)"
        R"("template":{"id":"custom","name":"Custom","placement":0,"deviceWidthFactor":0.72,)"
        R"("deviceHeightFactor":null,"dx":0.0,"dy":0.0,"rotationZ":0.0,"tiltX":0.0,"tiltY":0.0,)"
        R"("captionFlex":0.26,"headlineSizeFactor":0.068,"subheadSizeFactor":0.034,"padding":0.09,)"
        R"("shadow":0.5,"bleed":false,"showDevice":true},"text":{"headline":"","subhead":"",)"
        R"("placement":0,"align":2,"fontFamily":"Inter","weight":700,"color":4294967295,)"
        R"("subheadColor":null,"sizeScale":1.0,"letterSpacing":-0.02,"lineHeight":1.12}}],)"
        R"("presetId":"iphone-6-9","landscape":false,"updatedAt":"2026-03-01T10:00:00.000Z"}])");
}

TEST(ProjectJson, WritesNonAsciiTextAsUtf8AndEscapesOnlyWhatJsonNeeds)
{
    Project project;
    project.id = QStringLiteral("p1");
    // The name mixes accented, Japanese and emoji characters with a quote, a backslash, a line
    // break, a tab and a control character. The emoji lies outside the 16-bit range, so it is a
    // surrogate pair in the QString.
    project.name = QStringLiteral(u"Café ☕ 日本 \"quoted\"\\ \n\t\u0001 😀");

    const QByteArray json = ProjectJson::encodeProjects({project});
    const Result<QList<Project>> parsed = ProjectJson::decodeProjects(json);

    EXPECT_TRUE(json.contains(
        QStringLiteral(u"\"name\":\"Café ☕ 日本 \\\"quoted\\\"\\\\ \\n\\t\\u0001 😀\"").toUtf8()))
        << json.toStdString();
    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    EXPECT_EQ(parsed.value().first().name, project.name);
}

// The page keeps its defaults apart from the id and the background.
Scene sceneWith(const QString &id, const Background &background)
{
    Scene scene;
    scene.id = id;
    scene.background = background;
    return scene;
}

// Builds one project whose six pages cover solid, gradient, mesh, pattern, blurred shot and
// decorated backgrounds. The template and caption fields of the first page each differ from their
// defaults, because a key that was forgotten on writing or reading would otherwise return as the
// default and go unnoticed. A new field should be given such a value here too.
Project projectWithEveryBackgroundKind()
{
    DecoratedBackground inner;
    inner.base =
        Background(GradientBackground{{Color(0xFF0A84FF), Color(0xFF5E5CE6)}, GradientShape::sweep, 0.6});
    inner.kind = DecorKind::rings;
    inner.colors = {Color(0x33FFFFFF)};
    inner.scale = 0.75;
    // This seed does not fit in 32 bits, so a narrower integer on the way would change it. The
    // mesh background further down does the same with a negative number.
    inner.seed = 1234567890123LL;
    inner.opacity = 0.35;
    inner.flip = false;
    inner.shift = QPointF(-0.125, 0.3);
    DecoratedBackground outer;
    // The decoration sits on another decoration, which sits on a gradient, so the "base" key is
    // nested twice and reading and writing have to follow it down.
    outer.base = Background(inner);
    outer.kind = DecorKind::leaves;
    outer.colors = {Color(0xFF34C759), Color(0x8030D158), Color(0x00000000)};
    outer.scale = 2.0;
    outer.seed = -7;
    outer.opacity = 1.0;
    outer.flip = true;
    // The value is small enough to be written with an exponent, and 0.0 beside it is written in
    // plain digits.
    outer.shift = QPointF(0.0, -1e-7);

    Scene first =
        sceneWith(QStringLiteral("0b6a7d7e-4a5f-4c1e-9d43-3f0c5b1e2a01"), SolidBackground{Color(0x80FF2D55)});
    first.shotId = QStringLiteral("5d1f0a3e-7c2b-4e9a-8f61-2b7d9c0e4a11");
    first.deviceId = QStringLiteral("pixel-10-pro");
    first.finishId = QStringLiteral("obsidian");
    first.deviceOrientation = DeviceOrientation::landscape;
    first.orientationByHand = true;
    // Three slots: a tablet screenshot without a language, and one for German on each device
    // class. A phone slot without a language is not possible here, since that screenshot is the
    // page's shotId.
    first.slotShots = {{ShotSlot::tablet(), QStringLiteral("7e2c9b10-3f4a-4d8e-a1b2-c3d4e5f60718")},
                       {{DeviceClass::phone, QStringLiteral("de-DE")}, QStringLiteral("shot-de")},
                       {{DeviceClass::tablet, QStringLiteral("de-DE")}, QStringLiteral("tablet-de")}};
    first.templateSpec.id = QStringLiteral("tilted-left");
    first.templateSpec.name = QStringLiteral("Tilted left");
    first.templateSpec.placement = CaptionPlacement::below;
    first.templateSpec.deviceWidthFactor = 0.81;
    first.templateSpec.deviceHeightFactor = 0.62;
    first.templateSpec.deviceOffset = QPointF(0.04, -0.015);
    first.templateSpec.rotationZ = -0.02;
    first.templateSpec.tiltX = 0.03;
    first.templateSpec.tiltY = -0.045;
    first.templateSpec.captionFlex = 0.3;
    first.templateSpec.headlineSizeFactor = 0.075;
    first.templateSpec.subheadSizeFactor = 0.031;
    first.templateSpec.padding = 0.06;
    first.templateSpec.shadow = 0.85;
    first.templateSpec.bleed = true;
    first.templateSpec.showDevice = false;
    first.text.headline = QStringLiteral(u"Track every habit — daily");
    first.text.subhead = QStringLiteral(u"Streaks, reminders\nand insights");
    first.text.placement = CaptionPlacement::none;
    first.text.align = TextAlignment::end;
    first.text.fontFamily = QStringLiteral("System");
    first.text.weight = 300;
    first.text.color = Color(0xFF14161A);
    first.text.subheadColor = Color(0xB814161A);
    first.text.sizeScale = 1.25;
    first.text.letterSpacing = 0.01;
    first.text.lineHeight = 0.95;

    Project project;
    project.id = QStringLiteral("8e4c2a10-6b7d-4f3e-a5c9-1d2e3f405162");
    project.name = QStringLiteral(u"Habitly – launch");
    // German must be listed because two screenshot slots of the first page name it. Without it the
    // file would be written but refused on reading.
    project.languages = {QStringLiteral("en-US"), QStringLiteral("de-DE")};
    project.presetId = QStringLiteral("ipad-13");
    project.landscape = true;
    // The date has no zone and uses microseconds, so the round trip covers the local form with its
    // six digits.
    project.updatedAt = *Timestamp::parse(QStringLiteral("2026-05-04T09:08:07.006005"));
    project.scenes = {
        first,
        sceneWith(QStringLiteral("s2"),
                  GradientBackground{{Color(0xFFFF9500), Color(0xFFFF2D55), Color(0xFFAF52DE)},
                                     GradientShape::radial,
                                     0.125}),
        sceneWith(QStringLiteral("s3"),
                  MeshBackground{{Color(0xFF1C1C1E), Color(0xFF0A84FF), Color(0xFF64D2FF), Color(0xFF000000)},
                                 -4611686018427387904LL}),
        sceneWith(QStringLiteral("s4"),
                  PatternBackground{Color(0xFFF2F2F7), Color(0x1F000000), PatternKind::waves, 0.5}),
        sceneWith(QStringLiteral("s5"), BlurredShotBackground{42.5, Color(0x33FFFFFF)}),
        sceneWith(QStringLiteral("s6"), Background(outer)),
    };
    return project;
}

TEST(ProjectJson, RoundTripsAProjectWithEveryBackgroundKind)
{
    const Project written = projectWithEveryBackgroundKind();
    Project second = written;
    // The copy needs an id of its own, since a repeated project id fails the read.
    second.id = QStringLiteral("second");
    // An empty page list next to a full one checks that a project without pages survives and does
    // not pick up the pages of the one before it.
    second.scenes = {};

    const QByteArray first = ProjectJson::encodeProjects({written, second});
    const Result<QList<Project>> parsed = ProjectJson::decodeProjects(first);

    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    ASSERT_EQ(parsed.value().size(), 2);
    test::expectSameProject(parsed.value().first(), written);
    EXPECT_EQ(parsed.value().at(1).id, QStringLiteral("second"));
    EXPECT_TRUE(parsed.value().at(1).scenes.isEmpty());
    // The field comparison above covers the first project in detail. Comparing the bytes covers
    // the complete list, the second project included.
    EXPECT_EQ(ProjectJson::encodeProjects(parsed.value()), first);
}

TEST(ProjectJson, EncodesAndDecodesASingleScene)
{
    // The last page is the one with the nested decorations, the deepest background of the six.
    const Scene written = projectWithEveryBackgroundKind().scenes.last();

    const QByteArray json = ProjectJson::encodeScene(written);
    const Result<Scene> parsed = ProjectJson::decodeScene(json);

    ASSERT_TRUE(parsed) << parsed.errorText().toStdString();
    EXPECT_EQ(parsed.value(), written);
    EXPECT_EQ(ProjectJson::encodeScene(parsed.value()), json);
}

TEST(ProjectJson, EncodeProjectWritesOneObject)
{
    const Project project = projectWithEveryBackgroundKind();

    const QByteArray object = ProjectJson::encodeProject(project);

    // Wrapping the single object in brackets must give exactly the text of a list with one
    // project, so the two functions cannot drift apart in key order or format.
    EXPECT_EQ('[' + object + ']', ProjectJson::encodeProjects({project}));
}

} // namespace
} // namespace vellumo
