/*
 * Encodes images to PNG and checks three things: the exact bytes of the header chunks, the pixels
 * that come back after decoding, and the file that writePng leaves on disk. Small helpers build
 * the source images, cut an encoded file into chunks, and bring two images to one pixel format
 * without a colour space so that they can be compared. Reading back goes through Qt's own PNG
 * reader, so a mistake shared by this project's encoder and decoder can't hide; one test runs
 * PngDecoder on the same bytes as well. The tests of writePng work in temporary folders and take
 * an empty string as success. The last one changes limits of the whole process and has to restore
 * them before its first check of the result.
 */
#include "services/PngEncoder.h"

#include "services/PngDecoder.h"

#include "support/TestSupport.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

using namespace vellumo;

namespace {

// PNG stores integers with the most significant byte first, so the value is built byte by byte and
// doesn't depend on the host's byte order: 00 00 00 25 gives 37. Four bytes must exist from `at`
// on; the callers see to that.
quint32 bigEndian32(const QByteArray &bytes, qsizetype at)
{
    // Read as uchar, because a plain char of 0x80 or more may be negative and would spill ones
    // into the upper bits.
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// One chunk without its length and CRC fields, which chunksOf uses or steps over.
struct Chunk {
    QByteArray type;
    QByteArray data;
};

// Splits a PNG file into its chunks; stops at the first one that overruns.
QList<Chunk> chunksOf(const QByteArray &png)
{
    QList<Chunk> chunks;
    // The eight signature bytes are skipped without a look; the header test compares them itself.
    qsizetype at = 8;
    // A chunk takes at least 12 bytes, four each for length, type and CRC. IEND has no payload and
    // ends exactly at the end of the file, hence <= and not <.
    while (at + 12 <= png.size()) {
        const qsizetype length = qsizetype(bigEndian32(png, at));
        if (at + 12 + length > png.size())
            break;
        // The payload starts 8 bytes in, after length and type. For an IHDR of 13 bytes at offset
        // 8 it runs from 16 to 28, and the next chunk starts at 8 + 12 + 13 = 33.
        chunks.append({png.mid(at + 4, 4), png.mid(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

// Naming the format keeps Qt from trying its other image readers. Bytes that don't decode give a
// null image, whose size then fails to match.
QImage decode(const QByteArray &png)
{
    return QImage::fromData(png, "PNG");
}

// A fixed seed gives the same picture on each run. Neighbouring pixels have nothing in common, so
// filters and compression gain next to nothing and the encoded file stays about as large as its
// raw rows.
QImage noise(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    // The upper bound is exclusive, so colours run from 0 to 0xFFFFFF under an opaque top byte.
    // Swapping the two loops would turn the same seed into another picture.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xFF000000u | random.bounded(0x1000000u));
    return image;
}

// Smooth ramps in every channel, with hard steps every 37 pixels, so that the
// Paeth predictor takes each of its three branches.
QImage gradient()
{
    // Both sides are longer than 256, so the red and green ramps wrap inside the image: column 256
    // starts again at red 0, and so does the last row at green 0.
    QImage image(301, 257, QImage::Format_RGB32);
    // Blue is constant within a tile of 37 by 37 pixels. Along the top row it is 0 up to x = 36,
    // 53 from x = 37, and from x = 185 it is 5 * 53 = 265, which wraps to 9.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, ((x / 37) * 53 + (y / 37) * 31) & 0xFF));
    return image;
}

// An opaque page as export renders it: a gradient canvas with a screenshot
// drawn on it scaled and turned.
QImage renderedPage()
{
    QImage page(645, 1398, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&page);
    QLinearGradient background(0, 0, 645, 1398);
    background.setColorAt(0, QColor(0x1d, 0x4e, 0xd8));
    background.setColorAt(1, QColor(0xf4, 0x72, 0xb6));
    // A new QImage holds undefined pixels. This opaque fill of the whole page is what makes it
    // opaque, so it comes before anything else is drawn.
    painter.fillRect(page.rect(), background);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Moving the origin before turning makes (320, 760) the pivot. The screenshot's rectangle is
    // relative to that point: 240 to either side, 520 above and 524 below.
    painter.translate(320, 760);
    painter.rotate(4);
    painter.drawImage(QRectF(-240, -520, 480, 1044), QImage(test::fixturePath("food-brand-red.png")));
    // Ends painting before the return, which would otherwise hand out an image that a painter
    // still has open.
    painter.end();
    return page;
}

// The pixels alone: a file we wrote reads back tagged sRGB, and QImage's
// equality compares colour spaces too.
QImage opaqueRgb32(const QImage &image)
{
    // QImage's equality also fails for different formats, so both sides of a comparison go through
    // this one.
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    // Setting an invalid colour space takes the tag off and leaves the pixel values as they are;
    // no conversion happens.
    pixels.setColorSpace(QColorSpace());
    return pixels;
}

} // namespace

TEST(PngEncoder, WritesSignatureRgbHeaderSrgbOneDataChunkAndEnd)
{
    const QImage image = noise(37, 11, 1);

    const EncodedPng png = encodePng(image);

    ASSERT_TRUE(png) << png.errorText().toStdString();
    // The escape \x89 ends at P, which is no hex digit, and the literal has no zero byte inside,
    // so all eight bytes reach the QByteArray.
    EXPECT_EQ(png.value().left(8), QByteArray("\x89PNG\r\n\x1a\n"));
    const QList<Chunk> chunks = chunksOf(png.value());
    // An ASSERT, because the index accesses below need the four chunks to exist.
    ASSERT_EQ(chunks.size(), 4);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "sRGB");
    EXPECT_EQ(chunks[2].type, "IDAT");
    EXPECT_EQ(chunks[3].type, "IEND");
    EXPECT_TRUE(chunks[3].data.isEmpty());
    const QByteArray &ihdr = chunks[0].data;
    // Width and height take four bytes each, then bit depth, colour type, compression, filter and
    // interlace one each: 13 in all.
    ASSERT_EQ(ihdr.size(), 13);
    EXPECT_EQ(bigEndian32(ihdr, 0), 37u);
    EXPECT_EQ(bigEndian32(ihdr, 4), 11u);
    EXPECT_EQ(ihdr[8], 8);  // bit depth
    EXPECT_EQ(ihdr[9], 2);  // colour type: RGB, no alpha
    EXPECT_EQ(ihdr[12], 0); // not interlaced
}

TEST(PngEncoder, TagsTheFileSrgbWithThePerceptualIntentInThirteenBytes)
{
    const QImage image = gradient();

    const EncodedPng png = encodePng(image);

    ASSERT_TRUE(png);
    const QByteArray &bytes = png.value();
    // The signature and an IHDR of 12 + 13 bytes put this chunk at 33. It is itself 13 bytes long:
    // length at 33, type at 37, intent at 41, CRC at 42. IDAT's length follows at 46 and its type
    // at 50.
    const qsizetype srgbAt = 8 + 12 + 13;
    EXPECT_EQ(bigEndian32(bytes, srgbAt), 1u);
    EXPECT_EQ(bytes.mid(srgbAt + 4, 4), "sRGB");
    EXPECT_EQ(bytes[srgbAt + 8], 0);                        // perceptual
    EXPECT_EQ(bigEndian32(bytes, srgbAt + 9), 0xAECE1CE9u); // the CRC of "sRGB" and a zero byte
    EXPECT_EQ(bytes.mid(srgbAt + 13 + 4, 4), "IDAT");
    const QImage byQt = decode(bytes);
    const QImage byOurs = PngDecoder::decode(bytes);
    ASSERT_FALSE(byOurs.isNull());
    EXPECT_TRUE(byQt.colorSpace().isValid());
    EXPECT_EQ(byQt.colorSpace(), QColorSpace(QColorSpace::SRgb));
    EXPECT_EQ(byOurs.colorSpace(), QColorSpace(QColorSpace::SRgb));
    EXPECT_EQ(opaqueRgb32(byQt), opaqueRgb32(image));
    EXPECT_EQ(opaqueRgb32(byOurs), opaqueRgb32(image));
}

// hasAlphaChannel goes by the image format Qt picks from the file's header, so a file written as
// RGBA would fail here whatever its alpha values were.
TEST(PngEncoder, DecodedFileHasNoAlphaChannel)
{
    QImage translucent(8, 8, QImage::Format_ARGB32);
    translucent.fill(qRgba(10, 200, 30, 90));

    const EncodedPng png = encodePng(translucent);

    ASSERT_TRUE(png);
    EXPECT_FALSE(decode(png.value()).hasAlphaChannel());
}

// `make` is a plain function pointer, to which a lambda without captures converts, so an image is
// built when its test runs and not while the suite is registered. `name` ends up in the test's
// name and must be unique, of letters, digits and underscores.
struct RoundTripCase {
    const char *name;
    QImage (*make)();
    PngRowFilter filter;
    int level;
};

class PngRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(PngRoundTrip, DecodesToExactlyTheOpaquePixels)
{
    const QImage image = GetParam().make();

    const EncodedPng png = encodePng(image, {GetParam().filter, GetParam().level});

    ASSERT_TRUE(png) << png.errorText().toStdString();
    const QImage decoded = decode(png.value());
    ASSERT_EQ(decoded.size(), image.size());
    EXPECT_EQ(opaqueRgb32(decoded), opaqueRgb32(image));
}

// The tiny images cover the borders of row prediction: one column has no left neighbour, one row
// has none above, a single pixel has neither. Each noise image has its own seed.
INSTANTIATE_TEST_SUITE_P(
    Images, PngRoundTrip,
    ::testing::Values(RoundTripCase{"screenshot",
                                    [] { return QImage(test::fixturePath("finance-dark.png")); },
                                    PngRowFilter::paeth, 6},
                      RoundTripCase{"renderedPage", renderedPage, PngRowFilter::paeth, 6},
                      RoundTripCase{"renderedPageUp", renderedPage, PngRowFilter::up, 4},
                      RoundTripCase{"gradient", gradient, PngRowFilter::paeth, 6},
                      RoundTripCase{"gradientUp", gradient, PngRowFilter::up, 6},
                      RoundTripCase{"noiseFastest", [] { return noise(129, 65, 2); }, PngRowFilter::paeth, 1},
                      RoundTripCase{"noiseSmallest", [] { return noise(129, 65, 3); }, PngRowFilter::up, 12},
                      RoundTripCase{"onePixel", [] { return noise(1, 1, 4); }, PngRowFilter::paeth, 6},
                      RoundTripCase{"threeByFive", [] { return noise(3, 5, 5); }, PngRowFilter::paeth, 6},
                      RoundTripCase{"oneColumn", [] { return noise(1, 9, 6); }, PngRowFilter::paeth, 6},
                      RoundTripCase{"oneRow", [] { return noise(9, 1, 7); }, PngRowFilter::paeth, 6},
                      RoundTripCase{"twoByTwoUp", [] { return noise(2, 2, 8); }, PngRowFilter::up, 6}),
    [](const auto &info) { return std::string(info.param.name); });

class PngInputFormat : public ::testing::TestWithParam<QImage::Format> {};

TEST_P(PngInputFormat, EncodesOpaqueImagesOfAnyFormat)
{
    // The converted image is also the expected one. RGB16, Grayscale8 and Indexed8 lose colour in
    // the conversion itself, and that loss must not count against the encoder.
    const QImage image = gradient().convertToFormat(GetParam());

    const EncodedPng png = encodePng(image);

    ASSERT_TRUE(png) << png.errorText().toStdString();
    EXPECT_EQ(opaqueRgb32(decode(png.value())), opaqueRgb32(image));
}

INSTANTIATE_TEST_SUITE_P(Formats, PngInputFormat,
                         ::testing::Values(QImage::Format_RGB888, QImage::Format_BGR888,
                                           QImage::Format_RGBX8888, QImage::Format_RGBA8888,
                                           QImage::Format_ARGB32, QImage::Format_RGB16,
                                           QImage::Format_Grayscale8, QImage::Format_RGBA64,
                                           QImage::Format_Indexed8));

TEST(PngEncoder, FlattensTranslucentPixelsOntoBlack)
{
    const QList<QRgb> pixels = {qRgba(255, 0, 0, 0),     qRgba(12, 34, 56, 0),     qRgba(255, 0, 0, 128),
                                qRgba(40, 160, 250, 64), qRgba(200, 100, 50, 255), qRgba(255, 255, 255, 1)};
    // Two equal rows, so that each pixel is encoded once without a row above it and once with one.
    QImage image(int(pixels.size()), 2, QImage::Format_ARGB32);
    for (int x = 0; x < pixels.size(); ++x) {
        image.setPixel(x, 0, pixels[x]);
        image.setPixel(x, 1, pixels[x]);
    }

    const EncodedPng png = encodePng(image);

    ASSERT_TRUE(png);
    const QImage decoded = decode(png.value());
    for (int x = 0; x < pixels.size(); ++x) {
        // Over black, blending comes down to colour times alpha / 255, which is what qPremultiply
        // computes: (255, 0, 0) at alpha 128 gives red 128, and white at alpha 1 gives 1 in each
        // channel.
        const QRgb overBlack = qPremultiply(pixels[x]) | 0xFF000000u;
        EXPECT_EQ(decoded.pixel(x, 0), overBlack) << "pixel " << x;
        EXPECT_EQ(decoded.pixel(x, 1), overBlack) << "pixel " << x;
    }
    // Two literal results stand beside the computed ones, so the test doesn't rest on qPremultiply
    // alone. Fully transparent red has to come out black.
    EXPECT_EQ(decoded.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(decoded.pixel(2, 0), qRgb(128, 0, 0));
}

TEST(PngEncoder, FlattensATranslucentCanvasOntoBlack)
{
    QImage canvas(40, 30, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // Leaves three bands: translucent blue for x from 0 to 9, opaque green from 10 to 19,
    // untouched transparency from 20 on. The checks at x = 5, 15 and 30 take one pixel of each.
    painter.fillRect(QRect(0, 0, 20, 30), QColor(0, 0, 255, 128));
    painter.fillRect(QRect(10, 0, 10, 30), QColor(0, 255, 0));
    painter.end();

    const EncodedPng png = encodePng(canvas);

    ASSERT_TRUE(png);
    const QImage decoded = decode(png.value());
    // The premultiplied canvas already stores this blue as 128. Multiplying by alpha a second time
    // would give 64.
    EXPECT_EQ(decoded.pixel(5, 5), qRgb(0, 0, 128));
    EXPECT_EQ(decoded.pixel(15, 5), qRgb(0, 255, 0));
    EXPECT_EQ(decoded.pixel(30, 5), qRgb(0, 0, 0));
}

TEST(PngEncoder, RefusesAnEmptyImage)
{
    for (const QImage &image : {QImage(), QImage(0, 10, QImage::Format_RGB32)}) {
        const EncodedPng png = encodePng(image);

        EXPECT_FALSE(png);
        EXPECT_FALSE(png.errorText().isEmpty());
    }
}

TEST(PngEncoder, WritePngReplacesTheFileWithADecodablePng)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.png");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Longer than the new file and no PNG, so the picture read back can only come from what
    // writePng wrote.
    old.write(QByteArray(100000, 'x'));
    old.close();
    const QImage image = noise(21, 13, 9);

    const QString error = writePng(image, path);

    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(opaqueRgb32(QImage(path)), image);
}

TEST(PngEncoder, WritePngReportsWhyItFailed)
{
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath("missing/page.png");
    const QString emptyImagePath = dir.filePath("empty.png");

    // The two calls fail at different stages: the first image encodes but its folder doesn't
    // exist, the second can't be encoded at all and so must not leave a file behind.
    const QString writeError = writePng(noise(4, 4, 10), missingFolder);
    const QString encodeError = writePng(QImage(), emptyImagePath);

    EXPECT_TRUE(writeError.contains(missingFolder)) << writeError.toStdString();
    EXPECT_FALSE(encodeError.isEmpty());
    EXPECT_FALSE(QFile::exists(emptyImagePath));
}

TEST(PngEncoder, WritePngOntoAFullDiskFailsAndKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.png");
    ASSERT_TRUE(writePng(noise(2, 2, 1), path).isEmpty());
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray previous = before.readAll();
    // No file of this process may grow past 1 KB while the image is written:
    // the write fails as on a full disk.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with EFBIG, whose text is the "File too large" expected below.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Just the soft limit goes down. A process without privileges can't raise a lowered hard limit
    // again, so the restore would fail.
    small.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &small);

    // 256 by 256 noise is 192 KB of raw colour and hardly shrinks, far above 1 KB. Limit and
    // handler are put back right after the call, because a failing ASSERT leaves the test at once
    // and later tests would inherit them.
    const QString error = writePng(noise(256, 256, 2), path);

    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_TRUE(error.contains(QStringLiteral("File too large"))) << error.toStdString();
    EXPECT_EQ(after.readAll(), previous);
    // Hidden entries count too, so a temporary file left beside page.png would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
