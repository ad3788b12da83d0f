// Opening a big project as a user does, from a data folder the application
// left: the state loads the projects file and restores the previews, the
// home screen shows, the project opens in the editor screen (1440 x 920,
// offscreen) and its first page is drawn with its full screenshot. One run
// per process, so that the peak is this run's alone (run each case with its
// own --benchmark_filter, as bench/open.sh does):
//   openShots/shots:500   one project of 500 pages, each with its own
//                         1206 x 2622 screenshot and thumbnail;
//   openPages/projects:P/pages:N
//                         N pages without screenshots in P projects.
// Figures: the time column is the wait from start to the first page drawn
// at full quality; load_s the projects file and previews, home_s the home
// screen shown, settled_s until the bank stored its last image (the run goes
// on 2.5 s past it, so that the full images of pages left behind are
// released); edit_ms one edit of the open page's headline (its notification
// and repaint included); peak_MB the resident peak of the whole run.
// Aim: under 5 s and under 1 GB.
//
// The data folders are made once, in VELLUMO_BENCH_DATA or the temporary
// folder, and kept for the next run (remove them to make them again).

#include "BenchSupport.h"

#include "data/ExportPresets.h"
#include "models/ProjectJson.h"
#include "services/Folders.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "state/FilePicker.h"
#include "ui/design/VellumoTheme.h"
#include "ui/editor/EditorScreen.h"
#include "ui/home/HomeScreen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using namespace vellumo;

namespace {

constexpr QSize kShotSize(1206, 2622);
constexpr int kPreviewSide = 720;
constexpr QSize kWindow(1440, 920);
// The bank is taken to have settled once it started no decode for this long
// (and the release delay of pages left behind has passed).
constexpr int kQuietMs = 2500;
constexpr int kEdits = 10;

const QStringList kFixtures = {QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png"),
                               QStringLiteral("learning-colourful.png"),
                               QStringLiteral("food-brand-red.png")};

class NoPicker final : public FilePicker {
public:
    QFuture<QList<PickedFile>> pickImages(const QString &) override
    {
        return QtFuture::makeReadyFuture(QList<PickedFile>());
    }
};

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString benchHome(const QString &name)
{
    const QString root = qEnvironmentVariableIsSet("VELLUMO_BENCH_DATA")
                             ? qEnvironmentVariable("VELLUMO_BENCH_DATA")
                             : QDir::tempPath() + QStringLiteral("/vellumo-open-bench");
    return root + QLatin1Char('/') + name;
}

// Screenshot `index`: a phone fixture, shifted down and tinted by its index,
// so that no two decode to the same pixels.
QImage distinctShot(const QImage &source, int index)
{
    QImage shot(kShotSize, QImage::Format_RGB32);
    QPainter painter(&shot);
    const int shift = 1 + index % 300;
    painter.drawImage(0, 0, source);
    painter.drawImage(0, shift, source, 0, 0, -1, source.height() - shift);
    painter.setOpacity(0.08);
    painter.fillRect(shot.rect(), QColor::fromHsv((index * 47) % 360, 200, 220));
    return shot;
}

Scene page(const std::optional<QString> &shotId)
{
    Scene scene;
    scene.id = newId();
    scene.shotId = shotId;
    scene.background = GradientBackground{{Color(0xFF0F2027), Color(0xFF203A43), Color(0xFF2C5364)}};
    scene.text.headline = QStringLiteral("Everything in one place");
    scene.text.subhead = QStringLiteral("A short line of supporting copy");
    return scene;
}

// The pages shared out in order over `projects` projects, each changed a
// second before the one after it.
void writeProjects(const QString &data, const QList<Scene> &pages, int projects = 1)
{
    QList<Project> written;
    const qsizetype each = (pages.size() + projects - 1) / projects;
    const Timestamp now = Timestamp::now();
    for (int i = 0; i < projects; ++i) {
        Project project;
        project.id = newId();
        project.name = QStringLiteral("Bench %1").arg(i + 1);
        project.presetId = QStringLiteral("iphone-6-9");
        project.scenes = pages.mid(i * each, each);
        project.updatedAt = Timestamp::fromMicroseconds(now.microseconds() - qint64(i) * 1'000'000);
        written.append(project);
    }
    QFile file(data + QStringLiteral("/projects.json"));
    if (!file.open(QIODevice::WriteOnly) || file.write(ProjectJson::encodeProjects(written)) < 0)
        qFatal("cannot write %s", qPrintable(file.fileName()));
}

// The data folder of `shots` pages, each with a screenshot and thumbnail of
// its own, as the application stores them.
QString shotsHome(int shots)
{
    const QString home = benchHome(QStringLiteral("shots-%1").arg(shots));
    const QString data = home + QStringLiteral("/vellumo");
    if (QFile::exists(data + QStringLiteral("/projects.json")))
        return home;
    QDir().mkpath(data + QStringLiteral("/shots"));
    QDir().mkpath(data + QStringLiteral("/thumbs"));
    QList<QImage> sources;
    for (const QString &fixture : kFixtures)
        sources.append(
            QImage(QStringLiteral(VELLUMO_FIXTURES_DIR "/") + fixture).convertToFormat(QImage::Format_RGB32));
    QStringList ids;
    for (int i = 0; i < shots; ++i)
        ids.append(newId());
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = next++; i < shots; i = next++) {
                const QImage shot = distinctShot(sources.at(i % sources.size()), i);
                shot.save(data + QStringLiteral("/shots/") + ids.at(i) + QStringLiteral(".png"));
                shot.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    .save(data + QStringLiteral("/thumbs/") + ids.at(i) + QStringLiteral(".png"));
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    QList<Scene> pages;
    for (const QString &id : ids)
        pages.append(page(id));
    writeProjects(data, pages);
    return home;
}

QString pagesHome(int projects, int count)
{
    const QString home = benchHome(QStringLiteral("pages-%1-%2").arg(projects).arg(count));
    const QString data = home + QStringLiteral("/vellumo");
    if (QFile::exists(data + QStringLiteral("/projects.json")))
        return home;
    QDir().mkpath(data);
    QList<Scene> pages;
    pages.reserve(count);
    for (int i = 0; i < count; ++i)
        pages.append(page(std::nullopt));
    writeProjects(data, pages, projects);
    return home;
}

// The resident peak is counted from here on (Linux 4.0 and later).
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

void pumpUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void open(benchmark::State &run, const QString &home, bool withShots)
{
    for (auto _ : run) {
        QCoreApplication::processEvents();
        resetPeak();
        QElapsedTimer clock;
        clock.start();

        FixedFolders folders(home);
        NoPicker picker;
        ShotBank bank(folders);
        AppState state(bank, folders, picker);
        bench::waitFor(state.init());
        const double loaded = clock.elapsed() / 1000.0;

        QWidget window;
        window.resize(kWindow);
        auto *homeScreen = new HomeScreen(
            state, [](AppState &app) { return new EditorScreen(app); }, &window);
        homeScreen->resize(kWindow);
        window.show();
        window.repaint();
        const double homeShown = clock.elapsed() / 1000.0;

        state.openProject(state.projects().first());
        auto *editor = new EditorScreen(state, &window);
        editor->resize(kWindow);
        editor->show();
        homeScreen->hide();
        window.repaint();
        const std::optional<QString> shot = state.currentScene()->shotId;
        if (withShots)
            pumpUntil([&] { return bank[shot].size() == kShotSize; });
        window.repaint();
        const double opened = clock.elapsed() / 1000.0;

        // Settled: no decode started and no image stored for a while.
        int decodes = bank.decodeCount();
        double lastChange = clock.elapsed() / 1000.0;
        QElapsedTimer quiet;
        quiet.start();
        const QMetaObject::Connection watch = QObject::connect(&bank, &ShotBank::changed, [&] {
            lastChange = clock.elapsed() / 1000.0;
            quiet.restart();
        });
        pumpUntil([&] {
            if (bank.decodeCount() != decodes) {
                decodes = bank.decodeCount();
                lastChange = clock.elapsed() / 1000.0;
                quiet.restart();
            }
            return quiet.elapsed() >= kQuietMs;
        });
        QObject::disconnect(watch);

        // An edit of the open page as typing makes it (one gesture), with its
        // notification and repaint, with the home screen under the editor.
        QElapsedTimer typing;
        typing.start();
        for (int i = 0; i < kEdits; ++i) {
            state.editScene(
                [i](const Scene &scene) {
                    Scene typed = scene;
                    typed.text.headline = QStringLiteral("Everything in one place %1").arg(i);
                    return typed;
                },
                false, QStringLiteral("headline"));
            window.repaint();
        }
        const double editMs = double(typing.elapsed()) / kEdits;

        run.SetIterationTime(opened);
        run.counters["load_s"] = loaded;
        run.counters["home_s"] = homeShown;
        run.counters["settled_s"] = lastChange;
        run.counters["peak_MB"] = peakMb();
        run.counters["edit_ms"] = editMs;
        run.counters["decodes"] = decodes;
        run.counters["pages"] = double(state.current()->scenes.size());
        delete editor;
        delete homeScreen;
    }
}

void registerOpens()
{
    VellumoTheme::build().apply(*qApp);
    bench::waitForFonts({QStringLiteral("Inter")});
    const auto once = [](benchmark::internal::Benchmark *benchmark) {
        benchmark->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1)->Repetitions(1);
    };
    benchmark::RegisterBenchmark("openShots/shots:500", [](benchmark::State &run) {
        open(run, shotsHome(500), true);
    })->Apply(once);
    const struct {
        int projects;
        int pages;
    } files[] = {{1, 10000}, {1, 100000}, {1000, 100000}, {10000, 100000}};
    for (const auto &file : files) {
        const std::string name =
            "openPages/projects:" + std::to_string(file.projects) + "/pages:" + std::to_string(file.pages);
        benchmark::RegisterBenchmark(name.c_str(), [file](benchmark::State &run) {
            open(run, pagesHome(file.projects, file.pages), false);
        })->Apply(once);
    }
}

[[maybe_unused]] const bool kSetUp = bench::setUp({.widgets = true, .prepare = registerOpens});

} // namespace
