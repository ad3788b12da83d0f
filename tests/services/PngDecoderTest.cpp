/*
 * Pins down which PNGs PngDecoder::decode reads itself and which it declines. For the first group
 * its image must match that of Qt's own reader in format, pixels and colour space; for the second
 * it must return a null image. The last test sends a declined PNG through ShotDecoder and expects
 * a correct picture all the same, so a null result from PngDecoder does not by itself mean that
 * the shot is unreadable.
 */
#include "ShotSamples.h"

#include "services/PngDecoder.h"
#include "services/ShotDecoder.h"
#include "support/TestFiles.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstring>

using namespace vellumo;

namespace {

// What Qt's own reader makes of the bytes.
QImage qtDecoded(const QByteArray &bytes)
{
    QBuffer buffer;
    // The data has to be set before opening, since QBuffer ignores setData while it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, "png").read();
}

// Same size, format and pixels.
bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        // Compares four bytes per pixel, so it suits 32-bit formats only. Going row by row leaves
        // out any padding at the end of a scan line.
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    }
    return true;
}

struct SameAsQt {
    const char *what;
    QByteArray png;
};

std::vector<SameAsQt> sameAsQt()
{
    // The same gamma is placed before sRGB in one case and after it in another, so both orders
    // must give Qt's result.
    const QByteArray gamma = QByteArray::fromHex("0000b18f");
    return {
        {"RgbEveryFilter", test::filteredPng(test::noisyImage({97, 41}, QImage::Format_RGB32, 1), false)},
        {"RgbaEveryFilter", test::filteredPng(test::noisyImage({97, 41}, QImage::Format_ARGB32, 2), true)},
        {"OnePixelWide", test::filteredPng(test::noisyImage({1, 12}, QImage::Format_ARGB32, 3), true)},
        {"OneByteChunks", test::filteredPng(test::noisyImage({7, 9}, QImage::Format_RGB32, 4), false, {}, 1)},
        {"DescriptiveChunks", test::filteredPng(test::noisyImage({33, 20}, QImage::Format_RGB32, 5), false,
                                                {{"gAMA", gamma},
                                                 {"sRGB", QByteArray(1, '\0')},
                                                 {"tEXt", QByteArray("Software\0Vellumo", 16)}})},
        {"WrittenByQt", test::encoded(test::sampleImage({120, 260}), "png")},
        {"DisplayP3Profile", test::encodedIn(test::sampleImage({30, 20}), QColorSpace::DisplayP3, "png")},
        {"SRgbBeforeItsGamma", test::filteredPng(test::noisyImage({9, 7}, QImage::Format_RGB32, 9), false,
                                                 {{"sRGB", QByteArray(1, '\0')}, {"gAMA", gamma}})},
        {"SRgbChunk", test::filteredPng(test::noisyImage({9, 7}, QImage::Format_RGB32, 8), false,
                                        {{"sRGB", QByteArray(1, '\0')}})},
        {"Fixture", test::readAll(test::fixturePath(QStringLiteral("mail-light.png")))},
    };
}

class PngDecoderSameAsQt : public ::testing::TestWithParam<SameAsQt> {};

TEST_P(PngDecoderSameAsQt, GivesQtsPixelsFormatAndColourSpace)
{
    const QImage expected = qtDecoded(GetParam().png);
    // Without an image from Qt there is nothing to compare with, so such a sample is an error in
    // the test data.
    ASSERT_FALSE(expected.isNull());

    const QImage decoded = PngDecoder::decode(GetParam().png);

    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.format(), expected.format());
    EXPECT_TRUE(samePixels(decoded, expected));
    // Compared on its own because samePixels does not look at the colour space.
    EXPECT_EQ(decoded.colorSpace(), expected.colorSpace());
}

INSTANTIATE_TEST_SUITE_P(PngDecoder, PngDecoderSameAsQt, ::testing::ValuesIn(sameAsQt()),
                         [](const auto &info) { return std::string(info.param.what); });

struct LeftToQt {
    const char *what;
    QByteArray png;
};

std::vector<LeftToQt> leftToQt()
{
    // Several cases share this image and add a single chunk to it. The same kind of image is
    // accepted without that chunk, so the chunk must be what makes the decoder decline.
    const QImage rgb = test::noisyImage({16, 16}, QImage::Format_RGB32, 6);
    // One row for a two-pixel RGB image: a filter byte of 0, then 2 * 3 colour bytes. RowsMissing
    // supplies these 7 bytes where a height of 2 needs 14, and RowsLeftOver supplies 14 where 7
    // are due. UnknownRowFilter starts its row with 5, while PNG defines filters 0 to 4.
    const QByteArray oneRow = QByteArray(1, '\0') + QByteArray(6, '\x40');
    QByteArray cutShort = test::filteredPng(rgb, false);
    // A PNG's closing IEND chunk takes 12 bytes, so removing 40 reaches well beyond it.
    cutShort.chop(40);
    return {
        {"Interlaced", test::pngOfRows({2, 1}, false, oneRow, {}, 4096, true)},
        {"SixteenBits", test::craftedPng(16, 16, 16, 2)},
        {"Grey", test::craftedPng(16, 16, 8, 0)},
        {"Palette", test::craftedPng(16, 16, 8, 3)},
        {"TransparentColour", test::filteredPng(rgb, false, {{"tRNS", QByteArray(6, '\0')}})},
        {"Orientation", test::filteredPng(rgb, false, {{"eXIf", QByteArray("MM\0*\0\0\0\x08\0\0", 10)}})},
        {"UnknownChunk", test::filteredPng(rgb, false, {{"vpAg", QByteArray(9, '\0')}})},
        {"SRgbAfterAnotherGamma",
         test::filteredPng(rgb, false,
                           {{"gAMA", QByteArray::fromHex("000186a0")}, {"sRGB", QByteArray(1, '\0')}})},
        {"DamagedSRgbChunk", test::filteredPng(rgb, false, {{"sRGB", QByteArray(2, '\0')}})},
        {"GammaAlone", test::filteredPng(rgb, false, {{"gAMA", QByteArray::fromHex("0000afc8")}})},
        {"UnknownRowFilter", test::pngOfRows({2, 1}, false, QByteArray(1, '\5') + QByteArray(6, '\x40'))},
        {"RowsMissing", test::pngOfRows({2, 2}, false, oneRow)},
        {"RowsLeftOver", test::pngOfRows({2, 1}, false, oneRow + oneRow)},
        {"CutShort", cutShort},
        {"NoImageData", test::pngOfRows({2, 1}, false, QByteArray()).replace("IDAT", "tEXt")},
        {"NotPng", QByteArray("GIF89a")},
    };
}

class PngDecoderLeftToQt : public ::testing::TestWithParam<LeftToQt> {};

TEST_P(PngDecoderLeftToQt, GivesNoImage)
{
    EXPECT_TRUE(PngDecoder::decode(GetParam().png).isNull());
}

INSTANTIATE_TEST_SUITE_P(PngDecoder, PngDecoderLeftToQt, ::testing::ValuesIn(leftToQt()),
                         [](const auto &info) { return std::string(info.param.what); });

TEST(ShotDecoder, ReadsWhatOurReaderLeavesWithQt)
{
    // A transparent colour is Qt's to honour: that pixel comes out clear.
    QImage rgb(2, 1, QImage::Format_RGB32);
    rgb.setPixel(0, 0, 0xFF000000u);
    rgb.setPixel(1, 0, 0xFF336699u);
    // For RGB images tRNS holds three 16-bit samples, so six zero bytes name black as the
    // transparent colour. That matches the first pixel and not the second.
    const QByteArray png = test::filteredPng(rgb, false, {{"tRNS", QByteArray(6, '\0')}});

    const DecodedImage decoded = ShotDecoder::decode(png, ShotDecoder::kFullSide);

    ASSERT_TRUE(decoded.errorText().isEmpty()) << decoded.errorText().toStdString();
    EXPECT_EQ(decoded.valueOr(QImage()).format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(qAlpha(decoded.valueOr(QImage()).pixel(0, 0)), 0);
    // The second pixel must stay opaque and unchanged, which shows that only the named colour was
    // cleared.
    EXPECT_EQ(decoded.valueOr(QImage()).pixel(1, 0), 0xFF336699u);
}

} // namespace
