#include "ui/shell/DragTracker.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vellumo {
namespace {

struct DragCase {
    const char *name;
    std::vector<std::pair<quint64, double>> moves; // after a press at t = 0, y = 100
    double distance;
    double velocity;
};

class DragTrackerCases : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragTrackerCases, MeasuresDistanceAndTheSpeedOfTheLastMoments)
{
    DragTracker drag;
    drag.press(0, 100);

    for (const auto &[time, y] : GetParam().moves)
        drag.move(time, y);

    EXPECT_DOUBLE_EQ(drag.distance(), GetParam().distance);
    EXPECT_DOUBLE_EQ(drag.velocity(), GetParam().velocity);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, DragTrackerCases,
    ::testing::Values(DragCase{"pressOnly", {}, 0, 0},
                      DragCase{"steadyDown", {{10, 110}, {20, 120}}, 20, 1000},
                      DragCase{"up", {{50, 60}}, -40, -800}, DragCase{"noTimePassed", {{0, 140}}, 40, 0},
                      // A slow start drops out of the last 80 ms: only the late flick counts.
                      DragCase{"lateFlick", {{100, 101}, {200, 102}, {210, 122}}, 22, 2000},
                      // A long pause before letting go leaves the two last samples.
                      DragCase{"pauseBeforeRelease", {{10, 150}, {500, 150}}, 50, 0}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vellumo
