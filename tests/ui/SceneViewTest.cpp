/*
 * Grabs a `SceneView` into an image and checks its pixels, its layout and how often it paints. The
 * surround is magenta and the page ground blue, so a probe can tell surround, page and blended
 * edge apart. Pixel positions assume two device pixels per widget unit: a 215 x 500 view gives a
 * 430 x 1000 image. A grab is what forces a draw, so the paint counts depend on the grabs made
 * before them.
 */
#include "ui/SceneView.h"

#include "support/TestSupport.h"

#include "render/ScenePixels.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

const QSizeF kCanvas(1290, 2796);
const QColor kLetterbox(Qt::magenta);
// Must stay equal to the solid background set in `page()`, or the ground probes fail.
const QColor kGround(0x20, 0x40, 0xC0);

Scene page()
{
    Scene scene;
    scene.id = QStringLiteral("page");
    scene.background = Background(SolidBackground{Color(0xFF2040C0)});
    scene.templateSpec.tiltY = 0.02;
    scene.text.headline = QStringLiteral("Everything in one place");
    scene.text.subhead = QStringLiteral("A short line of supporting copy");
    return scene;
}

class SceneViewTest : public test::CaptionFontTest {
protected:
    void SetUp() override
    {
        QPalette palette = view.palette();
        palette.setColor(QPalette::Window, kLetterbox);
        view.setPalette(palette);
        view.setAutoFillBackground(true);
    }

    QImage grabbed() { return view.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

    const QImage shot{test::fixturePath(QStringLiteral("finance-dark.png"))};
    SceneView view;
};

TEST_F(SceneViewTest, ShowsThePageFittedAndCentredInDevicePixels)
{
    view.setScene(page(), kCanvas, &shot);
    view.resize(215, 500);

    const QImage image = grabbed();
    const QImage full = test::renderScene(page(), &shot, kCanvas.toSize());

    ASSERT_DOUBLE_EQ(view.devicePixelRatioF(), 2.0);
    ASSERT_EQ(image.size(), QSize(430, 1000));
    // Width is the tighter side: 215 / 1290 is 1/6, so the page is 2796 / 6 = 466 high, and the 34
    // units left over split into 17 above and 17 below.
    EXPECT_EQ(view.pageRect(), QRectF(0, 17, 215, 466));
    // In device pixels the page is 430 x 932, a third of the canvas, so the full render is shrunk
    // by 3. The two are scaled in different ways, hence limits on the difference and no exact
    // match.
    const test::ImageDifference diff = test::compare(image.copy(0, 34, 430, 932), test::shrink(full, 3));
    EXPECT_LT(diff.mean, 1.5);
    EXPECT_LT(diff.share(64), 0.002);
    // Rows 33 and 966 are the last one above the page and the first one below it, as 34 + 932 =
    // 966.
    EXPECT_EQ(image.pixelColor(215, 33), kLetterbox);
    EXPECT_EQ(image.pixelColor(215, 966), kLetterbox);
    EXPECT_EQ(image.pixelColor(215, 34), kGround);
}

TEST_F(SceneViewTest, RoundsTheCornersSmoothly)
{
    const double radius = 12; // widget units: 24 device pixels
    view.setScene(page(), kCanvas, &shot);
    view.resize(215, 500);
    const QImage square = grabbed();

    view.setCornerRadius(radius);
    const QImage rounded = grabbed();

    const int r = 24;
    int letterbox = 0;
    int ground = 0;
    int blended = 0;
    for (int y = 34; y < 34 + r; ++y) {
        for (int x = 0; x < r; ++x) {
            const QColor c = rounded.pixelColor(x, y);
            if (test::colorDistance(c, kLetterbox) <= 2)
                ++letterbox;
            else if (test::colorDistance(c, kGround) <= 2)
                ++ground;
            else
                ++blended;
        }
    }
    EXPECT_EQ(square.pixelColor(0, 34), kGround);
    EXPECT_EQ(rounded.pixelColor(0, 34), kLetterbox);
    // A quarter circle of radius 24 leaves 576 * (1 - pi / 4), about 124 pixels, outside it. The
    // slack of 24 allows for edge pixels counted as blended.
    EXPECT_NEAR(letterbox, r * r * (1 - M_PI / 4), r);
    // A hard-edged clip would leave no mixed colours along the arc.
    EXPECT_GT(blended, r / 2);
    EXPECT_EQ(ground + letterbox + blended, r * r);
    EXPECT_EQ(rounded.pixelColor(215, 500), square.pixelColor(215, 500));
}

TEST_F(SceneViewTest, DrawsAgainOnlyWhenPageScreenshotOrSizeChanges)
{
    const Scene scene = page();
    // QImage shares its pixels on copy, so this is another object at another address with the same
    // content.
    const QImage sameShot = shot;
    view.setScene(scene, kCanvas, &shot);
    view.resize(215, 500);

    grabbed();
    grabbed();
    const int first = view.preview().paintCount();
    view.setScene(Scene(scene), kCanvas, &sameShot);
    grabbed();
    const int sameAgain = view.preview().paintCount();
    view.resize(300, 700);
    grabbed();
    const int resized = view.preview().paintCount();
    Scene edited = scene;
    edited.text.headline = QStringLiteral("Edited");
    view.setScene(edited, kCanvas, &shot);
    grabbed();
    const int afterEdit = view.preview().paintCount();

    EXPECT_EQ(first, 1);
    EXPECT_EQ(sameAgain, 1);
    EXPECT_EQ(resized, 2);
    EXPECT_EQ(afterEdit, 3);
}

TEST_F(SceneViewTest, KeepsItsOwnShareOfTheScreenshot)
{
    const Scene scene = page();
    // `copy()` duplicates the pixels, so they do not live on through `shot`.
    auto transient = std::make_unique<QImage>(shot.copy());
    view.setScene(scene, kCanvas, transient.get());
    view.resize(215, 500);
    grabbed();
    SceneView reference(scene, kCanvas, &shot);
    reference.setPalette(view.palette());
    reference.setAutoFillBackground(true);
    reference.resize(300, 700);

    // Destroyed before the resize calls for a new drawing, which can then use only what the view
    // kept for itself.
    transient.reset();
    view.resize(300, 700);
    const QImage redrawn = grabbed();

    EXPECT_EQ(view.preview().paintCount(), 2);
    EXPECT_EQ(redrawn, reference.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(SceneViewTest, HeightFollowsThePageAspect)
{
    view.setScene(page(), kCanvas, nullptr);

    EXPECT_TRUE(view.hasHeightForWidth());
    // 129 * 2796 / 1290 is 279.6, which is expected as 280.
    EXPECT_EQ(view.heightForWidth(129), 280);
}

} // namespace
} // namespace vellumo
