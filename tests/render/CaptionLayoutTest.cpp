/*
 * Checks how caption text is measured, wrapped, shrunk and placed, from single words up to the
 * block of headline and subhead. Most tests build a style or a default caption and template, run
 * the measuring or layout function, and read sizes, line texts and line rectangles from the
 * result. Where geometry cannot show the outcome, as with bold weight and emoji, the paragraph is
 * painted on a transparent canvas and its pixels are examined. Parameterised suites keep their
 * variants in small case structs, whose name field becomes the test name.
 */
#include "render/CaptionLayout.h"

#include "models/TemplateSpec.h"
#include "models/TextBlock.h"
#include "render/Typography.h"

#include "ScenePixels.h"

#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace vellumo {
namespace {

// Type sizes in these tests are a template factor times this width, so expected sizes are worked
// out from it too.
constexpr double kCanvasWidth = 1290;
// A single character, which is why chopped(1) is enough to take it off a line.
const QString kEllipsis = QStringLiteral("\u2026");

CaptionStyle interStyle(double size, double letterSpacing = 0, double lineHeight = 1.12, int weight = 700)
{
    return captionStyle(Color(0xFF000000), QStringLiteral("Inter"), weight, size, lineHeight, letterSpacing);
}

// The paragraph drawn in black on a transparent canvas `width` wide.
QImage drawn(const TextParagraph &paragraph, double width)
{
    // Both sides are rounded up so that no part of a pixel is lost, and one spare row is added
    // below: a paragraph 134.4 high gets 136 rows.
    QImage canvas(QSize(int(std::ceil(width)), int(std::ceil(paragraph.height())) + 1),
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn at the origin, so a pixel's position in the image is also its position in the
    // paragraph, and ink can be compared with layout widths directly.
    paragraph.draw(painter, QPointF(0, 0));
    return canvas;
}

class CaptionLayoutTest : public test::CaptionFontTest {};

// --- Widest word and headline fitting ---

TEST_F(CaptionLayoutTest, WidestWordIsTheWidestPieceBetweenWhiteSpace)
{
    const CaptionStyle style = interStyle(80);

    // Spaces, a tab and a line break surround the words, at both ends as well, so each kind has to
    // split the text.
    const double widest = widestWord(QStringLiteral("  a\tWWWW \n bb  "), style);
    const double alone = widestWord(QStringLiteral("WWWW"), style);

    EXPECT_GT(alone, 0);
    // The same word measured alone must give the same number, which shows that the white space
    // around it adds no width.
    EXPECT_DOUBLE_EQ(widest, alone);
    // Text without a word gives exactly 0, so code that divides by the result has to allow for
    // that.
    EXPECT_EQ(widestWord(QStringLiteral(" \t\n "), style), 0);
    EXPECT_EQ(widestWord(QString(), style), 0);
}

TEST_F(CaptionLayoutTest, WidestWordGrowsInProportionToTheSize)
{
    const QString text = QStringLiteral("Tracking Wavy");

    const double small = widestWord(text, interStyle(40, -0.02));
    const double large = widestWord(text, interStyle(100, -0.02));

    // 100 / 40 = 2.5. The letter spacing has to scale with the size as well, or the ratio would be
    // off. This proportion is what lets a fitting size be found by one division, as the next test
    // expects.
    EXPECT_NEAR(large / small, 2.5, 1e-9);
}

TEST_F(CaptionLayoutTest, HeadlineShrinksUntilItsWidestWordFits)
{
    TextBlock caption;
    caption.headline = QStringLiteral("Go Wonderfulness now");
    TemplateSpec layout;
    const double hs = layout.headlineSizeFactor * kCanvasWidth;
    // Measured with the caption's own letter spacing; with another value, the width would not be
    // the one layoutCaption has to fit.
    const double widest = widestWord(caption.headline, interStyle(hs, caption.letterSpacing));
    // Makes the widest word 1.5 times as wide as the rectangle. The height of 800 is generous, so
    // that the width is what limits the size.
    const QRectF rect(50, 100, widest / 1.5, 800);

    const CaptionLayout result = layoutCaption(caption, layout, rect, kCanvasWidth);

    // The size is divided by the overshoot and then cut by a further 2 percent: a headline of 120
    // would come out at 120 / 1.5 * 0.98 = 78.4.
    EXPECT_NEAR(result.headlineSize, hs / 1.5 * 0.98, 1e-9);
    ASSERT_TRUE(result.headline.has_value());
    double widestLine = 0;
    for (int i = 0; i < result.headline->lineCount(); ++i)
        widestLine = std::max(widestLine, result.headline->lineRect(i).width());
    // At that size the widest word fills 98 percent of the rectangle, and no other line may be
    // wider.
    EXPECT_NEAR(widestLine, 0.98 * rect.width(), 0.01 * rect.width());
    EXPECT_LE(widestLine, rect.width());
}

TEST_F(CaptionLayoutTest, HeadlineThatFitsKeepsItsSize)
{
    TextBlock caption;
    caption.headline = QStringLiteral("Short");
    caption.sizeScale = 0.5;
    TemplateSpec layout;

    const CaptionLayout result = layoutCaption(caption, layout, QRectF(0, 0, 1000, 500), kCanvasWidth);

    // A headline that fits gets its size times sizeScale exactly; the 2 percent margin applies
    // only when it has to shrink.
    EXPECT_DOUBLE_EQ(result.headlineSize, layout.headlineSizeFactor * kCanvasWidth * 0.5);
}

TEST_F(CaptionLayoutTest, SameCaptionAtHalfTheCanvasIsExactlyHalfAsLarge)
{
    TextBlock caption;
    caption.headline = QStringLiteral("Budgets that keep up with your week, every week");
    caption.subhead = QStringLiteral("Plan, track and share progress in one calm place");
    // Justified text is stretched to the width, so the halved line widths also test the spacing
    // between words.
    caption.align = TextAlignment::justify;
    TemplateSpec layout;

    const CaptionLayout full = layoutCaption(caption, layout, QRectF(116.1, 116.1, 1057.8, 726.96), 1290);
    // Rectangle and canvas width are halved together, 1057.8 to 528.9 and 1290 to 645. Halving
    // only one of them would change the ratio of type to line and so the wrapping.
    const CaptionLayout half = layoutCaption(caption, layout, QRectF(58.05, 58.05, 528.9, 363.48), 645);

    ASSERT_TRUE(full.headline && half.headline && full.subhead && half.subhead);
    EXPECT_NEAR(half.top, full.top / 2, 1e-9);
    EXPECT_NEAR(half.gap, full.gap / 2, 1e-9);
    for (const auto &[big, small] :
         {std::pair{&*full.headline, &*half.headline}, std::pair{&*full.subhead, &*half.subhead}}) {
        // Ends the test when the counts differ, since the loop uses the larger layout's count to
        // read lines from the smaller one.
        ASSERT_EQ(small->lineCount(), big->lineCount());
        for (int i = 0; i < big->lineCount(); ++i) {
            const QRectF a = big->lineRect(i);
            const QRectF b = small->lineRect(i);
            // The lines must break at the same words, not merely have matching sizes. This is what
            // lets a small preview stand for the export.
            EXPECT_EQ(small->lineText(i), big->lineText(i));
            EXPECT_NEAR(b.left(), a.left() / 2, 1e-9);
            EXPECT_NEAR(b.width(), a.width() / 2, 1e-9);
            EXPECT_NEAR(b.top(), a.top() / 2, 1e-9);
        }
    }
}

// --- Block ---

struct BlockCase {
    const char *name;
    const char *headline;
    const char *subhead;
    // Whether the paragraph is expected in the result. Text of white space alone counts as none,
    // as the rows with "  " and a tab show.
    bool hasHeadline;
    bool hasSubhead;
};

class CaptionBlock : public CaptionLayoutTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(CaptionBlock, GapOnlyBetweenTwoParagraphsAndBlockCentred)
{
    const BlockCase &c = GetParam();
    TextBlock caption;
    caption.headline = QString::fromUtf8(c.headline);
    caption.subhead = QString::fromUtf8(c.subhead);
    TemplateSpec layout;
    const QRectF rect(116.1, 116.1, 1057.8, 726.96);

    const CaptionLayout result = layoutCaption(caption, layout, rect, kCanvasWidth);

    EXPECT_EQ(result.headline.has_value(), c.hasHeadline);
    EXPECT_EQ(result.subhead.has_value(), c.hasSubhead);
    // The gap is 0.32 of the headline's final size, and 0 as soon as one of the two paragraphs is
    // missing, so that a lone paragraph is not pushed off centre.
    const double expectedGap = c.hasHeadline && c.hasSubhead ? 0.32 * result.headlineSize : 0;
    EXPECT_DOUBLE_EQ(result.gap, expectedGap);
    const double paragraphs =
        (result.headline ? result.headline->height() : 0) + (result.subhead ? result.subhead->height() : 0);
    EXPECT_DOUBLE_EQ(result.height(), paragraphs + expectedGap);
    // Half of the free height goes above the block. A block 300 high in this rectangle would start
    // at 116.1 + (726.96 - 300) / 2 = 329.58.
    EXPECT_NEAR(result.top, rect.top() + (rect.height() - result.height()) / 2, 1e-9);
    if (result.subhead) {
        // The subhead keeps its own fixed line height and never shrinks.
        const double ss = layout.subheadSizeFactor * kCanvasWidth;
        // Lines of the subhead are 1.35 times its size apart, and the size is checked at full
        // value because this rectangle is high enough.
        EXPECT_NEAR(result.subhead->height(), result.subhead->lineCount() * 1.35 * ss, 1e-9);
    }
}

// In the blank row both paragraphs are missing, so the block's height is 0 and its top is the
// middle of the rectangle, 116.1 + 726.96 / 2 = 479.58.
INSTANTIATE_TEST_SUITE_P(
    Paragraphs, CaptionBlock,
    ::testing::Values(BlockCase{"headlineOnly", "Everything in one place", "", true, false},
                      BlockCase{"subheadOnly", "  ", "A short line of supporting copy", false, true},
                      BlockCase{"both", "Everything in one place", "A short line of supporting copy", true,
                                true},
                      BlockCase{"blank", " ", "\t", false, false}),
    [](const auto &info) { return std::string(info.param.name); });

struct TallCase {
    const char *name;
    const char *headline;
    const char *subhead;
    // Has to be less than the text needs at full size in a width of 600; the test asserts this
    // before it trusts the row.
    double bandHeight;
};

class TallCaption : public CaptionLayoutTest, public ::testing::WithParamInterface<TallCase> {};

TEST_P(TallCaption, ShrinksBothParagraphsTogetherUntilTheBlockFitsTheBand)
{
    const TallCase &c = GetParam();
    TextBlock caption;
    caption.headline = QString::fromUtf8(c.headline);
    caption.subhead = QString::fromUtf8(c.subhead);
    TemplateSpec layout;
    const QRectF rect(0, 100, 600, c.bandHeight);
    // Same width as the real band but 5000 high. Any shrinking for the widest word therefore
    // happens in both layouts, and comparing them leaves only the shrinking caused by the height.
    const QRectF roomy(0, 100, 600, 5000);
    const CaptionLayout unfitted = layoutCaption(caption, layout, roomy, kCanvasWidth);

    const CaptionLayout result = layoutCaption(caption, layout, rect, kCanvasWidth);

    // Guards the row itself: if the text fitted anyway, the checks below would say nothing about
    // shrinking.
    ASSERT_GT(unfitted.height(), rect.height());
    EXPECT_LE(result.height(), rect.height());
    EXPECT_GE(result.top, rect.top());
    EXPECT_LE(result.top + result.height(), rect.bottom() + 1e-9);
    // The space above and below the block must be equal, so it stays centred after shrinking.
    EXPECT_NEAR(result.top - rect.top(), rect.bottom() - (result.top + result.height()), 1e-9);
    // headlineSize is read in the subheadOnly row too, where no headline is laid out, so it stands
    // for the scale both paragraphs share. As a lower bound, a block 300 high in a band of 120
    // must keep a scale above 0.9 * 120 / 300 = 0.36.
    const double scale = result.headlineSize / unfitted.headlineSize;
    EXPECT_LT(scale, 1);
    // Not shrunk further than fitting needs: a bit larger no longer fits.
    EXPECT_GT(scale, 0.9 * rect.height() / unfitted.height());
    if (result.subhead) {
        const double ss = layout.subheadSizeFactor * kCanvasWidth * scale;
        // The subhead must shrink by the very factor found from the headline, so the proportion
        // between the two stays as the template sets it.
        EXPECT_NEAR(result.subhead->height(), result.subhead->lineCount() * 1.35 * ss, 1e-6);
    }
    EXPECT_DOUBLE_EQ(result.gap, result.headline && result.subhead ? 0.32 * result.headlineSize : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, TallCaption,
    ::testing::Values(TallCase{"headlineOnly", "One two three four five six seven eight nine ten", "", 120},
                      TallCase{"both", "Everything in one place", "A short line of supporting copy", 150},
                      TallCase{"subheadOnly", "", "A short line of supporting copy that wraps", 40},
                      TallCase{"veryFlat", "Everything in one place", "A short line of supporting copy", 12}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Four lines ---

TEST_F(CaptionLayoutTest, TextBeyondFourLinesEndsTheFourthInAnEllipsis)
{
    const CaptionStyle style = interStyle(40, -0.02, 1.2);
    const QString text = QStringLiteral("Plan your week, track every habit, share progress with friends and "
                                        "celebrate the small wins that add up to real change over time.");
    // Narrow enough at size 40 for this text to need more than four lines.
    const double width = 300;

    const TextParagraph paragraph = layoutText(text, style, TextAlignment::left, width);

    EXPECT_EQ(paragraph.lineCount(), 4);
    EXPECT_TRUE(paragraph.isElided());
    EXPECT_TRUE(paragraph.lineText(3).endsWith(kEllipsis));
    // With the ellipsis taken off, no space may be left, so the ellipsis follows the last word
    // directly.
    EXPECT_FALSE(paragraph.lineText(3).chopped(1).endsWith(QLatin1Char(' ')));
    for (int i = 0; i < paragraph.lineCount(); ++i) {
        EXPECT_LE(paragraph.lineRect(i).right(), width + 0.01) << i;
        // Lines are 1.2 * 40 = 48 pixels apart, so their tops are 0, 48, 96 and 144, and the
        // height is 192. The cut fourth line keeps the same pitch.
        EXPECT_NEAR(paragraph.lineRect(i).top(), i * 1.2 * 40, 1e-9);
    }
    EXPECT_NEAR(paragraph.height(), 4 * 1.2 * 40, 1e-9);
    // The cut stops at a word boundary: the fourth line's text is a start of
    // what follows the third line, word for word.
    const QString shown = paragraph.lineText(3).chopped(1);
    // The position in the source just after the third line. It is found by searching for that
    // line's text, which therefore has to appear in the source unchanged.
    const qsizetype from = text.indexOf(paragraph.lineText(2)) + paragraph.lineText(2).size();
    EXPECT_TRUE(text.mid(from).startsWith(shown)) << shown.toStdString();
    // The next character in the source is a space, so the last word shown is whole.
    EXPECT_TRUE(text.mid(from + shown.size()).startsWith(QLatin1Char(' ')));
}

struct LineCase {
    const char *name;
    const char *text;
    int lines;
    bool elided;
    // Compared after trimming, and including the ellipsis when the text is cut.
    const char *lastLine;
};

class CaptionLines : public CaptionLayoutTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(CaptionLines, CountsExplicitBreaksAndCutsOnlyWhatDoesNotShow)
{
    const LineCase &c = GetParam();

    // At a width of 1000 these short texts do not wrap by themselves, so the line count comes from
    // their explicit breaks.
    const TextParagraph paragraph =
        layoutText(QString::fromUtf8(c.text), interStyle(40), TextAlignment::center, 1000);

    EXPECT_EQ(paragraph.lineCount(), c.lines);
    EXPECT_EQ(paragraph.isElided(), c.elided);
    EXPECT_EQ(paragraph.lineText(c.lines - 1).trimmed(), QString::fromUtf8(c.lastLine));
}

// In trailingBlank the fifth line holds only spaces, so nothing visible is lost and no ellipsis is
// added. In windowsBreaks a carriage return with its line feed counts as one break, not two.
INSTANTIATE_TEST_SUITE_P(Texts, CaptionLines,
                         ::testing::Values(LineCase{"oneLine", "Hello world", 1, false, "Hello world"},
                                           LineCase{"fourLines", "a\nb\nc\nd", 4, false, "d"},
                                           LineCase{"fiveLines", "a\nb\nc\nd\ne", 4, true, "d\u2026"},
                                           LineCase{"trailingBlank", "a\nb\nc\nd\n  ", 4, false, "d"},
                                           LineCase{"windowsBreaks", "a\r\nb\r\nc", 3, false, "c"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CaptionLayoutTest, OverlongWordIsBrokenAndCut)
{
    // One word with no place to break, far wider than 200 pixels, so it has to be split between
    // letters to stay inside.
    const QString word(200, QLatin1Char('W'));

    const TextParagraph paragraph = layoutText(word, interStyle(40), TextAlignment::left, 200);

    EXPECT_EQ(paragraph.lineCount(), 4);
    EXPECT_TRUE(paragraph.isElided());
    // The cut must leave letters in front of the ellipsis instead of replacing the whole line with
    // it.
    EXPECT_TRUE(paragraph.lineText(3).startsWith(QLatin1Char('W')));
    EXPECT_LE(paragraph.lineRect(3).right(), 200.01);
}

// --- Alignment and letter spacing ---

struct AlignCase {
    const char *name;
    TextAlignment align;
    double spacing; // em
};

class CaptionAlignment : public CaptionLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

// "H" has equal side bearings, so its ink shows where the line sits.
TEST_P(CaptionAlignment, LetterSpacingDoesNotMoveTheLine)
{
    const AlignCase &c = GetParam();
    const double width = 900;
    const QString text = QStringLiteral("HHHH");

    // At size 100 and 0.3 em, the space after a last letter would be 30 pixels. If it counted
    // towards the line, right-aligned ink would sit 30 pixels too far left and centred ink 15.
    const QRect spaced =
        test::inkBounds(drawn(layoutText(text, interStyle(100, c.spacing), c.align, width), width));
    const QRect plain = test::inkBounds(drawn(layoutText(text, interStyle(100, 0), c.align, width), width));

    ASSERT_FALSE(spaced.isEmpty());
    // Start goes with left and end with right because "HHHH" runs from left to right.
    switch (c.align) {
    case TextAlignment::left:
    case TextAlignment::start:
        EXPECT_NEAR(spaced.left(), plain.left(), 1);
        break;
    case TextAlignment::right:
    case TextAlignment::end:
        EXPECT_NEAR(spaced.right(), plain.right(), 1);
        break;
    default:
        // Centred ink is held against the middle of the canvas, 450, instead of the unspaced line,
        // so an error common to both would still show.
        EXPECT_NEAR(spaced.center().x(), width / 2, 1);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, CaptionAlignment,
                         ::testing::Values(AlignCase{"leftWide", TextAlignment::left, 0.3},
                                           AlignCase{"startWide", TextAlignment::start, 0.3},
                                           AlignCase{"rightWide", TextAlignment::right, 0.3},
                                           AlignCase{"endTight", TextAlignment::end, -0.06},
                                           AlignCase{"centerWide", TextAlignment::center, 0.3},
                                           AlignCase{"centerTight", TextAlignment::center, -0.06}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CaptionLayoutTest, JustifiedLinesReachBothEdgesWithLetterSpacing)
{
    const double width = 900;
    const QString text = QStringLiteral("HHH HH HHHH HH HHH HHHH HH HHH HH HHHH");
    const CaptionStyle style = interStyle(100, 0.2);

    const TextParagraph justified = layoutText(text, style, TextAlignment::justify, width);
    // A single unspaced letter at each edge shows where the ink of an "H" lies there, with its
    // side bearing. The justified line is compared with these positions and not with 0 and 900.
    const QRect rightEdge = test::inkBounds(
        drawn(layoutText(QStringLiteral("H"), interStyle(100), TextAlignment::right, width), width));
    const QRect leftEdge = test::inkBounds(
        drawn(layoutText(QStringLiteral("H"), interStyle(100), TextAlignment::left, width), width));
    const QImage image = drawn(justified, width);

    // The last line of a justified paragraph is normally not stretched, so a second line is needed
    // for the first one to count.
    ASSERT_GE(justified.lineCount(), 2);
    const QRectF first = justified.lineRect(0);
    EXPECT_NEAR(first.left(), 0, 0.01);
    EXPECT_NEAR(first.right(), width, 0.01);
    // Cuts the first line out of the picture, so that the ink of later lines does not widen the
    // bounds.
    const QRect firstInk = test::inkBounds(image.copy(0, 0, int(width), int(first.height())));
    EXPECT_NEAR(firstInk.right(), rightEdge.right(), 1);
    EXPECT_NEAR(firstInk.left(), leftEdge.left(), 1);
}

struct DirectionCase {
    const char *name;
    const char *text;
    TextAlignment align;
    // The side the line must touch: the right one when true, otherwise the left.
    bool flushRight;
};

class CaptionDirection : public CaptionLayoutTest, public ::testing::WithParamInterface<DirectionCase> {};

// Start and end follow the paragraph's direction; left and right are sides.
TEST_P(CaptionDirection, SetsTheLineFlushWithTheSideItsAlignmentNames)
{
    const DirectionCase &c = GetParam();
    const double width = 800;

    const QRectF line =
        layoutText(QString::fromUtf8(c.text), interStyle(50, 0.1), c.align, width).lineRect(0);

    // The line must have some length and leave at least 100 pixels free. A line that filled the
    // width would touch both sides and pass whichever was expected.
    ASSERT_GT(line.width(), 50);
    ASSERT_LT(line.width(), width - 100);
    if (c.flushRight)
        EXPECT_NEAR(line.right(), width, 1.5);
    else
        EXPECT_NEAR(line.left(), 0, 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    Paragraphs, CaptionDirection,
    ::testing::Values(DirectionCase{"latinStart", "Left to right", TextAlignment::start, false},
                      DirectionCase{"latinEnd", "Left to right", TextAlignment::end, true},
                      DirectionCase{"latinLeft", "Left to right", TextAlignment::left, false},
                      DirectionCase{"arabicStart", "مرحبا بالعالم", TextAlignment::start, true},
                      DirectionCase{"arabicEnd", "مرحبا بالعالم", TextAlignment::end, false},
                      DirectionCase{"arabicLeft", "مرحبا بالعالم", TextAlignment::left, false},
                      DirectionCase{"hebrewRight", "שלום עולם", TextAlignment::right, true},
                      DirectionCase{"hebrewStart", "שלום עולם", TextAlignment::start, true}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Scripts without spaces ---

TEST_F(CaptionLayoutTest, WidestWordOfTextWithoutSpacesIsOneOfItsBreakablePieces)
{
    // Twelve characters without a space. Splitting at white space alone would measure them as one
    // very wide word.
    const QString japanese = QStringLiteral("毎日の作業をもっと簡単に");
    const CaptionStyle style = interStyle(80);

    const double widest = widestWord(japanese, style);

    // A piece is a character or two (a small kana keeps to the one before it).
    EXPECT_GT(widest, 0);
    // Two characters' width and one pixel for rounding, far below the width of the whole string.
    EXPECT_LE(widest, 2 * widestWord(QStringLiteral("毎"), style) + 1);
    // Hyphens and white space both allow a break.
    EXPECT_DOUBLE_EQ(
        widestWord(QStringLiteral("well-known"), style),
        std::max(widestWord(QStringLiteral("well-"), style), widestWord(QStringLiteral("known"), style)));
}

struct WrapCase {
    const char *name;
    const char *headline;
};

class CaptionWithoutSpaces : public CaptionLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(CaptionWithoutSpaces, HeadlineWrapsInsteadOfShrinkingToOneLine)
{
    TextBlock caption;
    caption.headline = QString::fromUtf8(GetParam().headline);
    TemplateSpec layout;
    const QRectF rect(116.1, 116.1, 1057.8, 726.96);

    const CaptionLayout result = layoutCaption(caption, layout, rect, kCanvasWidth);

    ASSERT_TRUE(result.headline.has_value());
    // If the whole text were taken for one word, it would be shrunk until it fitted a single line.
    // Wrapping shows that the breaks between characters are used.
    EXPECT_GT(result.headline->lineCount(), 1);
    // The size stays at the template's full value, since the widest piece is only a character or
    // two and fits with ease.
    EXPECT_NEAR(result.headlineSize, layout.headlineSizeFactor * kCanvasWidth, 1e-9);
    for (int i = 0; i < result.headline->lineCount(); ++i)
        EXPECT_LE(result.headline->lineRect(i).right(), rect.width() + 0.5) << i;
}

INSTANTIATE_TEST_SUITE_P(Scripts, CaptionWithoutSpaces,
                         ::testing::Values(WrapCase{"japanese", "毎日の作業をもっと簡単に、もっと速く"},
                                           WrapCase{"chinese", "让每天的工作更简单更快速更轻松"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Inter has no Japanese: the text falls back to a face with one weight.
TEST_F(CaptionLayoutTest, BoldHeadlineInAFallbackFaceStaysBold)
{
    const QString text = QStringLiteral("毎日の作業");
    // Adds up the coverage of all pixels, where one full pixel counts as 1 and a half covered one
    // as about 0.5. The sum grows with stroke thickness and so shows boldness without naming a
    // font face.
    const auto ink = [&](int weight) {
        const TextParagraph paragraph =
            layoutText(text, interStyle(120, 0, 1.12, weight), TextAlignment::left, 900);
        const QImage image = drawn(paragraph, 900);
        double sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                sum += qAlpha(image.pixel(x, y)) / 255.0;
        }
        return sum;
    };

    const double regular = ink(400);
    const double bold = ink(800);

    // Makes sure the characters were really drawn; a ratio between two nearly empty pictures would
    // mean nothing.
    ASSERT_GT(regular, 1000);
    // Weight 800 has to give over 15 percent more ink than 400, although the fallback face has no
    // bold of its own.
    EXPECT_GT(bold, 1.15 * regular);
}

// --- Emoji ---

struct EmojiCase {
    const char *name;
    double size;
};

class CaptionEmoji : public CaptionLayoutTest, public ::testing::WithParamInterface<EmojiCase> {};

// A black caption shows colour only where the emoji font draws it.
TEST_P(CaptionEmoji, DrawsInColourAtExportSizes)
{
    const double size = GetParam().size;
    // Two emoji from the higher Unicode planes and a heart followed by U+FE0F, the selector that
    // asks for its emoji form. The width of 30 times the size leaves room for one line at each
    // size.
    const TextParagraph paragraph = layoutText(QStringLiteral("Ship it \U0001F680\U0001F34E \u2764\uFE0F"),
                                               interStyle(size), TextAlignment::left, 30 * size);

    const QImage image = drawn(paragraph, 30 * size);

    QSet<int> hues;
    qint64 coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Counts only nearly opaque, saturated and not too dark pixels, so black letters and
            // their grey rims drop out.
            if (c.alpha() > 200 && c.hsvSaturation() > 120 && c.value() > 80) {
                ++coloured;
                // Sorts hues into twelve groups of 30 degrees, so slight shades of one colour
                // count once.
                hues.insert(c.hsvHue() / 30);
            }
        }
    }
    // The required number grows with the area of a letter: 19.6 pixels at size 14 and 3097.6 at
    // size 176.
    EXPECT_GT(coloured, size * size / 10);
    // At least two hue groups are needed, so glyphs filled with a single tint would not pass.
    EXPECT_GE(hues.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CaptionEmoji,
                         ::testing::Values(EmojiCase{"thumbnail", 14}, EmojiCase{"preview", 48},
                                           EmojiCase{"export", 176}, EmojiCase{"tabletExport", 380}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vellumo
