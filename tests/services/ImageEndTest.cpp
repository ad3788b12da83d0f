/*
 * Checks that endsEarly tells a cut image file from a whole one, and that overreachingStructure
 * returns an empty string for files that claim nothing beyond their own bytes. Samples are encoded
 * or hand-built in memory, then cut, extended or given an extra segment, and passed on with their
 * format name. The parameterised tests run for PNG, JPEG and WebP; the rest cover trailing bytes,
 * progressive JPEGs, embedded thumbnails and further formats.
 */
#include "services/ImageEnd.h"

#include "ShotSamples.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

class ImageEndTest : public ::testing::TestWithParam<const char *> {};

TEST_P(ImageEndTest, WholeFileIsComplete)
{
    const QByteArray bytes = test::encoded(QSize(160, 120), GetParam());

    EXPECT_FALSE(endsEarly(bytes, GetParam()));
}

TEST_P(ImageEndTest, FileCutAnywhereEndsEarly)
{
    const QByteArray bytes = test::encoded(QSize(160, 120), GetParam());

    // Keeping 0.0 of the bytes leaves an empty array, so empty input must count as ending early
    // too.
    for (const double kept : {0.0, 0.1, 0.5, 0.9}) {
        const QByteArray cut = bytes.left(qsizetype(bytes.size() * kept));
        EXPECT_TRUE(endsEarly(cut, GetParam())) << GetParam() << " cut at " << kept;
    }
    EXPECT_TRUE(endsEarly(bytes.chopped(1), GetParam())) << GetParam() << " without its last byte";
}

TEST_P(ImageEndTest, WholeFileClaimsNothingBeyondItself)
{
    const QByteArray bytes = test::encoded(QSize(160, 120), GetParam());

    EXPECT_EQ(overreachingStructure(bytes, GetParam()), QString());
}

TEST_P(ImageEndTest, FileCutInItsImageDataIsLeftToEndsEarly)
{
    const QByteArray bytes = test::encoded(QSize(160, 120), GetParam());

    for (const double kept : {0.5, 0.9}) {
        const QByteArray cut = bytes.left(qsizetype(bytes.size() * kept));
        EXPECT_EQ(overreachingStructure(cut, GetParam()), QString()) << GetParam() << " cut at " << kept;
    }
}

INSTANTIATE_TEST_SUITE_P(ImageEnd, ImageEndTest, ::testing::Values("png", "jpeg", "webp"));

TEST(ImageEnd, BmpAndTiffWrittenByQtClaimNothingBeyondThemselves)
{
    for (const char *format : {"bmp", "tiff"})
        EXPECT_EQ(overreachingStructure(test::encoded(QSize(160, 120), format), format), QString()) << format;
}

TEST(ImageEnd, BytesAfterTheEndMarkerDoNotMatter)
{
    const QByteArray jpeg = test::encoded(QSize(64, 48), "jpeg") + QByteArray("trailing data");
    const QByteArray png = test::encoded(QSize(64, 48), "png") + QByteArray(7, '\0');

    EXPECT_FALSE(endsEarly(jpeg, "jpeg"));
    EXPECT_FALSE(endsEarly(png, "png"));
}

QByteArray progressiveJpeg(QSize size)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(test::sampleImage(size));
    return buffer.data();
}

TEST(ImageEnd, ProgressiveJpegIsFollowedScanByScan)
{
    const QByteArray jpeg = progressiveJpeg(QSize(320, 240));

    EXPECT_FALSE(endsEarly(jpeg, "jpeg"));
    EXPECT_TRUE(endsEarly(jpeg.left(jpeg.size() / 2), "jpeg"));
}

// A camera's EXIF block carries a whole small JPEG, end marker included.
TEST(ImageEnd, EmbeddedThumbnailDoesNotHideACutJpeg)
{
    const QByteArray thumbnail = test::encoded(QSize(32, 24), "jpeg");
    // The explicit length keeps the two zero bytes; without it the array would stop after four
    // characters.
    const QByteArray payload = QByteArray("Exif\0\0", 6) + thumbnail;
    QByteArray app1("\xFF\xE1", 2);
    // A JPEG segment length is big-endian and counts its own two bytes: a 700-byte payload is
    // written as 702, or 02 BE.
    app1.append(char((payload.size() + 2) >> 8));
    app1.append(char((payload.size() + 2) & 0xFF));
    app1.append(payload);
    const QByteArray photo = test::encoded(QSize(320, 240), "jpeg");
    // The segment goes in after the photo's first two bytes, its start marker, which must stay in
    // front.
    const QByteArray withExif = photo.left(2) + app1 + photo.mid(2);

    EXPECT_FALSE(endsEarly(withExif, "jpeg"));
    // The cut takes the photo's own end marker but leaves the thumbnail's, so a plain search for
    // an end marker would wrongly pass this file.
    EXPECT_TRUE(endsEarly(withExif.left(withExif.size() - 400), "jpeg"));
}

TEST(ImageEnd, OtherFormatsAreLeftToTheirDecoders)
{
    EXPECT_FALSE(endsEarly(QByteArray("\0\0\1\0", 4), "ico"));
}

TEST(ImageEnd, BmpGifAndTiffMustHoldWhatTheirHeadersPromise)
{
    // Rows of 32 pixels take 96 bytes and need no padding, while 33 pixels take 99 and are padded
    // to 100. The negative height marks a BMP stored top row first, so the size must follow from
    // its absolute value.
    const std::pair<QByteArray, const char *> whole[] = {
        {test::craftedBmp(32, 20, 32 * 20 * 3), "bmp"},
        {test::craftedBmp(33, -20, 100 * 20), "bmp"}, // rows padded to four bytes
        {test::tinyGif(), "gif"},
        {test::craftedTiff(30, 20, 30 * 20), "tiff"},
    };

    for (const auto &[bytes, format] : whole) {
        EXPECT_FALSE(endsEarly(bytes, format)) << format;
        EXPECT_TRUE(endsEarly(bytes.left(bytes.size() - 1), format)) << format;
        EXPECT_TRUE(endsEarly(bytes.left(bytes.size() / 2), format)) << format;
    }
}

} // namespace
} // namespace vellumo
