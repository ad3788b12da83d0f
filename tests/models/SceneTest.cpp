/*
 * Checks how a page is copied, compared and put into another language. pageWithShot supplies a
 * page with most of its fields filled, which copyWith then changes through a SceneChanges. A table
 * of one-field edits drives the equality test. The last test builds a page with translations and
 * extra screenshots, and follows what inLanguage picks for each language and what isTranslatedInto
 * makes of the same data.
 */
#include "models/Scene.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

Scene pageWithShot()
{
    Scene scene;
    scene.id = QStringLiteral("page-1");
    scene.shotId = QStringLiteral("shot-1");
    scene.deviceId = QStringLiteral("pixel-10");
    scene.finishId = QStringLiteral("porcelain");
    scene.background = Background(SolidBackground{Color(0xFF336699)});
    scene.templateSpec.id = QStringLiteral("hero");
    scene.text.headline = QStringLiteral("Hello");
    return scene;
}

TEST(Scene, CopyWithNothingKeepsEveryFieldAndSharesTheBackground)
{
    const Scene original = pageWithShot();

    const Scene copy = original.copyWith({});

    EXPECT_EQ(copy.id, original.id);
    EXPECT_EQ(copy.shotId, original.shotId);
    EXPECT_EQ(copy.deviceId, original.deviceId);
    EXPECT_EQ(copy.finishId, original.finishId);
    // Sharing is checked as well as the plain fields: an equal background built afresh would pass
    // a comparison of values but fail here.
    EXPECT_TRUE(copy.background.sharesValueWith(original.background));
    EXPECT_EQ(copy.templateSpec.id, original.templateSpec.id);
    EXPECT_EQ(copy.text.headline, original.text.headline);
}

TEST(Scene, CopyWithReplacesTheGivenFieldsAndKeepsTheId)
{
    SceneChanges changes;
    changes.shotId = QStringLiteral("shot-2");
    changes.deviceId = QStringLiteral("ipad-pro-13");
    changes.finishId = QStringLiteral("space-black");
    changes.background = Background(BlurredShotBackground{});
    TemplateSpec spec;
    spec.id = QStringLiteral("tilt");
    changes.templateSpec = spec;
    TextBlock text;
    text.headline = QStringLiteral("Bye");
    changes.text = text;

    const Scene copy = pageWithShot().copyWith(changes);

    EXPECT_EQ(copy.id, QStringLiteral("page-1"));
    EXPECT_EQ(copy.shotId, QStringLiteral("shot-2"));
    EXPECT_EQ(copy.deviceId, QStringLiteral("ipad-pro-13"));
    EXPECT_EQ(copy.finishId, QStringLiteral("space-black"));
    EXPECT_TRUE(copy.background.is<BlurredShotBackground>());
    EXPECT_EQ(copy.templateSpec.id, QStringLiteral("tilt"));
    EXPECT_EQ(copy.text.headline, QStringLiteral("Bye"));
}

// An unset shotId means "keep the old one", so it cannot also mean "remove it"; clearShot says
// that. When both are set the flag wins, and "shot-2" is dropped.
TEST(Scene, ClearShotRemovesTheScreenshotAndWinsOverANewOne)
{
    SceneChanges clear;
    clear.clearShot = true;
    SceneChanges both;
    both.shotId = QStringLiteral("shot-2");
    both.clearShot = true;

    EXPECT_FALSE(pageWithShot().copyWith(clear).shotId.has_value());
    EXPECT_FALSE(pageWithShot().copyWith(both).shotId.has_value());
}

TEST(Scene, CopyWithGivesAShotToAPageWithout)
{
    Scene empty;
    SceneChanges changes;
    changes.shotId = QStringLiteral("shot-9");

    EXPECT_EQ(empty.copyWith(changes).shotId, QStringLiteral("shot-9"));
}

// A field added to a page, its layout or its caption takes part in equality
// without further code; one row a field that a preview must notice.
struct FieldChange {
    const char *name;
    // A plain function pointer, so the lambdas in the rows must capture nothing.
    void (*change)(Scene &);
};

class SceneEqualityTest : public ::testing::TestWithParam<FieldChange> {};

TEST_P(SceneEqualityTest, AChangedFieldMakesThePageUnequal)
{
    const Scene page = pageWithShot();
    Scene changed = page;

    GetParam().change(changed);

    EXPECT_FALSE(changed == page);
    // The other side is built afresh, which shows that equality goes by value and not by shared
    // storage. It also shows that editing the copy has not reached the page it came from.
    EXPECT_TRUE(page == pageWithShot());
}

// Some rows alter very little: the background's blue goes from 0x99 to 0x98, a single level. The
// row's name becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, SceneEqualityTest,
    ::testing::Values(
        FieldChange{"id", [](Scene &s) { s.id = QStringLiteral("page-2"); }},
        FieldChange{"shotId", [](Scene &s) { s.shotId.reset(); }},
        FieldChange{"finishId", [](Scene &s) { s.finishId = QStringLiteral("obsidian"); }},
        FieldChange{"backgroundColour",
                    [](Scene &s) { s.background = Background(SolidBackground{Color(0xFF336698)}); }},
        FieldChange{"templateName", [](Scene &s) { s.templateSpec.name = QStringLiteral("Hero"); }},
        FieldChange{"deviceHeightFactor", [](Scene &s) { s.templateSpec.deviceHeightFactor = 0.6; }},
        FieldChange{"deviceOffset", [](Scene &s) { s.templateSpec.deviceOffset = QPointF(0.0, 0.1); }},
        FieldChange{"tiltY", [](Scene &s) { s.templateSpec.tiltY = 0.01; }},
        FieldChange{"showDevice", [](Scene &s) { s.templateSpec.showDevice = false; }},
        FieldChange{"subhead", [](Scene &s) { s.text.subhead = QStringLiteral("More"); }},
        FieldChange{"subheadColor", [](Scene &s) { s.text.subheadColor = Color(0xFF000000); }},
        FieldChange{"lineHeight", [](Scene &s) { s.text.lineHeight = 1.2; }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Scene, DrawsInALanguageWithItsWordsAndScreenshotsWhereItHasThem)
{
    Scene page;
    page.id = QStringLiteral("s1");
    page.shotId = QStringLiteral("phone");
    page.text.headline = QStringLiteral("Plan your week");
    page.text.subhead = QStringLiteral("Every trip in one place");
    // The key is a device class with an optional language. German has no tablet entry of its own
    // and falls back to the one without a language, "tablet"; Japanese gets "tablet-ja". The phone
    // entry for Japanese likewise stands in for the page's own shotId.
    page.slotShots = {{ShotSlot::tablet(), QStringLiteral("tablet")},
                      {{DeviceClass::phone, QStringLiteral("ja")}, QStringLiteral("phone-ja")},
                      {{DeviceClass::tablet, QStringLiteral("ja")}, QStringLiteral("tablet-ja")}};
    // The German subhead is one space rather than an empty text, so white space alone has to count
    // as blank.
    page.translations = {
        {QStringLiteral("de-DE"), {QStringLiteral("Plane deine Woche"), QStringLiteral(" ")}},
        {QStringLiteral("ja"), {QStringLiteral("週の計画"), QStringLiteral("旅をひとつに")}}};

    const Scene german = page.inLanguage(QStringLiteral("de-DE"));
    const Scene japanese = page.inLanguage(QStringLiteral("ja"));
    const Scene french = page.inLanguage(QStringLiteral("fr-FR"));

    // A blank field keeps the page's own words: a caption is never empty.
    EXPECT_EQ(german.text.headline, QStringLiteral("Plane deine Woche"));
    EXPECT_EQ(german.text.subhead, page.text.subhead);
    EXPECT_EQ(german.shotId, page.shotId);
    EXPECT_EQ(german.tabletShotId(), QStringLiteral("tablet"));
    EXPECT_EQ(japanese.text.headline, QStringLiteral("週の計画"));
    EXPECT_EQ(japanese.shotId, QStringLiteral("phone-ja"));
    EXPECT_EQ(japanese.tabletShotId(), QStringLiteral("tablet-ja"));
    EXPECT_EQ(japanese.text.fontFamily, page.text.fontFamily);
    // With neither words nor screenshots for French, the page comes back equal as a whole, not
    // just in its caption.
    EXPECT_EQ(french, page);

    // Stricter than drawing: the page has a subhead and German leaves it blank, so the page does
    // not count as translated although inLanguage can still fill the gap.
    EXPECT_FALSE(page.isTranslatedInto(QStringLiteral("de-DE")));
    EXPECT_TRUE(page.isTranslatedInto(QStringLiteral("ja")));
    EXPECT_FALSE(page.isTranslatedInto(QStringLiteral("fr-FR")));
    Scene headlineOnly = page;
    // Without a subhead on the page, the German headline alone is enough.
    headlineOnly.text.subhead.clear();
    EXPECT_TRUE(headlineOnly.isTranslatedInto(QStringLiteral("de-DE")));
    Scene wordless;
    // A page without words has nothing to translate, so it passes even for a language it holds no
    // entry for.
    EXPECT_TRUE(wordless.isTranslatedInto(QStringLiteral("fr-FR")));
}

} // namespace
} // namespace vellumo
