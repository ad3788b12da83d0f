// What dithering costs on the gradient page of the export benchmark
// (bench/CliExportBench.cpp: a three-stop gradient behind an iPhone with its
// shadow and screenshot, and a two-line caption, at 1290 x 2796), drawn and
// encoded as the export does, without and with the row's dithered setting:
//   page/dithered/palette  ms per page, drawing plus PNG encoding; png_KB is
//                          the file's size.
//   size/palette           the dithered file's size over the plain one's, per
//                          palette, and over all six palettes (all): the goal
//                          is under 1.15.
// Run with GLIBC_TUNABLES=glibc.malloc.hugetlb=1, else first touches of
// fresh memory weigh on the times.

#include "BenchSupport.h"

#include "models/Scene.h"
#include "render/PageRow.h"
#include "services/PageRender.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

namespace vellumo {
namespace {

const QSizeF kPage(1290, 2796);

// The palettes and screenshots of bench/CliExportBench.cpp's pages.
const quint32 kPalettes[][3] = {
    {0xFF0F2027, 0xFF203A43, 0xFF2C5364}, {0xFFFF5F6D, 0xFFFFC371, 0xFFFFE29F},
    {0xFF4E54C8, 0xFF8F94FB, 0xFFC7CAFF}, {0xFF11998E, 0xFF38EF7D, 0xFFB8F5D0},
    {0xFF232526, 0xFF414345, 0xFF6B6E70}, {0xFFDA4453, 0xFF89216B, 0xFF3A1C71},
};
const char *const kFixtures[] = {"finance-dark.png", "mail-light.png", "learning-colourful.png",
                                 "food-brand-red.png"};
constexpr int kPalettesCount = int(std::size(kPalettes));

const QImage &shot(int index)
{
    static QImage shots[std::size(kFixtures)];
    QImage &found = shots[index % std::size(kFixtures)];
    if (found.isNull())
        found = QImage(QStringLiteral(VELLUMO_FIXTURES_DIR "/") +
                       QString::fromUtf8(kFixtures[index % std::size(kFixtures)]))
                    .convertToFormat(QImage::Format_RGB32);
    return found;
}

Scene gradientPage(int index)
{
    Scene scene;
    scene.id = QStringLiteral("bench");
    scene.shotId = QStringLiteral("shot");
    scene.deviceId = QStringLiteral("iphone-17-pro");
    GradientBackground gradient;
    gradient.colors = {Color(kPalettes[index][0]), Color(kPalettes[index][1]), Color(kPalettes[index][2])};
    gradient.angle = 0.25;
    scene.background = gradient;
    scene.templateSpec.bleed = true;
    scene.text.headline = QStringLiteral("Everything in one place");
    scene.text.subhead = QStringLiteral("Budgets, cards and savings, all in sync, page %1.").arg(index + 1);
    return scene;
}

PageRow rowOf(bool dithered)
{
    PageRow row;
    row.style.dithered = dithered;
    return row;
}

qsizetype pngSize(int palette, bool dithered)
{
    const EncodedPng png = renderPagePng(gradientPage(palette), shot(palette), kPage, SceneComposition::page,
                                         std::nullopt, rowOf(dithered));
    return png ? png.value().size() : 0;
}

void page(benchmark::State &state, bool dithered, int palette)
{
    const Scene scene = gradientPage(palette);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const EncodedPng png =
            renderPagePng(scene, shot(palette), kPage, SceneComposition::page, std::nullopt, rowOf(dithered));
        if (!png) {
            state.SkipWithError("the page did not encode");
            return;
        }
        bytes = png.value().size();
        benchmark::DoNotOptimize(png.value().constData());
    }
    state.counters["png_KB"] = double(bytes) / 1024.0;
}

// Sizes do not depend on the run: one drawing of each palette in
// [first, last), no timing.
void size(benchmark::State &state, int first, int last)
{
    double plain = 0;
    double dithered = 0;
    for (int palette = first; palette < last; ++palette) {
        plain += double(pngSize(palette, false));
        dithered += double(pngSize(palette, true));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(plain);
    state.counters["plain_KB"] = plain / 1024.0;
    state.counters["dithered_KB"] = dithered / 1024.0;
    state.counters["growth"] = plain > 0 ? dithered / plain : 0;
}

void registerPages()
{
    bench::waitForFonts({QStringLiteral("Inter")});
    for (const int dithered : {0, 1}) {
        for (int palette = 0; palette < kPalettesCount; ++palette) {
            benchmark::RegisterBenchmark(
                ("page/dithered:" + std::to_string(dithered) + "/palette:" + std::to_string(palette)).c_str(),
                page, dithered != 0, palette)
                ->Apply(bench::fastestOfNine);
        }
    }
    for (int palette = 0; palette < kPalettesCount; ++palette)
        benchmark::RegisterBenchmark(("size/palette:" + std::to_string(palette)).c_str(), size, palette,
                                     palette + 1)
            ->Iterations(1);
    benchmark::RegisterBenchmark("size/palette:all", size, 0, kPalettesCount)->Iterations(1);
}

[[maybe_unused]] const bool kSetUp = bench::setUp({.widgets = false, .prepare = registerPages});

} // namespace
} // namespace vellumo
