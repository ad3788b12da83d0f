/*
 * Supplies helpers that paint a background into an image and measure how colours or whole images
 * differ. A test typically paints one or two canvases, then probes single points or compares all
 * pixels. The functions keep no state and return their findings instead of asserting, so the
 * caller picks the limits.
 */
#include "PaintedBackground.h"

#include "render/BackgroundPainter.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace vellumo::test {

// The canvas is cleared first because new QImage pixels are undefined. The painter is ended before
// the image is returned, so nothing is still painting on it.
QImage paintBackground(const Background &background, QSize size, const QImage *image)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    BackgroundPainter(background, image).paint(painter, QSizeF(size));
    painter.end();
    return canvas;
}

DecoratedBackground decoration(const Background &base, DecorKind kind, QList<Color> colors)
{
    DecoratedBackground decorated;
    decorated.base = base;
    decorated.kind = kind;
    decorated.colors = std::move(colors);
    return decorated;
}

QColor colorAt(const QImage &image, QPointF fraction)
{
    // A fraction of 1.0 would index one past the end, so it is clamped: on a width of 200 it reads
    // column 199. The image must not be empty.
    const int x = std::clamp(int(fraction.x() * image.width()), 0, image.width() - 1);
    const int y = std::clamp(int(fraction.y() * image.height()), 0, image.height() - 1);
    return image.pixelColor(x, y);
}

std::string colorMismatch(const QColor &actual, const QColor &expected, int tolerance)
{
    const bool near = std::abs(actual.red() - expected.red()) <= tolerance &&
                      std::abs(actual.green() - expected.green()) <= tolerance &&
                      std::abs(actual.blue() - expected.blue()) <= tolerance &&
                      std::abs(actual.alpha() - expected.alpha()) <= tolerance;
    if (near)
        return {};
    return "got " + actual.name(QColor::HexArgb).toStdString() + ", expected " +
           expected.name(QColor::HexArgb).toStdString();
}

Downscaled compareDownscaled(const QImage &large, const QImage &small, QRgb ground)
{
    // The smooth scaling averages the larger image down, and both end up as unpremultiplied
    // ARGB32, so their scan lines can be read as QRgb and compared directly.
    const QImage a = large.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_ARGB32);
    const QImage b = small.convertToFormat(QImage::Format_ARGB32);
    qint64 total = 0;
    qint64 off = 0;
    qint64 marks = 0;
    for (int y = 0; y < b.height(); ++y) {
        const QRgb *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < b.width(); ++x) {
            const int d[] = {std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                             std::abs(qBlue(pa[x]) - qBlue(pb[x])), std::abs(qAlpha(pa[x]) - qAlpha(pb[x]))};
            total += d[0] + d[1] + d[2] + d[3];
            // A pixel counts once, by its worst channel: differences of 40, 0, 0 and 0 add 40 to
            // the total and 1 here.
            off += *std::max_element(std::begin(d), std::end(d)) > 32 ? 1 : 0;
            // The comparison is exact and includes alpha, so `ground` must carry its alpha byte.
            marks += pb[x] != ground ? 1 : 0;
        }
    }
    Downscaled result;
    result.meanDifference = double(total) / (4.0 * b.width() * b.height());
    // The off pixels are counted over the whole canvas, so the share can exceed 1: 30 off against
    // 10 marks gives 3. At least one mark is assumed, which avoids dividing by zero.
    result.shareOfMarksOff = double(off) / double(std::max<qint64>(marks, 1));
    return result;
}

// Both images must have the same size, as the loops follow `a`. pixel() returns unpremultiplied
// values whatever the format. For one pixel that differs by 4 in red alone, the maximum is 4 and
// the mean 1.
ChannelDifference channelDifference(const QImage &a, const QImage &b)
{
    ChannelDifference result;
    double total = 0.0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (int d :
                 {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)}) {
                result.max = std::max(result.max, std::abs(d));
                total += std::abs(d);
            }
        }
    result.mean = total / (4.0 * a.width() * a.height());
    return result;
}

} // namespace vellumo::test
