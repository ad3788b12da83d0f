/*
 * Checks how pages of a row draw their backgrounds and how two pages share a device across their
 * seam. The row tests place a ScenePainter with inRow and compare its pixels with a slice drawn
 * directly by BackgroundPainter, or with another placement of the same scene. One test looks only
 * at the data that pageRow collects from a project. The span tests render both halves of a device
 * separately and compare the columns that touch.
 */
#include "render/BackgroundPainter.h"
#include "render/ScenePainter.h"

#include "ScenePixels.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace vellumo {
namespace {

constexpr QSize kPage{240, 520};
constexpr int kPages = 4;

// Paints the whole page, or one layer alone when it is given, so a test can compare the background
// without the rest of the scene.
QImage drawn(const ScenePainter &painter, std::optional<SceneLayer> layer = std::nullopt)
{
    QImage canvas(kPage, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this fill the exact comparisons could differ
    // by chance.
    canvas.fill(Qt::transparent);
    QPainter onto(&canvas);
    if (layer)
        painter.paintLayer(onto, QSizeF(kPage), *layer);
    else
        painter.paint(onto, QSizeF(kPage));
    return canvas;
}

// The worst single pixel decides, so a result of 0 means that no pixel differs. The size comes
// from the first image, and the second must be at least as large.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            largest = std::max(largest, test::colorDistance(a.pixelColor(x, y), b.pixelColor(x, y)));
    return largest;
}

Scene wavePage(bool acrossRow)
{
    DecoratedBackground wave;
    wave.base = SolidBackground{Color(0xFFEBDDFB)};
    wave.kind = DecorKind::wave;
    wave.colors = {Color(0xFF9A3DFF)};
    Scene scene;
    scene.id = QStringLiteral("p1");
    scene.background = wave;
    scene.backgroundAcrossRow = acrossRow;
    return scene;
}

PageRow at(int index)
{
    return PageRow{index, kPages, RowStyle{}, {}};
}

// The expected picture for a place in the row, made without a ScenePainter. The list of pages
// stays empty, so only this background is handed over.
QImage slice(const Background &background, int index)
{
    QImage canvas(kPage, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    BackgroundPainter(background, nullptr).acrossRow({index, kPages, {}}).paint(painter, QSizeF(kPage));
    return canvas;
}

TEST(ScenePainterRow, AMovedPageShowsTheSliceOfItsNewPlace)
{
    const Scene page = wavePage(true);
    const ScenePainter second = ScenePainter(page, nullptr).inRow(at(1));
    const ScenePainter third = ScenePainter(page, nullptr).inRow(at(2));

    const QImage before = drawn(second, SceneLayer::background);
    const QImage after = drawn(third, SceneLayer::background);

    EXPECT_EQ(largestDifference(before, slice(page.background, 1)), 0);
    EXPECT_EQ(largestDifference(after, slice(page.background, 2)), 0);
    // Guards the two checks above: if the wave looked alike at both places, they would pass even
    // for a painter that ignored its index.
    EXPECT_GT(largestDifference(before, after), 64);
    EXPECT_TRUE(third.shouldRepaint(second));
    EXPECT_TRUE(third.layerDiffers(SceneLayer::background, second, QSizeF(kPage)));
}

// The page is still given place 2 of the row, so it is the scene's backgroundAcrossRow being false
// that must keep the place from showing.
TEST(ScenePainterRow, APageThatDoesNotContinueDrawsAsOnItsOwn)
{
    const Scene page = wavePage(false);

    const QImage alone = drawn(ScenePainter(page, nullptr));
    const QImage inRow = drawn(ScenePainter(page, nullptr).inRow(at(2)));

    EXPECT_EQ(largestDifference(alone, inRow), 0);
}

// Both painters stand at the same index and differ only in the flag, so the change has to be
// noticed from the flag itself.
TEST(ScenePainterRow, TurningContinuingOnRedrawsTheBackground)
{
    const ScenePainter own = ScenePainter(wavePage(false), nullptr).inRow(at(2));
    const ScenePainter across = ScenePainter(wavePage(true), nullptr).inRow(at(2));

    EXPECT_TRUE(across.shouldRepaint(own));
    EXPECT_TRUE(across.layerDiffers(SceneLayer::background, own, QSizeF(kPage)));
    EXPECT_FALSE(across.layerDiffers(SceneLayer::caption, own, QSizeF(kPage)) &&
                 across.layerDiffers(SceneLayer::device, own, QSizeF(kPage)) && !across.shouldRepaint(own));
}

TEST(ScenePainterRow, AContinuingPagesRowCarriesItsContinuingNeighboursBackgrounds)
{
    Project project;
    project.scenes = {wavePage(true), wavePage(false), wavePage(true)};

    const PageRow first = pageRow(project, 0);
    const PageRow second = pageRow(project, 1);

    // Stops the test before the list is indexed. There is one entry for each scene, and the page
    // that does not continue keeps an empty one, so positions still match page numbers.
    ASSERT_EQ(first.backgrounds.size(), 3);
    EXPECT_EQ(first.backgrounds[0], project.scenes[0].background);
    EXPECT_EQ(first.backgrounds[1], std::nullopt);
    EXPECT_EQ(first.backgrounds[2], project.scenes[2].background);
    // Page 1 does not continue, so it carries no backgrounds, though both of its neighbours do.
    EXPECT_TRUE(second.backgrounds.isEmpty());
}

// The halves of one device that crosses the seam between two pages.
struct SpanCase {
    const char *left;
    const char *right;
};

// GoogleTest finds this by argument lookup and prints the two template ids when a case fails.
void PrintTo(const SpanCase &c, std::ostream *out)
{
    *out << c.left << " + " << c.right;
}

constexpr QRgb kGround = 0xFFE6E9EE;

Scene spanPage(const char *templateId)
{
    Scene scene;
    scene.id = QStringLiteral("span");
    scene.background = SolidBackground{Color(kGround)};
    scene.templateSpec = test::templateById(templateId);
    // The text placement is held by the scene as well as by the template, so it is copied over to
    // make the two agree.
    scene.text.placement = scene.templateSpec.placement;
    return scene;
}

class SpanShadow : public ::testing::TestWithParam<SpanCase> {};

// Down the seam, from the top: the first pixel of the device's body, which
// stands out against the ground by far more than its shadow does.
int bodyTopAt(const QImage &page, int x)
{
    for (int y = 0; y < page.height(); ++y) {
        if (test::colorDistance(page.pixelColor(x, y), QColor::fromRgba(kGround)) > 60)
            return y;
    }
    // No pixel stood out in this column. The test's demand for a top above 8 turns this into a
    // failure.
    return -1;
}

TEST_P(SpanShadow, BothHalvesCastTheShadowAndItRunsOnAcrossTheSeam)
{
    const Scene left = spanPage(GetParam().left);
    const Scene right = spanPage(GetParam().right);
    // Without a shadow on the template there would be nothing to measure, and halves of unequal
    // strength could not match at the seam.
    ASSERT_GT(left.templateSpec.shadow, 0.0);
    ASSERT_EQ(right.templateSpec.shadow, left.templateSpec.shadow);

    const QImage leftPage = test::renderScene(left, nullptr, kPage);
    const QImage rightPage = test::renderScene(right, nullptr, kPage);

    const int last = kPage.width() - 1;
    const int top = bodyTopAt(leftPage, last);
    // Also keeps the row read at top - 3 inside the image.
    ASSERT_GT(top, 8);
    EXPECT_NEAR(bodyTopAt(rightPage, 0), top, 1);
    // Just above the body the ground is darkened by the shadow, on both sides.
    const QColor ground = QColor::fromRgba(kGround);
    // The pairs hold pointers to the two pages, each with the column that touches the seam: the
    // left page's last and the right page's first.
    for (const auto &[page, x] : {std::pair{&leftPage, last}, std::pair{&rightPage, 0}}) {
        const QColor shaded = page->pixelColor(x, top - 3);
        // The ground's red is 0xE6, or 230, so the shaded pixel may have at most 226.
        EXPECT_LE(shaded.red(), ground.red() - 4) << (x == 0 ? "right" : "left") << " half";
    }
    // The two body tops may lie one row apart, so the comparison ends early. With a top of 100 it
    // covers rows 0 to 98, which are above the body on both pages even if the right one starts at
    // 99.
    for (int y = 0; y < top - 1; ++y) {
        EXPECT_LE(test::colorDistance(leftPage.pixelColor(last, y), rightPage.pixelColor(0, y)), 3)
            << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, SpanShadow,
                         ::testing::Values(SpanCase{"set-span-left", "set-span-right"},
                                           SpanCase{"set-tilt-left", "set-tilt-right"},
                                           SpanCase{"set-swing-left", "set-swing-right"}));

} // namespace
} // namespace vellumo
