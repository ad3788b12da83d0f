// Export of a 10-page project (the five pages of two template sets, with the
// shared screenshot fixtures) to "iphone-6-9", "ipad-13", "play-phone" and
// "social-square": 40 images. Reports milliseconds per image, render plus
// encode plus write:
//   exportApp      the application's path, ExportService drawing one image
//                  at a time (screenshots already loaded, as in the editor);
//   exportCli/2    a whole `vellumo-cli export --jobs 2` process, start-up,
//                  screenshot decoding and font loading included;
//   renderPng/...  one page drawn and encoded, per preset, for the split.
// Run with GLIBC_TUNABLES=glibc.malloc.hugetlb=1, else first touches of
// fresh memory weigh on the times.

#include "BenchSupport.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "models/ProjectJson.h"
#include "render/Typography.h"
#include "services/ExportService.h"
#include "services/Folders.h"
#include "services/PageRender.h"
#include "services/SetStyler.h"
#include "services/ShotBank.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include <sys/resource.h>

using namespace vellumo;

namespace {

const QStringList kSetIds = {QStringLiteral("pastel-pop"), QStringLiteral("ocean-depth")};
const QStringList kFixtures = {QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png"),
                               QStringLiteral("learning-colourful.png"),
                               QStringLiteral("food-brand-red.png")};
const QStringList kPresetIds = {QStringLiteral("iphone-6-9"), QStringLiteral("ipad-13"),
                                QStringLiteral("play-phone"), QStringLiteral("social-square")};

// CPU milliseconds of every thread of this process, or of its finished
// children: with a busy machine the wall time says little on its own.
double cpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

using bench::waitFor;

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

const TemplateSet &setWithId(const QString &id)
{
    const QList<TemplateSet> &sets = templateSets();
    return *std::find_if(sets.cbegin(), sets.cend(), [&id](const TemplateSet &set) { return set.id == id; });
}

// A documents folder whose data folder holds the screenshots and a projects
// file with the one project, as the application would have stored them.
struct Setup {
    QTemporaryDir documents;
    QTemporaryDir out;
    std::unique_ptr<FixedFolders> folders;
    Project project;
    QList<ExportPreset> presets;

    Setup()
    {
        folders = std::make_unique<FixedFolders>(documents.path());
        const QString shots = folders->data() + QStringLiteral("/shots");
        QDir().mkpath(shots);
        QStringList shotIds;
        for (const QString &fixture : kFixtures) {
            shotIds.append(newId());
            QFile::copy(QStringLiteral(VELLUMO_FIXTURES_DIR "/") + fixture,
                        shots + QLatin1Char('/') + shotIds.constLast() + QStringLiteral(".png"));
        }
        project.id = newId();
        project.name = QStringLiteral("Bench App");
        for (const QString &setId : kSetIds) {
            for (int page = 0; page < 5; ++page) {
                Scene scene;
                scene.id = newId();
                scene.shotId = shotIds.at(project.scenes.size() % shotIds.size());
                project.scenes.append(styleWithSet(scene, setWithId(setId), page, false));
            }
        }
        QFile file(folders->data() + QStringLiteral("/projects.json"));
        file.open(QIODevice::WriteOnly);
        file.write(ProjectJson::encodeProjects({project}));
        for (const QString &id : kPresetIds)
            presets.append(ExportPresets::byId(id));
    }

    int imageCount() const { return int(project.scenes.size() * presets.size()); }

    // An export never writes over a file, so each run starts from an empty
    // folder and writes the same names.
    void emptyOut() const
    {
        for (const QString &name : QDir(out.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(out.filePath(name));
    }
};

Setup &setup()
{
    static Setup made;
    return made;
}

void exportApp(benchmark::State &state)
{
    Setup &s = setup();
    ShotBank bank(*s.folders);
    auto exportOnce = [&] {
        ExportService service(bank, *s.folders);
        service.setOutputFolder(s.out.path());
        const QFuture<ExportResult> done =
            service.exportProject(ExportDestination::folder, {}, s.presets, s.project);
        waitFor(done);
        return done.result().files.size();
    };
    exportOnce(); // loads the screenshots and the caption faces
    double cpu = 0;
    for (auto _ : state) {
        s.emptyOut();
        const double cpuBefore = cpuMs(RUSAGE_SELF);
        QElapsedTimer timer;
        timer.start();
        const qsizetype written = exportOnce();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9 / double(written));
        cpu += (cpuMs(RUSAGE_SELF) - cpuBefore) / double(written);
    }
    state.counters["images"] = s.imageCount();
    state.counters["cpu_ms_per_image"] = cpu / double(state.iterations());
}

void exportCli(benchmark::State &state)
{
    Setup &s = setup();
    QStringList arguments = {QStringLiteral("export"),
                             QStringLiteral("--data"),
                             s.folders->data(),
                             QStringLiteral("--out"),
                             s.out.path(),
                             QStringLiteral("--jobs"),
                             QString::number(state.range(0))};
    for (const QString &id : kPresetIds)
        arguments << QStringLiteral("--preset") << id;
    double cpu = 0;
    for (auto _ : state) {
        s.emptyOut();
        const double cpuBefore = cpuMs(RUSAGE_CHILDREN);
        QProcess cli;
        cli.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        cli.start(QStringLiteral(VELLUMO_CLI), arguments);
        cli.waitForFinished(-1);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        if (cli.exitCode() != 0) {
            state.SkipWithError("vellumo-cli export failed");
            return;
        }
        state.SetIterationTime(seconds / s.imageCount());
        cpu += (cpuMs(RUSAGE_CHILDREN) - cpuBefore) / s.imageCount();
    }
    state.counters["images"] = s.imageCount();
    state.counters["cpu_ms_per_image"] = cpu / double(state.iterations());
}

// Decodes the full images of every page of `project` into `bank`.
void loadFullImages(ShotBank &bank, const Project &project)
{
    QList<std::optional<QString>> ids;
    for (const Scene &scene : project.scenes)
        ids.append(scene.shotId);
    waitFor(bank.ensureFull(ids));
}

void renderPng(benchmark::State &state)
{
    Setup &s = setup();
    ShotBank bank(*s.folders);
    loadFullImages(bank, s.project);
    const ExportPreset &preset = s.presets.at(state.range(0));
    state.SetLabel(preset.id.toStdString());
    qsizetype page = 0;
    for (auto _ : state) {
        const Scene &scene = s.project.scenes.at(page++ % s.project.scenes.size());
        benchmark::DoNotOptimize(renderPagePng(scene, bank[scene.shotId], preset.size));
    }
}

// The two halves of renderPng: drawing alone, and encoding a drawn page.
void renderOnly(benchmark::State &state)
{
    Setup &s = setup();
    ShotBank bank(*s.folders);
    loadFullImages(bank, s.project);
    const ExportPreset &preset = s.presets.at(state.range(0));
    state.SetLabel(preset.id.toStdString());
    qsizetype page = 0;
    for (auto _ : state) {
        const Scene &scene = s.project.scenes.at(page++ % s.project.scenes.size());
        benchmark::DoNotOptimize(renderPage(scene, bank[scene.shotId], preset.size));
    }
}

void encodeOnly(benchmark::State &state)
{
    Setup &s = setup();
    ShotBank bank(*s.folders);
    loadFullImages(bank, s.project);
    const ExportPreset &preset = s.presets.at(state.range(0));
    state.SetLabel(preset.id.toStdString());
    QList<QImage> pages;
    for (const Scene &scene : std::as_const(s.project.scenes))
        pages.append(renderPage(scene, bank[scene.shotId], preset.size).value());
    qsizetype page = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(encodePng(pages.at(page++ % pages.size())));
}

} // namespace

BENCHMARK(renderOnly)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(encodeOnly)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(exportApp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);
BENCHMARK(exportCli)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);
BENCHMARK(renderPng)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

[[maybe_unused]] const bool kSetUp =
    bench::setUp({.widgets = false, .prepare = [] {
                      QStringList families;
                      for (const Scene &scene : std::as_const(setup().project.scenes))
                          families.append(scene.text.fontFamily);
                      bench::waitForFonts(families);
                  }});
