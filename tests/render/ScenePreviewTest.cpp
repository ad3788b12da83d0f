/*
 * Checks that a page preview has the right size, looks like the full render and is painted again
 * only when needed. The size cases call the static fit function alone, while the other tests drive
 * a ScenePreview object whose paintCount tells a repaint from a reused picture. Both of those
 * build their page with pageWithCaption, and their fixture loads the caption font first, so text
 * is drawn in the real face and not in a fallback.
 */
#include "render/ScenePreview.h"

#include "support/TestSupport.h"

#include "ScenePixels.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

const QSizeF kCanvas(1290, 2796);

Scene pageWithCaption()
{
    Scene scene;
    scene.id = QStringLiteral("page");
    scene.background = Background(GradientBackground{{Color(0xFF4F46E5), Color(0xFF0EA5E9)}});
    scene.text.headline = QStringLiteral("Everything in one place");
    scene.text.subhead = QStringLiteral("A short line of supporting copy");
    return scene;
}

struct FitCase {
    const char *name;
    QSize bounds;
    QSize fitted;
};

class ScenePreviewFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScenePreviewFit, FitsThePageInWholePixels)
{
    EXPECT_EQ(ScenePreview::fittedSize(kCanvas, GetParam().bounds), GetParam().fitted);
}

// Fractions are dropped, not rounded: 400 wide gives 400 * 2796 / 1290 = 866.98, so 866. Bounds
// with no width give a default QSize, which is invalid.
INSTANTIATE_TEST_SUITE_P(Bounds, ScenePreviewFit,
                         ::testing::Values(FitCase{"tall", QSize(400, 2000), QSize(400, 866)},
                                           FitCase{"wide", QSize(1000, 1398), QSize(645, 1398)},
                                           FitCase{"exact", QSize(1290, 2796), QSize(1290, 2796)},
                                           FitCase{"square", QSize(100, 100), QSize(46, 100)},
                                           FitCase{"empty", QSize(0, 500), QSize()}),
                         [](const auto &info) { return std::string(info.param.name); });

class ScenePreviewTest : public test::CaptionFontTest {};

TEST_F(ScenePreviewTest, ShowsWhatTheFullRenderShowsScaledDown)
{
    Scene scene = pageWithCaption();
    scene.templateSpec = test::templateById("tilted");
    const QImage shot(test::fixturePath(QStringLiteral("finance-dark.png")));
    ScenePreview preview;

    // The bounds lead to 430 x 932, exactly a third of the canvas, so shrinking the full render by
    // 3 lines up pixel for pixel.
    const QImage small = preview.render(scene, &shot, kCanvas, QSize(430, 940));
    const QImage full = test::renderScene(scene, &shot, kCanvas.toSize());

    ASSERT_EQ(small.size(), QSize(430, 932));
    const test::ImageDifference diff = test::compare(small, test::shrink(full, 3));
    EXPECT_LT(diff.mean, 1.5);
    // Of the 400,760 pixels, at most 801 may differ by more than 64, and at most 40 by more than
    // 128.
    EXPECT_LT(diff.share(64), 0.002);
    EXPECT_LT(diff.share(128), 1e-4);
    // The page covers every pixel of the preview.
    EXPECT_EQ(qAlpha(small.pixel(429, 931)), 255);
    EXPECT_EQ(qAlpha(small.pixel(0, 0)), 255);
}

TEST_F(ScenePreviewTest, RedrawsOnlyWhenPageScreenshotOrSizeChanges)
{
    const Scene page = pageWithCaption();
    const QImage shot(test::fixturePath(QStringLiteral("mail-light.png")));
    // An assigned QImage shares its pixel data, while copy() makes a separate image with equal
    // pixels. The first must not cause a repaint; the second does.
    const QImage sharedShot = shot;
    const QImage otherShot = shot.copy();
    Scene edited = page;
    edited.text.headline = QStringLiteral("Edited");
    ScenePreview preview;

    preview.render(page, &shot, kCanvas, QSize(200, 500));
    EXPECT_EQ(preview.paintCount(), 1);
    preview.render(Scene(page), &sharedShot, kCanvas, QSize(200, 500));
    EXPECT_EQ(preview.paintCount(), 1);
    // Both bounds are limited by the width and fit as 200 x 433.
    preview.render(page, &sharedShot, kCanvas, QSize(200, 480)); // same fitted size
    EXPECT_EQ(preview.paintCount(), 1);
    preview.render(edited, &shot, kCanvas, QSize(200, 500));
    EXPECT_EQ(preview.paintCount(), 2);
    preview.render(edited, &otherShot, kCanvas, QSize(200, 500));
    EXPECT_EQ(preview.paintCount(), 3);
    preview.render(edited, nullptr, kCanvas, QSize(200, 500));
    EXPECT_EQ(preview.paintCount(), 4);
    preview.render(edited, nullptr, kCanvas, QSize(300, 700));
    EXPECT_EQ(preview.paintCount(), 5);
    preview.render(edited, nullptr, QSizeF(1242, 2688), QSize(300, 700));
    EXPECT_EQ(preview.paintCount(), 6);
    preview.invalidate();
    preview.render(edited, nullptr, QSizeF(1242, 2688), QSize(300, 700));
    EXPECT_EQ(preview.paintCount(), 7);
}

} // namespace
} // namespace vellumo
