/*
 * Renders a scene through a preview drawn in layers, changes one thing, renders again and tells
 * from the paint counts which layers were drawn anew. The counts add up over the life of one
 * preview object, so a test makes its own and the order of its renders matters. Where a layer kept
 * by mistake would show, the picture is also compared with one from a plain preview, which has no
 * earlier render to lean on. The small helpers take a scene by value and hand back the changed
 * copy, so the starting page stays as it was.
 */
#include "render/LayeredScenePreview.h"

#include "render/ScenePainter.h"
#include "render/ScenePreview.h"
#include "support/TestSupport.h"

#include "ScenePixels.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <functional>

namespace vellumo {
namespace {

const QSizeF kCanvas(1290, 2796);
const QSize kBounds(420, 900);

Scene tiltedPage()
{
    Scene scene;
    scene.id = QStringLiteral("page");
    scene.background = Background(GradientBackground{{Color(0xFF4F46E5), Color(0xFF0EA5E9)}});
    scene.templateSpec = test::templateById("tilted");
    scene.text.headline = QStringLiteral("Everything in one place");
    scene.text.subhead = QStringLiteral("A short line of supporting copy");
    return scene;
}

// The step is added to the template's own offset. Since the cases pass the untouched page each
// time, step 2 of the deviceOffset case lies 0.02 from the page, not 0.03.
Scene nudged(Scene scene, double dx)
{
    scene.templateSpec.deviceOffset += QPointF(dx, 0);
    return scene;
}

Scene retitled(Scene scene, const QString &headline)
{
    scene.text.headline = headline;
    return scene;
}

// The whole background is replaced, colours included. The first edit therefore changes colours and
// angle together, while going from step 1 to step 2 changes the angle alone, from 0.1 to 0.2.
Scene reshaded(Scene scene, double angle)
{
    scene.background = Background(GradientBackground{{Color(0xFF0F172A), Color(0xFF22C55E)}, {}, angle});
    return scene;
}

Scene moreCaption(Scene scene, double flex)
{
    scene.templateSpec.captionFlex = flex;
    return scene;
}

// One kind of edit, with a flag for each layer that the third render is expected to draw again. A
// layer whose flag is false must keep its count.
struct EditCase {
    const char *name;
    // The n-th edit of one kind (a slider's n-th step).
    std::function<Scene(const Scene &, int)> edit;
    bool background;
    bool device;
    bool caption;
};

class LayeredScenePreviewEdit : public test::CaptionFontTest,
                                public ::testing::WithParamInterface<EditCase> {};

// Two edits of a kind, then the third is timed by what it draws: the first
// ones may draw the layers above the edited one on their own, once.
TEST_P(LayeredScenePreviewEdit, RedrawsOnlyTheEditedLayersAndMatchesThePlainDrawing)
{
    const EditCase &c = GetParam();
    const QImage shot(test::fixturePath(QStringLiteral("finance-dark.png")));
    LayeredScenePreview layered;
    const Scene page = tiltedPage();
    layered.render(page, &shot, kCanvas, kBounds);
    layered.render(c.edit(page, 1), &shot, kCanvas, kBounds);
    // Taken after the second render, so the differences below belong to the third alone.
    const int before[] = {layered.paintCount(SceneLayer::background), layered.paintCount(SceneLayer::device),
                          layered.paintCount(SceneLayer::caption)};

    // Built from the page again and not from the first edit, so the second and third renders
    // differ by one step of the same kind, as when a slider is dragged.
    const Scene edited = c.edit(page, 2);
    const QImage drawn = layered.render(edited, &shot, kCanvas, kBounds);

    // Equality catches both a layer that was missed and one drawn without need or more than once.
    EXPECT_EQ(layered.paintCount(SceneLayer::background) - before[0], c.background ? 1 : 0);
    EXPECT_EQ(layered.paintCount(SceneLayer::device) - before[1], c.device ? 1 : 0);
    EXPECT_EQ(layered.paintCount(SceneLayer::caption) - before[2], c.caption ? 1 : 0);
    // The counts cannot tell whether a kept layer is still the right one, so the result is held
    // against a fresh, unlayered drawing of the same scene.
    ScenePreview plain;
    const QImage expected = plain.render(edited, &shot, kCanvas, kBounds);
    ASSERT_EQ(drawn.size(), expected.size());
    const test::ImageDifference diff = test::compare(drawn, expected);
    EXPECT_LT(diff.mean, 0.05);
    EXPECT_EQ(diff.share(3), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, LayeredScenePreviewEdit,
    ::testing::Values(
        EditCase{"deviceOffset", [](const Scene &s, int n) { return nudged(s, 0.01 * n); }, false, true,
                 false},
        EditCase{"headline",
                 [](const Scene &s, int n) { return retitled(s, QStringLiteral("Typed %1").arg(n)); }, false,
                 false, true},
        EditCase{"background", [](const Scene &s, int n) { return reshaded(s, 0.1 * n); }, true, false,
                 false},
        // The caption band moves both the caption and the device beside it.
        EditCase{"captionBand", [](const Scene &s, int n) { return moreCaption(s, 0.2 + 0.02 * n); }, false,
                 true, true}),
    [](const auto &info) { return std::string(info.param.name); });

class LayeredScenePreviewTest : public test::CaptionFontTest {};

TEST_F(LayeredScenePreviewTest, ReusesThePageWhenNothingDrawnChanges)
{
    LayeredScenePreview layered;
    Scene page = tiltedPage();
    const QImage first = layered.render(page, nullptr, kCanvas, kBounds);

    page.id = QStringLiteral("renamed");
    const QImage second = layered.render(page, nullptr, kCanvas, kBounds);

    // Images that share their data have the same cache key, while a new drawing gets another even
    // if its pixels are equal. This proves that the first image was handed out again, since the id
    // is not something that is drawn.
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    EXPECT_EQ(layered.paintCount(SceneLayer::device), 1);
}

TEST_F(LayeredScenePreviewTest, DrawsEverythingAgainAtANewSize)
{
    LayeredScenePreview layered;
    const Scene page = tiltedPage();
    layered.render(page, nullptr, kCanvas, kBounds);

    // The scene is unchanged and the bounds grow from 420 x 900 to 840 x 1800, so the second count
    // of each layer comes from the size alone.
    const QImage larger = layered.render(page, nullptr, kCanvas, kBounds * 2);

    EXPECT_EQ(larger.size(), ScenePreview::fittedSize(kCanvas, kBounds * 2));
    for (SceneLayer layer : {SceneLayer::background, SceneLayer::device, SceneLayer::caption})
        EXPECT_EQ(layered.paintCount(layer), 2);
}

TEST_F(LayeredScenePreviewTest, AScreenshotArrivingRedrawsTheLayersThatShowIt)
{
    Scene page = tiltedPage();
    page.background = Background(BlurredShotBackground{});
    const QImage shot(test::fixturePath(QStringLiteral("finance-dark.png")));
    LayeredScenePreview layered;
    layered.render(page, nullptr, kCanvas, kBounds);

    const QImage drawn = layered.render(page, &shot, kCanvas, kBounds);

    // With a blurred screenshot as background, both the background and the device depend on the
    // screenshot. One drawing without it and one with it make two.
    EXPECT_EQ(layered.paintCount(SceneLayer::background), 2);
    EXPECT_EQ(layered.paintCount(SceneLayer::device), 2);
    ScenePreview plain;
    EXPECT_LT(test::compare(drawn, plain.render(page, &shot, kCanvas, kBounds)).mean, 0.05);
}

// The tilted page under a sunburst in its top right corner, with a short
// headline that keeps well clear of it.
Scene burstPage()
{
    Scene scene = tiltedPage();
    DecoratedBackground burst;
    burst.base = scene.background;
    burst.kind = DecorKind::burst;
    burst.colors = {Color(0xFFFFFFFF)};
    scene.background = Background(burst);
    scene.text.headline = QStringLiteral("Hi");
    // Without a subhead the headline is the whole caption, so a test can decide by the headline
    // alone whether the ornaments must move.
    scene.text.subhead.clear();
    return scene;
}

TEST_F(LayeredScenePreviewTest, ACaptionThatMovesTheOrnamentsRedrawsTheBackground)
{
    LayeredScenePreview layered;
    const Scene page = burstPage();
    layered.render(page, nullptr, kCanvas, kBounds);
    const Scene edited = retitled(page, QStringLiteral("Everything you wrote this week, in one place"));
    // Makes sure the longer headline does move the ornaments. If it did not, a background drawn
    // once would be correct and the count below would test nothing.
    ASSERT_NE(ScenePainter(edited, nullptr).ornaments(kCanvas),
              ScenePainter(page, nullptr).ornaments(kCanvas));

    const QImage drawn = layered.render(edited, nullptr, kCanvas, kBounds);

    EXPECT_EQ(layered.paintCount(SceneLayer::background), 2);
    ScenePreview plain;
    const test::ImageDifference diff = test::compare(drawn, plain.render(edited, nullptr, kCanvas, kBounds));
    EXPECT_LT(diff.mean, 0.05);
    EXPECT_EQ(diff.share(3), 0.0);
}

TEST_F(LayeredScenePreviewTest, ACaptionThatLeavesTheOrnamentsInPlaceKeepsTheBackground)
{
    LayeredScenePreview layered;
    const Scene page = burstPage();
    layered.render(page, nullptr, kCanvas, kBounds);
    // The caption does change, so it has to be drawn again, but it stays short and clear of the
    // burst. Redrawing the background on any change of text would fail here.
    const Scene edited = retitled(page, QStringLiteral("Ho"));

    layered.render(edited, nullptr, kCanvas, kBounds);

    EXPECT_EQ(layered.paintCount(SceneLayer::background), 1);
    EXPECT_EQ(layered.paintCount(SceneLayer::caption), 2);
}

} // namespace
} // namespace vellumo
