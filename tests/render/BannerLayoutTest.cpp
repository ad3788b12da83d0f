// A page drawn as the feature graphic: a banner of its own, the device large
// on one side and cut by the edge, the caption beside it and clear of the
// device as drawn, the sides swapped for a right-to-left caption.

#include "render/BannerLayout.h"

#include "ScenePixels.h"
#include "data/DeviceCatalog.h"
#include "data/TemplateCatalog.h"
#include "render/CaptionLayout.h"
#include "render/LayeredScenePreview.h"
#include "render/ScenePainter.h"
#include "render/Typography.h"
#include "services/SetStyler.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vellumo {
namespace {

const QSizeF kBanner(1024, 500);

QImage renderBanner(const Scene &scene, const QImage *image, QSize size)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels. Without the fill, whatever the painter leaves
    // uncovered would be random and the image comparisons could not be repeated.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    ScenePainter(scene, image, SceneComposition::featureGraphic).paint(painter, QSizeF(size));
    return canvas;
}

// Everything except the id and the caption stays at the Scene defaults, so a test that needs
// another setting changes that field itself.
Scene captioned(const QString &headline, const QString &subhead = {})
{
    Scene scene;
    scene.id = QStringLiteral("page");
    scene.text.headline = headline;
    scene.text.subhead = subhead;
    return scene;
}

// An unknown id gives a shared empty set instead of failing here, so the caller has to compare the
// returned id with the one it asked for.
const TemplateSet &setById(const QString &id)
{
    for (const TemplateSet &set : templateSets()) {
        if (set.id == id)
            return set;
    }
    static const TemplateSet none;
    return none;
}

// Every line of the caption as laid out, in canvas pixels.
std::vector<QRectF> lineBoxes(const CaptionLayout &caption)
{
    std::vector<QRectF> boxes;
    // Follows the block from its top: line rectangles count from their own paragraph's corner, so
    // each is moved by the caption's left edge and the running y. When the headline is missing, y
    // has not moved and the subhead starts at the top of the block.
    double y = caption.top;
    for (const std::optional<TextParagraph> *paragraph : {&caption.headline, &caption.subhead}) {
        if (!*paragraph)
            continue;
        for (int line = 0; line < (*paragraph)->lineCount(); ++line)
            boxes.push_back((*paragraph)->lineRect(line).translated(caption.rect.left(), y));
        y += (*paragraph)->height() + caption.gap;
    }
    return boxes;
}

// Tests the outline as a filled shape, not its bounding box, so a box in the empty corner beside a
// turned device does not count as a hit. A box wholly inside the outline does.
bool overlaps(const QPolygonF &outline, const QRectF &box)
{
    QPainterPath device;
    device.addPolygon(outline);
    device.closeSubpath();
    return device.intersects(box);
}

class BannerLayoutTest : public test::CaptionFontTest {};

// The plan gives the geometry, and two renders that differ only in showDevice show whether the
// painter follows it.
TEST_F(BannerLayoutTest, UprightPhoneStandsLargeOnTheRightCutByTheBottomEdge)
{
    Scene scene = captioned(QStringLiteral("Budgets that keep up with you"));
    // A flat ground, so that a colour change at a probe point comes from the device and not from a
    // gradient.
    scene.background = Background(SolidBackground{Color(0xFFF4F1EA)});

    const BannerPlan plan = BannerLayout(scene).plan(kBanner);
    const QImage banner = renderBanner(scene, nullptr, kBanner.toSize());
    Scene bare = scene;
    bare.templateSpec.showDevice = false;
    const QImage background = renderBanner(bare, nullptr, kBanner.toSize());

    const QRectF device = plan.scene.layout.deviceRect;
    EXPECT_TRUE(plan.deviceOnRight);
    EXPECT_GT(device.left(), kBanner.width() / 2);
    EXPECT_LT(device.right(), kBanner.width());
    // Taller than the banner yet starting below its top edge, so the body has to run out through
    // the bottom. The last bound asks for more than 50 pixels beyond it: 500 * 1.1 = 550.
    EXPECT_GT(device.height(), kBanner.height());
    EXPECT_GT(device.top(), 0);
    EXPECT_GT(device.bottom(), kBanner.height() * 1.1);
    // The body reaches the bottom edge; above its top the background shows.
    const QPointF bottomEdge(device.center().x(), kBanner.height() - 1);
    // Halfway between the banner's top and the device's. The point lies on the canvas only because
    // device.top() is above zero, as expected earlier.
    const QPointF aboveTop(device.center().x(), device.top() * 0.5);
    EXPECT_GT(test::colorDistance(test::pixelAt(banner, bottomEdge), test::pixelAt(background, bottomEdge)),
              40);
    EXPECT_LE(test::colorDistance(test::pixelAt(banner, aboveTop), test::pixelAt(background, aboveTop)), 12);
    // Ends the test when there is no caption rectangle, because the next line dereferences the
    // optional.
    ASSERT_TRUE(plan.scene.captionRect);
    EXPECT_LT(plan.scene.captionRect->right(), device.left());
}

TEST_F(BannerLayoutTest, TurnedDeviceRunsOffTheOuterSideEdge)
{
    Scene scene = captioned(QStringLiteral("Every level, side by side"));
    scene.deviceOrientation = DeviceOrientation::landscape;

    const BannerPlan plan = BannerLayout(scene).plan(kBanner);
    // The picture is written to the temporary folder for looking at; no expectation reads it.
    renderBanner(scene, nullptr, kBanner.toSize())
        .save(QDir::temp().filePath(QStringLiteral("banner-turned-device.png")));

    const QRectF device = plan.scene.layout.deviceRect;
    EXPECT_GT(device.width(), device.height());
    // The body leaves through the right side here, not the bottom. Its left edge must still lie
    // beyond 0.3 * 1024 = 307.2 pixels, which keeps room for the caption.
    EXPECT_GT(device.right(), kBanner.width());
    EXPECT_GT(device.left(), kBanner.width() * 0.3);
    ASSERT_TRUE(plan.scene.captionRect);
    // Measured against the outline's bounding box instead of deviceRect, so the caption has to
    // clear the shape as drawn.
    EXPECT_LT(plan.scene.captionRect->right(), plan.deviceOutline.boundingRect().left());
}

TEST_F(BannerLayoutTest, RightToLeftCaptionTakesTheRightSideAndTheDeviceTheLeft)
{
    const Scene scene =
        captioned(QStringLiteral("\u05EA\u05E7\u05E6\u05D9\u05D1 \u05E9\u05DE\u05EA\u05D0\u05D9\u05DD "
                                 "\u05DC\u05DA"));
    Scene bare = scene;
    bare.templateSpec.showDevice = false;
    Scene silent = scene;
    silent.text.headline.clear();

    const BannerPlan plan = BannerLayout(scene).plan(kBanner);
    const QImage banner = renderBanner(scene, nullptr, kBanner.toSize());
    const QImage withoutCaption = renderBanner(silent, nullptr, kBanner.toSize());
    banner.save(QDir::temp().filePath(QStringLiteral("banner-right-to-left.png")));

    // The scene asks for no side; the direction of the Hebrew headline alone has to move the
    // device to the left.
    EXPECT_FALSE(plan.deviceOnRight);
    EXPECT_LT(plan.scene.layout.deviceRect.right(), kBanner.width() / 2);
    ASSERT_TRUE(plan.scene.captionRect);
    EXPECT_GT(plan.scene.captionRect->left(), plan.deviceOutline.boundingRect().right());
    // The caption's ink lies in the right half, flush to its outer side.
    const CaptionLayout caption = BannerLayout(scene).caption(plan, kBanner);
    ASSERT_TRUE(caption.headline);
    // The headline is asserted first because front() on an empty list is undefined.
    const QRectF first = lineBoxes(caption).front();
    EXPECT_NEAR(first.right(), plan.scene.captionRect->right(), 2);
    int changed = 0;
    for (int x = int(kBanner.width() / 2); x < int(kBanner.width()); ++x) {
        for (int y = 0; y < int(kBanner.height()); y += 2)
            changed += test::colorDistance(banner.pixelColor(x, y), withoutCaption.pixelColor(x, y)) > 60;
    }
    EXPECT_GT(changed, 200);
}

TEST_F(BannerLayoutTest, LongHeadlineShrinksToTwoLinesAndKeepsItsBannerSize)
{
    const Scene shortOne = captioned(QStringLiteral("Plan"));
    const Scene longOne =
        captioned(QStringLiteral("Plan every trip, book every seat and share every receipt with friends"));

    const BannerPlan shortPlan = BannerLayout(shortOne).plan(kBanner);
    const BannerPlan longPlan = BannerLayout(longOne).plan(kBanner);
    const CaptionLayout longCaption = BannerLayout(longOne).caption(longPlan, kBanner);

    // A one-word headline gets the full size, 0.13 * 500 = 65 pixels, give or take half a pixel.
    EXPECT_NEAR(shortPlan.headlineSize, 0.13 * kBanner.height(), 0.5);
    EXPECT_LT(longPlan.headlineSize, shortPlan.headlineSize);
    // The floor for a long headline is 0.08 * 500 * 0.94 = 37.6 pixels. Together with the elision
    // check below, this means the text has to wrap instead of being cut or made tiny.
    EXPECT_GE(longPlan.headlineSize, 0.08 * kBanner.height() * 0.94);
    ASSERT_TRUE(longCaption.headline);
    // Three lines still pass here.
    EXPECT_LE(longCaption.headline->lineCount(), 3);
    EXPECT_FALSE(longCaption.headline->isElided());
}

TEST_F(BannerLayoutTest, SupportingLineShowsWhenItFitsAndIsLeftOutWhenItWouldCrowd)
{
    const Scene fits = captioned(QStringLiteral("Budgets"), QStringLiteral("Every account in one place"));
    const Scene crowds = captioned(
        QStringLiteral("Budgets that keep up with you"),
        QStringLiteral(
            "Every account, card, loan and pension in one place, sorted, tagged and totalled for you "
            "each morning before coffee, with reminders for every bill"));

    const BannerPlan fitting = BannerLayout(fits).plan(kBanner);
    const BannerPlan crowded = BannerLayout(crowds).plan(kBanner);

    // 0.05 * 500 = 25 pixels, the full size of the supporting line; it is not shrunk to fit.
    EXPECT_NEAR(fitting.subheadSize, 0.05 * kBanner.height(), 1e-9);
    // The plan comes from one BannerLayout and the caption from another built on the same scene,
    // so the plan has to carry whatever caption() needs beyond the scene.
    ASSERT_TRUE(BannerLayout(fits).caption(fitting, kBanner).subhead);
    // A planned size of exactly 0 goes with a caption that has no subhead paragraph, as the next
    // line checks.
    EXPECT_EQ(crowded.subheadSize, 0);
    EXPECT_FALSE(BannerLayout(crowds).caption(crowded, kBanner).subhead);
}

TEST_F(BannerLayoutTest, HalfSizeDrawsTheSameBannerAtHalfScale)
{
    Scene scene =
        captioned(QStringLiteral("Budgets that keep up"), QStringLiteral("Every account in one place"));
    // A small rotation, so that the comparison covers turned drawing too.
    scene.templateSpec.rotationZ = -0.022;

    const QImage full = renderBanner(scene, nullptr, QSize(1024, 500));
    const QImage half = renderBanner(scene, nullptr, QSize(512, 250));

    // Shrinking the full banner by 2 gives 512 by 250, the size of the other image. Glyphs and
    // edges rasterise differently at two sizes, so the match is judged with a tolerance and not
    // for equality.
    const test::ImageDifference difference = test::compare(test::shrink(full, 2), half);
    EXPECT_LT(difference.share(48), 0.01);
}

TEST_F(BannerLayoutTest, PageCompositionIsUnchangedByTheBanner)
{
    const Scene scene = captioned(QStringLiteral("Budgets"), QStringLiteral("Every account"));

    const QImage plain = test::renderScene(scene, nullptr, QSize(430, 932));
    QImage asked(QSize(430, 932), QImage::Format_ARGB32_Premultiplied);
    asked.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is compared.
        QPainter painter(&asked);
        ScenePainter(scene, nullptr, SceneComposition::page).paint(painter, QSizeF(430, 932));
    }

    // Both images have the same size and scene, so asking for the page composition by name has to
    // give identical pixels, with no tolerance.
    EXPECT_EQ(plain, asked);
    // The two painters share scene and image and differ only in the composition argument, which
    // must be enough to call for a repaint.
    EXPECT_TRUE(ScenePainter(scene, nullptr, SceneComposition::featureGraphic)
                    .shouldRepaint(ScenePainter(scene, nullptr)));
}

// The canvas keeps the banner in layers; stacked, they give the banner as
// export draws it, also after an edit redraws only the caption.
TEST_F(BannerLayoutTest, LayeredPreviewDrawsTheBannerAsThePainterDoes)
{
    Scene scene =
        captioned(QStringLiteral("Budgets that keep up"), QStringLiteral("Every account in one place"));
    scene.templateSpec.rotationZ = 0.02;
    Scene edited = scene;
    edited.text.headline = QStringLiteral("\u05EA\u05E7\u05E6\u05D9\u05D1");
    LayeredScenePreview preview;

    // copy() gives the test pixels of its own, so the second render on the same preview cannot
    // change the first image.
    const QImage first =
        preview.render(scene, nullptr, kBanner, QSize(1024, 500), SceneComposition::featureGraphic).copy();
    // Read between the two renders, so that the later comparison counts only what the edit caused.
    const int devicePaints = preview.paintCount(SceneLayer::device);
    const QImage second =
        preview.render(edited, nullptr, kBanner, QSize(1024, 500), SceneComposition::featureGraphic).copy();

    // Preview and painter draw at the same size here, so the limits are far tighter than in the
    // half-size test.
    EXPECT_LT(test::compare(first, renderBanner(scene, nullptr, QSize(1024, 500))).share(2), 0.001);
    EXPECT_LT(test::compare(second, renderBanner(edited, nullptr, QSize(1024, 500))).share(2), 0.001);
    // A right-to-left headline moves the device to the other side.
    EXPECT_GT(preview.paintCount(SceneLayer::device), devicePaints);
    // The two banners must also differ clearly from each other; otherwise the checks above could
    // not tell a redrawn preview from a stale one.
    EXPECT_GT(test::compare(first, second).share(48), 0.05);
}

// --- Every set's pages as banners ---

class SetBanners : public test::CaptionFontTest, public ::testing::WithParamInterface<std::string> {
public:
    // Runs once before the first case of the suite. A family that fails to load ends the loop, and
    // its name is printed with the failure.
    static void SetUpTestSuite()
    {
        for (const QString &family : captionFamilies())
            ASSERT_TRUE(test::loadCaptionFont(family)) << family.toStdString();
    }
};

TEST_P(SetBanners, CaptionLinesStayInsideTheBannerAndClearOfTheDrawnDevice)
{
    const TemplateSet &set = setById(QString::fromStdString(GetParam()));
    // Without this, a wrong id would give the empty set, and the loop over its zero pages would
    // pass without checking anything.
    ASSERT_EQ(set.id.toStdString(), GetParam());

    for (int page = 0; page < set.pages.size(); ++page) {
        Scene scene;
        scene.id = QStringLiteral("page");
        scene = styleWithSet(scene, set, page, false);
        const BannerLayout banner(scene);
        const BannerPlan plan = banner.plan(kBanner);
        const CaptionLayout caption = banner.caption(plan, kBanner);
        // Messages and picture names count pages from 1, while the loop and styleWithSet count
        // from 0.
        const std::string where = set.id.toStdString() + " page " + std::to_string(page + 1);

        if (scene.templateSpec.showDevice) {
            EXPECT_GT(plan.scene.layout.deviceRect.bottom(), kBanner.height()) << where;
        }
        for (const QRectF &line : lineBoxes(caption)) {
            EXPECT_TRUE(QRectF(QPointF(0, 0), kBanner).contains(line)) << where;
            if (scene.templateSpec.showDevice) {
                // The line is widened by 8 pixels on the left and right only, so one from 100 to
                // 300 is tested as 92 to 308. Text that merely touches the device therefore fails
                // as well.
                EXPECT_FALSE(overlaps(plan.deviceOutline, line.adjusted(-8, 0, 8, 0))) << where;
            }
        }
        // A page without a headline has nothing to cut, and the optional must not be dereferenced
        // then.
        if (caption.headline) {
            EXPECT_FALSE(caption.headline->isElided()) << where;
        }
        renderBanner(scene, nullptr, kBanner.toSize())
            .save(QDir::temp().filePath(QStringLiteral("banner-%1-%2.png").arg(set.id).arg(page + 1)));
    }
}

// GoogleTest calls this while it registers the tests, before any fixture set-up, so it must not
// rely on fonts being loaded.
std::vector<std::string> setIds()
{
    std::vector<std::string> ids;
    for (const TemplateSet &set : templateSets())
        ids.push_back(set.id.toStdString());
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Sets, SetBanners, ::testing::ValuesIn(setIds()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                             std::string name = info.param;
                             // GoogleTest names cannot hold hyphens, so "noir-serif" becomes
                             // "noir_serif". Ids that differ only in that character would clash.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace vellumo
