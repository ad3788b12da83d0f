/*
 * Helpers for tests that look at rendered pages: they paint a scene into an image, read and
 * compare pixels, and load the caption font. To compare two sizes of one page, shrink averages the
 * larger one down and compare then collects a mean and a histogram, from which share reads the
 * fraction of clearly different pixels. The images are handled as premultiplied ARGB, so colour
 * and alpha can be averaged in the same way.
 */
#include "ScenePixels.h"

#include "data/TemplateCatalog.h"
#include "render/ScenePainter.h"
#include "render/Typography.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vellumo::test {

QImage renderScene(const Scene &scene, const QImage *image, QSize size)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it is cleared before painting.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    ScenePainter(scene, image).paint(painter, QSizeF(size));
    return canvas;
}

// Uses floor because a cast to int rounds towards zero: -0.4 would give pixel 0 instead of -1.
QColor pixelAt(const QImage &image, QPointF point)
{
    return image.pixelColor(int(std::floor(point.x())), int(std::floor(point.y())));
}

// Takes the largest difference among the four channels, not their sum, so the result stays within
// 0 to 255.
int colorDistance(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
}

// Averages blocks of factor x factor pixels. Rows and columns that do not fill a block are left
// out.
QImage shrink(const QImage &image, int factor)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage small(source.width() / factor, source.height() / factor, QImage::Format_ARGB32_Premultiplied);
    const int area = factor * factor;
    for (int y = 0; y < small.height(); ++y) {
        QRgb *out = reinterpret_cast<QRgb *>(small.scanLine(y));
        for (int x = 0; x < small.width(); ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                const QRgb *row = reinterpret_cast<const QRgb *>(source.constScanLine(y * factor + dy));
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb p = row[x * factor + dx];
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                    sum[3] += qAlpha(p);
                }
            }
            // Adding half the area rounds to the nearest value: for a 2 x 2 block with sum 10, (10
            // + 2) / 4 gives 3, where 10 / 4 would be cut to 2.
            out[x] = qRgba((sum[0] + area / 2) / area, (sum[1] + area / 2) / area, (sum[2] + area / 2) / area,
                           (sum[3] + area / 2) / area);
        }
    }
    return small;
}

double ImageDifference::share(int threshold) const
{
    qint64 above = 0;
    // Strictly above the threshold: share(64) starts at a difference of 65.
    for (int d = threshold + 1; d < 256; ++d)
        above += counts[d];
    return pixels == 0 ? 0 : double(above) / double(pixels);
}

ImageDifference compare(const QImage &a, const QImage &b)
{
    ImageDifference diff;
    // ASSERT_EQ cannot be used in a function that returns a value, so the mismatch is recorded
    // here and the loops are skipped below.
    EXPECT_EQ(a.size(), b.size());
    if (a.size() != b.size())
        return diff;
    const QImage first = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double total = 0;
    for (int y = 0; y < first.height(); ++y) {
        const QRgb *p = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        const QRgb *q = reinterpret_cast<const QRgb *>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            const int d[4] = {std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                              std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))};
            // The mean counts all channels, the histogram only the worst one. Differences of 0, 4,
            // 8 and 0 add 12 to the total and one pixel to counts[8].
            total += d[0] + d[1] + d[2] + d[3];
            ++diff.counts[std::max({d[0], d[1], d[2], d[3]})];
        }
    }
    diff.pixels = qint64(first.width()) * first.height();
    diff.mean = diff.pixels == 0 ? 0 : total / (4.0 * double(diff.pixels));
    return diff;
}

// Grows a rectangle around the pixels whose alpha is above the threshold; with none, it stays
// null. Rows are read as QRgb, so the image needs a 32-bit format.
QRect inkBounds(const QImage &image, int threshold)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) > threshold)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

const TemplateSpec &templateById(const char *id)
{
    return TemplateCatalog::byId(QString::fromLatin1(id));
}

// Keeps the event loop running while the font loads, and gives up after 10 seconds.
bool loadCaptionFont(const QString &family)
{
    QFuture<bool> loading = preloadCaptionFont(family);
    const QDeadlineTimer deadline(10000);
    while (!loading.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // result() would block on an unfinished future, so it is asked only once loading is done; a
    // timeout returns false.
    return loading.isFinished() && loading.result();
}

// Runs once, before the first test of each suite built on this fixture.
void CaptionFontTest::SetUpTestSuite()
{
    ASSERT_TRUE(loadCaptionFont(QStringLiteral("Inter")));
}

} // namespace vellumo::test
