// Balanced caption lines: a table of headlines broken greedily and balanced,
// and every set page at every export size with the setting on, as a new
// project draws them.

#include "render/CaptionLayout.h"

#include "ScenePixels.h"
#include "data/ExportPresets.h"
#include "data/TabletSlots.h"
#include "data/TemplateCatalog.h"
#include "models/Project.h"
#include "models/TemplateSpec.h"
#include "models/TextBlock.h"
#include "render/BannerLayout.h"
#include "render/PageRow.h"
#include "render/ScenePainter.h"
#include "render/Typography.h"
#include "services/SetStyler.h"

#include <QPainter>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vellumo {
namespace {

// The text engine lets a line pass its width by a hair of the shaping grid.
constexpr double kHair = 0.002;

// Size is the only thing that varies; weight, line height and letter spacing stay fixed, so widths
// measured with this style can be compared with lines laid out in it at the same size.
CaptionStyle headlineStyle(double size)
{
    return captionStyle(Color(0xFF000000), QStringLiteral("Inter"), 700, size, 1.1, -0.02);
}

// `text` as one line in `style`.
double oneLineWidth(const QString &text, const CaptionStyle &style)
{
    return layoutText(text, style, TextAlignment::left, 1e6).lineRect(0).width();
}

// Lines are trimmed because a line's text keeps the space it was broken at; without that, "Stop
// where you " would not match the expected tables.
QStringList lineTexts(const TextParagraph &paragraph)
{
    QStringList lines;
    for (int i = 0; i < paragraph.lineCount(); ++i)
        lines.append(paragraph.lineText(i).trimmed());
    return lines;
}

// Gives 0 for a paragraph without lines.
double widestLine(const TextParagraph &paragraph)
{
    double widest = 0;
    for (int i = 0; i < paragraph.lineCount(); ++i)
        widest = std::max(widest, paragraph.lineRect(i).width());
    return widest;
}

// The last line holds one piece and the line before it three or more.
bool endsInWidow(const TextParagraph &paragraph)
{
    // The count is checked first, so a single line never asks for index -1. "Stop where you /
    // like" has three pieces and then one, which is a widow; "Find shows / near you" has two and
    // two, which is not.
    const int lines = paragraph.lineCount();
    return lines > 1 && unbreakablePieces(paragraph.lineText(lines - 1)).size() == 1 &&
           unbreakablePieces(paragraph.lineText(lines - 2)).size() >= 3;
}

// Base of the parameterised fixtures below as well, so each of those suites gets its caption fonts
// loaded before its first test.
class BalancedLinesTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        // Expected breaks depend on real glyph widths, so a font that fails to load is a fatal
        // failure here instead of a puzzling mismatch in a later line comparison. The assertion
        // leaves the loop at the first family that fails.
        for (const QString &family : captionFamilies())
            ASSERT_TRUE(test::loadCaptionFont(family)) << family.toStdString();
    }
};

// --- A table of headlines ---

struct BreakCase {
    // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char *name;
    const char *text;
    // The column is this text's width as one line and a little more: the
    // first line the greedy layout gives.
    const char *firstLine;
    // Chooses which edge or centre the test checks each line against; justify has no such check.
    TextAlignment align;
    LineBreaking breaking;
    // Line texts, joined by " / "; empty where the script decides (the
    // case then checks that the lines are close in length).
    const char *greedy;
    // When empty, the shape is checked instead of the words: the last line must come close to the
    // widest one, and the widest must be narrower than the greedy widest.
    const char *broken;
};

class HeadlineBreaks : public BalancedLinesTest, public ::testing::WithParamInterface<BreakCase> {};

// Lays the same text out twice in the same column, greedy and with the case's breaking mode, and
// holds the second to the first: same line count, same line tops, same characters, no line outside
// the column.
TEST_P(HeadlineBreaks, KeepTheGreedyLineCountInsideTheColumnAndItsAlignment)
{
    const BreakCase &c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    const CaptionStyle style = headlineStyle(100);
    // The extra 2 percent keeps rounding from pushing the first line's own last word down, while
    // staying too small to admit another word. For widowStop, "Stop where you" fits and "like"
    // does not.
    const double width = oneLineWidth(QString::fromUtf8(c.firstLine), style) * 1.02;

    // Without a breaking argument the layout is greedy; this is the reference for everything
    // below.
    const TextParagraph greedy = layoutText(text, style, c.align, width);
    const TextParagraph broken = layoutText(text, style, c.align, width, c.breaking);

    const QString separator = QStringLiteral(" / ");
    if (*c.greedy != '\0') {
        EXPECT_EQ(lineTexts(greedy).join(separator).toStdString(), c.greedy);
    }
    if (*c.broken != '\0') {
        EXPECT_EQ(lineTexts(broken).join(separator).toStdString(), c.broken);
    }
    // Fatal, because the loop below uses the same index to read line rectangles from both
    // paragraphs.
    ASSERT_EQ(broken.lineCount(), greedy.lineCount());
    EXPECT_FALSE(broken.isElided());
    // A widow takes the word before it, even where that widens its line;
    // otherwise no line grows.
    if (!endsInWidow(greedy)) {
        // The exemption matters for longLastWord: greedy gives "We do it / everywhere", and
        // bringing "it" down makes "it everywhere" wider than either greedy line. The tolerance
        // grows with the column, since the hair is a fraction of its width.
        EXPECT_LE(widestLine(broken), widestLine(greedy) + kHair * width);
    }
    // Joined untrimmed, so the lines must give back the source text exactly, with the spaces at
    // the breaks and the newline of explicitBreak. A dropped or doubled character shows up here.
    QString joined;
    for (int i = 0; i < broken.lineCount(); ++i)
        joined += broken.lineText(i);
    EXPECT_EQ(joined.toStdString(), text.toStdString());
    // Taken from the whole text, not line by line, so that each line of a paragraph is measured
    // from the same side.
    const bool rightToLeft = text.isRightToLeft();
    for (int i = 0; i < broken.lineCount(); ++i) {
        const QRectF line = broken.lineRect(i);
        SCOPED_TRACE(i);
        EXPECT_GE(line.left(), -kHair * width);
        EXPECT_LE(line.right(), width + kHair * width);
        // Moving words between lines must not move the lines themselves vertically.
        EXPECT_NEAR(line.top(), greedy.lineRect(i).top(), 1e-9);
        switch (c.align) {
        case TextAlignment::center:
            EXPECT_NEAR(line.center().x(), width / 2, 1);
            break;
        case TextAlignment::start:
            // Start is the right edge for Hebrew and Arabic, so there the gap is measured from the
            // column's right side; end mirrors this. One pixel of slack is allowed.
            EXPECT_NEAR(rightToLeft ? width - line.right() : line.left(), 0, 1);
            break;
        case TextAlignment::end:
            EXPECT_NEAR(rightToLeft ? line.left() : width - line.right(), 0, 1);
            break;
        default:
            break;
        }
    }
    // A single line has nothing to balance, and its widest line could not be narrower than the
    // greedy one.
    if (*c.broken == '\0' && broken.lineCount() > 1) {
        // A piece of a script without spaces is one character or two.
        const double piece = widestWord(text, style);
        // The last line may fall short of the widest by at most two of the text's widest pieces.
        // If the last line is itself the widest, the difference is 0 and this passes.
        EXPECT_LE(widestLine(broken) - broken.lineRect(broken.lineCount() - 1).width(), 2 * piece);
        EXPECT_LT(widestLine(broken), widestLine(greedy));
    }
}

// The third field sets the column, and so the greedy result. "Find shows near you" in a column for
// "Find shows near" leaves "you" alone and gets mended, while in a column for "Find shows" it
// already breaks two and two and must stay as it is.
INSTANTIATE_TEST_SUITE_P(
    Headlines, HeadlineBreaks,
    ::testing::Values(
        BreakCase{"widowStop", "Stop where you like", "Stop where you", TextAlignment::center,
                  LineBreaking::balanced, "Stop where you / like", "Stop where / you like"},
        BreakCase{"widowShows", "Find shows near you", "Find shows near", TextAlignment::start,
                  LineBreaking::balanced, "Find shows near / you", "Find shows / near you"},
        BreakCase{"widowAtTheEnd", "Stop where you like", "Stop where you", TextAlignment::end,
                  LineBreaking::balanced, "Stop where you / like", "Stop where / you like"},
        BreakCase{"hebrew", "מצאו הופעות קרוב אליכם", "מצאו הופעות קרוב", TextAlignment::start,
                  LineBreaking::balanced, "מצאו הופעות קרוב / אליכם", "מצאו הופעות / קרוב אליכם"},
        BreakCase{"arabic", "ابحث عن عروض قريبة منك", "ابحث عن عروض قريبة", TextAlignment::center,
                  LineBreaking::balanced, "ابحث عن عروض قريبة / منك", ""},
        BreakCase{"japanese", "毎日の作業をもっと簡単に", "毎日の作業をもっと簡", TextAlignment::center,
                  LineBreaking::balanced, "", ""},
        BreakCase{"chinese", "让每天的工作更简单更快速", "让每天的工作更简单更", TextAlignment::start,
                  LineBreaking::balanced, "", ""},
        BreakCase{"alreadyBalanced", "Find shows near you", "Find shows", TextAlignment::center,
                  LineBreaking::balanced, "Find shows / near you", "Find shows / near you"},
        BreakCase{"oneLine", "Plan every summit", "Plan every summit", TextAlignment::center,
                  LineBreaking::balanced, "Plan every summit", "Plan every summit"},
        BreakCase{"threeLines", "Your catchy app headline goes right here", "Your catchy app",
                  TextAlignment::center, LineBreaking::balanced, "", ""},
        BreakCase{"explicitBreak", "Stop\nwhere you like it", "where you like it", TextAlignment::center,
                  LineBreaking::balanced, "Stop / where you like it", "Stop / where you like it"},
        // Balanced at the narrowest measure, the long last word would stand
        // alone; the word before it comes down instead.
        BreakCase{"longLastWord", "We do it everywhere", "it everywhere", TextAlignment::center,
                  LineBreaking::balanced, "We do it / everywhere", "We do / it everywhere"},
        // Body copy runs on, and only a widow takes a word from the line
        // before it.
        BreakCase{"runsOnWithoutWidow", "Stop where you like", "Stop where you", TextAlignment::start,
                  LineBreaking::withoutWidow, "Stop where you / like", "Stop where / you like"},
        BreakCase{"runsOnAsGreedy", "Stop where you like it", "Stop where you", TextAlignment::start,
                  LineBreaking::withoutWidow, "Stop where you / like it", "Stop where you / like it"},
        BreakCase{"justifiedStaysGreedy", "Stop where you like", "Stop where you", TextAlignment::justify,
                  LineBreaking::balanced, "Stop where you / like", "Stop where you / like"}),
    [](const auto &info) { return std::string(info.param.name); });

// Mending this widow would put "back" beside "anywhere", which the column cannot hold. The layout
// must then keep the greedy two lines rather than overflow or add a third.
TEST_F(BalancedLinesTest, WidowTheColumnCannotMendKeepsTheGreedyLineCount)
{
    const CaptionStyle style = headlineStyle(100);
    const double width = oneLineWidth(QStringLiteral("Read it back"), style) * 1.02;
    // Guards the premise: if the pair did fit, the widow could be mended and the expectation below
    // would be wrong.
    ASSERT_GT(oneLineWidth(QStringLiteral("back anywhere"), style), width);

    const TextParagraph broken = layoutText(QStringLiteral("Read it back anywhere"), style,
                                            TextAlignment::center, width, LineBreaking::balanced);

    EXPECT_EQ(lineTexts(broken).join(QStringLiteral(" / ")).toStdString(), "Read it back / anywhere");
}

// Once the greedy layout has to cut the text, balancing must leave it alone: the same words on
// each line and the same rectangles, with no tolerance added.
TEST_F(BalancedLinesTest, TextCutAfterFourLinesBreaksAsBefore)
{
    const QString text = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    const CaptionStyle style = headlineStyle(100);
    const double width = oneLineWidth(QStringLiteral("one two three"), style) * 1.02;

    const TextParagraph greedy = layoutText(text, style, TextAlignment::center, width);
    const TextParagraph broken =
        layoutText(text, style, TextAlignment::center, width, LineBreaking::balanced);

    // The premise of the test; if all twelve words fitted, equal lines would prove nothing about
    // cut text.
    ASSERT_TRUE(greedy.isElided());
    EXPECT_EQ(lineTexts(broken), lineTexts(greedy));
    for (int i = 0; i < greedy.lineCount(); ++i)
        EXPECT_EQ(broken.lineRect(i), greedy.lineRect(i)) << i;
}

// Goes through the whole caption layout instead of a bare paragraph, to show that the row's flag
// reaches the headline and that nothing but the breaks changes.
TEST_F(BalancedLinesTest, CaptionBalancesOnlyWithTheRowSetting)
{
    TextBlock caption;
    caption.headline = QStringLiteral("Stop where you like");
    caption.subhead = QStringLiteral("Routes, stops and playlists");
    TemplateSpec layout;
    // Must equal the headline size the layout picks for a page 1290 wide; otherwise the column
    // measured from it below would not end after "Stop where you".
    const double hs = layout.headlineSizeFactor * 1290;
    const CaptionStyle style = captionStyle(caption.color, caption.fontFamily, caption.weight, hs,
                                            caption.lineHeight, caption.letterSpacing);
    const QRectF rect(116.1, 116.1, oneLineWidth(QStringLiteral("Stop where you"), style) * 1.02, 726.96);
    CaptionRow balanced;
    balanced.balancedLines = true;

    // Called without a row, the caption breaks greedily.
    const CaptionLayout off = layoutCaption(caption, layout, rect, 1290);
    const CaptionLayout on = layoutCaption(caption, layout, rect, 1290, balanced);

    // Both headlines are optional, so they are checked before being dereferenced below.
    ASSERT_TRUE(off.headline && on.headline);
    EXPECT_EQ(lineTexts(*off.headline).join(QStringLiteral(" / ")).toStdString(), "Stop where you / like");
    EXPECT_EQ(lineTexts(*on.headline).join(QStringLiteral(" / ")).toStdString(), "Stop where / you like");
    // Size, height and top must match with the setting on and off, so turning it on cannot shift
    // the subhead or the rest of the page.
    EXPECT_DOUBLE_EQ(on.headlineSize, off.headlineSize);
    EXPECT_DOUBLE_EQ(on.height(), off.height());
    EXPECT_DOUBLE_EQ(on.top, off.top);
}

// --- Every set page at every size ---

const TemplateSet &setById(const QString &id)
{
    for (const TemplateSet &set : templateSets()) {
        if (set.id == id)
            return set;
    }
    // Static, so the reference returned for an unknown id stays valid. Callers notice the miss
    // themselves, by comparing the id or checking the number of pages.
    static const TemplateSet none;
    return none;
}

// A set's pages as a new project holds them.
QList<Scene> setPages(const TemplateSet &set)
{
    // Each page starts as a default scene and takes its look and text from the set at the same
    // index. The ids count from zero, so the first page is "page-0".
    QList<Scene> pages;
    for (int index = 0; index < set.pages.size(); ++index) {
        Scene scene;
        scene.id = QStringLiteral("page-%1").arg(index);
        pages.append(styleWithSet(scene, set, index, false));
    }
    return pages;
}

// The caption as a new project's page is drawn at `preset` in its row: a
// feature graphic as the banner composes its first page.
CaptionLayout drawnCaption(const Scene &scene, const ExportPreset &preset, QSizeF size, const PageRow &row)
{
    // The banner takes only the balancing flag from the row; the other two caption row values are
    // left unset. The plan and the caption must be given the same size.
    if (ExportPresets::isFeatureGraphic(preset)) {
        const BannerLayout banner(scene, CaptionRow{row.style.balancedLines, std::nullopt, std::nullopt});
        return banner.caption(banner.plan(size), size);
    }
    // The painter is placed in the row before planning, and the caption is then computed from that
    // same painter's plan.
    const ScenePainter painter =
        ScenePainter(scene, nullptr, ExportPresets::canvasSize(Project{})).inRow(row);
    return painter.caption(painter.plan(size));
}

class SetPagesBalanced : public BalancedLinesTest, public ::testing::WithParamInterface<std::string> {};

// Compares every page with its greedy twin at each preset and orientation. Counts and sizes must
// agree, lines must stay in the column, and a widow is accepted only if the column is too narrow
// to mend it.
TEST_P(SetPagesBalanced, HaveNoWidowAndNoLineOutsideTheColumnAtEverySize)
{
    const TemplateSet &set = setById(QString::fromStdString(GetParam()));
    // Stops on the empty fallback set, which would otherwise leave no real pages to check.
    ASSERT_EQ(set.id.toStdString(), GetParam());
    const QList<Scene> pages = setPages(set);
    // Differs from a new project's row only in this flag, so any difference between the two
    // captions comes from balancing.
    RowStyle greedyStyle = RowStyle::forNewProject();
    greedyStyle.balancedLines = false;

    for (const ExportPreset &preset : ExportPresets::all()) {
        for (const bool landscape : {false, true}) {
            if (landscape && !preset.rotatable)
                continue;
            const QSizeF size = preset.sizeFor(landscape);
            // A feature graphic is composed from the first page alone, so it is checked once
            // rather than once per page.
            const int count = ExportPresets::isFeatureGraphic(preset) ? 1 : int(pages.size());
            for (int index = 0; index < count; ++index) {
                SCOPED_TRACE(QStringLiteral("%1%2 page %3")
                                 .arg(preset.id, landscape ? QStringLiteral(" landscape") : QString())
                                 .arg(index + 1)
                                 .toStdString());
                const std::optional<Scene> scene = TabletSlots::pageAt(
                    pages.at(index), preset, TabletSlots::WithoutTabletShot::usePhoneShot);
                // The page is optional, so it is checked before being dereferenced; the phone shot
                // option is what lets a page without a tablet shot through.
                ASSERT_TRUE(scene.has_value());

                const CaptionLayout caption =
                    drawnCaption(*scene, preset, size, PageRow{index, count, RowStyle::forNewProject()});
                const CaptionLayout greedy =
                    drawnCaption(*scene, preset, size, PageRow{index, count, greedyStyle});

                // Both layouts must agree on whether there is a headline; after that, checking one
                // of them is enough to skip the page.
                ASSERT_EQ(caption.headline.has_value(), greedy.headline.has_value());
                if (!caption.headline)
                    continue;
                const TextParagraph &headline = *caption.headline;
                EXPECT_EQ(headline.lineCount(), greedy.headline->lineCount());
                EXPECT_DOUBLE_EQ(caption.headlineSize, greedy.headlineSize);
                for (int i = 0; i < headline.lineCount(); ++i) {
                    // Line rectangles are relative to the column, so they are shifted to its left
                    // edge before being compared with the caption's rectangle. Only the horizontal
                    // position is tested, hence the zero.
                    const QRectF line = headline.lineRect(i).translated(caption.rect.left(), 0);
                    EXPECT_GE(line.left(), caption.rect.left() - kHair * caption.rect.width()) << i;
                    EXPECT_LE(line.right(), caption.rect.right() + kHair * caption.rect.width()) << i;
                }
                const int lines = headline.lineCount();
                if (lines < 2)
                    continue;
                const QStringList last = unbreakablePieces(headline.lineText(lines - 1));
                const QStringList before = unbreakablePieces(headline.lineText(lines - 2));
                // The same rule as endsInWidow, repeated here because the pieces themselves are
                // needed to build the pair below.
                if (last.size() != 1 || before.size() < 3)
                    continue;
                // A widow stays only where the column cannot hold the word
                // with the one before it.
                const TextBlock &text = scene->text;
                // Uses the size the caption was actually laid out at, since the pair's width only
                // compares with the column at that size.
                const CaptionStyle style =
                    captionStyle(text.color, text.fontFamily, text.weight, caption.headlineSize,
                                 text.lineHeight, text.letterSpacing);
                // For a headline ending "Read it back / anywhere" the pair is "back anywhere"; the
                // widow is excused only if that is wider than the column.
                const QString pair = before.last() + QLatin1Char(' ') + last.first();
                EXPECT_GT(oneLineWidth(pair, style), caption.rect.width())
                    << "widow: " << lineTexts(headline).join(QStringLiteral(" / ")).toStdString();
            }
        }
    }
}

// Read from the catalogue, so a set added there is tested without a change here.
std::vector<std::string> setIds()
{
    std::vector<std::string> ids;
    for (const TemplateSet &set : templateSets())
        ids.push_back(set.id.toStdString());
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Sets, SetPagesBalanced, ::testing::ValuesIn(setIds()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                             std::string name = info.param;
                             // Test names may not contain hyphens, so "sunset-drive" becomes
                             // "sunset_drive". Two ids differing only in that character would
                             // clash.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The pages the widows were seen on: off, they break as they always have.
struct SetPageCase {
    const char *name;
    const char *setId;
    // Counted from one, unlike the scene list and PageRow: page 3 is index 2.
    int page;
    QSize size;
    const char *greedy;
    const char *balanced;
};

class NamedSetPages : public BalancedLinesTest, public ::testing::WithParamInterface<SetPageCase> {};

// Lays out one page three ways: outside any row, in a row with the setting off, and in a row with
// it on. The first two must agree in words and in line rectangles, so being in a row changes
// nothing by itself.
TEST_P(NamedSetPages, BreakAsBeforeWithTheSettingOffAndBalancedWithItOn)
{
    const SetPageCase &c = GetParam();
    const TemplateSet &set = setById(QString::fromUtf8(c.setId));
    const QList<Scene> pages = setPages(set);
    // Keeps the lookup below inside the list, whether the set is too short or its id was not
    // found.
    ASSERT_GE(pages.size(), c.page);
    const Scene &scene = pages.at(c.page - 1);
    RowStyle off = RowStyle::forNewProject();
    off.balancedLines = false;
    const QSizeF size(c.size);

    const ScenePainter before(scene, nullptr);
    const CaptionLayout asBefore = before.caption(before.plan(size));
    const ScenePainter withOff = ScenePainter(scene, nullptr).inRow(PageRow{c.page - 1, 5, off});
    const CaptionLayout greedy = withOff.caption(withOff.plan(size));
    const ScenePainter withOn =
        ScenePainter(scene, nullptr).inRow(PageRow{c.page - 1, 5, RowStyle::forNewProject()});
    const CaptionLayout balanced = withOn.caption(withOn.plan(size));

    ASSERT_TRUE(asBefore.headline && greedy.headline && balanced.headline);
    const QString separator = QStringLiteral(" / ");
    EXPECT_EQ(lineTexts(*asBefore.headline).join(separator).toStdString(), c.greedy);
    EXPECT_EQ(lineTexts(*greedy.headline).join(separator).toStdString(), c.greedy);
    for (int i = 0; i < greedy.headline->lineCount(); ++i)
        EXPECT_EQ(greedy.headline->lineRect(i), asBefore.headline->lineRect(i)) << i;
    EXPECT_EQ(lineTexts(*balanced.headline).join(separator).toStdString(), c.balanced);
}

// The caption layer of `scene` in `row`, drawn on a transparent canvas.
QImage captionPixels(const Scene &scene, const PageRow &row, QSize size)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    // The canvas starts fully transparent and only the caption layer is painted, so any ink found
    // later belongs to the caption.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    ScenePainter(scene, nullptr).inRow(row).paintLayer(painter, QSizeF(size), SceneLayer::caption);
    return canvas;
}

TEST_F(BalancedLinesTest, BalancedCaptionDrawsNarrowerAboutTheSameCentreAndScalesWithThePage)
{
    // Index 2 is the page the sunsetDrive case calls page 3, where greedy breaking leaves "like"
    // alone, so the two drawings are known to differ.
    const Scene scene = setPages(setById(QStringLiteral("sunset-drive"))).at(2);
    RowStyle off = RowStyle::forNewProject();
    off.balancedLines = false;
    const PageRow balanced{2, 5, RowStyle::forNewProject()};

    const QImage greedy = captionPixels(scene, PageRow{2, 5, off}, QSize(1290, 2796));
    const QImage full = captionPixels(scene, balanced, QSize(1290, 2796));
    // Exactly half of 1290 by 2796 in both directions, so the full drawing shrunk by 2 has the
    // same pixel size.
    const QImage half = captionPixels(scene, balanced, QSize(645, 1398));

    const QRect wide = test::inkBounds(greedy);
    const QRect narrow = test::inkBounds(full);
    // An empty drawing would make the comparisons of width and position below meaningless.
    ASSERT_FALSE(wide.isEmpty());
    ASSERT_FALSE(narrow.isEmpty());
    // The balanced caption must lose more than a tenth of its width: if the greedy ink were 1000
    // pixels wide, the balanced ink would have to stay under 900.
    EXPECT_LT(narrow.width(), wide.width() * 0.9);
    // 645 is the middle of the 1290 pixel page, so the narrower lines must still be centred on it.
    EXPECT_NEAR(narrow.center().x(), 645, 3);
    EXPECT_NEAR(narrow.top(), wide.top(), 2);
    // Breaks must not depend on the output size. A word on another line in the half-size drawing
    // would differ far more than the small limits below allow for resampled glyph edges.
    const test::ImageDifference diff = test::compare(test::shrink(full, 2), half);
    EXPECT_LT(diff.mean, 1.5);
    EXPECT_LT(diff.share(128), 1e-3);
}

// Two sets at two page sizes, each with a greedy widow after three words that balancing turns into
// two and two.
INSTANTIATE_TEST_SUITE_P(Widows, NamedSetPages,
                         ::testing::Values(SetPageCase{"sunsetDrive", "sunset-drive", 3, QSize(1290, 2796),
                                                       "Stop where you / like", "Stop where / you like"},
                                           SetPageCase{"magentaRibbon", "magenta-ribbon", 2,
                                                       QSize(2064, 2752), "Find shows near / you",
                                                       "Find shows / near you"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vellumo
