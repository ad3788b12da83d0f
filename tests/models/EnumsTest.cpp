/*
 * Pins the text form and the stored number of the model enums. storedOrder walks the numbers from
 * 0 up to enumCount and collects the toString text for each, so one list comparison checks the
 * order, the names and the count of an enum together. The first test looks values up by name, so
 * it would still pass if two of them changed places; the second one catches that.
 */
#include "models/Enums.h"

#include <QStringList>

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

// The project file stores each value by its index: this pins every index,
// so that a value inserted or moved (instead of appended) fails here.
template <typename E> QStringList storedOrder()
{
    QStringList names;
    // E(i) turns the stored number back into a value, so the text for number i lands at position i
    // of the list. For DeviceOrientation the loop runs for 0 and 1.
    for (int i = 0; i < enumCount<E>(); ++i)
        names.append(toString(E(i)));
    return names;
}

// A value appended to an enum makes its list longer once enumCount covers it, and the comparison
// fails until the name is added at the end of the expected list. Reordering an expected list to
// get a pass would leave saved projects with numbers that now mean other values.
TEST(Enums, StoredIndicesKeepTheirValues)
{
    EXPECT_EQ(storedOrder<CaptionPlacement>(),
              (QStringList{"CaptionPlacement.above", "CaptionPlacement.below", "CaptionPlacement.none"}));
    EXPECT_EQ(storedOrder<TextAlignment>(),
              (QStringList{"TextAlignment.left", "TextAlignment.right", "TextAlignment.center",
                           "TextAlignment.justify", "TextAlignment.start", "TextAlignment.end"}));
    EXPECT_EQ(storedOrder<GradientShape>(),
              (QStringList{"GradientShape.linear", "GradientShape.radial", "GradientShape.sweep"}));
    EXPECT_EQ(storedOrder<PatternKind>(),
              (QStringList{"PatternKind.dots", "PatternKind.grid", "PatternKind.diagonal",
                           "PatternKind.waves", "PatternKind.noise"}));
    EXPECT_EQ(storedOrder<DecorKind>(),
              (QStringList{"DecorKind.blobs", "DecorKind.wave", "DecorKind.bands", "DecorKind.arc",
                           "DecorKind.sparkles", "DecorKind.dots", "DecorKind.burst", "DecorKind.rings",
                           "DecorKind.glow", "DecorKind.leaves"}));
    EXPECT_EQ(storedOrder<DeviceOrientation>(),
              (QStringList{"DeviceOrientation.portrait", "DeviceOrientation.landscape"}));
    EXPECT_EQ(storedOrder<DeviceClass>(), (QStringList{"DeviceClass.phone", "DeviceClass.tablet"}));
}

} // namespace
} // namespace vellumo
