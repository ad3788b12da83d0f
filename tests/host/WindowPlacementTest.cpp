#include "WindowPlacement.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

struct PlacementCase {
    const char *name;
    QRect available;
    QRect content;
};

class PlaceContent : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceContent, TakesNineTenthsUpToTheLargestSizeCentred)
{
    const PlacementCase &c = GetParam();

    const QRect content = placeContent(c.available);

    EXPECT_EQ(content, c.content);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PlaceContent,
    ::testing::Values(
        // Capped at 1440 x 920 and centred: (1920 - 1440) / 2, (1050 - 920) / 2.
        PlacementCase{"fullHd", QRect(0, 0, 1920, 1050), QRect(240, 65, 1440, 920)},
        PlacementCase{"laptop", QRect(0, 0, 1280, 770), QRect(64, 38, 1152, 693)},
        // A panel on the left and a second screen to the right keep the rectangle in their area.
        PlacementCase{"offsetArea", QRect(1920 + 64, 32, 1280, 770), QRect(1920 + 128, 70, 1152, 693)},
        // Never below the minimum; on a screen smaller than it, the title bar stays on screen.
        PlacementCase{"small", QRect(0, 0, 700, 600), QRect(30, 20, 640, 560)},
        PlacementCase{"tiny", QRect(10, 20, 320, 240), QRect(10, 20, 640, 560)},
        // Fractions of a pixel are dropped, so the content never exceeds its share.
        PlacementCase{"odd", QRect(0, 0, 1001, 1001), QRect(50, 50, 900, 900)}),
    [](const ::testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vellumo
