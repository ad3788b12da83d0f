// Decoding a 1206 x 2622 screenshot at full size, untagged and as a Display
// P3 PNG (the values converted and the profile written, as a current phone
// writes it): through the shot decoder, which reads both with our PNG reader
// and converts the P3 one to sRGB, against Qt's reader with the same
// conversion. Run with GLIBC_TUNABLES=glibc.malloc.hugetlb=1.

#include "BenchSupport.h"

#include "services/ShotDecoder.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <benchmark/benchmark.h>

using namespace vellumo;

namespace {

QByteArray screenshotPng(bool displayP3)
{
    QImage image(QStringLiteral(VELLUMO_FIXTURES_DIR "/food-brand-red.png"));
    image = image.convertToFormat(QImage::Format_RGB32);
    if (displayP3) {
        image.setColorSpace(QColorSpace::SRgb);
        image.convertToColorSpace(QColorSpace::DisplayP3);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return buffer.data();
}

const QByteArray &screenshot(bool displayP3)
{
    static const QByteArray untagged = screenshotPng(false);
    static const QByteArray p3 = screenshotPng(true);
    return displayP3 ? p3 : untagged;
}

void decodeWithShotDecoder(benchmark::State &state)
{
    const QByteArray &png = screenshot(state.range(0) != 0);
    for (auto _ : state) {
        const DecodedImage decoded = ShotDecoder::decode(png, ShotDecoder::kFullSide);
        benchmark::DoNotOptimize(decoded.value().constBits());
    }
    state.SetLabel(state.range(0) != 0 ? "display-p3" : "untagged");
}

void decodeWithQtReader(benchmark::State &state)
{
    const QByteArray &png = screenshot(state.range(0) != 0);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(png);
        buffer.open(QIODevice::ReadOnly);
        QImage image = QImageReader(&buffer, "png").read();
        image.convertTo(QImage::Format_RGB32);
        if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace::SRgb)
            image.convertToColorSpace(QColorSpace::SRgb);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(state.range(0) != 0 ? "display-p3" : "untagged");
}

} // namespace

BENCHMARK(decodeWithShotDecoder)->Arg(0)->Arg(1)->ArgName("p3")->Apply(bench::fastestOfNine);
BENCHMARK(decodeWithQtReader)->Arg(0)->Arg(1)->ArgName("p3")->Apply(bench::fastestOfNine);
