// A decoration's ornaments against the caption's lines: on every set page at
// every export size in both orientations, whether the project was designed
// portrait or at the size it is drawn, and on the feature graphic's banner,
// no ornament comes within its margin of a line as the layout sets it.

#include "render/ScenePainter.h"

#include "ScenePixels.h"
#include "data/ExportPresets.h"
#include "data/TabletSlots.h"
#include "data/TemplateCatalog.h"
#include "render/BackgroundPainter.h"
#include "render/BannerLayout.h"
#include "render/CaptionLayout.h"
#include "render/OrnamentPlacement.h"
#include "render/PageOutline.h"
#include "render/Typography.h"
#include "services/SetStyler.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellumo {
namespace {

const QSizeF kDesignSize(1290, 2796);

struct SetPageCase {
    std::string name;
    Scene scene;
};

std::vector<SetPageCase> everySetPage()
{
    std::vector<SetPageCase> pages;
    for (const TemplateSet &set : templateSets()) {
        for (int i = 0; i < set.pages.size(); ++i) {
            Scene scene;
            scene.id = QStringLiteral("page");
            pages.push_back({QStringLiteral("%1 page %2").arg(set.id).arg(i + 1).toStdString(),
                             styleWithSet(scene, set, i, false)});
        }
    }
    return pages;
}

Scene setPage(const QString &setId, int index)
{
    for (const TemplateSet &set : templateSets()) {
        if (set.id == setId) {
            Scene scene;
            scene.id = QStringLiteral("page");
            return styleWithSet(scene, set, index, false);
        }
    }
    ADD_FAILURE() << "no set " << setId.toStdString();
    return {};
}

// The caption's lines as the layout sets them, found apart from the painter's
// own list of areas to keep clear.
QList<QRectF> laidOutLines(const Scene &scene, QSizeF size, SceneComposition composition,
                           std::optional<QSizeF> design)
{
    if (composition == SceneComposition::featureGraphic) {
        const BannerLayout banner(scene);
        return captionLineBoxes(banner.caption(banner.plan(size), size));
    }
    return measurePage(scene, size, design).lines;
}

// Where an ornament meets a line's margin; empty when none does. The margin
// is taken a hair short of the painter's, so that rounding cannot fail it.
std::string crossing(const ScenePainter &painter, const QList<QRectF> &lines, QSizeF size)
{
    constexpr double kShort = 0.98;
    for (const QPainterPath &ornament : painter.ornaments(size)) {
        for (const QRectF &line : lines) {
            const double margin = kShort * kOrnamentClearance * line.height();
            if (ornament.intersects(line.adjusted(-margin, -margin, margin, margin))) {
                const QRectF at = ornament.boundingRect();
                return "an ornament at (" + std::to_string(int(at.x())) + ", " + std::to_string(int(at.y())) +
                       ") crosses the line at y " + std::to_string(int(line.y()));
            }
        }
    }
    return {};
}

std::string sizeName(QSizeF size)
{
    return std::to_string(int(size.width())) + "x" + std::to_string(int(size.height()));
}

class SceneOrnamentsTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        for (const QString &family : captionFamilies())
            ASSERT_TRUE(test::loadCaptionFont(family)) << family.toStdString();
    }
};

TEST_F(SceneOrnamentsTest, NoOrnamentCrossesACaptionLineOnAnySetPageAtAnySize)
{
    const std::vector<SetPageCase> pages = everySetPage();
    std::vector<std::string> faults;
    int checked = 0;

    for (const ExportPreset &preset : ExportPresets::all()) {
        for (const bool landscape : {false, true}) {
            if (landscape && !preset.rotatable)
                continue;
            const QSizeF size = preset.sizeFor(landscape);
            for (const SetPageCase &page : pages) {
                if (!BackgroundPainter::hasOrnaments(page.scene.background))
                    continue;
                if (ExportPresets::isFeatureGraphic(preset)) {
                    const ScenePainter banner(page.scene, nullptr, SceneComposition::featureGraphic);
                    const std::string fault = crossing(
                        banner, laidOutLines(page.scene, size, SceneComposition::featureGraphic, {}), size);
                    if (!fault.empty())
                        faults.push_back(page.name + " banner at " + sizeName(size) + ": " + fault);
                    ++checked;
                    continue;
                }
                const std::optional<Scene> drawn =
                    TabletSlots::pageAt(page.scene, preset, TabletSlots::WithoutTabletShot::usePhoneShot);
                if (!drawn)
                    continue;
                for (const std::optional<QSizeF> design :
                     {std::optional<QSizeF>(kDesignSize), std::optional<QSizeF>()}) {
                    const ScenePainter painter(*drawn, nullptr, design);
                    const std::string fault =
                        crossing(painter, laidOutLines(*drawn, size, SceneComposition::page, design), size);
                    if (!fault.empty())
                        faults.push_back(page.name + " at " + sizeName(size) +
                                         (design ? " designed portrait" : "") + ": " + fault);
                    ++checked;
                }
            }
        }
    }

    EXPECT_GT(checked, 0);
    for (const std::string &fault : faults)
        ADD_FAILURE() << fault;
}

// The background layer of a page on its own, on a transparent canvas.
QImage backgroundLayer(const Scene &scene, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ScenePainter(scene, nullptr).paintLayer(painter, QSizeF(size), SceneLayer::background);
    return image;
}

// The pixels inside `rect` on which `a` and `b` differ by more than one level.
int differingPixels(const QImage &a, const QImage &b, const QRect &rect)
{
    int count = 0;
    const QRect inside = rect & a.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test::colorDistance(a.pixelColor(x, y), b.pixelColor(x, y)) > 1 ? 1 : 0;
    }
    return count;
}

// The line of the page's headline that holds `word`, as laid out.
QRectF headlineLineHolding(const Scene &scene, QSizeF size, const QString &word)
{
    const ScenePlan plan = ScenePainter(scene, nullptr).plan(size);
    const CaptionLayout caption =
        layoutCaption(scene.text, scene.templateSpec, *plan.captionRect, plan.typeWidth);
    const QList<QRectF> lines = captionLineBoxes(caption);
    for (int i = 0; i < caption.headline->lineCount(); ++i) {
        if (caption.headline->lineText(i).contains(word))
            return lines.at(i);
    }
    return {};
}

// Mauve Editorial's first page: a cream sunburst in the top right corner, the
// colour of the headline, used to run through the "y" of "day".
TEST_F(SceneOrnamentsTest, TheSunburstLeavesTheDayOfMauveEditorialUncovered)
{
    const QSize size = kDesignSize.toSize();
    const Scene page = setPage(QStringLiteral("mauve-editorial"), 0);
    const DecoratedBackground *burst = page.background.as<DecoratedBackground>();
    ASSERT_NE(burst, nullptr);
    ASSERT_EQ(burst->kind, DecorKind::burst);
    Scene bare = page;
    bare.background = burst->base;
    const QRectF line = headlineLineHolding(page, kDesignSize, QStringLiteral("day"));
    ASSERT_FALSE(line.isEmpty());

    const QImage drawn = backgroundLayer(page, size);
    const QImage ground = backgroundLayer(bare, size);

    const double margin = kOrnamentClearance * line.height() - 1;
    EXPECT_EQ(differingPixels(drawn, ground, line.adjusted(-margin, -margin, margin, margin).toAlignedRect()),
              0);
    // The burst still shows, beside the line.
    EXPECT_GT(differingPixels(drawn, ground,
                              QRect(QPoint(int(line.right()), 0), QPoint(size.width(), int(line.bottom())))),
              0);
}

// Without a caption there is nothing to keep clear: the page draws its
// decoration where the generator puts it, as a swatch of the background does,
// the whole sunburst included.
TEST_F(SceneOrnamentsTest, APageWithoutACaptionDrawsItsOrnamentsWhereTheGeneratorPutsThem)
{
    const QSize size = kDesignSize.toSize();
    const Scene captioned = setPage(QStringLiteral("mauve-editorial"), 0);
    const QRectF line = headlineLineHolding(captioned, kDesignSize, QStringLiteral("day"));
    Scene page = captioned;
    page.text.headline.clear();
    page.text.subhead.clear();
    Scene bare = page;
    bare.background = page.background.as<DecoratedBackground>()->base;
    QImage swatch(size, QImage::Format_ARGB32_Premultiplied);
    swatch.fill(Qt::transparent);
    {
        QPainter painter(&swatch);
        painter.setClipRect(swatch.rect());
        BackgroundPainter(page.background, nullptr).paint(painter, kDesignSize);
    }

    const QImage drawn = backgroundLayer(page, size);

    EXPECT_TRUE(ScenePainter(page, nullptr).ornamentKeepClear(kDesignSize).isEmpty());
    EXPECT_EQ(differingPixels(drawn, swatch, drawn.rect()), 0);
    EXPECT_GT(differingPixels(drawn, backgroundLayer(bare, size), line.toAlignedRect()), 0);
}

TEST_F(SceneOrnamentsTest, APageWithoutOrnamentsHasNothingToKeepClear)
{
    const Scene page = setPage(QStringLiteral("lavender-wave"), 0);
    ASSERT_FALSE(BackgroundPainter::hasOrnaments(page.background));

    EXPECT_TRUE(ScenePainter(page, nullptr).ornamentKeepClear(kDesignSize).isEmpty());
}

TEST_F(SceneOrnamentsTest, TheSameCaptionAtTheSameSizePlacesTheOrnamentsTheSameWay)
{
    const Scene page = setPage(QStringLiteral("tangerine"), 0);

    const QList<QPainterPath> first = ScenePainter(page, nullptr).ornaments(kDesignSize);
    const QList<QPainterPath> second = ScenePainter(page, nullptr).ornaments(kDesignSize);

    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(first, second);
}

// The banner keeps its ornaments clear of the lines it sets, not of the
// page's: its caption is set in a column of its own.
TEST_F(SceneOrnamentsTest, TheBannerKeepsItsOrnamentsClearOfItsOwnLines)
{
    const QSizeF banner(1024, 500);
    const Scene page = setPage(QStringLiteral("noir-serif"), 1);
    const ScenePainter painter(page, nullptr, SceneComposition::featureGraphic);

    const QList<QRectF> keepClear = painter.ornamentKeepClear(banner);

    EXPECT_EQ(keepClear, ornamentKeepOut(laidOutLines(page, banner, SceneComposition::featureGraphic, {})));
    EXPECT_NE(keepClear, ScenePainter(page, nullptr).ornamentKeepClear(banner));
}

} // namespace
} // namespace vellumo
