#include "render/OrderedDither.h"

#include <QImage>
#include <QRgba64>

#include <gtest/gtest.h>

#include <cmath>

namespace vellumo {
namespace {

QImage deepImage(QSize size)
{
    QImage image(size, QImage::Format_RGBA64_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage dithered(const QImage &deep, QPoint phase = {})
{
    QImage out(deep.size(), QImage::Format_ARGB32_Premultiplied);
    ditherTo8Bit(deep, phase, out);
    return out;
}

// Every 16-bit value, once in each channel, on every place of the pattern.
QImage everyValue()
{
    QImage deep = deepImage(QSize(256, 256));
    for (int y = 0; y < 256; ++y) {
        auto *line = reinterpret_cast<QRgba64 *>(deep.scanLine(y));
        for (int x = 0; x < 256; ++x) {
            const auto value = quint16(y * 256 + x);
            // Premultiplied: no channel above the alpha.
            line[x] = QRgba64::fromRgba64(value, quint16(value / 2), quint16(65535 - value), 65535);
        }
    }
    return deep;
}

TEST(OrderedDither, KeepsEveryChannelWithinOneLevelOfItsExactValue)
{
    const QImage deep = everyValue();

    const QImage out = dithered(deep);

    for (int y = 0; y < deep.height(); ++y) {
        for (int x = 0; x < deep.width(); ++x) {
            const QRgba64 exact = reinterpret_cast<const QRgba64 *>(deep.constScanLine(y))[x];
            const QRgb got = out.pixel(x, y);
            const auto near = [&](int level, quint16 channel) {
                return std::abs(level - channel / 257.0) < 1.0;
            };
            ASSERT_TRUE(near(qRed(got), exact.red()) && near(qGreen(got), exact.green()) &&
                        near(qBlue(got), exact.blue()) && qAlpha(got) == 255)
                << "at " << x << ", " << y;
        }
    }
}

TEST(OrderedDither, LeavesExactEightBitValuesAsTheyAre)
{
    QImage deep = deepImage(QSize(64, 64));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            deep.setPixelColor(x, y,
                               QColor::fromRgba(qRgba((x * 4) & 255, (y * 4) & 255, (x + y) & 255, 255)));

    const QImage out = dithered(deep);

    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(out.pixel(x, y), qRgba((x * 4) & 255, (y * 4) & 255, (x + y) & 255, 255))
                << x << ", " << y;
}

// A flat field between two levels comes out as a mix of the two whose mean
// is the field's value. Every row holds a threshold from each quarter of a
// level, so a field a quarter to three quarters of the way between two
// levels mixes them along every row.
TEST(OrderedDither, MixesTheTwoNearestLevelsToTheFieldsMean)
{
    for (const double fraction : {0.1, 0.25, 0.5, 0.75, 0.9}) {
        QImage deep = deepImage(QSize(64, 64));
        const auto value = quint16(std::lround((40.0 + fraction) * 257.0));
        deep.fill(QColor::fromRgba64(QRgba64::fromRgba64(value, value, value, 65535)));

        const QImage out = dithered(deep);

        double sum = 0;
        for (int y = 0; y < 64; ++y) {
            bool mixed = false;
            for (int x = 0; x < 64; ++x) {
                const int level = qRed(out.pixel(x, y));
                ASSERT_TRUE(level == 40 || level == 41) << level;
                sum += level;
                mixed = mixed || level != qRed(out.pixel(0, y));
            }
            if (fraction >= 0.25 && fraction <= 0.75) {
                EXPECT_TRUE(mixed) << "row " << y << " at fraction " << fraction;
            }
        }
        EXPECT_NEAR(sum / (64 * 64), 40.0 + fraction, 1.0 / 32) << "at fraction " << fraction;
    }
}

TEST(OrderedDither, KeepsPremultipliedColourWithinItsAlpha)
{
    QImage deep = deepImage(QSize(256, 64));
    for (int y = 0; y < 64; ++y) {
        auto *line = reinterpret_cast<QRgba64 *>(deep.scanLine(y));
        for (int x = 0; x < 256; ++x) {
            const auto alpha = quint16(x * 257 + y);
            line[x] = QRgba64::fromRgba64(alpha, quint16(alpha / 3), alpha, alpha);
        }
    }

    const QImage out = dithered(deep);

    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 256; ++x) {
            const QRgb p = out.pixel(x, y);
            ASSERT_LE(qRed(p), qAlpha(p));
            ASSERT_LE(qGreen(p), qAlpha(p));
            ASSERT_LE(qBlue(p), qAlpha(p));
        }
    }
}

// A part of a field dithered with the phase of its place in the whole gets
// the pixels the whole gets there, and in place as into its own image.
TEST(OrderedDither, APartAtItsPhaseGetsThePixelsOfTheWhole)
{
    const QImage whole = everyValue();
    const QRect part(37, 91, 101, 59);
    QImage piece = whole.copy(part);

    const QImage wholeOut = dithered(whole);
    const QImage pieceOut = dithered(piece, -part.topLeft());
    QImage inPlace(piece.bits(), piece.width(), piece.height(), piece.bytesPerLine(),
                   QImage::Format_ARGB32_Premultiplied);
    ditherTo8Bit(piece, -part.topLeft(), inPlace);

    EXPECT_EQ(pieceOut, wholeOut.copy(part));
    EXPECT_EQ(inPlace.copy(), pieceOut);
}

} // namespace
} // namespace vellumo
