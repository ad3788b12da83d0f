/*
 * Checks how the mark is painted, by probing the alpha of pixels, and how its widget repaints and
 * sizes itself. render() paints a MarkLook into a transparent picture, and inked(), clear() and
 * inkBounds() read it back at points worked out from the body rectangle. A test about one part of
 * the mark sets the others to zero, so that stray ink cannot pass for the part it looks at. The
 * last two tests use the widget: one counts its paint events, the other renders it into an image
 * of its own size.
 */
#include "ui/design/VellumoMark.h"

#include "ui/design/VT.h"

#include "ui/design/DesignTestSupport.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vellumo {
namespace {

// The mark in a 200 square at (20, 20) of a transparent 240 square, so the
// stroke that reaches past the square's top and bottom stays in the picture.
// Body R = (60, 26)-(180, 214), corner radius 34, stroke 17, gap half-height
// 30.08 about cy = 120; the island centred at (120, 53).
constexpr int kPicture = 240;
const QRectF kBox(20, 20, 200, 200);
const QRectF kBody(60, 26, 120, 188);
constexpr double kStroke = 17;
const QPointF kIsland(120, 53);
constexpr double kIslandWidth = 0.34 * 120;

QImage render(const MarkLook &look)
{
    QImage image(kPicture, kPicture, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintMark(painter, kBox, look);
    return image;
}

// toPoint() rounds to the nearest pixel, so a probe at y = 99.92 reads row 100.
int alphaAt(const QImage &image, QPointF point)
{
    return qAlpha(image.pixel(point.toPoint()));
}

// Antialiased edge pixels can fall between this limit and clear(), which wants no alpha at all, so
// probes must stay off the edges.
bool inked(const QImage &image, QPointF point)
{
    return alphaAt(image, point) > 200;
}

bool clear(const QImage &image, QPointF point)
{
    return alphaAt(image, point) == 0;
}

// The bounds of every pixel with any ink.
QRect inkBounds(const QImage &image)
{
    // Starts as a null rectangle, which a union ignores, so a picture with no ink gives back an
    // empty one.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Island and fill are both zero, which leaves the stroke as the only ink.
MarkLook outlineOnly(double draw)
{
    return MarkLook{VT::textPrimary, false, draw, 0, 0};
}

TEST(VellumoMark, OutlineFollowsTheRoundedBodyWithAGapInTheMiddleOfEachSide)
{
    const QImage image = render(outlineOnly(1));

    EXPECT_TRUE(inked(image, {kBody.left(), 70}));    // left side, upper half
    EXPECT_TRUE(inked(image, {kBody.right(), 170}));  // right side, lower half
    EXPECT_TRUE(inked(image, {120, kBody.top()}));    // top
    EXPECT_TRUE(inked(image, {120, kBody.bottom()})); // bottom
    EXPECT_TRUE(clear(image, {kBody.left(), 120}));   // gaps, caps included
    EXPECT_TRUE(clear(image, {kBody.right(), 120}));
    // The gap starts at 120 - 30.08 = 89.92 and a round cap of half the stroke, 8.5, reaches down
    // to 98.42. This probe reads row 100, just past the cap, and the next one reads row 88, still
    // on the stroke.
    EXPECT_TRUE(clear(image, {kBody.left(), 120 - 30.08 + kStroke / 2 + 1.5}));
    EXPECT_TRUE(inked(image, {kBody.left(), 120 - 30.08 - 2}));
    EXPECT_TRUE(
        clear(image, kBody.topLeft() + QPointF(-kStroke / 2 + 2, -kStroke / 2 + 2))); // rounded corner
    EXPECT_TRUE(clear(image, {120, 120}));                                            // no fill
    const QRect ink = inkBounds(image);
    // The stroke is centred on the body's edge, so ink reaches 8.5 further out: 51.5 to 188.5
    // across and 17.5 to 222.5 down. The right and bottom of a QRect are inclusive, hence the + 1
    // below.
    const QRectF reach = kBody.adjusted(-kStroke / 2, -kStroke / 2, kStroke / 2, kStroke / 2);
    EXPECT_NEAR(ink.left(), reach.left(), 1);
    EXPECT_NEAR(ink.right() + 1, reach.right(), 1);
    EXPECT_NEAR(ink.top(), reach.top(), 1);
    EXPECT_NEAR(ink.bottom() + 1, reach.bottom(), 1);
}

TEST(VellumoMark, StrokesAndIslandTakeTheColour)
{
    const QColor color = VT::accent;

    const QImage image = render(MarkLook{color, false, 1, 1, 0});

    EXPECT_COLOR_NEAR(image.pixelColor(int(kBody.left()), 70), color);
    EXPECT_COLOR_NEAR(image.pixelColor(kIsland.toPoint()), color);
}

TEST(VellumoMark, HalfDrawnContoursEachCoverTheirFirstHalfFromTheirStarts)
{
    // The upper contour starts low on the right side and its half ends at the
    // top's middle; the lower one starts low on the left and ends at the
    // bottom's middle.
    const QImage image = render(outlineOnly(0.5));

    // Probes on the top and bottom sit 20 to either side of the middle at 120, well beyond the 8.5
    // that a cap can add to the end of a half contour.
    EXPECT_TRUE(inked(image, {kBody.right(), 75}));
    EXPECT_TRUE(inked(image, {140, kBody.top()}));
    EXPECT_TRUE(clear(image, {100, kBody.top()}));
    EXPECT_TRUE(clear(image, {kBody.left(), 75}));
    EXPECT_TRUE(inked(image, {kBody.left(), 165}));
    EXPECT_TRUE(inked(image, {100, kBody.bottom()}));
    EXPECT_TRUE(clear(image, {140, kBody.bottom()}));
    EXPECT_TRUE(clear(image, {kBody.right(), 165}));
}

TEST(VellumoMark, ZeroDrawShowsOnlyTheIsland)
{
    const QImage withIsland = render(MarkLook{VT::textPrimary, true, 0, 1, 0});
    // Full fill opacity with the filled flag off must still leave the picture empty.
    const QImage bare = render(MarkLook{VT::textPrimary, false, 0, 0, 1});

    const QRect ink = inkBounds(withIsland);
    EXPECT_NEAR(ink.center().x(), kIsland.x(), 1);
    EXPECT_NEAR(ink.center().y(), kIsland.y(), 1);
    EXPECT_LE(ink.width(), kIslandWidth + 2);
    EXPECT_TRUE(inkBounds(bare).isEmpty());
}

// The island's inked width along its centre line at a size of the capsule.
struct IslandCase {
    double island;
    double width;
};

class IslandSize : public ::testing::TestWithParam<IslandCase> {};

TEST_P(IslandSize, CapsuleScalesAboutItsCentre)
{
    const IslandCase c = GetParam();

    const QImage image = render(MarkLook{VT::textPrimary, false, 1, c.island, 0});

    int width = 0;
    for (int x = int(kBody.left() + kStroke); x < int(kBody.right() - kStroke); ++x)
        width += qAlpha(image.pixel(x, int(kIsland.y()))) > 127 ? 1 : 0;
    EXPECT_NEAR(width, c.width, 1.5);
    if (c.island > 0) {
        EXPECT_TRUE(inked(image, kIsland));
    }
}

INSTANTIATE_TEST_SUITE_P(VellumoMark, IslandSize,
                         ::testing::Values(IslandCase{0, 0}, IslandCase{0.5, kIslandWidth * 0.5},
                                           IslandCase{1, kIslandWidth},
                                           IslandCase{1.09, kIslandWidth * 1.09}),
                         [](const auto &info) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores, so the scale is written as a percentage: 0.5 gives
                             // island50.
                             return "island" + std::to_string(int(info.param.island * 100));
                         });

// Alpha of the fill at the body's centre, where the gradient is halfway from
// 0.85 to 0.35.
struct FillCase {
    // Halfway between 0.85 and 0.35 is 0.6, so full fill gives 0.6 * 255 = 153 and half fill 76.5,
    // taken as 77. A fill of 1.5 expects 153 too, so values above 1 must act as 1.
    bool filled;
    double fill;
    int alpha;
};

class MarkFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(MarkFill, ShowsOnlyWhenFilledAndAtItsOpacity)
{
    const FillCase c = GetParam();

    const QImage image = render(MarkLook{VT::textPrimary, c.filled, 1, 1, c.fill});

    const QColor centre = image.pixelColor(120, 120);
    EXPECT_NEAR(centre.alpha(), c.alpha, 3);
    // The colour is rebuilt without its alpha, so only the tint is compared. A fully transparent
    // pixel has no tint to check.
    if (c.alpha > 0) {
        EXPECT_COLOR_NEAR(QColor(centre.red(), centre.green(), centre.blue()), VT::accent);
    }
}

INSTANTIATE_TEST_SUITE_P(VellumoMark, MarkFill,
                         ::testing::Values(FillCase{true, 1, 153}, FillCase{true, 0.5, 77},
                                           FillCase{true, 0, 0}, FillCase{false, 1, 0},
                                           FillCase{true, 1.5, 153}),
                         [](const auto &info) {
                             // The prefix keeps the filled and unfilled cases with fill 1 from
                             // getting the same name.
                             std::string name = info.param.filled ? "filled" : "unfilled";
                             name += std::to_string(int(info.param.fill * 100));
                             return name;
                         });

TEST(VellumoMark, FillStaysInsideTheStroke)
{
    const QImage image = render(MarkLook{VT::textPrimary, true, 0, 0, 1});

    EXPECT_TRUE(clear(image, {kBody.left() - 1, 120}));
    EXPECT_GT(alphaAt(image, {kBody.left() + kStroke / 2 + 2, 120}), 0);
    // The fill must be stronger near the upper left than near the lower right, which fixes the
    // direction of the gradient.
    EXPECT_GT(alphaAt(image, {kBody.left() + kStroke, 60}), alphaAt(image, {kBody.right() - kStroke, 180}));
}

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the widget still paints while it is counted.
        return false;
    }
};

TEST(VellumoMark, ViewRepaintsOnlyWhenTheLookChanges)
{
    auto *mark = new VellumoMark(96);
    test::Host host(mark);
    // The paints caused by showing the widget must be over before the counter is installed, or
    // they would be counted as well.
    test::pump(50);
    PaintCounter counter;
    mark->installEventFilter(&counter);

    mark->setLook(MarkLook{});
    test::pump(50);
    const int unchanged = counter.paints;
    mark->setLook(MarkLook{VT::textPrimary, false, 0.5, 1, 1});
    test::pump(50);

    EXPECT_EQ(unchanged, 0);
    EXPECT_EQ(counter.paints, 1);
}

TEST(VellumoMark, ViewKeepsRoomForTheStrokeAboveAndBelowItsSquare)
{
    VellumoMark mark(96);
    QImage image(mark.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);

    // Empty render flags leave out the window background, so any alpha in the image comes from the
    // mark itself.
    mark.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());

    const QRectF square = mark.square();
    const auto rowInk = [&](int y) {
        int ink = 0;
        for (int x = 0; x < image.width(); ++x)
            ink = std::max(ink, qAlpha(image.pixel(x, y)));
        return ink;
    };
    EXPECT_EQ(mark.width(), 96);
    EXPECT_EQ(square, QRectF(0, VellumoMark::bleed(96), 96, 96));
    // These two rows lie just outside the square and must have ink, while the image's first and
    // last rows must have none, so the bleed is large enough for the whole stroke.
    EXPECT_GT(rowInk(int(square.top()) - 1), 0);
    EXPECT_GT(rowInk(int(square.bottom())), 0);
    EXPECT_EQ(rowInk(0), 0);
    EXPECT_EQ(rowInk(image.height() - 1), 0);
}

} // namespace
} // namespace vellumo
