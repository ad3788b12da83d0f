// PNG encoding of one exported page (1290 x 2796, opaque): our writer with
// each filter and libdeflate level against QImageWriter's default. Run with
// GLIBC_TUNABLES=glibc.malloc.hugetlb=1, else first touches of fresh memory
// dominate. Reports the median time and the file size in bytes.

#include "BenchSupport.h"

#include "services/PngEncoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace vellumo;

namespace {

// A page as export renders it: a gradient canvas, a shadowed device-like
// rounded body with the screenshot inside, and a caption-sized bar.
const QImage &renderedPage()
{
    static const QImage page = [] {
        QImage image(1290, 2796, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QLinearGradient background(0, 0, 1290, 2796);
        background.setColorAt(0, QColor(0x1d, 0x4e, 0xd8));
        background.setColorAt(1, QColor(0xf4, 0x72, 0xb6));
        painter.fillRect(image.rect(), background);
        painter.fillRect(QRectF(120, 180, 1050, 90), QColor(255, 255, 255, 230));

        const QRectF body(150, 520, 990, 2152);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 70));
        painter.drawRoundedRect(body.translated(0, 30), 140, 140);
        painter.setBrush(QColor(0x2b, 0x2b, 0x30));
        painter.drawRoundedRect(body, 140, 140);
        QPainterPath screen;
        screen.addRoundedRect(body.adjusted(36, 36, -36, -36), 110, 110);
        painter.setClipPath(screen);
        painter.drawImage(body.adjusted(36, 36, -36, -36),
                          QImage(QStringLiteral(VELLUMO_FIXTURES_DIR "/food-brand-red.png")));
        return image;
    }();
    return page;
}

void encodeOurs(benchmark::State &state)
{
    const QImage &page = renderedPage();
    const PngOptions options{state.range(0) == 0 ? PngRowFilter::up : PngRowFilter::paeth,
                             int(state.range(1))};
    qsizetype bytes = 0;
    for (auto _ : state) {
        const EncodedPng png = encodePng(page, options);
        bytes = png.value().size();
        benchmark::DoNotOptimize(png.value().constData());
    }
    state.SetLabel(options.filter == PngRowFilter::up ? "up" : "paeth");
    state.counters["bytes"] = double(bytes);
}

// QImageWriter's default on the page converted to RGB32 (its fastest input:
// premultiplied ARGB would be written as RGBA).
void encodeQImageWriter(benchmark::State &state)
{
    const QImage &page = renderedPage();
    qsizetype bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.write(page.convertToFormat(QImage::Format_RGB32));
        bytes = buffer.data().size();
        benchmark::DoNotOptimize(buffer.data().constData());
    }
    state.counters["bytes"] = double(bytes);
}

} // namespace

BENCHMARK(encodeOurs)
    ->ArgsProduct({{0, 1}, {4, 5, 6}})
    ->ArgNames({"paeth", "level"})
    ->Apply(bench::fastestOfNine);
BENCHMARK(encodeQImageWriter)->Apply(bench::fastestOfNine);
