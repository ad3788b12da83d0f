// One text size for a row of pages: every set as a new project holds it, at
// every export size, sets its headlines at one size and its supporting lines
// at one size (title cards apart), still inside their bands; a project
// without the setting draws every page as it does alone.

#include "render/RowTextSizes.h"

#include "ScenePixels.h"
#include "data/ExportPresets.h"
#include "data/TabletSlots.h"
#include "data/TemplateCatalog.h"
#include "render/CaptionLayout.h"
#include "render/ScenePainter.h"
#include "render/Typography.h"
#include "services/SetStyler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vellumo {
namespace {

// The rule tests below draw at this portrait size, and at kDesign / 2 where they need the same
// shape at half the scale.
const QSizeF kDesign(1290, 2796);
// Stands for the row setting switched on; the tests use a default RowStyle() for a project without
// it.
const RowStyle kRowOn = RowStyle::forNewProject();
// Sizes agree to this share of their value.
constexpr double kSameSize = 1e-9;

// An unknown id gives a default-made set instead of a failure, so a test that must not run on one
// compares the id first. The fallback is static because the function returns a reference, which
// has to stay valid after the call.
const TemplateSet &setById(const QString &id)
{
    for (const TemplateSet &set : templateSets()) {
        if (set.id == id)
            return set;
    }
    static const TemplateSet none;
    return none;
}

// The pages of `set` as a project with `row` is made with them.
QList<Scene> setPages(const TemplateSet &set, const RowStyle &row)
{
    QList<Scene> pages;
    for (int i = 0; i < set.pages.size(); ++i) {
        Scene scene;
        // Each page gets an id of its own, "page-0", "page-1" and so on, counted from zero while
        // the failure messages count pages from one.
        scene.id = QStringLiteral("page-%1").arg(i);
        pages.append(styleWithSet(scene, set, i, false, row));
    }
    return pages;
}

// Every page's caption as its row draws it at `size`, designed at `design`.
std::vector<CaptionLayout> rowCaptions(const QList<Scene> &pages, QSizeF size, std::optional<QSizeF> design,
                                       const RowStyle &style)
{
    // The sizes are worked out once from the whole row and then handed to each page's painter
    // through pageRow. They must come from the same pages, size, design and style as the painters
    // use, or the captions would show another row's sizes.
    const RowTextSizes sizes = rowTextSizes(pages, size, design, style);
    std::vector<CaptionLayout> captions;
    for (int i = 0; i < pages.size(); ++i) {
        // No screenshot is passed, since just the caption is read and nothing is painted.
        const ScenePainter painter =
            ScenePainter(pages.at(i), nullptr, design).inRow(pageRow(pages, i, style, sizes));
        captions.push_back(painter.caption(painter.plan(size)));
    }
    return captions;
}

// The page's caption drawn on its own, as a project before rows drew it.
CaptionLayout captionAlone(const Scene &page, QSizeF size, std::optional<QSizeF> design = std::nullopt)
{
    // Takes the same steps as rowCaptions but leaves out inRow, so a difference between the two
    // results comes from the row.
    const ScenePainter painter(page, nullptr, design);
    return painter.caption(painter.plan(size));
}

::testing::AssertionResult sameSizes(const std::vector<double> &sizes)
{
    // A group can be empty, as in a set without title cards. It has to pass here, because
    // minmax_element would return end iterators that must not be dereferenced.
    if (sizes.empty())
        return ::testing::AssertionSuccess();
    const auto [low, high] = std::minmax_element(sizes.begin(), sizes.end());
    // The allowed spread is relative to the largest size: at 200 pixels the sizes may differ by
    // 2e-7. A single size passes.
    if (*high - *low <= kSameSize * *high)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "sizes";
    for (double size : sizes)
        failure << ' ' << size;
    return failure;
}

// No line of `caption` leaves its band: the block fits the band's height,
// and every line its width.
void expectInsideItsBand(const CaptionLayout &caption)
{
    // Slack in pixels for the vertical checks; the lines' widths get a slack that grows with the
    // band instead.
    constexpr double kRounding = 1e-6;
    EXPECT_LE(caption.height(), caption.rect.height() + kRounding);
    EXPECT_GE(caption.top, caption.rect.top() - kRounding);
    // The loop goes over pointers so that the paragraphs aren't copied. A caption may lack either
    // one, and an absent paragraph is skipped.
    for (const std::optional<TextParagraph> *paragraph : {&caption.headline, &caption.subhead}) {
        if (!*paragraph)
            continue;
        // The text engine lets a line pass its width by a hair of the
        // shaping grid.
        const double hair = 0.002 * caption.rect.width();
        // Line rectangles are compared with 0 and the band's width, that is, from the band's left
        // edge and not the canvas's. In a band 1000 pixels wide a line may run from -2 to 1002.
        for (int i = 0; i < (*paragraph)->lineCount(); ++i) {
            EXPECT_GE((*paragraph)->lineRect(i).left(), -hair) << i;
            EXPECT_LE((*paragraph)->lineRect(i).right(), caption.rect.width() + hair) << i;
        }
    }
}

// The base of both suites here: the sizes being compared come from measured text, so the caption
// fonts have to be there before any page is laid out.
class RowTextSizesTest : public ::testing::Test {
public:
    // GoogleTest runs this once before a suite's first test, not before each one. The first family
    // that fails to load ends the loop, and the message names it.
    static void SetUpTestSuite()
    {
        for (const QString &family : captionFamilies())
            ASSERT_TRUE(test::loadCaptionFont(family)) << family.toStdString();
    }
};

// --- Every set at every size ---

// A size a project's row is exported at: the preset's size in the project's
// orientation, its pages drawn as the preset draws them.
struct RowSize {
    // Points into the list ExportPresets::all() gives, so that list must outlive the RowSize.
    const ExportPreset *preset;
    bool landscape;
};

// Gives one entry for a preset that can't be rotated and two for one that can, so a landscape row
// is tried just where a project could export it.
std::vector<RowSize> rowSizes()
{
    std::vector<RowSize> sizes;
    for (const ExportPreset &preset : ExportPresets::all()) {
        if (ExportPresets::isFeatureGraphic(preset))
            continue; // a banner stands alone
        sizes.push_back({&preset, false});
        if (preset.rotatable)
            sizes.push_back({&preset, true});
    }
    return sizes;
}

// pageAt returns an optional. With usePhoneShot a page is expected for each preset, and value()
// throws if one is missing, so a lost page fails the test instead of shortening the row.
QList<Scene> drawnAt(const QList<Scene> &pages, const ExportPreset &preset)
{
    QList<Scene> drawn;
    for (const Scene &page : pages)
        drawn.append(TabletSlots::pageAt(page, preset, TabletSlots::WithoutTabletShot::usePhoneShot).value());
    return drawn;
}

// The canvas a project of this orientation is designed on, its other settings left at their
// defaults. The preset's own size is passed separately, so pages are also checked at sizes they
// weren't designed for.
QSizeF designFor(bool landscape)
{
    Project project;
    project.landscape = landscape;
    return ExportPresets::canvasSize(project);
}

// The parameter is a set's id, kept as std::string so that GoogleTest can print it; the tests turn
// it back into a QString for the lookup.
class EverySetRow : public RowTextSizesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EverySetRow, SetsOneHeadlineSizeAndOneSupportingSizeAtEveryPresetTitleCardsApart)
{
    const TemplateSet &set = setById(QString::fromStdString(GetParam()));
    // Without this stop, a failed lookup would leave the test running on the fallback set instead
    // of the one it names.
    ASSERT_EQ(set.id.toStdString(), GetParam());
    const QList<Scene> pages = setPages(set, kRowOn);

    for (const RowSize &row : rowSizes()) {
        SCOPED_TRACE(row.preset->id.toStdString() + (row.landscape ? " landscape" : ""));
        const QList<Scene> drawn = drawnAt(pages, *row.preset);
        const QSizeF size = row.preset->sizeFor(row.landscape);

        const std::vector<CaptionLayout> captions =
            rowCaptions(drawn, size, designFor(row.landscape), kRowOn);

        // Indexed by the titleCard flag: 0 holds the ordinary pages and 1 the title cards, which
        // are compared apart because they may share another size.
        std::vector<double> headlines[2];
        std::vector<double> subheads[2];
        for (int i = 0; i < drawn.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const bool titleCard = TemplateCatalog::isTitleCard(drawn.at(i).templateSpec.id);
            const CaptionLayout &caption = captions.at(i);
            if (caption.headline)
                headlines[titleCard].push_back(caption.headlineSize);
            if (caption.subhead)
                subheads[titleCard].push_back(caption.subheadSize);
            expectInsideItsBand(caption);
        }
        for (int group = 0; group < 2; ++group) {
            EXPECT_TRUE(sameSizes(headlines[group])) << "title cards " << group;
            EXPECT_TRUE(sameSizes(subheads[group])) << "title cards " << group;
        }
    }
}

TEST_P(EverySetRow, WithoutTheSettingEveryPageKeepsItsOwnSizes)
{
    const TemplateSet &set = setById(QString::fromStdString(GetParam()));
    // The default RowStyle is used both to style the pages and to size the row, so neither step
    // brings the setting in.
    const QList<Scene> pages = setPages(set, RowStyle());

    for (const RowSize &row : rowSizes()) {
        SCOPED_TRACE(row.preset->id.toStdString() + (row.landscape ? " landscape" : ""));
        const QList<Scene> drawn = drawnAt(pages, *row.preset);
        const QSizeF size = row.preset->sizeFor(row.landscape);
        const QSizeF design = designFor(row.landscape);

        const std::vector<CaptionLayout> captions = rowCaptions(drawn, size, design, RowStyle());

        for (int i = 0; i < drawn.size(); ++i) {
            const CaptionLayout alone = captionAlone(drawn.at(i), size, design);
            // Compared exactly, without kSameSize: with the setting off the row may not alter a
            // size even by rounding.
            EXPECT_EQ(captions.at(i).headlineSize, alone.headlineSize) << i + 1;
            EXPECT_EQ(captions.at(i).subheadSize, alone.subheadSize) << i + 1;
        }
    }
}

// Called while the tests are being registered, before any SetUpTestSuite has run, so it must not
// depend on the caption fonts.
std::vector<std::string> setIds()
{
    std::vector<std::string> ids;
    for (const TemplateSet &set : templateSets())
        ids.push_back(set.id.toStdString());
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Sets, EverySetRow, ::testing::ValuesIn(setIds()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                             // GoogleTest allows letters, digits and underscores in a test name,
                             // so "magenta-ribbon" becomes "magenta_ribbon". Two ids that differ
                             // just in that character would clash.
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// --- The row's rules ---

// magenta-ribbon drew its headlines at 141, 177, 184, 177 and 184 pixels;
// the row sets them all at the size the first page's card can hold.
TEST_F(RowTextSizesTest, MagentaRibbonSetsEveryHeadlineAtTheSizeItsTightestPageHolds)
{
    const QList<Scene> pages = setPages(setById(QStringLiteral("magenta-ribbon")), kRowOn);
    double tightest = 1e9;
    for (const Scene &page : pages)
        tightest = std::min(tightest, captionAlone(page, kDesign).headlineSize);

    const std::vector<CaptionLayout> captions = rowCaptions(pages, kDesign, std::nullopt, kRowOn);

    for (const CaptionLayout &caption : captions)
        EXPECT_NEAR(caption.headlineSize, tightest, kSameSize * tightest);
    // Pins the number itself; the loop above would pass whatever size the tightest page came to.
    EXPECT_NEAR(tightest, 141, 1);
}

TEST_F(RowTextSizesTest, APageTheUserScaledKeepsItsRatioToTheRow)
{
    QList<Scene> pages = setPages(setById(QStringLiteral("magenta-ribbon")), kRowOn);
    // Multiplies the scale the set gave the page, so the page ends at 1.2 times the row's size:
    // with a row of 141 pixels, at 169.2.
    pages[1].text.sizeScale *= 1.2;

    const std::vector<CaptionLayout> captions = rowCaptions(pages, kDesign, std::nullopt, kRowOn);

    const double row = captions.at(0).headlineSize;
    EXPECT_NEAR(captions.at(1).headlineSize, 1.2 * row, kSameSize * row);
    // The fixed indexes need a set of at least five pages; at() throws on a shorter one.
    for (int i : {2, 3, 4})
        EXPECT_NEAR(captions.at(i).headlineSize, row, kSameSize * row) << i + 1;
    for (const CaptionLayout &caption : captions)
        expectInsideItsBand(caption);
}

TEST_F(RowTextSizesTest, TitleCardsShareASizeOfTheirOwn)
{
    const QList<Scene> pages = setPages(setById(QStringLiteral("noir-serif")), kRowOn);
    ASSERT_TRUE(TemplateCatalog::isTitleCard(pages.at(0).templateSpec.id));

    const std::vector<CaptionLayout> captions = rowCaptions(pages, kDesign, std::nullopt, kRowOn);

    // The title card must keep the size it has alone, which shows that the other pages' tighter
    // limits don't reach it.
    const double alone = captionAlone(pages.at(0), kDesign).headlineSize;
    EXPECT_NEAR(captions.at(0).headlineSize, alone, kSameSize * alone);
    EXPECT_GT(captions.at(0).headlineSize, 1.2 * captions.at(1).headlineSize);
    EXPECT_TRUE(sameSizes({captions.at(1).headlineSize, captions.at(2).headlineSize,
                           captions.at(3).headlineSize, captions.at(4).headlineSize}));
}

TEST_F(RowTextSizesTest, PagesWithoutACaptionTakeNoPart)
{
    const QList<Scene> pages = setPages(setById(QStringLiteral("magenta-ribbon")), kRowOn);
    const RowTextSizes before = rowTextSizes(pages, kDesign, std::nullopt, kRowOn);
    QList<Scene> more = pages;
    Scene blank = pages.at(1);
    blank.text.headline.clear();
    blank.text.subhead = QStringLiteral("  ");
    Scene hidden = pages.at(1);
    // If a hidden caption were counted, this headline would pull the row's size down and the
    // comparison below would fail.
    hidden.text.headline = QStringLiteral("A headline far too long to set at any size this row could take");
    hidden.text.placement = CaptionPlacement::none;
    more.append(blank);
    more.append(hidden);

    const RowTextSizes after = rowTextSizes(more, kDesign, std::nullopt, kRowOn);

    EXPECT_EQ(after, before);
    // Two empty results would also be equal, so this makes sure there was a size to compare.
    EXPECT_TRUE(before.pages.headline.has_value());
}

TEST_F(RowTextSizesTest, ALongerHeadlineOnOnePageSetsEveryPageSmaller)
{
    QList<Scene> pages = setPages(setById(QStringLiteral("lavender-wave")), kRowOn);
    const std::vector<CaptionLayout> before = rowCaptions(pages, kDesign, std::nullopt, kRowOn);
    pages[1].text.headline = QStringLiteral("See every feature of the app in one place, now");

    const std::vector<CaptionLayout> after = rowCaptions(pages, kDesign, std::nullopt, kRowOn);

    for (int i = 0; i < pages.size(); ++i) {
        // Asks for a drop of more than 5 percent, so a headline at 200 pixels has to fall below
        // 190. A title card among these pages would break this, as its size is set apart.
        EXPECT_LT(after.at(i).headlineSize, 0.95 * before.at(i).headlineSize) << i + 1;
        expectInsideItsBand(after.at(i));
    }
    const double alone = captionAlone(pages.at(1), kDesign).headlineSize;
    // The page with the longer headline is now the tightest, so the row's size is the one it takes
    // alone.
    EXPECT_NEAR(after.at(1).headlineSize, alone, kSameSize * alone);
}

TEST_F(RowTextSizesTest, SizesAreFractionsOfTheCanvasSoASmallerDrawingMatches)
{
    const QList<Scene> pages = setPages(setById(QStringLiteral("tangerine")), kRowOn);

    const RowTextSizes full = rowTextSizes(pages, kDesign, std::nullopt, kRowOn);
    const RowTextSizes half = rowTextSizes(pages, kDesign / 2, std::nullopt, kRowOn);

    ASSERT_TRUE(full.pages.headline && half.pages.headline);
    // Were the sizes kept in pixels, the half-size canvas would give about half the number here.
    EXPECT_NEAR(*half.pages.headline, *full.pages.headline, 1e-6 * *full.pages.headline);
}

// --- The cache ---

TEST_F(RowTextSizesTest, CacheWorksTheSizesOutOnlyWhenWhatTheyDependOnChanges)
{
    QList<Scene> pages = setPages(setById(QStringLiteral("magenta-ribbon")), kRowOn);
    RowTextCache cache;
    const RowTextSizes first = cache.sizes(pages, kDesign, std::nullopt, kRowOn);
    // Neither the screenshot nor the background bears on text sizes, so changing them must leave
    // the cached result in use.
    pages[2].shotId = QStringLiteral("another-shot");
    pages[2].background = pages.at(0).background;

    EXPECT_EQ(cache.sizes(pages, kDesign, std::nullopt, kRowOn), first);
    EXPECT_EQ(cache.computeCount(), 1);

    pages[2].text.headline = QStringLiteral("Skip every queue in town tonight");
    EXPECT_NE(cache.sizes(pages, kDesign, std::nullopt, kRowOn), first);
    EXPECT_EQ(cache.computeCount(), 2);

    // Three changes, each worked out anew: the canvas size, then the design size, then one page's
    // captionFlex. They take the count from 2 to 5. The count runs on through the test, so a call
    // added in between may shift the numbers expected after it.
    cache.sizes(pages, kDesign / 2, std::nullopt, kRowOn);
    cache.sizes(pages, kDesign / 2, kDesign, kRowOn);
    pages[0].templateSpec.captionFlex += 0.01;
    cache.sizes(pages, kDesign / 2, kDesign, kRowOn);
    EXPECT_EQ(cache.computeCount(), 5);

    // With the setting off the cache must hand back empty sizes, not the ones it holds from the
    // calls before.
    EXPECT_EQ(cache.sizes(pages, kDesign, std::nullopt, RowStyle()), RowTextSizes());
}

} // namespace
} // namespace vellumo
