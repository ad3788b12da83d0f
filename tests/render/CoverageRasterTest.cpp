/*
 * Checks polygon coverage in two ways: single pixels against areas worked out by hand, and whole
 * images against QPainter's antialiased drawing of the same shape. Outlines mostly pass through
 * rendered(), which resets a raster to the bounds, adds each outline and renders them together in
 * one colour; one test drives the raster itself to see what a reset drops. Stroke cases first turn
 * a polyline into an outline with appendStrokeOutline, then fill it the same way.
 */
#include "render/CoverageRaster.h"

#include "ReferenceBlur.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace vellumo {
namespace {

using test::compareImages;

constexpr QRgb kOpaqueWhite = 0xFFFFFFFF;
// Translucent on purpose: laid twice over a pixel by source-over, alpha 192 would grow to about
// 239.
constexpr QRgb kInk = 0xC0306090; // premultiplied

// The corners run clockwise on screen, with y pointing down. The counter-clockwise area case lists
// its own points to get the opposite winding.
std::vector<QPointF> rectangle(double left, double top, double right, double bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

QImage rendered(const QRect &bounds, const std::vector<std::vector<QPointF>> &outlines, QRgb color)
{
    CoverageRaster raster;
    raster.reset(bounds);
    for (const auto &outline : outlines)
        raster.addOutline(outline.data(), qsizetype(outline.size()));
    // copy() gives the result pixels of its own, so it does not depend on the raster, which ends
    // with this function.
    return raster.render(color).copy();
}

// What the engine draws for the same shape, on a transparent canvas of the
// bounds' size.
QImage engineCanvas(const QRect &bounds)
{
    QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

struct AreaCase {
    const char *name;
    std::vector<QPointF> outline;
    QPoint pixel;
    double area;
};

// gtest finds this overload by argument type and prints the name in place of the struct's bytes.
void PrintTo(const AreaCase &c, std::ostream *out)
{
    *out << c.name;
}

class CoverageAreas : public testing::TestWithParam<AreaCase> {};

TEST_P(CoverageAreas, CoverEachPixelByTheAreaInsideIt)
{
    const AreaCase &c = GetParam();

    const QImage image = rendered(QRect(0, 0, 8, 8), {c.outline}, kOpaqueWhite);

    // With opaque white the output alpha is the coverage alone. Coverage counts in 256ths, capped
    // at 255: the corner case covers 0.5 x 0.25 = 0.125 of its pixel, giving 32, while a full
    // pixel's 256 becomes 255.
    EXPECT_EQ(qAlpha(image.pixel(c.pixel)), std::min(int(c.area * 256.0), 255)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    CoverageRaster, CoverageAreas,
    testing::Values(AreaCase{"inside", rectangle(1, 1, 4, 4), {2, 2}, 1.0},
                    AreaCase{"left edge at a quarter", rectangle(1.25, 1, 4, 4), {1, 2}, 0.75},
                    AreaCase{"corner", rectangle(1.5, 1.75, 4, 4), {1, 1}, 0.5 * 0.25},
                    AreaCase{"thin sliver", rectangle(2.375, 0, 2.625, 8), {2, 5}, 0.25},
                    AreaCase{"diagonal half", {{0, 0}, {8, 0}, {0, 8}}, {3, 4}, 0.5},
                    AreaCase{"outside", rectangle(1, 1, 4, 4), {5, 5}, 0.0},
                    AreaCase{"counter-clockwise", {{4, 4}, {4, 1.5}, {1, 1.5}, {1, 4}}, {2, 1}, 0.5}));

TEST(CoverageRaster, OverlappingOutlinesTakeTheInkOnce)
{
    const QImage image = rendered(QRect(0, 0, 8, 8), {rectangle(1, 1, 5, 5), rectangle(3, 3, 7, 7)}, kInk);

    EXPECT_EQ(image.pixel(4, 4), kInk);
    EXPECT_EQ(image.pixel(2, 2), kInk);
    EXPECT_EQ(image.pixel(6, 6), kInk);
    // Inside the box around both squares but in neither of them.
    EXPECT_EQ(image.pixel(6, 2), 0u);
}

TEST(CoverageRaster, CoversInsideItsBoundsWhateverReachesPastThem)
{
    // Bounds from (10, 20), 6 x 4; the rectangle starts far to their left
    // and above, and ends past their right.
    const QRect bounds(10, 20, 6, 4);

    const QImage image =
        rendered(bounds, {rectangle(-100, -50, 12.5, 22.25), rectangle(14.5, 21, 40, 22)}, kOpaqueWhite);

    EXPECT_EQ(image.size(), bounds.size());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
    // Column 2, row 1 is x 12 to 13, y 21 to 22. The first rectangle ends at x = 12.5, so it
    // covers half: 128. One row down it also ends at y = 22.25, leaving 0.5 x 0.25, or 32.
    EXPECT_EQ(qAlpha(image.pixel(2, 1)), 128);
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 32);
    EXPECT_EQ(qAlpha(image.pixel(3, 3)), 0);
    EXPECT_EQ(qAlpha(image.pixel(4, 1)), 128);
    EXPECT_EQ(qAlpha(image.pixel(5, 1)), 255);
}

TEST(CoverageRaster, RendersAgainWithoutTheLastShape)
{
    CoverageRaster raster;
    raster.reset(QRect(0, 0, 8, 8));
    const auto first = rectangle(1, 1, 3, 3);
    raster.addOutline(first.data(), qsizetype(first.size()));
    raster.render(kInk);
    raster.reset(QRect(0, 0, 8, 8));
    const auto second = rectangle(5, 5, 7, 7);
    raster.addOutline(second.data(), qsizetype(second.size()));
    // Shapes added without a render are dropped by the next reset as well.
    raster.reset(QRect(0, 0, 6, 6));
    raster.addOutline(first.data(), qsizetype(first.size()));

    const QImage image = raster.render(kInk).copy();

    EXPECT_EQ(image.size(), QSize(6, 6));
    EXPECT_EQ(image.pixel(2, 2), kInk);
    // Only the second square reaches this pixel, and it was added before the last reset.
    EXPECT_EQ(image.pixel(5, 5), 0u);
}

TEST(CoverageRaster, MatchesTheEnginesFillOfASelfCrossingPolygon)
{
    // A five-pointed star drawn in one stroke: its centre is wound twice.
    std::vector<QPointF> star;
    for (int k = 0; k < 5; ++k) {
        // Each step turns 144 degrees, two fifths of a circle, so the stroke skips a corner each
        // time and crosses itself.
        const double angle = -M_PI / 2 + k * 4 * M_PI / 5;
        star.emplace_back(40.3 + 33.7 * std::cos(angle), 41.1 + 33.7 * std::sin(angle));
    }
    const QRect bounds(0, 0, 80, 80);
    QImage engine = engineCanvas(bounds);
    {
        QPainter painter(&engine);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // QPainterPath fills odd-even by default, which would leave the doubly wound centre empty.
        path.setFillRule(Qt::WindingFill);
        path.addPolygon(QPolygonF(QList<QPointF>(star.begin(), star.end())));
        path.closeSubpath();
        painter.fillPath(path, QColor::fromRgba(qUnpremultiply(kInk)));
    }

    const QImage image = rendered(bounds, {star}, kInk);

    const auto difference = compareImages(image, engine);
    EXPECT_LE(difference.max, 2);
    EXPECT_LT(difference.mean, 0.05);
}

struct StrokeCase {
    const char *name;
    std::vector<QPointF> points;
    double width;
};

void PrintTo(const StrokeCase &c, std::ostream *out)
{
    *out << c.name << ", width " << c.width;
}

// Compares filled stroke outlines with QPainter's pen over lines that bend, double back or repeat
// a point.
class StrokeOutlines : public testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeOutlines, FillWhatTheEnginesFlatCappedBevelledStrokeCovers)
{
    const StrokeCase &c = GetParam();
    const QRect bounds(0, 0, 90, 90);
    QImage engine = engineCanvas(bounds);
    {
        QPainter painter(&engine);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor::fromRgba(qUnpremultiply(kInk)), c.width);
        // A pen's default cap is square and would run half a width past both ends.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::BevelJoin);
        painter.setPen(pen);
        painter.drawPolyline(c.points.data(), int(c.points.size()));
    }
    std::vector<QPointF> outline;

    appendStrokeOutline(outline, c.points.data(), qsizetype(c.points.size()), c.width);
    const QImage image = rendered(bounds, {outline}, kInk);

    const auto difference = compareImages(image, engine);
    EXPECT_LE(difference.max, 3) << c.name;
    EXPECT_LT(difference.mean, 0.1) << c.name;
}

// Sixteen points make one period. The counts and steps used below keep the curve inside the 90 x
// 90 bounds: 40 points at step 2 end at x = 83.3.
std::vector<QPointF> sine(int count, double step, double amplitude)
{
    std::vector<QPointF> points;
    for (int j = 0; j < count; ++j)
        points.emplace_back(5.3 + j * step, 45.2 + amplitude * std::sin(j * M_PI / 8));
    return points;
}

// The sharp turn has a middle segment about 3.6 long under a pen 8 wide, so the edges of
// neighbouring segments overlap. QPainter draws nothing for a polyline of a single point, so that
// case must leave no ink.
INSTANTIATE_TEST_SUITE_P(
    CoverageRaster, StrokeOutlines,
    testing::Values(StrokeCase{"gentle sine", sine(40, 2.0, 12.0), 2.15},
                    StrokeCase{"steps shorter than the pen", sine(60, 1.3, 9.0), 2.6},
                    StrokeCase{"zigzag", {{10, 10}, {30, 70}, {45, 15}, {60, 75}, {80, 20}}, 5.0},
                    StrokeCase{"hairpin", {{10, 40.5}, {80, 44}, {12, 50}}, 3.0},
                    StrokeCase{"right angles", {{10, 10}, {70, 10}, {70, 70}, {20, 70}}, 7.0},
                    StrokeCase{"sharp turn on steps shorter than the pen",
                               {{20, 30}, {50, 30}, {52, 33}, {22, 36}, {20, 60}},
                               8.0},
                    StrokeCase{"repeated point", {{10, 20}, {40, 60}, {40, 60}, {80, 30}}, 4.0},
                    StrokeCase{"single point", {{40, 40}}, 4.0}));

} // namespace
} // namespace vellumo
