// Whole pages at the export size of the largest phone preset, and the
// editor's preview of the same pages.
//
// Aims: every full page under 60 ms (typical ones under 40 ms), a preview
// under 8 ms. Run with GLIBC_TUNABLES=glibc.malloc.hugetlb=1: the first touch
// of fresh pages otherwise dominates. The CPU column counts every thread of
// the process: the raster engine hands large fills to a thread pool.

#include "BenchSupport.h"

#include "data/TemplateCatalog.h"
#include "models/Scene.h"
#include "render/ScenePainter.h"
#include "render/ScenePreview.h"
#include "render/Typography.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace vellumo {
namespace {

const QSize kPageSize(1290, 2796);
// About what the editor canvas shows on a high-density screen.
const QSize kPreviewBounds(400, 870);

const QImage &screenshot()
{
    static const QImage image = QImage(QStringLiteral(VELLUMO_FIXTURES_DIR "/finance-dark.png"))
                                    .convertToFormat(QImage::Format_RGB32);
    return image;
}

Background blankBackground()
{
    return Background(
        MeshBackground{{Color(0xFF5B2DEE), Color(0xFFFF4D8D), Color(0xFF00D4FF), Color(0xFF120B2E)}, 1});
}

Scene blankPage()
{
    Scene scene;
    scene.id = QStringLiteral("bench");
    scene.shotId = QStringLiteral("shot");
    scene.background = blankBackground();
    scene.templateSpec = TemplateCatalog::byId(QStringLiteral("caption-top"));
    scene.text.headline = QStringLiteral("Everything in one place");
    scene.text.subhead = QStringLiteral("A short line of supporting copy");
    scene.text.color = scene.background.suggestedForeground();
    return scene;
}

Scene blurredShotPage()
{
    Scene scene = blankPage();
    scene.background = Background(BlurredShotBackground{});
    return scene;
}

Scene tiltedPage()
{
    Scene scene = blankPage();
    scene.templateSpec = TemplateCatalog::byId(QStringLiteral("tilted"));
    return scene;
}

// The first page of the "tangerine" set, styled as applying the set does.
Scene tangerinePage()
{
    const auto sets = templateSets();
    const auto found =
        std::find_if(sets.begin(), sets.end(), [](const TemplateSet &set) { return set.id == "tangerine"; });
    Scene scene = blankPage();
    if (found == sets.end())
        return scene;
    const SetPage &page = found->pages.first();
    scene.background = page.background;
    scene.templateSpec = TemplateCatalog::byId(page.templateId);
    scene.text = TextBlock{page.headline,
                           page.subhead,
                           scene.templateSpec.placement,
                           page.align.value_or(found->align),
                           found->fontFamily,
                           found->weight,
                           page.color,
                           page.subheadColor,
                           page.sizeScale,
                           found->letterSpacing,
                           found->lineHeight};
    return scene;
}

Scene noisePage()
{
    Scene scene = blankPage();
    scene.background =
        Background(PatternBackground{Color(0xFF221C2E), Color(0x1AFFFFFF), PatternKind::noise, 1.0});
    return scene;
}

void fullPage(benchmark::State &state, const Scene &scene)
{
    QImage canvas(kPageSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        ScenePainter(scene, &screenshot()).paint(painter, QSizeF(kPageSize));
        painter.end();
        benchmark::DoNotOptimize(canvas.constBits());
    }
}

void preview(benchmark::State &state, const Scene &scene)
{
    ScenePreview preview;
    for (auto _ : state) {
        preview.invalidate();
        const QImage &image = preview.render(scene, &screenshot(), QSizeF(kPageSize), kPreviewBounds);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Registered once the caption fonts are in, so no run waits for a font.
void registerPages()
{
    bench::waitForFonts({QStringLiteral("Inter"), tangerinePage().text.fontFamily});

    const std::vector<std::pair<const char *, Scene>> pages = {
        {"blank", blankPage()},   {"blurredShot", blurredShotPage()},
        {"tilted", tiltedPage()}, {"tangerine", tangerinePage()},
        {"noise", noisePage()},
    };
    for (const auto &[name, scene] : pages) {
        for (const auto &[kind, run] : {std::pair{"page", &fullPage}, std::pair{"preview", &preview}}) {
            benchmark::RegisterBenchmark((std::string(kind) + "/" + name).c_str(), run, scene)
                ->MeasureProcessCPUTime()
                ->Apply(bench::fastestOfNine);
        }
    }
}

[[maybe_unused]] const bool kSetUp = bench::setUp({.widgets = false, .prepare = registerPages});

} // namespace
} // namespace vellumo
