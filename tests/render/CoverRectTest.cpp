/*
 * Checks that coverRect scales a source size until it covers a target rectangle, centred and with
 * its aspect kept, over a table of sizes and the rectangles they should give.
 */
#include "render/CoverRect.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

struct CoverCase {
    const char *name;
    QSizeF source;
    QRectF target;
    QRectF expected;
};

class CoverRectCases : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverRectCases, CoversTargetCentredKeepingAspect)
{
    const CoverCase &c = GetParam();

    const QRectF result = coverRect(c.source, c.target);

    EXPECT_NEAR(result.left(), c.expected.left(), 1e-9);
    EXPECT_NEAR(result.top(), c.expected.top(), 1e-9);
    EXPECT_NEAR(result.right(), c.expected.right(), 1e-9);
    EXPECT_NEAR(result.bottom(), c.expected.bottom(), 1e-9);
}

// WideIntoTall scales by max(100 / 400, 200 / 100) = 2 to 800 x 200; centred on x = 60, that runs
// from -340 to 460. A source with a zero or negative side has no aspect to keep, so the target
// itself is expected.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CoverRectCases,
    ::testing::Values(
        CoverCase{
            "TallIntoSquare", {100, 200}, {0, 0, 300, 300}, QRectF(QPointF(0, -150), QPointF(300, 450))},
        CoverCase{
            "WideIntoTall", {400, 100}, {10, 20, 100, 200}, QRectF(QPointF(-340, 20), QPointF(460, 220))},
        CoverCase{"SameAspect", {50, 100}, {5, 5, 100, 200}, QRectF(5, 5, 100, 200)},
        CoverCase{"EmptySource", {0, 0}, {1, 2, 30, 40}, QRectF(1, 2, 30, 40)},
        CoverCase{"ZeroHeight", {100, 0}, {1, 2, 30, 40}, QRectF(1, 2, 30, 40)},
        CoverCase{"NegativeWidth", {-100, 50}, {1, 2, 30, 40}, QRectF(1, 2, 30, 40)}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vellumo
