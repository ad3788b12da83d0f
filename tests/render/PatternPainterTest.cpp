/*
 * Compares paintPattern with a reference that strokes each line or wave through QPainter. Both are
 * drawn with the same canvas, clip and transform, and their channel differences are measured.
 * Scaled and shifted pages may differ by a few levels from rounding, while a rotated page must
 * match exactly. The reference and the painter take the same page size, ink, kind and scale, so a
 * change to a pattern's geometry has to be made in both.
 */
#include "render/PatternPainter.h"

#include "PaintedBackground.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <ostream>
#include <vector>

namespace vellumo {
namespace {

// Opaque, so the ink blends over a known colour and an untouched pixel can be recognised exactly.
constexpr QRgb kGround = 0xFF10141C;

// The marks as plain strokes, each drawn on its own by the engine, straight
// from their definition: the picture the pattern painter must reproduce.
void strokeReference(QPainter &painter, const QSizeF &size, Color ink, PatternKind kind, double scale)
{
    const double w = size.width();
    const double h = size.height();
    // The cell is a 26th of the page width: 1290 gives about 49.6 at scale 1. All spacing below
    // derives from it.
    const double c = w / 26.0 * scale;
    // Line width follows the page but never drops below 1: 1290 gives about 1.43, while 600 stays
    // at 1.
    QPen pen(ink.toQColor(), std::max(w / 900.0, 1.0));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    switch (kind) {
    case PatternKind::grid:
        for (int i = 0; i * c <= w; ++i)
            painter.drawLine(QLineF(i * c, 0, i * c, h));
        for (int j = 0; j * c <= h; ++j)
            painter.drawLine(QLineF(0, j * c, w, j * c));
        return;
    case PatternKind::diagonal:
        // The lines fall at 45 degrees, moving right by h over the page's height. Starting at -h
        // therefore includes those that enter through the left edge.
        for (double b = -h; b < w + h; b += c)
            painter.drawLine(QLineF(b, 0, b + h, h));
        return;
    case PatternKind::waves:
        // Waves use a thicker line, 2.15 at a width of 1290. The painter holds a copy of the pen,
        // so it has to be set again.
        pen.setWidthF(std::max(w / 600.0, 1.5));
        painter.setPen(pen);
        // Rows go on past the bottom by up to one cell, because a wave centred below the page can
        // still reach into it by its amplitude of 0.45 cells.
        for (int k = 0; 1.4 * c * k < h + c; ++k) {
            QPolygonF row;
            // Eight points per cell make a full wave two cells long. At scale 1 the last point, j
            // = 208, should fall exactly on the right edge; the small allowance keeps rounding
            // from dropping it.
            for (int j = 0; j * c / 8.0 <= w + 1e-9; ++j)
                row << QPointF(j * c / 8.0, 1.4 * c * k + 0.45 * c * std::sin(std::numbers::pi * j / 8.0));
            painter.drawPolyline(row);
        }
        return;
    default:
        return;
    }
}

using test::ChannelDifference;
using test::channelDifference;

struct MatchCase {
    const char *name;
    PatternKind kind;
    double scale;
    QSize canvas;
    QTransform transform;
    QRect clip; // empty: none
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const MatchCase &c, std::ostream *out)
{
    *out << c.name;
}

class PatternMatches : public testing::TestWithParam<MatchCase> {};

TEST_P(PatternMatches, LookLikeTheEnginesStrokes)
{
    const MatchCase &c = GetParam();
    // The canvas is in device pixels, the page in user units: 387 / 0.3 gives the export width of
    // 1290. Reading just m11 and m22 limits the cases to non-zero scales and shifts without
    // rotation.
    const QSizeF page(c.canvas.width() / c.transform.m11(), c.canvas.height() / c.transform.m22());
    const Color ink(0xB0E8F0FF);
    auto draw = [&](bool reference) {
        QImage image(c.canvas, QImage::Format_ARGB32_Premultiplied);
        image.fill(kGround);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!c.clip.isEmpty())
            painter.setClipRect(c.clip);
        // Set after the clip, so the clip rectangle stays in device pixels.
        painter.setTransform(c.transform);
        if (reference)
            strokeReference(painter, page, ink, c.kind, c.scale);
        else
            paintPattern(painter, QRectF(QPointF(0, 0), page), ink, c.kind, c.scale);
        return image;
    };

    const QImage painted = draw(false);
    const QImage reference = draw(true);

    const ChannelDifference d = channelDifference(painted, reference);
    // Antialiasing rounds a level or two apart.
    EXPECT_LE(d.max, 3) << c.name;
    if (!c.clip.isEmpty()) {
        // The pixel just left of the clip must keep the ground colour, which shows that the
        // painter respects the clip.
        EXPECT_EQ(painted.pixel(c.clip.left() - 1, c.clip.top() + 5), kGround) << c.name;
    }
}

// The export case is a page 1290 wide, where the wave's last step lands on
// the right edge only in exact arithmetic. The editor preview scales the page
// by 0.3, where the lines are thinner than a device pixel: the engine draws
// them as hairlines.
INSTANTIATE_TEST_SUITE_P(
    PatternPainter, PatternMatches,
    testing::Values(
        MatchCase{"waves at export width", PatternKind::waves, 1.0, {1290, 300}, {}, {}},
        MatchCase{"waves at a small scale", PatternKind::waves, 0.3, {400, 300}, {}, {}},
        MatchCase{"waves magnified and shifted",
                  PatternKind::waves,
                  1.3,
                  {500, 400},
                  QTransform(2.5, 0, 0, 2.5, -31.5, -17.25),
                  {}},
        MatchCase{
            "waves in the preview", PatternKind::waves, 1.0, {387, 300}, QTransform::fromScale(0.3, 0.3), {}},
        MatchCase{"waves under a clip", PatternKind::waves, 1.0, {600, 400}, {}, QRect(100, 50, 333, 222)},
        MatchCase{"diagonal", PatternKind::diagonal, 1.0, {1290, 300}, {}, {}},
        MatchCase{"diagonal at the smallest scale", PatternKind::diagonal, 0.25, {1290, 200}, {}, {}},
        MatchCase{"diagonal stretched",
                  PatternKind::diagonal,
                  1.0,
                  {600, 400},
                  QTransform::fromScale(1.5, 2.0),
                  {}},
        MatchCase{"diagonal in the preview",
                  PatternKind::diagonal,
                  1.0,
                  {387, 300},
                  QTransform::fromScale(0.3, 0.3),
                  {}},
        MatchCase{"grid", PatternKind::grid, 1.4, {1290, 300}, {}, {}},
        MatchCase{"grid under a clip", PatternKind::grid, 1.0, {600, 400}, {}, QRect(100, 50, 333, 222)},
        MatchCase{
            "grid in the preview", PatternKind::grid, 1.0, {387, 300}, QTransform::fromScale(0.3, 0.3), {}}));

TEST(PatternPainter, RotatedPatternsAreTheEnginesOwn)
{
    const Color ink(0xB0E8F0FF);
    QTransform turned;
    turned.translate(150, -60);
    // The rotation is applied to points first and the translation after it, so the page turns
    // about its own corner and is then moved.
    turned.rotate(30);
    auto draw = [&](bool reference) {
        QImage image(QSize(400, 400), QImage::Format_ARGB32_Premultiplied);
        image.fill(kGround);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(turned);
        if (reference)
            strokeReference(painter, QSizeF(390, 400), ink, PatternKind::waves, 1.0);
        else
            paintPattern(painter, QRectF(0, 0, 390, 400), ink, PatternKind::waves, 1.0);
        return image;
    };

    // No rounding allowance here: under rotation the result must equal the individually stroked
    // waves in every pixel.
    EXPECT_EQ(channelDifference(draw(false), draw(true)).max, 0);
}

} // namespace
} // namespace vellumo
