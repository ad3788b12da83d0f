// A portrait page drawn on a wide canvas: the caption goes to a column beside
// the device, the device takes its size from the canvas height, and a device
// that would meet the caption moves away from it and then shrinks.

#include "render/ScenePainter.h"

#include "ScenePixels.h"
#include "data/DeviceCatalog.h"
#include "data/TemplateCatalog.h"
#include "render/PageOutline.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

// The two sizes are one pair of numbers swapped, so the wide canvas is 1290 high while the page
// was designed 2796 high.
const QSizeF kDesign(1290, 2796);
const QSizeF kWide(2796, 1290);

// Only the placement of the set-hero template is replaced, so its other values, such as the device
// height factor, stay the catalog's. Tests read those from the scene instead of repeating numbers.
Scene heroPage(CaptionPlacement placement,
               const QString &headline = QStringLiteral("Everything in one place"))
{
    Scene scene;
    scene.id = QStringLiteral("page");
    scene.templateSpec = TemplateCatalog::byId(QStringLiteral("set-hero"));
    scene.templateSpec.placement = placement;
    scene.text.headline = headline;
    scene.text.subhead = QStringLiteral("A short line of supporting copy");
    return scene;
}

// The design size is what makes the page turn: the same scene planned at kWide without it, or with
// kWide as its own design, is not turned.
ScenePlan wideDrawn(const Scene &scene, QSizeF size = kWide)
{
    return ScenePainter(scene, nullptr, kDesign).plan(size);
}

class WideLayoutTest : public test::CaptionFontTest {};

TEST_F(WideLayoutTest, CaptionAboveTakesTheLeftColumnAndTheDeviceTheRight)
{
    const ScenePlan plan = wideDrawn(heroPage(CaptionPlacement::above));

    ASSERT_TRUE(plan.turned);
    // This has to stop the test and not just record a failure: captionRect is optional, and the
    // lines below read through it.
    ASSERT_TRUE(plan.captionRect.has_value());
    EXPECT_LT(plan.captionRect->right(), plan.layout.deviceArea.left());
    EXPECT_GT(plan.layout.deviceRect.center().x(), kWide.width() / 2);
    EXPECT_NEAR(plan.captionRect->height(), plan.inside.height(), 1e-9);
}

TEST_F(WideLayoutTest, CaptionBelowTakesTheRightColumn)
{
    const ScenePlan plan = wideDrawn(heroPage(CaptionPlacement::below));

    ASSERT_TRUE(plan.captionRect.has_value());
    EXPECT_GT(plan.captionRect->left(), plan.layout.deviceArea.right());
    EXPECT_LT(plan.layout.deviceRect.center().x(), kWide.width() / 2);
}

TEST_F(WideLayoutTest, RightToLeftCaptionTakesTheOtherSide)
{
    const QString hebrew = QStringLiteral(u"הכול במקום אחד");

    // The subhead stays English in both pages, so the Hebrew headline alone has to swap the sides
    // the two placements give above.
    const ScenePlan above = wideDrawn(heroPage(CaptionPlacement::above, hebrew));
    const ScenePlan below = wideDrawn(heroPage(CaptionPlacement::below, hebrew));

    ASSERT_TRUE(above.captionRect && below.captionRect);
    EXPECT_GT(above.captionRect->left(), above.layout.deviceArea.right());
    EXPECT_LT(below.captionRect->right(), below.layout.deviceArea.left());
}

// The same canvas height gives the same device whatever the width: the device
// is as tall as on a portrait page of that height.
TEST_F(WideLayoutTest, DeviceIsSizedFromTheCanvasHeight)
{
    const Scene scene = heroPage(CaptionPlacement::above);
    // The factor is optional in a template and is read here without a check, so this test needs
    // set-hero to have one.
    const double factor = *scene.templateSpec.deviceHeightFactor;

    const QRectF wide = wideDrawn(scene).layout.deviceRect;
    // Only the width grows, from 2796 to 3600; the height stays 1290, so the device must too.
    const QRectF wider = wideDrawn(scene, QSizeF(3600, 1290)).layout.deviceRect;

    EXPECT_NEAR(wide.height(), factor * kWide.height(), 1e-6);
    EXPECT_NEAR(wider.height(), wide.height(), 1e-6);
    EXPECT_NEAR(wide.width() / wide.height(), DeviceCatalog::byId(scene.deviceId).aspectRatio(), 1e-9);
}

// The type is set for the column: the headline keeps the share of the
// column's width it has of the caption's width on the portrait page.
TEST_F(WideLayoutTest, TypeFollowsTheColumnWidth)
{
    const Scene scene = heroPage(CaptionPlacement::above);
    // The reference is the same scene on its own portrait canvas. Ratios are compared, not widths,
    // because the column and the portrait caption differ in width.
    const ScenePlan portrait = ScenePainter(scene, nullptr).plan(kDesign);

    const ScenePlan wide = wideDrawn(scene);

    EXPECT_NEAR(wide.typeWidth / wide.captionRect->width(),
                portrait.typeWidth / portrait.captionRect->width(), 1e-9);
}

TEST_F(WideLayoutTest, KeepsTheTemplatesTurnAndTilt)
{
    Scene scene = heroPage(CaptionPlacement::above);
    scene.templateSpec.rotationZ = 0.03;
    scene.templateSpec.tiltY = -0.03;

    const ScenePlan plan = wideDrawn(scene);

    ASSERT_TRUE(plan.deviceTurn.has_value());
    // TxProject is what QTransform reports for a matrix with a perspective part. A turn in the
    // plane alone would be TxRotate, so this fails if the tilt is lost on the way.
    EXPECT_TRUE(plan.deviceTurn->type() == QTransform::TxProject);
    EXPECT_FALSE(measurePage(scene, kWide, kDesign).captionMeetsDevice());
}

TEST_F(WideLayoutTest, PageDesignedWideIsDrawnAsDesigned)
{
    const Scene scene = heroPage(CaptionPlacement::above);

    // A design equal to the canvas and no design at all must lead to the same unturned page, whose
    // caption spans the full inside width instead of a column.
    const ScenePlan asDesigned = ScenePainter(scene, nullptr, kWide).plan(kWide);
    const ScenePlan noDesign = ScenePainter(scene, nullptr).plan(kWide);

    EXPECT_FALSE(asDesigned.turned);
    EXPECT_FALSE(noDesign.turned);
    ASSERT_TRUE(asDesigned.captionRect.has_value());
    EXPECT_NEAR(asDesigned.captionRect->width(), asDesigned.inside.width(), 1e-9);
    EXPECT_EQ(asDesigned.layout.deviceRect, noDesign.layout.deviceRect);
}

TEST_F(WideLayoutTest, PortraitCanvasIsNeverTurned)
{
    const Scene scene = heroPage(CaptionPlacement::above);

    // This canvas is less slender than the design, about 0.56 against 0.46 wide to high, so a
    // different shape alone must not turn the page.
    const ScenePlan plan = ScenePainter(scene, nullptr, kDesign).plan(QSizeF(1080, 1920));

    EXPECT_FALSE(plan.turned);
    EXPECT_EQ(plan.layout.deviceRect,
              ScenePainter(scene, nullptr).plan(QSizeF(1080, 1920)).layout.deviceRect);
}

// --- Keeping clear of the caption ---

Scene pushedUnder(double dy)
{
    // The hero page gives the id and the words; its template, with the placement set there, is
    // then replaced whole by caption-top. A negative dy lifts the device towards the caption.
    Scene scene = heroPage(CaptionPlacement::above);
    scene.templateSpec = TemplateCatalog::byId(QStringLiteral("caption-top"));
    scene.templateSpec.deviceOffset = QPointF(0, dy);
    scene.templateSpec.bleed = true;
    return scene;
}

TEST_F(WideLayoutTest, DeviceOffsetUnderTheCaptionMovesDownJustClearOfIt)
{
    const Scene scene = pushedUnder(-0.12);
    // The bare layout rule serves as reference, with the template's fractions turned into pixels
    // by hand: captionFlex by the height, padding by the width. What differs in the plan is the
    // work of keeping clear.
    const SceneLayout unguarded = ScenePainter::resolveLayout(
        true, kDesign, std::nullopt, scene.templateSpec.deviceOffset, CaptionPlacement::above,
        DeviceCatalog::byId(scene.deviceId), scene.templateSpec.captionFlex * kDesign.height(),
        scene.templateSpec.padding * kDesign.width(), scene.templateSpec.deviceWidthFactor);

    const ScenePlan plan = ScenePainter(scene, nullptr).plan(kDesign);

    // Equal size and equal centre x show that the device only moved down; at this offset it need
    // not shrink.
    EXPECT_EQ(plan.layout.deviceRect.size(), unguarded.deviceRect.size());
    EXPECT_EQ(plan.layout.deviceRect.center().x(), unguarded.deviceRect.center().x());
    EXPECT_GT(plan.layout.deviceRect.center().y(), unguarded.deviceRect.center().y());
    EXPECT_FALSE(measurePage(scene, kDesign).captionMeetsDevice());
    // Just clear: a little higher and it would meet the caption.
    const double step = 0.005 * kDesign.height();
    // The step is 0.005 of 2796, about 14 pixels. Only the device outline is swapped for the
    // raised one, while the caption stays as measured.
    ScenePlan moved = plan;
    moved.layout.deviceRect.translate(0, -step);
    PageOutline outline = measurePage(scene, kDesign);
    outline.device = moved.deviceOutline();
    EXPECT_TRUE(outline.captionMeetsDevice());
}

TEST_F(WideLayoutTest, DeviceThatCannotMoveFarEnoughAlsoShrinks)
{
    const Scene scene = pushedUnder(-0.45);
    // The same template without an offset gives the full height to compare with, so a smaller
    // device can only come from the offset of -0.45.
    const double uprightHeight =
        ScenePainter(pushedUnder(0), nullptr).plan(kDesign).layout.deviceRect.height();

    const ScenePlan plan = ScenePainter(scene, nullptr).plan(kDesign);

    EXPECT_LT(plan.layout.deviceRect.height(), uprightHeight);
    EXPECT_FALSE(measurePage(scene, kDesign).captionMeetsDevice());
}

} // namespace
} // namespace vellumo
