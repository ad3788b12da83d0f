// Gaussian blur at export size: a 1290 x 2796 premultiplied page at the
// sigmas of a blurred-shot background (42 and 77 pixels), on the default path
// (reduced for large sigmas) and at full resolution, and the device shadow's
// 8-bit mask (a 930 x 2020 body plus 3 sigma of padding) at sigma 42, alone
// and drawn end to end. Run with GLIBC_TUNABLES=glibc.malloc.hugetlb=1, else
// first touches of fresh memory dominate. Reports median and minimum.

#include "BenchSupport.h"

#include "render/GaussianBlur.h"
#include "render/PerspectiveTransform.h"
#include "render/ShadowMask.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace vellumo;

namespace {

const QSize kPage(1290, 2796);
const QSizeF kBody(930, 2020);

// The screenshot fixture stretched over the page, as a blurred shot draws it.
QImage page()
{
    QImage image(kPage, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), kPage),
                      QImage(QStringLiteral(VELLUMO_FIXTURES_DIR "/mail-light.png")));
    return image;
}

QPainterPath body()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), kBody), 140, 140);
    return path;
}

void blurPage(benchmark::State &state)
{
    QImage image = page();
    const double sigma = double(state.range(0));
    const BlurPath path = state.range(1) ? BlurPath::fullResolution : BlurPath::automatic;
    for (auto _ : state) {
        gaussianBlur(image, sigma, BlurEdges::clamp, path);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(path == BlurPath::automatic ? "auto" : "full");
}

void blurShadowMask(benchmark::State &state)
{
    const double sigma = 42.0;
    const int pad = int(std::ceil(3 * sigma));
    QImage mask(kBody.toSize() + QSize(2 * pad, 2 * pad), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(pad, pad);
        painter.fillPath(body(), Qt::black);
    }
    const BlurPath path = state.range(0) ? BlurPath::fullResolution : BlurPath::automatic;
    for (auto _ : state) {
        gaussianBlur(mask, sigma, BlurEdges::transparent, path);
        benchmark::DoNotOptimize(mask.constBits());
    }
    state.SetLabel(path == BlurPath::automatic ? "auto" : "full");
}

// The device shadow as the frame painter draws it: mask, blur, composite.
void drawDeviceShadow(benchmark::State &state)
{
    QImage canvas(kPage, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.translate(kPage.width() / 2.0, kPage.height() / 2.0);
    if (state.range(0))
        painter.setTransform(perspectiveTransform(kPage.width(), 0.04, -0.06, 0.02), true);
    painter.translate(-kBody.width() / 2, -kBody.height() / 2);
    for (auto _ : state)
        drawShadowMask(painter, body(), 42.0, QColor(0, 0, 0, 97), QPointF(0, 46));
    state.SetLabel(state.range(0) ? "perspective" : "flat");
}

} // namespace

BENCHMARK(blurPage)
    ->ArgsProduct({{42, 77}, {0, 1}})
    ->ArgNames({"sigma", "full"})
    ->Apply(bench::fastestOfNine);
BENCHMARK(blurShadowMask)->Arg(0)->Arg(1)->ArgName("full")->Apply(bench::fastestOfNine);
BENCHMARK(drawDeviceShadow)->Arg(0)->Arg(1)->ArgName("perspective")->Apply(bench::fastestOfNine);
