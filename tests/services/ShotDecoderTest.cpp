/*
 * Feeds ShotDecoder encoded images and checks the size, pixel format and colours of the result, or
 * the reason given for a refusal. Small helpers patch or cut real files, so that one length,
 * checksum or dimension is false while the rest stays intact. The refusal table runs through a
 * single test that also limits the time taken, and whole files of the same formats are decoded as
 * a counterpart. The last tests cover colour profiles: Display P3 input is converted to sRGB,
 * while untagged and sRGB pixels come back unchanged.
 */
#include "services/ShotDecoder.h"

#include "ShotSamples.h"

#include <QBuffer>
#include <QColorSpace>
#include <QElapsedTimer>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace vellumo {
namespace {

// A source size, the limit for its long side and the size expected after reduction.
struct SizeCase {
    QSize source;
    int maxSide;
    QSize reduced;
};

class ReducedSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ReducedSizeTest, ScalesTheLongSideDownOnly)
{
    const SizeCase &row = GetParam();

    const QSize reduced = ShotDecoder::reducedSize(row.source, row.maxSide);

    EXPECT_EQ(reduced, row.reduced);
}

// 6000 x 3000 with limit 720 is scaled by 0.12 to 720 x 360, while 500 x 300 is under both limits
// and stays. For 5000 x 1 the height would be 0.144 and is held at one pixel.
INSTANTIATE_TEST_SUITE_P(
    ShotDecoder, ReducedSizeTest,
    ::testing::Values(SizeCase{{6000, 3000}, 3000, {3000, 1500}}, SizeCase{{6000, 3000}, 720, {720, 360}},
                      SizeCase{{500, 300}, 3000, {500, 300}}, SizeCase{{500, 300}, 720, {500, 300}},
                      SizeCase{{1, 5000}, 3000, {1, 3000}}, SizeCase{{1, 5000}, 720, {1, 720}},
                      SizeCase{{5000, 1}, 720, {720, 1}},
                      // 1206 * 720 / 2622 = 331.17; 3 * 720 / 1440 = 1.5 rounds up
                      SizeCase{{1206, 2622}, 720, {331, 720}}, SizeCase{{3, 1440}, 720, {2, 720}}));

// 720 / 2400 = 0.3 gives 720 x 480. JPEG is lossy, so the colours are checked by threshold: red
// towards the left edge and blue towards the right, both in the middle row.
TEST(ShotDecoder, DecodesJpegStraightAtTheReducedSize)
{
    const QByteArray jpeg = test::encoded(QSize(2400, 1600), "jpeg");

    const DecodedImage decoded = ShotDecoder::decode(jpeg, 720);

    ASSERT_TRUE(decoded.errorText().isEmpty()) << decoded.errorText().toStdString();
    EXPECT_EQ(decoded.valueOr(QImage()).size(), QSize(720, 480));
    EXPECT_EQ(decoded.valueOr(QImage()).format(), QImage::Format_RGB32);
    EXPECT_GT(qRed(decoded.valueOr(QImage()).pixel(100, 240)), 150);
    EXPECT_GT(qBlue(decoded.valueOr(QImage()).pixel(620, 240)), 150);
}

// An image with alpha comes back premultiplied, unlike the opaque JPEG above, which comes back as
// RGB32. The alpha of 100 itself must survive; the colour channels are not compared, because
// premultiplying scales them.
TEST(ShotDecoder, KeepsTransparencyPremultiplied)
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(QColor(0, 128, 255, 100));

    const DecodedImage decoded = ShotDecoder::decode(test::encoded(image, "png"), 3000);

    EXPECT_EQ(decoded.valueOr(QImage()).format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(qAlpha(decoded.valueOr(QImage()).pixel(5, 5)), 100);
}

TEST(ShotDecoder, ShrinkKeepsSmallImagesAndReducesLargeOnes)
{
    const QImage small = test::sampleImage(QSize(500, 300));
    const QImage large = test::sampleImage(QSize(3000, 1500));

    EXPECT_EQ(ShotDecoder::shrink(small).size(), QSize(500, 300));
    EXPECT_EQ(ShotDecoder::shrink(large).size(), QSize(720, 360));
}

struct RefusalCase {
    const char *name;
    QByteArray bytes;
    // Matched as a substring, so a row can quote just the telling words, or the whole sentence
    // where the figures matter.
    const char *reason; // part of the message
};

QByteArray flipped(QByteArray bytes, qsizetype at)
{
    bytes[at] = char(bytes.at(at) ^ 0x40);
    return bytes;
}

// Keeps the first two thirds, so the header is whole and the image data breaks off.
QByteArray cut(const QByteArray &bytes)
{
    return bytes.left(bytes.size() * 2 / 3);
}

// The byte order of PNG chunk lengths. The length 4 is given explicitly because a zero byte would
// otherwise end the array early.
QByteArray bigEndian(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// The byte order of the WebP, BMP and TIFF fields patched below: 0x7fffffff becomes ff ff ff 7f.
QByteArray littleEndian32(quint32 value)
{
    const char bytes[] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    return QByteArray(bytes, 4);
}

// Overwrites as many bytes as it is given, so the file keeps its length and the offsets of
// everything after the patch still hold.
QByteArray replaced(QByteArray bytes, qsizetype at, const QByteArray &with)
{
    return bytes.replace(at, with.size(), with);
}

// 89 bytes: a 1 x 1 header, then a text chunk that claims 2 GB.
QByteArray pngWithAHugeTextChunk()
{
    // The signature takes 8 bytes and the header chunk 25: length 4, type 4, data 13, checksum 4.
    constexpr qsizetype kAfterHeader = 8 + 25;
    QByteArray png = test::craftedPng(1, 1).left(kAfterHeader) + bigEndian(0x7fffffff) + "tEXtComment";
    // Appended separately, since a zero inside the literal above would end it. The contents come
    // to 33 + 4 + 11 + 1 + 5 = 54 bytes, and padding brings them to 89.
    png.append('\0');
    png.append("hello");
    return png.leftJustified(89, '\0');
}

// Text chunks that each inflate to 5 MB of zeros from about 5 KB.
QByteArray pngWithInflatingText(int chunks)
{
    QList<test::PngChunk> text;
    // The nine bytes are the keyword, its closing zero and the compression method 0. qCompress
    // puts a four-byte length before the zlib stream, which PNG does not have, so mid(4) removes
    // it. Two chunks make 10 MB and pass the 8 MB limit; one alone would not.
    for (int i = 0; i < chunks; ++i)
        text.append({"zTXt", QByteArray("Comment\0\0", 9) + qCompress(QByteArray(5 << 20, '\0'), 9).mid(4)});
    return test::filteredPng(test::sampleImage(QSize(8, 8)), false, text);
}

// A small 4:2:0 progressive JPEG whose frame header claims `width` x
// `height` pixels: libjpeg keeps the coefficients of the whole image (for
// 8000 x 6000, 137 MB), whatever size it decodes at.
QByteArray progressiveJpegClaiming(quint16 width, quint16 height)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Needed for the search below: a progressive file marks its frame header with ff c2, a
    // baseline one does not.
    writer.setProgressiveScanWrite(true);
    writer.write(test::sampleImage(QSize(16, 16)));
    QByteArray jpeg = buffer.data();
    const qsizetype frame = jpeg.indexOf("\xff\xc2");
    // Height comes before width, two bytes each, after the marker (2), the segment length (2) and
    // the sample precision (1), hence the offset of 5. For 8000 x 6000 the bytes are 17 70 1f 40.
    const char size[] = {char(height >> 8), char(height), char(width >> 8), char(width)};
    return jpeg.replace(frame + 5, 4, QByteArray(size, 4));
}

std::vector<RefusalCase> refusals()
{
    // The size rows fail for different reasons. 16385 is one more than the longest side accepted,
    // and 8000 x 7000 has too many pixels although each side is allowed. 7000 x 7000 at 16 bits
    // has fewer, but at 8 bytes a pixel it needs 392,000,000 bytes, the 374 MB in the message.
    return {
        {"text", QByteArray("name,amount\nrent,900\n"), "not an image"},
        {"nothing", QByteArray(), "not an image"},
        {"svg", QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>"),
         "not an image"},
        {"truncated png", cut(test::encoded(QSize(300, 200), "png")), "ends early"},
        {"truncated jpeg", cut(test::encoded(QSize(300, 200), "jpeg")), "ends early"},
        {"png header of 100000 x 100000", test::craftedPng(100000, 100000), "100000 x 100000"},
        {"png header of 16385 x 1", test::craftedPng(16385, 1), "16385 x 1"},
        {"png header of 8000 x 7000", test::craftedPng(8000, 7000), "8000 x 7000"},
        {"png header cut inside", test::encoded(QSize(300, 200), "png").left(20), "damaged"},
        {"png whose header fails its checksum", flipped(test::encoded(QSize(30, 20), "png"), 29),
         "wrong checksum"},
        {"png with a chunk type that is no name", flipped(test::encoded(QSize(30, 20), "png"), 12), "name"},
        // Within those limits, but beyond what Qt's decoders allocate for one image.
        {"16-bit png of 7000 x 7000", test::craftedPng(7000, 7000, 16, 6),
         "7000 x 7000 pixels is too large to decode: it needs 374 MB, and at most 128 MB can be used"},
        {"tiff of 6000 x 8000", test::craftedTiff(6000, 8000, 16),
         "6000 x 8000 pixels is too large to decode"},
        // 103 MB decoded at 6000 x 4500 for the 3000 asked for, and 137 MB of coefficients.
        {"progressive jpeg of 8000 x 6000", progressiveJpegClaiming(8000, 6000),
         "8000 x 6000 pixels is too large to decode: it needs 241 MB, and at most 128 MB can be used"},
        // Decoders that fill what is missing and report success.
        {"bmp of 5000 x 5000 with 16 bytes of data", test::craftedBmp(5000, 5000, 16), "ends early"},
        {"bmp cut in its last row", test::craftedBmp(32, 20, 32 * 20 * 3 - 1), "ends early"},
        {"gif without its trailer", test::tinyGif().chopped(1), "ends early"},
        {"tiff cut inside its strip", test::craftedTiff(300, 200, 300 * 200 - 1), "ends early"},
        // Lengths that decoders would allocate before reading that far.
        {"png of 89 bytes whose text chunk claims 2 GB", pngWithAHugeTextChunk(),
         "a damaged image: a chunk of the PNG file claims more bytes than the file holds"},
        {"png whose text inflates to 10 MB", pngWithInflatingText(2),
         "text and colour profile take more than 8 MB"},
        {"jpeg whose first segment claims 64 KB", replaced(test::encoded(QSize(8, 8), "jpeg"), 4, "\xff\xff"),
         "a segment of the JPEG file claims more bytes than the file holds"},
        {"webp whose image chunk claims 2 GB",
         replaced(test::encoded(QSize(8, 8), "webp"), 16, littleEndian32(0x7fffffff)),
         "a chunk of the WebP file claims more bytes than the file holds"},
        {"bmp whose pixels start 2 GB in",
         replaced(test::craftedBmp(4, 4, 48), 10, littleEndian32(0x7fffffff)),
         "a header of the BMP file claims more bytes than the file holds"},
        // The strip offsets entry (the sixth, at 8 + 2 + 5 * 12) claiming 2^28 values.
        {"tiff whose strip offsets claim 1 GB",
         replaced(test::craftedTiff(30, 20, 600), 74, littleEndian32(1 << 28)),
         "a field of the TIFF file's first directory claims more bytes than the file holds"},
    };
}

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, RefusesBeforeDecoding)
{
    const RefusalCase &row = GetParam();
    QElapsedTimer timer;
    timer.start();

    const DecodedImage decoded = ShotDecoder::decode(row.bytes, 3000);

    EXPECT_TRUE(decoded.valueOr(QImage()).isNull());
    EXPECT_TRUE(decoded.errorText().contains(QLatin1String(row.reason))) << decoded.errorText().toStdString();
    // The time limit guards the order of work: the claimed sizes have to be checked before memory
    // is filled or pixels are decoded for them.
    EXPECT_LT(timer.elapsed(), 500);
}

// Test names may hold only letters, digits and underscores, so "16-bit png" becomes 16_bit_png.
// The descriptions must still differ after that. The cast matters because isalnum is undefined for
// negative char values.
INSTANTIATE_TEST_SUITE_P(ShotDecoder, RefusalTest, ::testing::ValuesIn(refusals()), [](const auto &info) {
    std::string name;
    for (const char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(ShotDecoder, AcceptsWholeFilesOfTheFormatsCheckedForTheirEnd)
{
    // The same BMP, TIFF and GIF samples are refused above when their last byte is missing, so a
    // check for the end that is too strict by one byte fails here.
    const QByteArray whole[] = {test::craftedBmp(32, 20, 32 * 20 * 3), test::craftedTiff(300, 200, 300 * 200),
                                test::tinyGif(), test::encoded(QSize(300, 200), "tiff")};

    for (const QByteArray &bytes : whole) {
        const DecodedImage decoded = ShotDecoder::decode(bytes, 720);

        EXPECT_TRUE(decoded.errorText().isEmpty()) << decoded.errorText().toStdString();
        EXPECT_FALSE(decoded.valueOr(QImage()).isNull());
    }
}

// 16384 is the longest side accepted; one pixel more is refused in the table above.
TEST(ShotDecoder, AcceptsAHeaderJustWithinTheLimits)
{
    const DecodedImage decoded = ShotDecoder::decode(test::encoded(QSize(16384, 4), "png"), 720);

    EXPECT_TRUE(decoded.errorText().isEmpty()) << decoded.errorText().toStdString();
    EXPECT_EQ(decoded.valueOr(QImage()).size(),
              QSize(720, 1)); // 4 * 720 / 16384 = 0.18, never below one pixel
}

// sRGB (251, 0, 18) lies inside Display P3, so stored as P3 values it comes
// back the same; read as if sRGB, those values are (230, 40, 40).
QImage saturatedRed(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(251, 0, 18));
    return image;
}

// Compares channel by channel with EXPECT, so one failing run reports each channel that is off.
void expectNear(QRgb pixel, QRgb expected, int tolerance)
{
    EXPECT_NEAR(qRed(pixel), qRed(expected), tolerance);
    EXPECT_NEAR(qGreen(pixel), qGreen(expected), tolerance);
    EXPECT_NEAR(qBlue(pixel), qBlue(expected), tolerance);
}

struct ColorCase {
    const char *name;
    const char *format;
    int maxSide; // 3000 keeps the size (our PNG reader), 10 reduces (Qt's)
};

class TaggedColorTest : public ::testing::TestWithParam<ColorCase> {};

// The wrong reading (230, 40, 40) is 21 or more away from the expected colour in each channel,
// well beyond either tolerance, so a skipped conversion cannot pass.
TEST_P(TaggedColorTest, ConvertsDisplayP3ToSRgb)
{
    const ColorCase &row = GetParam();
    const QByteArray bytes = test::encodedIn(saturatedRed(QSize(40, 20)), QColorSpace::DisplayP3, row.format);

    const DecodedImage decoded = ShotDecoder::decode(bytes, row.maxSide);

    ASSERT_TRUE(decoded.errorText().isEmpty()) << decoded.errorText().toStdString();
    // The centre pixel keeps clear of edge effects from scaling. JPEG is given more room because
    // it is lossy. Comparing with a QByteArray compares the text of the format, not two pointers.
    expectNear(decoded.valueOr(QImage()).pixel(decoded.valueOr(QImage()).width() / 2,
                                               decoded.valueOr(QImage()).height() / 2),
               qRgb(251, 0, 18), row.format == QByteArrayLiteral("jpeg") ? 6 : 2);
    EXPECT_EQ(decoded.valueOr(QImage()).colorSpace(), QColorSpace(QColorSpace::SRgb));
}

// The 40 x 20 source stays as it is with limit 3000 and becomes 10 x 5 with limit 10.
INSTANTIATE_TEST_SUITE_P(ShotDecoder, TaggedColorTest,
                         ::testing::Values(ColorCase{"PngAtFullSize", "png", 3000},
                                           ColorCase{"PngReduced", "png", 10},
                                           ColorCase{"JpegReduced", "jpeg", 10}),
                         [](const auto &info) { return std::string(info.param.name); });

// Noise makes any rounding from a needless conversion visible in the exact comparison. The tag is
// kept as found: no colour space is added to the untagged image, and the sRGB one keeps its own.
TEST(ShotDecoder, KeepsUntaggedAndSRgbPixelsAsTheyAre)
{
    const QImage pixels = test::noisyImage(QSize(37, 23), QImage::Format_RGB32, 7);
    QImage srgb = pixels;
    srgb.setColorSpace(QColorSpace::SRgb);

    const DecodedImage untagged = ShotDecoder::decode(test::encoded(pixels, "png"), 3000);
    const DecodedImage tagged = ShotDecoder::decode(test::encoded(srgb, "png"), 3000);

    EXPECT_EQ(untagged.valueOr(QImage()), pixels);
    EXPECT_FALSE(untagged.valueOr(QImage()).colorSpace().isValid());
    EXPECT_EQ(tagged.valueOr(QImage()), srgb);
    EXPECT_EQ(tagged.valueOr(QImage()).colorSpace(), QColorSpace(QColorSpace::SRgb));
}

} // namespace
} // namespace vellumo
