#include "render/BackgroundPainter.h"
#include "render/DecorPainter.h"
#include "render/RecordedShapes.h"
#include "render/RowDecor.h"

#include "PaintedBackground.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

namespace vellumo {
namespace {

using test::decoration;

constexpr QSize kPage{200, 433};
constexpr int kPages = 4;

// Page `page` of a row of pages that each place `background`'s decoration
// with a seed of their own, as the pages of a set do.
Background seeded(const Background &background, int page)
{
    const auto *decorated = background.as<DecoratedBackground>();
    if (!decorated)
        return background;
    DecoratedBackground own = *decorated;
    own.seed += page;
    return own;
}

// Page `index` of a row of `count` such pages, its background run across
// the row.
QImage slice(const Background &background, int index, int count = kPages, QSize size = kPage)
{
    RowSlice place{index, count, {}};
    for (int page = 0; page < count; ++page)
        place.pages.append(seeded(background, page));
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    BackgroundPainter(seeded(background, index), nullptr).acrossRow(place).paint(painter, QSizeF(size));
    painter.end();
    return canvas;
}

int channelStep(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// How much column `a` of `left` and column `b` of `right` differ, summed
// down the height: the edge a viewer sees between them.
long columnStep(const QImage &left, int a, const QImage &right, int b)
{
    long sum = 0;
    for (int y = 0; y < left.height(); ++y)
        sum += channelStep(left.pixel(a, y), right.pixel(b, y));
    return sum;
}

// Whether the last column of `left` runs on into the first of `right` as
// smoothly as the columns beside the seam run into each other: a seam is no
// more of an edge than two neighbouring columns inside a page, but for
// rounding of a level or two in each pixel.
::testing::AssertionResult seamIsContinuous(const QImage &left, const QImage &right)
{
    const int last = left.width() - 1;
    const long seam = columnStep(left, last, right, 0);
    const long inside = std::max(columnStep(left, last - 1, left, last), columnStep(right, 0, right, 1));
    const long rounding = 2L * left.height();
    if (seam <= 2 * inside + rounding)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "seam step " << seam << " against " << inside << " inside";
}

const Background kGround = SolidBackground{Color(0xFF20304A)};

struct ContinuingCase {
    const char *name;
    Background background;
    // Every page of the row is placed alike (no draws), so slices repeat.
    bool repeats = false;
};

void PrintTo(const ContinuingCase &c, std::ostream *out)
{
    *out << c.name;
}

Background decorated(DecorKind kind, const Background &base = kGround)
{
    return decoration(base, kind, {Color(0xFFF2C14E), Color(0xFF4EC3F2), Color(0xFFE0407A)});
}

Background pattern(PatternKind kind, double scale)
{
    return PatternBackground{
        .color = Color(0xFF15161A), .ink = Color(0x99FFFFFF), .kind = kind, .scale = scale};
}

// A ribbon as the sets build one: waves stacked at shifts from one another,
// the page's own shift of the stack given on the outermost.
Background ribbon(double pageShift)
{
    DecoratedBackground cyan = decoration(kGround, DecorKind::wave, {Color(0xFF2ED8F0)});
    cyan.shift = QPointF(0, pageShift - 0.1);
    DecoratedBackground yellow = decoration(cyan, DecorKind::wave, {Color(0xFFFFD60A)});
    yellow.shift = QPointF(0, pageShift - 0.05);
    DecoratedBackground ground = decoration(yellow, DecorKind::wave, {Color(0xFF20304A)});
    ground.shift = QPointF(0, pageShift);
    return ground;
}

const ContinuingCase kContinuing[] = {
    {"mesh",
     MeshBackground{.colors = {Color(0xFF5B2DEE), Color(0xFFFF4D8D), Color(0xFF00D4FF), Color(0xFF120B2E)},
                    .seed = 3}},
    {"dots", pattern(PatternKind::dots, 1.6)},
    {"grid", pattern(PatternKind::grid, 1.4)},
    {"diagonal", pattern(PatternKind::diagonal, 1.7)},
    {"waves", pattern(PatternKind::waves, 1.7)},
    {"noise", pattern(PatternKind::noise, 1)},
    {"blobs", decorated(DecorKind::blobs)},
    {"wave", decorated(DecorKind::wave)},
    {"bands", decorated(DecorKind::bands)},
    {"arc", decorated(DecorKind::arc)},
    {"sparkles", decorated(DecorKind::sparkles)},
    {"dotClusters", decorated(DecorKind::dots)},
    {"burst", decorated(DecorKind::burst), true},
    {"rings", decorated(DecorKind::rings)},
    {"glow", decorated(DecorKind::glow)},
    {"leaves", decorated(DecorKind::leaves), true},
    {"ribbon", ribbon(0.1)},
    {"waveOverAMesh",
     decorated(DecorKind::wave, MeshBackground{.colors = {Color(0xFF00C9A7), Color(0xFF4D8FFF)}, .seed = 1})},
};

class ContinuingBackground : public ::testing::TestWithParam<ContinuingCase> {};

TEST_P(ContinuingBackground, AdjacentSlicesMeetAtTheSeam)
{
    const Background &background = GetParam().background;

    for (int left = 0; left + 1 < kPages; ++left)
        EXPECT_TRUE(seamIsContinuous(slice(background, left), slice(background, left + 1)))
            << "seam " << left;
}

TEST_P(ContinuingBackground, APageShowsTheSliceOfItsPlace)
{
    const Background &background = GetParam().background;
    if (GetParam().repeats)
        GTEST_SKIP() << "every page of the row is placed alike";

    const QImage second = slice(background, 1);
    const QImage third = slice(background, 2);

    EXPECT_GT(test::channelDifference(second, third).max, 0);
    EXPECT_EQ(test::channelDifference(slice(background, 2), third).max, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContinuingBackground, ::testing::ValuesIn(kContinuing),
                         [](const auto &info) { return std::string(info.param.name); });

// The sets' ribbons and waves used to be drawn page by page, each page
// shifted or mirrored on its own: their seams stepped. The seam measure sees
// that step, and across the row the same pages join.
TEST(ContinuingBackground, PagesThatShiftTheirWaveApartStillJoinAcrossTheRow)
{
    DecoratedBackground mirrored = decoration(kGround, DecorKind::wave, {Color(0xFF9A3DFF)});
    mirrored.flip = true;
    DecoratedBackground raised = decoration(kGround, DecorKind::wave, {Color(0xFF9A3DFF)});
    raised.shift = QPointF(0, -0.08);

    const QImage ownLeft = test::paintBackground(raised, kPage);
    const QImage ownRight = test::paintBackground(mirrored, kPage);
    EXPECT_FALSE(seamIsContinuous(ownLeft, ownRight));
    EXPECT_TRUE(seamIsContinuous(slice(raised, 0), slice(mirrored, 1)));
    EXPECT_TRUE(seamIsContinuous(slice(ribbon(0.0), 1), slice(ribbon(-0.13), 2)));
}

// Pages whose decorations differ in colour and seed, each drawn as its own
// page was designed: the shapes a page's neighbours reach into it with are
// theirs, so the seams meet all the same.
TEST(ContinuingBackground, PagesOfTheirOwnColoursMeetAtTheSeam)
{
    const Background sky = SolidBackground{Color(0xFFE9F4FF)};
    const QList<QList<Color>> palettes = {
        {Color(0xFF978BFF), Color(0xFFE9F4FF), Color(0xFF17B473), Color(0xFFE9F4FF)},
        {Color(0xFFE9F4FF), Color(0xFFF37B78), Color(0xFFE9F4FF), Color(0xFFE9F4FF)},
        {Color(0xFFF37B78), Color(0xFFE9F4FF), Color(0xFFE9F4FF), Color(0xFFE9F4FF)},
        {Color(0xFFE9F4FF), Color(0xFF17B473), Color(0xFFE9F4FF), Color(0xFFE9F4FF)},
    };
    RowSlice place{0, int(palettes.size()), {}};
    QList<Background> pages;
    for (int page = 0; page < palettes.size(); ++page) {
        DecoratedBackground blobs = decoration(sky, DecorKind::blobs, palettes[page]);
        blobs.seed = 3 + 2 * page;
        pages.append(blobs);
        place.pages.append(pages.last());
    }
    const auto drawn = [&](int index) {
        RowSlice at = place;
        at.index = index;
        QImage canvas(kPage, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        BackgroundPainter(pages[index], nullptr).acrossRow(at).paint(painter, QSizeF(kPage));
        return canvas;
    };

    for (int left = 0; left + 1 < palettes.size(); ++left) {
        EXPECT_TRUE(seamIsContinuous(drawn(left), drawn(left + 1))) << "seam " << left;
        EXPECT_FALSE(
            seamIsContinuous(slice(pages[left], left, kPages), slice(pages[left + 1], left + 1, kPages)))
            << "seam " << left << " when each page runs only its own";
    }
}

TEST(ContinuingBackground, KindsThatBelongToTheirPageDrawAsTheirOwn)
{
    const Background own[] = {
        SolidBackground{Color(0xFF336699)},
        GradientBackground{
            .colors = {Color(0xFF6D5BF6), Color(0xFFE0C3FC)}, .shape = GradientShape::linear, .angle = 0.375},
        BlurredShotBackground{},
    };
    for (const Background &background : own) {
        EXPECT_FALSE(BackgroundPainter::canContinue(background));
        EXPECT_EQ(test::channelDifference(slice(background, 2), test::paintBackground(background, kPage)).max,
                  0);
    }
    for (const ContinuingCase &c : kContinuing)
        EXPECT_TRUE(BackgroundPainter::canContinue(c.background)) << c.name;
}

TEST(ContinuingBackground, ARowOfOnePageIsThePageAsItIs)
{
    for (const ContinuingCase &c : kContinuing) {
        EXPECT_EQ(
            test::channelDifference(slice(c.background, 0, 1), test::paintBackground(c.background, kPage))
                .max,
            0)
            << c.name;
    }
}

// Shapes placed across the row are recorded, then drawn where they land: as
// drawn again, unmoved, they are the decoration drawn straight.
TEST(RecordedShapes, DrawnAgainTheyAreTheDecorationAsDrawn)
{
    const QRectF page(QPointF(0, 0), QSizeF(kPage));
    const QList<Color> colors = {Color(0xFFF2C14E), Color(0x804EC3F2), Color(0xFFE0407A)};
    for (int k = 0; k < enumCount<DecorKind>(); ++k) {
        const auto kind = DecorKind(k);
        // Bands clip themselves, which a recording does not keep; across a
        // row they run on as one shape, never recorded.
        if (kind == DecorKind::bands)
            continue;
        const auto canvas = [] {
            QImage image(kPage, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            return image;
        };
        QImage straight = canvas();
        QImage replayed = canvas();
        {
            QPainter painter(&straight);
            painter.setRenderHint(QPainter::Antialiasing);
            paintDecor(painter, page, kind, colors, 5, 1.2);
        }
        const QList<RecordedShape> shapes =
            recordShapes([&](QPainter &recorder) { paintDecor(recorder, page, kind, colors, 5, 1.2); });
        {
            QPainter painter(&replayed);
            painter.setRenderHint(QPainter::Antialiasing);
            for (const RecordedShape &shape : shapes)
                shape.drawMoved(painter, QPointF());
        }

        EXPECT_FALSE(shapes.isEmpty()) << toString(kind).toStdString();
        EXPECT_LE(test::channelDifference(straight, replayed).max, 1) << toString(kind).toStdString();
    }
}

// The shapes placed page by page, each filled in one colour over a ground of
// another, so that a pixel tells which it shows.
constexpr QRgb kInk = 0xFFFFFFFF;
const Background kDark = SolidBackground{Color(0xFF000000)};

struct SliverCase {
    DecorKind kind;
    double scale;
    int pages;
};

void PrintTo(const SliverCase &c, std::ostream *out)
{
    *out << toString(c.kind).toStdString() << " at " << c.scale << " over " << c.pages << " pages";
}

bool isInk(QRgb pixel)
{
    return qRed(pixel) >= 128;
}

// The widest piece of a shape that touches the page's edge at column `edge`,
// stepping inward by `step`, for each run of rows the shape touches it: a
// convex shape shows its whole piece on one of its rows.
QList<int> edgePieces(const QImage &page, int edge, int step)
{
    QList<int> pieces;
    int widest = 0;
    for (int y = 0; y < page.height(); ++y) {
        int run = 0;
        for (int x = edge; x >= 0 && x < page.width() && isInk(page.pixel(x, y)); x += step)
            ++run;
        if (run > 0) {
            widest = std::max(widest, run);
        } else if (widest > 0) {
            pieces.append(widest);
            widest = 0;
        }
    }
    if (widest > 0)
        pieces.append(widest);
    return pieces;
}

class RowShapes : public ::testing::TestWithParam<SliverCase> {};

TEST_P(RowShapes, NoPageShowsASliverOfAShapeAtItsEdge)
{
    const SliverCase &c = GetParam();
    DecoratedBackground background = decoration(kDark, c.kind, {Color(kInk)});
    background.scale = c.scale;
    const int least = int(kLeastEdgePiece * kPage.width()) - 2;

    for (int index = 0; index < c.pages; ++index) {
        const QImage page = slice(background, index, c.pages);
        for (int piece : edgePieces(page, 0, 1))
            EXPECT_GE(piece, least) << "left edge of page " << index;
        for (int piece : edgePieces(page, page.width() - 1, -1))
            EXPECT_GE(piece, least) << "right edge of page " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Filled, RowShapes,
    ::testing::Values(SliverCase{DecorKind::blobs, 0.45, 5}, SliverCase{DecorKind::blobs, 1, 3},
                      SliverCase{DecorKind::dots, 1, 5}, SliverCase{DecorKind::dots, 1.6, 4},
                      SliverCase{DecorKind::sparkles, 1.4, 5}, SliverCase{DecorKind::leaves, 1, 4},
                      SliverCase{DecorKind::leaves, 0.6, 5}));

TEST(RowShapes, AShapeThatMeetsABoxToKeepClearIsLeftOut)
{
    const QRectF row(0, 0, kPages * kPage.width(), kPage.height());
    const auto draw = [&](const QList<QRectF> &keepClear) {
        QImage canvas(QSize(kPages * kPage.width(), kPage.height()), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRowDecor(
            painter, row, RowDecoration{DecorKind::blobs, {Color(kInk)}, 0, 1, {}},
            {.count = kPages, .pageWidth = double(kPage.width()), .pages = {}, .keepClear = keepClear});
        return canvas;
    };

    const QImage all = draw({});
    // The first page's blob by its top-left corner.
    const QPoint corner(2, 2);
    ASSERT_TRUE(isInk(all.pixel(corner)));
    const QImage clear = draw({QRectF(corner, QSizeF(1, 1))});

    EXPECT_FALSE(isInk(clear.pixel(corner)));
    EXPECT_TRUE(isInk(clear.pixel(kPage.width() + 2, 2)));
}

} // namespace
} // namespace vellumo
