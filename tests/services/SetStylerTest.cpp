/*
 * Checks how styleWithSet lays one page of a template set over a user's page. Most tests start
 * from the same two fixtures, a five-page set and a user page with contrasting style values, so a
 * wrong or leftover field shows in the result. They cover which set page an index picks, when the
 * user's words survive, which fields are replaced or kept, and how row-wide settings apply. One
 * test runs over the real sets from templateSets() instead.
 */
#include "services/SetStyler.h"

#include "data/TemplateCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>

namespace vellumo {
namespace {

// Order matters: entry i is the layout of set page i, and tests rely on positions, such as index 3
// being "tilted" and index 4 the title card.
const char *const kTemplates[] = {"caption-top", "caption-bottom", "showcase", "tilted", "set-title"};

// Five pages that differ in every field, so a result shows which page it came from.
TemplateSet fiveDistinctPages()
{
    TemplateSet set;
    set.id = QStringLiteral("test-set");
    set.fontFamily = QStringLiteral("Anton");
    set.weight = 800;
    set.letterSpacing = 0.015;
    set.lineHeight = 0.95;
    set.align = TextAlignment::left;
    for (int i = 0; i < 5; ++i) {
        SetPage page;
        page.templateId = QString::fromLatin1(kTemplates[i]);
        page.background = SolidBackground{Color(0xFF000010 + quint32(i))};
        page.headline = QStringLiteral("Set headline %1").arg(i + 1);
        page.subhead = QStringLiteral("Set subhead %1").arg(i + 1);
        page.color = Color(0xFF202000 + quint32(i));
        // Only the first page has a subhead colour, so styling with another page must clear the
        // colour the user's page had.
        page.subheadColor = i == 0 ? std::optional<Color>(Color(0xFF0F9959)) : std::nullopt;
        // Only the second page overrides the alignment; the others fall back to the set's left.
        page.align = i == 1 ? std::optional<TextAlignment>(TextAlignment::right) : std::nullopt;
        page.sizeScale = 1.0 + 0.1 * i;
        set.pages.append(page);
    }
    return set;
}

// Font, weight, alignment, colours, scale and spacing all differ from those in
// fiveDistinctPages(), so a value that styling failed to replace can't pass for the set's.
Scene userPage(const QString &headline, const QString &subhead)
{
    Scene scene;
    scene.id = QStringLiteral("page-id");
    scene.shotId = QStringLiteral("shot-id");
    scene.deviceId = QStringLiteral("pixel-10");
    scene.finishId = QStringLiteral("obsidian");
    scene.background = GradientBackground{};
    scene.templateSpec = TemplateCatalog::byId(QStringLiteral("hero-bleed"));
    scene.text.headline = headline;
    scene.text.subhead = subhead;
    scene.text.placement = CaptionPlacement::none;
    scene.text.align = TextAlignment::justify;
    scene.text.fontFamily = QStringLiteral("Inter");
    scene.text.weight = 300;
    scene.text.color = Color(0xFFABCDEF);
    scene.text.subheadColor = Color(0xFF123456);
    scene.text.sizeScale = 3.0;
    scene.text.letterSpacing = 0.5;
    scene.text.lineHeight = 2.0;
    return scene;
}

// keepCopy is the argument handed to styleWithSet; keepsOwnText is the expected outcome. They
// differ when the caller asks to keep copy but the page holds only placeholder or blank text.
struct CopyCase {
    const char *label;
    bool keepCopy;
    const char *headline;
    const char *subhead;
    bool keepsOwnText;
};

void PrintTo(const CopyCase &row, std::ostream *out)
{
    *out << row.label;
}

class SetStylerCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(SetStylerCopy, KeepsOwnCopyOnlyWhenItIsRealAndAsked)
{
    const CopyCase &row = GetParam();
    const Scene scene = userPage(QString::fromUtf8(row.headline), QString::fromUtf8(row.subhead));

    const Scene styled = styleWithSet(scene, fiveDistinctPages(), 2, row.keepCopy);

    // Headline and subhead are kept or replaced as a pair. In the "subhead only" row the empty
    // headline stays empty and isn't filled from the set.
    if (row.keepsOwnText) {
        EXPECT_EQ(styled.text.headline, scene.text.headline);
        EXPECT_EQ(styled.text.subhead, scene.text.subhead);
    } else {
        EXPECT_EQ(styled.text.headline, QStringLiteral("Set headline 3"));
        EXPECT_EQ(styled.text.subhead, QStringLiteral("Set subhead 3"));
    }
}

// Placeholder copy counts as such only when both lines match exactly: one changed line, or even a
// trailing space, makes it the user's own. Whitespace alone counts as empty. With keepCopy false
// the set's words win, whatever the page says.
INSTANTIATE_TEST_SUITE_P(
    SetStyler, SetStylerCopy,
    ::testing::Values(
        CopyCase{"placeholder", true, "Everything in one place", "A short line of supporting copy", false},
        CopyCase{"placeholder headline, own subhead", true, "Everything in one place", "Mine", true},
        CopyCase{"own headline, placeholder subhead", true, "Mine", "A short line of supporting copy", true},
        CopyCase{"placeholder with a trailing space", true, "Everything in one place ",
                 "A short line of supporting copy", true},
        CopyCase{"blank lines", true, "   ", " \t\n", false}, CopyCase{"empty lines", true, "", "", false},
        CopyCase{"subhead only", true, "", "Only a subhead", true},
        CopyCase{"headline only", true, "Only a headline", "", true},
        CopyCase{"own copy", true, "My headline", "My subhead", true},
        CopyCase{"own copy, previews", false, "My headline", "My subhead", false},
        CopyCase{"placeholder, previews", false, "Everything in one place", "A short line of supporting copy",
                 false}),
    [](const ::testing::TestParamInfo<CopyCase> &info) {
        std::string name = info.param.label;
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. "own copy, previews" becomes "own_copy__previews". The uchar cast matters
        // because isalnum is undefined for negative char values.
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(uchar(c)); }, '_');
        return name;
    });

class SetStylerIndex : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SetStylerIndex, PicksTheSetPageAtTheNonNegativeRemainder)
{
    const auto [index, pageNumber] = GetParam();

    const Scene styled = styleWithSet(userPage({}, {}), fiveDistinctPages(), index, false);

    EXPECT_EQ(styled.text.headline, QStringLiteral("Set headline %1").arg(pageNumber));
    EXPECT_EQ(styled.templateSpec.id, QString::fromLatin1(kTemplates[pageNumber - 1]));
}

// C++ remainders keep the dividend's sign, so negative ones need 5 added: -6 % 5 is -1, giving
// index 4, page 5. INT_MAX % 5 is 2, page 3. INT_MIN % 5 is -3, giving index 2, also page 3;
// negating INT_MIN first would overflow.
INSTANTIATE_TEST_SUITE_P(SetStyler, SetStylerIndex,
                         ::testing::Values(std::pair{0, 1}, std::pair{4, 5}, std::pair{5, 1}, std::pair{6, 2},
                                           std::pair{9, 5}, std::pair{-1, 5}, std::pair{-5, 1},
                                           std::pair{-6, 5}, std::pair{INT_MAX, 3}, std::pair{INT_MIN, 3}));

TEST(SetStyler, ReplacesEveryVisualFieldAndKeepsIdentity)
{
    const TemplateSet set = fiveDistinctPages();
    Scene scene = userPage(QStringLiteral("Mine"), QStringLiteral("Also mine"));
    scene.translations.insert(QStringLiteral("de-DE"),
                              {QStringLiteral("Meins"), QStringLiteral("Auch meins")});
    scene.slotShots.insert({DeviceClass::phone, QStringLiteral("de-DE")}, QStringLiteral("shot-de"));

    const Scene styled = styleWithSet(scene, set, 3, true);

    const SetPage &page = set.pages.at(3);
    const TemplateSpec &layout = TemplateCatalog::byId(QStringLiteral("tilted"));
    EXPECT_EQ(styled.id, scene.id);
    EXPECT_EQ(styled.shotId, scene.shotId);
    EXPECT_EQ(styled.deviceId, scene.deviceId);
    EXPECT_EQ(styled.finishId, scene.finishId);
    EXPECT_TRUE(styled.background.sharesValueWith(page.background));
    EXPECT_EQ(styled.templateSpec.id, layout.id);
    EXPECT_EQ(styled.templateSpec.deviceWidthFactor, layout.deviceWidthFactor);
    EXPECT_EQ(styled.templateSpec.rotationZ, layout.rotationZ);
    EXPECT_EQ(styled.text.headline, QStringLiteral("Mine"));
    EXPECT_EQ(styled.text.subhead, QStringLiteral("Also mine"));
    // Placement comes from the catalogue's layout, since a set page carries only the template's
    // id.
    EXPECT_EQ(styled.text.placement, layout.placement);
    EXPECT_EQ(styled.text.align, TextAlignment::left);
    EXPECT_EQ(styled.text.fontFamily, QStringLiteral("Anton"));
    EXPECT_EQ(styled.text.weight, 800);
    EXPECT_EQ(styled.text.color, page.color);
    // The set page has no subhead colour, so the user's own is cleared and not left behind.
    EXPECT_EQ(styled.text.subheadColor, std::nullopt);
    EXPECT_EQ(styled.text.sizeScale, page.sizeScale);
    EXPECT_EQ(styled.text.letterSpacing, 0.015);
    EXPECT_EQ(styled.text.lineHeight, 0.95);
    // Every language's words and screenshots stay, as the page's own do.
    EXPECT_EQ(styled.translations, scene.translations);
    EXPECT_EQ(styled.slotShots, scene.slotShots);
}

// Index 1 is "caption-bottom" with its own right alignment; index 2 is "showcase", which has no
// caption placement and takes the set's left.
TEST(SetStyler, CaptionPlacementAndAlignmentFollowTheSetPage)
{
    const TemplateSet set = fiveDistinctPages();
    const Scene scene = userPage({}, {});

    const Scene below = styleWithSet(scene, set, 1, false);
    const Scene hidden = styleWithSet(scene, set, 2, false);

    EXPECT_EQ(below.text.placement, CaptionPlacement::below);
    EXPECT_EQ(below.text.align, TextAlignment::right);
    EXPECT_EQ(hidden.text.placement, CaptionPlacement::none);
    EXPECT_EQ(hidden.text.align, TextAlignment::left);
}

TEST(SetStyler, OnlyPastelPopsFirstPageSetsASubheadColour)
{
    const auto &sets = templateSets();
    const auto pastelPop = std::find_if(sets.begin(), sets.end(), [](const TemplateSet &set) {
        return set.id == QStringLiteral("pastel-pop");
    });
    // Stops here if the set is missing, because the end iterator must not be dereferenced below.
    ASSERT_NE(pastelPop, sets.end());

    const Scene colored = styleWithSet(userPage({}, {}), *pastelPop, 0, true);

    EXPECT_EQ(colored.text.subheadColor, Color(0xFF0F9959));
    // Restyling starts from a page that already has the colour, so each other set page must
    // actively clear it. The skipped page is recognised by address, which works because both names
    // refer to elements of the same list.
    for (const TemplateSet &set : sets) {
        for (int index = 0; index < set.pages.size(); ++index) {
            if (&set == &*pastelPop && index == 0) {
                continue;
            }
            EXPECT_EQ(styleWithSet(colored, set, index, true).text.subheadColor, std::nullopt)
                << set.id.toStdString() << " page " << index + 1;
        }
    }
}

// A row set at one text size has no use for the set's page-by-page scales:
// each page takes the largest of its group, title cards apart, so the
// row's pages come out at one size. Without the setting each keeps its own.
TEST(SetStyler, InARowOfOneTextSizeEveryPageTakesTheLargestScaleOfItsGroup)
{
    const TemplateSet set = fiveDistinctPages();
    RowStyle oneSize;
    oneSize.sameTextSize = true;
    // The first four pages scale 1.0, 1.1, 1.2 and 1.3, so all take 1.3. The title card is alone
    // in its group and keeps 1.4, which doesn't raise the others.
    const double scales[] = {1.3, 1.3, 1.3, 1.3, 1.4}; // the fifth is a title card

    for (int index = 0; index < 5; ++index) {
        // Compared with a few units of rounding tolerance, since 1.0 + 0.1 * 3 need not equal the
        // literal 1.3 bit for bit.
        EXPECT_DOUBLE_EQ(styleWithSet(userPage({}, {}), set, index, false, oneSize).text.sizeScale,
                         scales[index])
            << index;
        EXPECT_DOUBLE_EQ(styleWithSet(userPage({}, {}), set, index, false, RowStyle()).text.sizeScale,
                         1.0 + 0.1 * index)
            << index;
    }
}

// Tested in both directions: the set's flag must switch the page's on, and also switch off one
// that was already on.
TEST(SetStyler, WritesWhetherTheSetsBackgroundsRunAcrossTheRow)
{
    TemplateSet runningOn = fiveDistinctPages();
    runningOn.backgroundAcrossRow = true;
    const TemplateSet drawnAsPages = fiveDistinctPages();
    Scene continuing = userPage(QString(), QString());
    continuing.backgroundAcrossRow = true;

    EXPECT_TRUE(styleWithSet(userPage(QString(), QString()), runningOn, 2, false).backgroundAcrossRow);
    EXPECT_FALSE(styleWithSet(continuing, drawnAsPages, 2, false).backgroundAcrossRow);
}

// With zero pages there is no remainder to take, as dividing by zero is undefined, so the index of
// 3 must have no effect and the page comes back with its own text, weight and background.
TEST(SetStyler, SetWithoutPagesLeavesThePageAsItIs)
{
    const Scene scene = userPage(QStringLiteral("Mine"), {});

    const Scene styled = styleWithSet(scene, TemplateSet{}, 3, true);

    EXPECT_EQ(styled.text.headline, QStringLiteral("Mine"));
    EXPECT_EQ(styled.text.weight, 300);
    EXPECT_TRUE(styled.background.sharesValueWith(scene.background));
}

} // namespace
} // namespace vellumo
