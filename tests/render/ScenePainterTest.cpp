/*
 * Checks a page from its geometry to its pixels: where the caption band and the device go, when
 * the device needs a transform, what is painted, and when a painter must paint again. Most tests
 * take one captioned page, change a setting or two in a copy, and compare the painter's plan with
 * figures worked out from a canvas of 1290 by 2796. The pixel tests take the device's box from
 * that same plan and probe the image on both sides of its edges, so they test the drawing against
 * the plan and leave the plan's own figures to the layout tests. One repaint test depends on
 * order: its caption family must not have been loaded earlier in the process.
 */
#include "render/ScenePainter.h"

#include "ScenePixels.h"
#include "data/DeviceCatalog.h"
#include "render/CaptionLayout.h"
#include "render/PageOutline.h"
#include "render/Typography.h"
#include "support/TestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vellumo {
namespace {

// The literal figures below follow from this size: the margin of 116.1 is 0.09 of the width, and
// 2679.9 is the height less that margin.
const QSizeF kCanvas(1290, 2796);
// Must stay the same colour as the background in captionedScene, since the pixel tests tell device
// from ground by the distance to it.
const QColor kGround(0x20, 0xA0, 0x40);

// The template is left at its defaults, so the expected positions below also rest on the defaults
// of TemplateSpec.
Scene captionedScene()
{
    Scene scene;
    scene.id = QStringLiteral("page");
    scene.background = Background(SolidBackground{Color(0xFF20A040)});
    scene.text.headline = QStringLiteral("Everything in one place");
    scene.text.subhead = QStringLiteral("A short line of supporting copy");
    return scene;
}

// Takes the scene by value, so the change touches a copy and the caller's scene can serve as the
// unchanged one.
template <typename Change> Scene withLayout(Scene scene, Change change)
{
    change(scene.templateSpec);
    return scene;
}

// --- Layout ---

struct LayoutCase {
    const char *name;
    CaptionPlacement placement;
    // An input to resolveLayout, unlike the two fields after it, which are the results expected.
    double captionHeight;
    double captionTop;
    QRectF deviceRect;
};

class ResolveLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ResolveLayout, PlacesDeviceAndBandOnTheDefaultPage)
{
    const LayoutCase &c = GetParam();
    const double pad = 0.09 * kCanvas.width();

    // Calls the layout step directly with a given caption height, so no text is measured and no
    // font can shift the result. The last argument is the width factor: 0.72 of 1290 is 928.8.
    const SceneLayout layout =
        ScenePainter::resolveLayout(false, kCanvas, std::nullopt, QPointF(), c.placement,
                                    DeviceCatalog::byId("iphone-17-pro"), c.captionHeight, pad, 0.72);

    EXPECT_NEAR(layout.captionTop, c.captionTop, 0.01);
    // The sides get a wider tolerance than top and bottom because their expected values are
    // written to one decimal.
    EXPECT_NEAR(layout.deviceRect.left(), c.deviceRect.left(), 0.1);
    EXPECT_NEAR(layout.deviceRect.top(), c.deviceRect.top(), 0.01);
    EXPECT_NEAR(layout.deviceRect.right(), c.deviceRect.right(), 0.1);
    EXPECT_NEAR(layout.deviceRect.bottom(), c.deviceRect.bottom(), 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, ResolveLayout,
    ::testing::Values(LayoutCase{"above", CaptionPlacement::above, 726.96, 116.1,
                                 QRectF(QPointF(204.8, 843.06), QPointF(1085.2, 2679.9))},
                      LayoutCase{"below", CaptionPlacement::below, 726.96, 1952.94,
                                 QRectF(QPointF(204.8, 116.1), QPointF(1085.2, 1952.94))},
                      // Unshrunk: the width factor fits within the margins.
                      LayoutCase{"none", CaptionPlacement::none, 0, 0,
                                 QRectF(QPointF(180.6, 429.154), QPointF(1109.4, 2366.846))}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ScenePainterPlan, DefaultPageHasTheBandAboveTheDevice)
{
    const ScenePainter painter(captionedScene(), nullptr);

    const ScenePlan plan = painter.plan(kCanvas);

    // This is 0.26 of the canvas height, and the figure the layout cases above pass in by hand;
    // here the plan has to reach it from the scene.
    EXPECT_NEAR(plan.captionHeight, 726.96, 1e-9);
    ASSERT_TRUE(plan.captionRect.has_value());
    EXPECT_NEAR(plan.captionRect->left(), 116.1, 1e-9);
    EXPECT_NEAR(plan.captionRect->right(), 1173.9, 1e-9);
    EXPECT_NEAR(plan.captionRect->top(), 116.1, 1e-9);
    EXPECT_NEAR(plan.captionRect->bottom(), 843.06, 1e-9);
    // Shrinking to fit must scale both sides alike, or the device would look stretched.
    EXPECT_NEAR(plan.layout.deviceRect.width() / plan.layout.deviceRect.height(),
                DeviceCatalog::byId("iphone-17-pro").aspectRatio(), 1e-12);
}

TEST(ScenePainterPlan, HiddenOrBlankCaptionGivesTheDeviceTheWholePage)
{
    // Three separate ways to have no caption: text that is only blanks, a placement of none on the
    // scene's text, and a placement of none in the template. Each must free the band's space as
    // well as hide the text.
    Scene blank = captionedScene();
    blank.text.headline = QStringLiteral("   ");
    blank.text.subhead = QString();
    Scene hidden = captionedScene();
    hidden.text.placement = CaptionPlacement::none;
    const Scene noBand =
        withLayout(captionedScene(), [](TemplateSpec &t) { t.placement = CaptionPlacement::none; });

    for (const Scene &scene : {blank, hidden, noBand}) {
        const ScenePlan plan = ScenePainter(scene, nullptr).plan(kCanvas);

        EXPECT_EQ(plan.captionHeight, 0);
        EXPECT_FALSE(plan.captionRect.has_value());
        EXPECT_NEAR(plan.layout.deviceRect.center().y(), kCanvas.height() / 2, 1e-9);
        EXPECT_NEAR(plan.layout.deviceRect.center().x(), kCanvas.width() / 2, 1e-9);
    }
}

TEST(ScenePainterPlan, TextOnlyPageCentresItsCaptionOnThePage)
{
    Scene scene = captionedScene();
    // A fresh spec with the device switched off, so the caption has the page to itself within the
    // margins.
    TemplateSpec textOnly;
    textOnly.showDevice = false;
    scene.templateSpec = textOnly;
    const double pad = 0.09 * kCanvas.width();

    const ScenePlan plan = ScenePainter(scene, nullptr).plan(kCanvas);
    const CaptionLayout caption =
        layoutCaption(scene.text, scene.templateSpec, *plan.captionRect, kCanvas.width());

    EXPECT_EQ(*plan.captionRect,
              QRectF(QPointF(pad, pad), QPointF(kCanvas.width() - pad, kCanvas.height() - pad)));
    // The rectangle fills the page within its margins, so centring shows in the text block: its
    // top plus half its height must fall on the middle of the canvas.
    EXPECT_NEAR(caption.top + caption.height() / 2, kCanvas.height() / 2, 1e-9);
}

TEST(ScenePainterPlan, HeightFactorSizesTheDeviceAndOffsetMovesItAfterFitting)
{
    // Half of 2796 is 1398, which fits the 1836.84 under the band, so fitting doesn't shrink the
    // device. The offset is a share of the canvas: 129 to the right and 139.8 up, which takes the
    // centre from 1761.48 to 1621.68.
    const Scene scene = withLayout(captionedScene(), [](TemplateSpec &t) {
        t.deviceHeightFactor = 0.5;
        t.deviceOffset = QPointF(0.1, -0.05);
    });
    const double aspect = DeviceCatalog::byId("iphone-17-pro").aspectRatio();

    const QRectF device = ScenePainter(scene, nullptr).plan(kCanvas).layout.deviceRect;

    EXPECT_NEAR(device.height(), 0.5 * kCanvas.height(), 1e-9);
    EXPECT_NEAR(device.width(), aspect * 0.5 * kCanvas.height(), 1e-9);
    EXPECT_NEAR(device.center().x(), kCanvas.width() / 2 + 0.1 * kCanvas.width(), 1e-9);
    EXPECT_NEAR(device.center().y(), (843.06 + 2679.9) / 2 - 0.05 * kCanvas.height(), 1e-9);
}

struct TurnedLayoutCase {
    const char *name;
    QSizeF canvas;
    // Empty means that the template's width factor sizes the device.
    std::optional<double> heightFactor;
    bool bleed;
};

class TurnedLayout : public ::testing::TestWithParam<TurnedLayoutCase> {};

// A turned device's box has the turned body's shape and is the largest
// within the size factor's share of the canvas on both axes, whichever
// factor the template keeps; it fits the area as an upright one does, on a
// portrait canvas and on a landscape one alike.
TEST_P(TurnedLayout, SizesTheTurnedDeviceWithinItsFactorOfTheCanvasAndFitsItToTheArea)
{
    const TurnedLayoutCase &c = GetParam();
    const DeviceSpec &spec = DeviceCatalog::byId("iphone-17-pro");
    Scene scene = withLayout(captionedScene(), [&](TemplateSpec &t) {
        t.deviceHeightFactor = c.heightFactor;
        t.bleed = c.bleed;
    });
    scene.deviceOrientation = DeviceOrientation::landscape;
    const double factor = c.heightFactor.value_or(scene.templateSpec.deviceWidthFactor);
    // The width of the turned box, whose height is this width times the upright aspect ratio. Both
    // axes set a limit and the smaller wins: factor 0.6 on 2796 by 1290 allows 1677.6 by width but
    // about 1615 by height, so the height decides.
    const double sized = std::min(factor * c.canvas.width(), factor * c.canvas.height() / spec.aspectRatio());

    const SceneLayout layout = ScenePainter(scene, nullptr).plan(c.canvas).layout;

    const QRectF &box = layout.deviceRect;
    EXPECT_NEAR(box.height() / box.width(), spec.aspectRatio(), 1e-9);
    // A bleeding device keeps its size even where it passes the area. Any other is scaled down to
    // fit, and the 1.0 keeps a device that already fits from being enlarged.
    const double fit = c.bleed ? 1.0
                               : std::min({layout.deviceArea.width() / sized,
                                           layout.deviceArea.height() / (sized * spec.aspectRatio()), 1.0});
    EXPECT_NEAR(box.width(), sized * fit, 1e-6);
    if (!c.bleed) {
        EXPECT_TRUE(layout.deviceArea.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(box));
    }
    EXPECT_NEAR(box.center().x(), layout.deviceArea.center().x(), 1e-6);
    if (c.bleed) {
        // A bleeding device that would reach into the caption above it is
        // moved down, clear of the caption's lines.
        EXPECT_GE(box.center().y(), layout.deviceArea.center().y() - 1e-6);
        EXPECT_FALSE(measurePage(scene, c.canvas).captionMeetsDevice());
    } else {
        EXPECT_NEAR(box.center().y(), layout.deviceArea.center().y(), 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Canvases, TurnedLayout,
    ::testing::Values(TurnedLayoutCase{"PortraitWidthFactor", kCanvas, std::nullopt, false},
                      TurnedLayoutCase{"PortraitHeightFactorBleeding", kCanvas, 0.82, true},
                      TurnedLayoutCase{"LandscapeWidthFactor", kCanvas.transposed(), std::nullopt, false},
                      TurnedLayoutCase{"LandscapeHeightFactor", kCanvas.transposed(), 0.6, false},
                      TurnedLayoutCase{"LandscapeHeightFactorBleeding", kCanvas.transposed(), 0.82, true}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Device transform ---

TEST(ScenePainterDevice, TransformOnlyWhenTurnedOrTilted)
{
    // A default spec has neither tilt nor turn, and must give no transform at all, not an identity
    // one.
    const TemplateSpec flat;
    TemplateSpec tilted;
    tilted.tiltX = 0.03;
    TemplateSpec turned;
    turned.rotationZ = 0.05;

    const std::optional<QTransform> none = ScenePainter::deviceTransform(flat, kCanvas.width());
    const std::optional<QTransform> tilt = ScenePainter::deviceTransform(tilted, kCanvas.width());
    const std::optional<QTransform> turn = ScenePainter::deviceTransform(turned, kCanvas.width());

    EXPECT_FALSE(none.has_value());
    ASSERT_TRUE(tilt.has_value());
    // A tilt needs perspective, which Qt reports as TxProject. A plain turn must stay affine, as
    // the check on the last line requires.
    EXPECT_TRUE(tilt->type() == QTransform::TxProject);
    ASSERT_TRUE(turn.has_value());
    EXPECT_TRUE(turn->isAffine());
    EXPECT_TRUE(turn->type() == QTransform::TxRotate);
}

// --- Pixels ---

TEST(ScenePainterPixels, DeviceCoversExactlyItsBox)
{
    // A shadow would darken the ground just outside the device and fail the outer probes.
    const Scene scene = withLayout(captionedScene(), [](TemplateSpec &t) { t.shadow = 0; });
    const QImage shot(test::fixturePath(QStringLiteral("finance-dark.png")));
    const QRectF box = ScenePainter(scene, &shot).plan(kCanvas).layout.deviceRect;

    const QImage page = test::renderScene(scene, &shot, kCanvas.toSize());

    const double mid = box.center().x();
    const double low = box.top() + box.height() * 0.8;
    // Each pair straddles one edge, 3 pixels to either side, which keeps clear of the blended
    // pixels on the edge itself. The side probes sit at 80 percent of the height, the others at
    // the middle of the width.
    const struct {
        QPointF inside;
        QPointF outside;
    } probes[] = {
        {{mid, box.top() + 3}, {mid, box.top() - 3}},
        {{mid, box.bottom() - 3}, {mid, box.bottom() + 3}},
        {{box.left() + 3, low}, {box.left() - 3, low}},
        {{box.right() - 3, low}, {box.right() + 3, low}},
    };
    for (const auto &probe : probes) {
        EXPECT_GT(test::colorDistance(test::pixelAt(page, probe.inside), kGround), 60)
            << probe.inside.x() << "," << probe.inside.y();
        EXPECT_LE(test::colorDistance(test::pixelAt(page, probe.outside), kGround), 2)
            << probe.outside.x() << "," << probe.outside.y();
    }
}

TEST(ScenePainterPixels, BleedingDeviceIsCutAtTheCanvasEdge)
{
    const Scene scene = withLayout(captionedScene(), [](TemplateSpec &t) {
        // 1.4 times 1290 is 1806, so a centred device passes the canvas by 258 on each side, more
        // than the 100 pixels of margin the image adds. Without the cut, the device would show in
        // that margin.
        t.deviceWidthFactor = 1.4;
        t.shadow = 0;
        t.bleed = true;
    });
    const QImage shot(test::fixturePath(QStringLiteral("finance-dark.png")));
    const QRectF box = ScenePainter(scene, &shot).plan(kCanvas).layout.deviceRect;
    const int margin = 100;
    QImage wide(kCanvas.toSize() + QSize(2 * margin, 0), QImage::Format_ARGB32_Premultiplied);
    wide.fill(Qt::transparent);

    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the pixels are read.
        QPainter painter(&wide);
        painter.translate(margin, 0);
        ScenePainter(scene, &shot).paint(painter, kCanvas);
    }

    // First makes sure that the device wasn't shrunk to fit; otherwise the edge checks would have
    // nothing to cut.
    EXPECT_NEAR(box.width(), 1.4 * kCanvas.width(), 1e-9);
    const int y = int(box.center().y());
    EXPECT_GT(test::colorDistance(wide.pixelColor(margin, y), kGround), 60);
    EXPECT_GT(test::colorDistance(wide.pixelColor(margin + int(kCanvas.width()) - 1, y), kGround), 60);
    // With the canvas shifted by 100, its columns run from 100 to 1389. Columns 99 and 1390 are
    // the first ones outside and must still be transparent.
    EXPECT_EQ(qAlpha(wide.pixel(margin - 1, y)), 0);
    EXPECT_EQ(qAlpha(wide.pixel(margin + int(kCanvas.width()), y)), 0);
}

struct SizePair {
    const char *name;
    const char *templateId;
    bool withShot;
};

class ScenePainterScale : public test::CaptionFontTest, public ::testing::WithParamInterface<SizePair> {};

// Draws one page at two sizes and shrinks the larger, so a length fixed in pixels instead of
// scaled with the canvas shows up as a difference.
TEST_P(ScenePainterScale, SamePageAtHalfSizeIsTheSamePicture)
{
    Scene scene = captionedScene();
    scene.background = Background(GradientBackground{{Color(0xFF4F46E5), Color(0xFF0EA5E9)}});
    scene.templateSpec = test::templateById(GetParam().templateId);
    const QImage shot(test::fixturePath(QStringLiteral("mail-light.png")));
    // A null image stands for a page without a screenshot, as the title card case has it.
    const QImage *image = GetParam().withShot ? &shot : nullptr;

    const QImage full = test::renderScene(scene, image, QSize(1290, 2796));
    const QImage half = test::renderScene(scene, image, QSize(645, 1398));

    const test::ImageDifference diff = test::compare(test::shrink(full, 2), half);
    // The limits aren't zero because shrinking a large drawing and drawing small blend edges
    // differently. The mean guards the whole picture, the shares guard against a few strong
    // differences that a mean would hide.
    EXPECT_LT(diff.mean, 1.5);
    EXPECT_LT(diff.share(64), 0.002);
    EXPECT_LT(diff.share(128), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Pages, ScenePainterScale,
                         ::testing::Values(SizePair{"captionTop", "caption-top", true},
                                           SizePair{"tilted", "tilted", true},
                                           SizePair{"titleCard", "set-title", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// --- Repaint ---

TEST(ScenePainterRepaint, ComparesPagesByValueAndScreenshotsByIdentity)
{
    const Scene page = captionedScene();
    const QImage shot(test::fixturePath(QStringLiteral("finance-dark.png")));
    // A plain QImage copy shares its pixels with the original and counts as the same screenshot.
    // copy() makes separate pixels, which count as another one even though they look alike.
    const QImage sameShot = shot;
    const QImage otherShot = shot.copy();
    Scene equalBackground = page;
    equalBackground.background = Background(SolidBackground{Color(0xFF20A040)});
    Scene otherHeadline = page;
    otherHeadline.text.headline = QStringLiteral("Something else");
    const Scene otherTilt = withLayout(page, [](TemplateSpec &t) { t.tiltY = 0.01; });
    Scene otherPageId = page;
    otherPageId.id = QStringLiteral("another");
    const ScenePainter previous(page, &shot);

    EXPECT_FALSE(ScenePainter(page, &shot).shouldRepaint(previous));
    EXPECT_FALSE(ScenePainter(page, &sameShot).shouldRepaint(previous));
    // The id isn't drawn, so a page that differs in nothing else needs no new painting.
    EXPECT_FALSE(ScenePainter(otherPageId, &shot).shouldRepaint(previous));
    EXPECT_TRUE(ScenePainter(page, &otherShot).shouldRepaint(previous));
    EXPECT_TRUE(ScenePainter(page, nullptr).shouldRepaint(previous));
    // A background built anew asks for a repaint even with an equal colour, while the copied page
    // above keeps its background and doesn't.
    EXPECT_TRUE(ScenePainter(equalBackground, &shot).shouldRepaint(previous));
    EXPECT_TRUE(ScenePainter(otherHeadline, &shot).shouldRepaint(previous));
    EXPECT_TRUE(ScenePainter(otherTilt, &shot).shouldRepaint(previous));
}

TEST(ScenePainterRepaint, RepaintsOnceTheCaptionFamilyIsReady)
{
    Scene scene = captionedScene();
    scene.text.fontFamily = QStringLiteral("Sora"); // loaded by no other test here
    // If the family were already loaded, both painters would start out ready and the test would
    // show nothing.
    ASSERT_FALSE(isCaptionFontReady(scene.text.fontFamily));
    // Must be made before the font is loaded. The scene is the same for both painters, so the
    // repaint can come only from each one holding the font's state from when it was made.
    const ScenePainter fallback(scene, nullptr);

    ASSERT_TRUE(test::loadCaptionFont(scene.text.fontFamily));
    const ScenePainter ready(scene, nullptr);

    EXPECT_TRUE(ready.shouldRepaint(fallback));
    EXPECT_FALSE(ScenePainter(scene, nullptr).shouldRepaint(ready));
}

TEST(ScenePainterState, EmptyCanvasDrawsNothing)
{
    QImage canvas(QSize(10, 10), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);

    ScenePainter(captionedScene(), nullptr).paint(painter, QSizeF(0, 0));
    // Ends the painting before the image is read. An image with no ink has an empty rectangle as
    // its bounds.
    painter.end();

    EXPECT_EQ(test::inkBounds(canvas, 0), QRect());
}

TEST(ScenePainterState, LeavesThePainterAsItFoundIt)
{
    QImage canvas(QSize(129, 280), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    // Starts from a shifted painter, so a paint call that reset the transform to identity instead
    // of restoring it would be caught.
    painter.translate(3, 4);
    const QTransform before = painter.transform();

    ScenePainter(captionedScene(), nullptr).paint(painter, QSizeF(129, 280));

    EXPECT_EQ(painter.transform(), before);
    // Painting cuts the page at the canvas edge, and a clip left behind would also cut whatever
    // the caller draws next.
    EXPECT_FALSE(painter.hasClipping());
}

} // namespace
} // namespace vellumo
