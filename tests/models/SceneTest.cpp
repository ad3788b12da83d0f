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

} // namespace
} // namespace vellumo
