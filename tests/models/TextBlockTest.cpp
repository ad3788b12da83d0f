/*
 * Checks captions: when one counts as empty, which colour its subhead takes, and what a copy
 * carries over. The optional subhead colour links the tests. While it is set it is used unchanged;
 * while it is unset the colour is derived from the headline's, so clearing it in a copy makes the
 * subhead follow the headline again.
 */
#include "models/TextBlock.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

TextBlock captionWithSubheadColour()
{
    TextBlock text;
    text.headline = QStringLiteral("Sleep better");
    text.subhead = QStringLiteral("Gentle alarms");
    text.color = Color(0xFF123456);
    text.subheadColor = Color(0x80FFFFFF);
    return text;
}

// One caption with the expected answer. The texts are null-terminated UTF-16 literals, which lets
// fromUtf16 find their length without being told.
struct EmptyCase {
    const char16_t *headline;
    const char16_t *subhead;
    CaptionPlacement placement;
    bool empty;
};

class TextBlockEmptyTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(TextBlockEmptyTest, IsEmptyWhenHiddenOrBlank)
{
    const EmptyCase &c = GetParam();
    TextBlock text;
    text.headline = QString::fromUtf16(c.headline);
    text.subhead = QString::fromUtf16(c.subhead);
    text.placement = c.placement;

    EXPECT_EQ(text.isEmpty(), c.empty);
}

// Whitespace counts as blank, tabs and line breaks included, and a placement of none makes the
// caption empty whatever its text. One line with visible text is enough otherwise: a headline of
// one space with the subhead " sub " is not empty.
INSTANTIATE_TEST_SUITE_P(TextBlock, TextBlockEmptyTest,
                         ::testing::Values(EmptyCase{u"", u"", CaptionPlacement::above, true},
                                           EmptyCase{u"   ", u"", CaptionPlacement::above, true},
                                           EmptyCase{u"\t\n ", u"  ", CaptionPlacement::below, true},
                                           EmptyCase{u"Hello", u"", CaptionPlacement::none, true},
                                           EmptyCase{u"Hello", u"World", CaptionPlacement::none, true},
                                           EmptyCase{u"Hello", u"", CaptionPlacement::above, false},
                                           EmptyCase{u" ", u" sub ", CaptionPlacement::below, false}));

TEST(TextBlock, EffectiveSubheadColourDerivesFromTheHeadlineAtSeventyTwoPercent)
{
    TextBlock opaque;
    opaque.color = Color(0xFF123456);
    TextBlock translucent;
    translucent.color = Color(0x40ABCDEF);

    // The headline's alpha is replaced, not multiplied: 0.72 * 255 is 183.6, which rounds to 184,
    // or 0xB8. The second colour proves it, since scaling its alpha of 0x40 would give 0x2E
    // instead.
    EXPECT_EQ(opaque.effectiveSubheadColor().argb(), 0xB8123456u);
    EXPECT_EQ(translucent.effectiveSubheadColor().argb(), 0xB8ABCDEFu);
}

TEST(TextBlock, EffectiveSubheadColourIsTheChosenOneWhenPresent)
{
    // The chosen colour keeps its own alpha of 0x80; the seventy-two percent rule does not touch
    // it.
    EXPECT_EQ(captionWithSubheadColour().effectiveSubheadColor(), Color(0x80FFFFFF));
}

TEST(TextBlock, CopyWithNothingKeepsEveryField)
{
    const TextBlock original = captionWithSubheadColour();

    const TextBlock copy = original.copyWith({});

    // Compared member by member, so that a failure names the field that was lost.
    EXPECT_EQ(copy.headline, original.headline);
    EXPECT_EQ(copy.subhead, original.subhead);
    EXPECT_EQ(copy.placement, original.placement);
    EXPECT_EQ(copy.align, original.align);
    EXPECT_EQ(copy.fontFamily, original.fontFamily);
    EXPECT_EQ(copy.weight, original.weight);
    EXPECT_EQ(copy.color, original.color);
    EXPECT_EQ(copy.subheadColor, original.subheadColor);
    EXPECT_EQ(copy.sizeScale, original.sizeScale);
    EXPECT_EQ(copy.letterSpacing, original.letterSpacing);
    EXPECT_EQ(copy.lineHeight, original.lineHeight);
}

TEST(TextBlock, CopyWithReplacesEveryGivenFieldAndKeepsTheSubheadColour)
{
    TextBlockChanges changes;
    changes.headline = QStringLiteral("New");
    // An empty string is still a given value, so it replaces "Gentle alarms". Only an option left
    // unset keeps the old text.
    changes.subhead = QString();
    changes.placement = CaptionPlacement::below;
    changes.align = TextAlignment::justify;
    changes.fontFamily = QStringLiteral("System");
    changes.weight = 400;
    changes.color = Color(0xFF000000);
    changes.sizeScale = 0.8;
    changes.letterSpacing = 0.05;
    changes.lineHeight = 1.4;

    const TextBlock copy = captionWithSubheadColour().copyWith(changes);

    EXPECT_EQ(copy.headline, QStringLiteral("New"));
    EXPECT_EQ(copy.subhead, QString());
    EXPECT_EQ(copy.placement, CaptionPlacement::below);
    EXPECT_EQ(copy.align, TextAlignment::justify);
    EXPECT_EQ(copy.fontFamily, QStringLiteral("System"));
    EXPECT_EQ(copy.weight, 400);
    EXPECT_EQ(copy.color, Color(0xFF000000));
    // The changes hold no subhead colour, so the explicit one survives although the headline
    // turned black.
    EXPECT_EQ(copy.subheadColor, Color(0x80FFFFFF));
    EXPECT_EQ(copy.sizeScale, 0.8);
    EXPECT_EQ(copy.letterSpacing, 0.05);
    EXPECT_EQ(copy.lineHeight, 1.4);
}

TEST(TextBlock, CopyWithClearSubheadColourMakesItFollowTheHeadline)
{
    TextBlockChanges changes;
    // Clearing and recolouring happen in one copy, so the derived colour must come from the new
    // green, 0xB800FF00, and not from the old headline colour.
    changes.clearSubheadColor = true;
    changes.color = Color(0xFF00FF00);

    const TextBlock copy = captionWithSubheadColour().copyWith(changes);

    EXPECT_FALSE(copy.subheadColor.has_value());
    EXPECT_EQ(copy.effectiveSubheadColor().argb(), 0xB800FF00u);
}

} // namespace
} // namespace vellumo
