// Canvas helpers at export size (1290 x 2796): a blurred-shot background
// (a layer blurred with sigma 0.06 W on closing), the screenshot filled into
// the rounded screen flat and under the device's perspective, and the
// area-averaged copy for a 35 % editor preview. Run with
// GLIBC_TUNABLES=glibc.malloc.hugetlb=1. Reports median and minimum.

#include "BenchSupport.h"

#include "render/ImageFill.h"
#include "render/LayerScope.h"
#include "render/PerspectiveTransform.h"
#include "render/ScaledImageCache.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace vellumo;

namespace {

const QSize kPage(1290, 2796);

const QImage &screenshot()
{
    static const QImage image = QImage(QStringLiteral(VELLUMO_FIXTURES_DIR "/learning-colourful.png"))
                                    .convertToFormat(QImage::Format_RGB32);
    return image;
}

// The rectangle of `source`'s aspect that just covers `target`, centred.
QRectF coverRect(QSizeF source, const QRectF &target)
{
    const double k = std::max(target.width() / source.width(), target.height() / source.height());
    QRectF rect(0, 0, source.width() * k, source.height() * k);
    rect.moveCenter(target.center());
    return rect;
}

void blurredShotLayer(benchmark::State &state)
{
    QImage canvas(kPage, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF page(QPointF(0, 0), QSizeF(kPage));
    const double sigma = 0.06 * kPage.width();
    for (auto _ : state) {
        LayerScope layer(painter, page, {.blurSigma = sigma});
        layer.painter().drawImage(coverRect(screenshot().size(), page.adjusted(-2.5 * sigma, -2.5 * sigma,
                                                                               2.5 * sigma, 2.5 * sigma)),
                                  screenshot());
    }
}

void screenFill(benchmark::State &state)
{
    QImage canvas(kPage, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    const QRectF screen(-440, -955, 880, 1910);
    QPainterPath path;
    path.addRoundedRect(screen, 120, 120);
    painter.translate(kPage.width() / 2.0, kPage.height() / 2.0);
    if (state.range(0))
        painter.setTransform(perspectiveTransform(kPage.width(), 0.04, -0.06, 0.02), true);
    fillImageInPath(painter, path, screenshot(), coverRect(screenshot().size(), screen));
    for (auto _ : state)
        fillImageInPath(painter, path, screenshot(), coverRect(screenshot().size(), screen));
    state.SetLabel(state.range(0) ? "perspective" : "flat");
}

void previewCopy(benchmark::State &state)
{
    for (auto _ : state) {
        ScaledImageCache cache;
        const QImage copy = cache.scaled(screenshot(), QSizeF(screenshot().size()) * 0.35);
        benchmark::DoNotOptimize(copy.constBits());
    }
}

} // namespace

BENCHMARK(blurredShotLayer)->Apply(bench::fastestOfNine);
BENCHMARK(screenFill)->Arg(0)->Arg(1)->ArgName("perspective")->Apply(bench::fastestOfNine);
BENCHMARK(previewCopy)->Apply(bench::fastestOfNine);
