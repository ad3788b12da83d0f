/*
 * Checks that ornaments in a background's decoration move away from the areas a caption needs,
 * while field-like decorations stay put. Most tests first find a square that an ornament crosses
 * when nothing is kept clear, then hand that square to the painter as an area to avoid and look at
 * the pixels, the outlines or both. White ornaments on a black ground let a mark be told by its
 * colour alone. The last tests leave painting aside and check the geometry by itself: how a
 * caption line grows into an area, and how a shape is moved out of one.
 */
#include "render/OrnamentPlacement.h"

#include "render/BackgroundPainter.h"

#include "PaintedBackground.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <ostream>

namespace vellumo {
namespace {

constexpr QSize kPhone{300, 650};
// Has to be the colour of the solid base in ornament(), because marksInside() counts whatever
// differs from it as a mark.
const QColor kGround(0xFF000000);

DecoratedBackground ornament(DecorKind kind, qint64 seed)
{
    DecoratedBackground decorated =
        test::decoration(SolidBackground{Color(0xFF000000)}, kind, {Color(0xFFFFFFFF)});
    decorated.seed = seed;
    return decorated;
}

QImage paintKeepingClear(const Background &background, const QList<QRectF> &keepClear)
{
    QImage image(kPhone, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    BackgroundPainter(background, nullptr, keepClear).paint(painter, QSizeF(kPhone));
    return image;
}

// Pixels of `rect` that are not the ground colour, but for those of its
// edge, which a shape just outside may tint by anti-aliasing.
int marksInside(const QImage &image, const QRectF &rect)
{
    int count = 0;
    // The rectangle is first widened to whole pixels and then loses one on each side: a span from
    // 10.5 to 40.5 covers pixels 10 to 40, of which 11 to 39 are counted. The cut with the image
    // keeps the loop from reading pixels outside it.
    const QRect pixels = rect.toAlignedRect().adjusted(1, 1, -1, -1) & image.rect();
    // QRect's bottom and right are the last pixels inside it, hence the inclusive comparisons. An
    // empty rectangle ends before it starts and counts nothing.
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            count += test::colorMismatch(image.pixelColor(x, y), kGround, 1).empty() ? 0 : 1;
    }
    return count;
}

// A square, a tenth of the width across, about a point on the page of the
// edge of the last ornament the generator places: where a caption line would
// cross it.
QRectF squareOnLastOrnament(const Background &background)
{
    const QList<QPainterPath> ornaments = BackgroundPainter(background, nullptr).ornaments(QSizeF(kPhone));
    const double half = 0.05 * kPhone.width();
    // Half the square is 15 pixels, so its centre may lie from 15 to 285 across and from 15 to 635
    // down. A square about such a point is wholly on the page.
    const QRectF page = QRectF(QPointF(0, 0), QSizeF(kPhone)).adjusted(half, half, -half, -half);
    if (ornaments.isEmpty())
        return {};
    // From halfway round the outline, which for a ray is its far end.
    for (int step = 0; step <= 100; ++step) {
        // Odd steps go back and even ones forward, and the integer division makes the percentages
        // run 50, 49, 51, 48 and so on to 0 and 100. The point found is thus the one nearest the
        // middle of the outline, among these, that leaves room for the square.
        const int sign = step % 2 == 0 ? 1 : -1;
        const QPointF on = ornaments.last().pointAtPercent((50 + sign * (step + 1) / 2) / 100.0);
        if (page.contains(on))
            return QRectF(on.x() - half, on.y() - half, 2 * half, 2 * half);
    }
    // No tried point has room on the page. The result is empty, as it is without ornaments, and a
    // caller has to check for that before relying on the square.
    return {};
}

struct OrnamentCase {
    const char *name;
    DecorKind kind;
    qint64 seed;
    bool flip = false;
    QPointF shift = {};
};

// GoogleTest finds this by the type's namespace and shows the case's name in its messages instead
// of the bytes of the struct.
void PrintTo(const OrnamentCase &c, std::ostream *out)
{
    *out << c.name;
}

class OrnamentKinds : public testing::TestWithParam<OrnamentCase> {};

TEST_P(OrnamentKinds, KeepClearOfAnAreaTheyWouldCrossAndStillShow)
{
    const OrnamentCase &c = GetParam();
    DecoratedBackground decorated = ornament(c.kind, c.seed);
    decorated.flip = c.flip;
    decorated.shift = c.shift;
    const Background background = decorated;
    const QRectF square = squareOnLastOrnament(background);
    ASSERT_FALSE(square.isEmpty());
    // The square must hold marks before it is kept clear; otherwise finding none afterwards would
    // prove nothing.
    ASSERT_GT(marksInside(paintKeepingClear(background, {}), square), 0);

    const QImage image = paintKeepingClear(background, {square});
    const QList<QPainterPath> ornaments =
        BackgroundPainter(background, nullptr, {square}).ornaments(QSizeF(kPhone));

    EXPECT_EQ(marksInside(image, square), 0);
    ASSERT_FALSE(ornaments.isEmpty());
    // A path also intersects a rectangle that lies wholly within its filled area, so a shape
    // cannot pass by surrounding the square.
    for (const QPainterPath &area : ornaments)
        EXPECT_FALSE(area.intersects(square));
    // Dropping the ornaments would clear the square too. Some marks must remain elsewhere on the
    // page.
    EXPECT_GT(marksInside(image, QRectF(QPointF(0, 0), QSizeF(kPhone))), 0);
}

INSTANTIATE_TEST_SUITE_P(
    OrnamentPlacement, OrnamentKinds,
    testing::Values(OrnamentCase{"blobs", DecorKind::blobs, 3}, OrnamentCase{"arc", DecorKind::arc, 0},
                    OrnamentCase{"sparkles", DecorKind::sparkles, 7},
                    OrnamentCase{"dots", DecorKind::dots, 5}, OrnamentCase{"burst", DecorKind::burst, 0},
                    OrnamentCase{"rings", DecorKind::rings, 0},
                    OrnamentCase{"flippedShiftedSparkles", DecorKind::sparkles, 11, true, {0.05, 0.1}},
                    OrnamentCase{"flippedBurst", DecorKind::burst, 0, true, {0.0, 0.22}}),
    [](const auto &info) { return std::string(info.param.name); });

class FieldKinds : public testing::TestWithParam<DecorKind> {};

// A caption sits on a wave, a band, a glow or a leaf as it sits on a
// gradient: they stay where they are.
TEST_P(FieldKinds, StayWhereTheyAreUnderTheCaption)
{
    const Background background = ornament(GetParam(), 4);
    // Covers 240 x 260 pixels in the middle of the page, about where a large caption would be.
    const QRectF middle(0.1 * kPhone.width(), 0.3 * kPhone.height(), 0.8 * kPhone.width(),
                        0.4 * kPhone.height());

    const QImage kept = paintKeepingClear(background, {middle});

    EXPECT_EQ(kept, paintKeepingClear(background, {}));
    EXPECT_TRUE(BackgroundPainter(background, nullptr, {middle}).ornaments(QSizeF(kPhone)).isEmpty());
    EXPECT_FALSE(BackgroundPainter::hasOrnaments(background));
}

INSTANTIATE_TEST_SUITE_P(OrnamentPlacement, FieldKinds,
                         testing::Values(DecorKind::wave, DecorKind::bands, DecorKind::glow,
                                         DecorKind::leaves));

TEST(OrnamentPlacement, RingsBeyondTheFirstThatWouldCrossAreLeftOut)
{
    const Background background = ornament(DecorKind::rings, 0);
    const QList<QPainterPath> all = BackgroundPainter(background, nullptr).ornaments(QSizeF(kPhone));
    ASSERT_EQ(all.size(), 6);
    // On the fourth ring, left of the centre, away from the others.
    const QPointF centre(0.95 * kPhone.width(), 0.9 * kPhone.height());
    // The centre is at (285, 585) and the rings are 48 pixels apart, so the fourth passes through
    // (93, 585). A square of 6 pixels there is far from the third at x 141 and the fifth at x 45.
    const QPointF onFourth = centre - QPointF(4 * 0.16 * kPhone.width(), 0);
    const QRectF square(onFourth - QPointF(3, 3), QSizeF(6, 6));

    const QList<QPainterPath> kept =
        BackgroundPainter(background, nullptr, {square}).ornaments(QSizeF(kPhone));

    // The first three stay. The fifth and sixth go along with the fourth although they do not
    // touch the square themselves.
    EXPECT_EQ(kept.size(), 3);
}

TEST(OrnamentPlacement, DecorationsUnderADecorationKeepClearToo)
{
    DecoratedBackground sparkles = ornament(DecorKind::sparkles, 7);
    DecoratedBackground burst = ornament(DecorKind::burst, 0);
    burst.base = sparkles;
    const Background stacked = burst;
    // Taken from the sparkles alone, so the square lies on an ornament of the lower decoration. If
    // just the upper one kept clear, a sparkle would still mark it.
    const QRectF square = squareOnLastOrnament(sparkles);

    const QImage image = paintKeepingClear(stacked, {square});

    EXPECT_EQ(marksInside(image, square), 0);
    EXPECT_TRUE(BackgroundPainter::hasOrnaments(stacked));
}

TEST(OrnamentPlacement, TheSameAreasPlaceTheOrnamentsTheSameWayEveryTime)
{
    const Background background = ornament(DecorKind::sparkles, 7);
    const QRectF square = squareOnLastOrnament(background);

    // The square is worked out once, and each call below builds a painter of its own. Equal
    // results therefore depend on the background and the area, not on something a painter
    // remembers.
    const QImage first = paintKeepingClear(background, {square});
    const QImage second = paintKeepingClear(background, {square});

    EXPECT_EQ(first, second);
    EXPECT_EQ(BackgroundPainter(background, nullptr, {square}).ornaments(QSizeF(kPhone)),
              BackgroundPainter(background, nullptr, {square}).ornaments(QSizeF(kPhone)));
}

TEST(OrnamentPlacement, AKeepOutAreaIsTheLineGrownByItsMarginOnEverySide)
{
    const QRectF line(100, 200, 500, 80);
    // The margin is measured by the line's height, 80, and not by its length, and it is the same
    // sideways as up and down.
    const double margin = kOrnamentClearance * 80;

    // The second rectangle is empty, like a line without text, and must not turn into an area of
    // its own.
    const QList<QRectF> areas = ornamentKeepOut({line, QRectF()});

    ASSERT_EQ(areas.size(), 1);
    EXPECT_EQ(areas.first(), line.adjusted(-margin, -margin, margin, margin));
}

TEST(OrnamentField, MovesAShapeTheShortestWayOutOfAnArea)
{
    // A wide area a little below the shape's centre: up is the short way out.
    const OrnamentField field({QRectF(0, 105, 400, 40)});
    QPainterPath square;
    square.addRect(QRectF(190, 90, 20, 20));

    const std::optional<QPointF> offset =
        field.nearestFreeOffset(square, QPointF(200, 100), QRectF(0, 0, 400, 400), {{0, -1}, {0, 1}}, 1);

    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->x(), 0);
    // The square spans 90 to 110 and the area begins at 105, so about 5 up is enough, whereas
    // going down would take 55 to pass the area's end at 145.
    EXPECT_NEAR(offset->y(), -6, 1);
    EXPECT_TRUE(field.clear(square.translated(*offset)));
}

TEST(OrnamentField, FindsNoPlaceWhenTheRangeEndsInsideTheArea)
{
    const OrnamentField field({QRectF(0, 0, 400, 400)});
    QPainterPath square;
    square.addRect(QRectF(190, 90, 20, 20));

    // The range for the centre, 100 to 300 across and 50 to 150 down, lies well inside the area,
    // so the square overlaps it wherever it goes. The result is then no offset at all, which
    // differs from an offset of zero.
    const std::optional<QPointF> offset =
        field.nearestFreeOffset(square, QPointF(200, 100), QRectF(100, 50, 200, 100), {{0, -1}, {0, 1}}, 1);

    EXPECT_FALSE(offset);
}

TEST(OrnamentField, KeepsAMovedShapeAwayFromThosePlacedBefore)
{
    OrnamentField field({QRectF(0, 95, 400, 10)});
    QPainterPath placed;
    placed.addRect(QRectF(190, 60, 20, 20));
    // Has to come before the search, since a shape counts as an obstacle once it has been placed.
    field.place(placed);
    QPainterPath square;
    square.addRect(QRectF(190, 90, 20, 20));

    const std::optional<QPointF> offset =
        field.nearestFreeOffset(square, QPointF(200, 100), QRectF(0, 0, 400, 400), {{0, -1}, {0, 1}}, 1);

    ASSERT_TRUE(offset);
    // Out of the area it is 15 either way. Up would put the square at 75 to 95, across the placed
    // one at 60 to 80, so down wins although up is listed first.
    EXPECT_GT(offset->y(), 0);
}

} // namespace
} // namespace vellumo
