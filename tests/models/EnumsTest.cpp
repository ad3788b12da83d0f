#include "models/Enums.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

TEST(Enums, TextFormIsTypeDotValue)
{
    EXPECT_EQ(toString(CaptionPlacement::above), QStringLiteral("CaptionPlacement.above"));
    EXPECT_EQ(toString(CaptionPlacement::none), QStringLiteral("CaptionPlacement.none"));
    EXPECT_EQ(toString(TextAlignment::justify), QStringLiteral("TextAlignment.justify"));
    EXPECT_EQ(toString(TextAlignment::end), QStringLiteral("TextAlignment.end"));
    EXPECT_EQ(toString(GradientShape::sweep), QStringLiteral("GradientShape.sweep"));
    EXPECT_EQ(toString(PatternKind::noise), QStringLiteral("PatternKind.noise"));
    EXPECT_EQ(toString(DecorKind::sparkles), QStringLiteral("DecorKind.sparkles"));
    EXPECT_EQ(toString(DecorKind::leaves), QStringLiteral("DecorKind.leaves"));
}

} // namespace
} // namespace vellumo
