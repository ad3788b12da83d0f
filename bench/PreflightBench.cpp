// The preflight of a ten-page project at five sizes, as the export sheet
// reruns it whenever its choices change; styled by a template set, so every
// page has its own background and caption.
//
// Aim: well under a frame would let the sheet run it on the UI thread; it
// runs off it either way, so the figure says how soon the list follows a
// click.

#include "BenchSupport.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "models/TemplateSet.h"
#include "services/ProjectPreflight.h"
#include "services/SetStyler.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace vellumo {
namespace {

const QImage &screenshot()
{
    static const QImage image = QImage(QStringLiteral(VELLUMO_FIXTURES_DIR "/finance-dark.png"))
                                    .scaledToWidth(360)
                                    .convertToFormat(QImage::Format_RGB32);
    return image;
}

Project tenPages()
{
    Project project;
    project.id = QStringLiteral("bench");
    const TemplateSet &set = templateSets().first();
    for (int i = 0; i < 10; ++i) {
        Scene page;
        page.id = QStringLiteral("page-%1").arg(i);
        page.shotId = QStringLiteral("shot");
        project.scenes.append(styleWithSet(page, set, i, false));
    }
    return project;
}

void preflight(benchmark::State &state)
{
    const Project project = tenPages();
    PreflightChoice choice;
    for (const char *id : {"iphone-6-9", "iphone-6-5", "ipad-13", "play-phone", "play-feature"})
        choice.presets.append(ExportPresets::byId(QString::fromLatin1(id)));
    choice.withoutTabletShot = TabletSlots::WithoutTabletShot::usePhoneShot;
    const QHash<QString, QImage> shots{{QStringLiteral("shot"), screenshot()}};
    for (auto _ : state)
        benchmark::DoNotOptimize(preflightProject(project, choice, shots));
}

void registerRuns()
{
    bench::waitForFonts({QStringLiteral("Inter"), templateSets().first().fontFamily});
    benchmark::RegisterBenchmark("preflight/10pages/5sizes", preflight)->Apply(bench::fastestOfNine);
}

[[maybe_unused]] const bool kSetUp = bench::setUp({.widgets = false, .prepare = registerRuns});

} // namespace
} // namespace vellumo
