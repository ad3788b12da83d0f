// The shipped `vellumo-cli export`, run as a user runs it: one whole process
// per repetition, in the default environment, on a fresh data folder holding
// one project at "iphone-6-9" (1290 x 2796) whose pages each have their own
// 1206 x 2622 screenshot (the phone fixtures, tinted and shifted so that no
// two are alike), a three-stop gradient or the blurred screenshot behind an
// iPhone with its shadow, and a two-line caption. One warm-up run per case,
// then the repetitions; read the medians. Per image:
//   cliExport/jobs/blurred/pages  wall ms (the time column), CPU ms of the
//                                 whole process, its peak resident MB;
//   encodeFloor/blurred           encoding the finished pixels of the same
//                                 pages (the exported files, decoded again)
//                                 with our PNG writer: no renderer beats it;
//                                 size_vs_qt is the size of our files over
//                                 what Qt's own PNG writer makes of them.
// With VELLUMO_BASELINE_CLI naming another build of the program, the cases
// at 12 pages run it too (baseline:1), side by side in the same run.
// bench/cli-export.sh runs this next to the peers and prints the ratios.

#include "BenchSupport.h"

#include "models/ProjectJson.h"
#include "services/PngEncoder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

using namespace vellumo;

namespace {

const QStringList kFixtures = {QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png"),
                               QStringLiteral("learning-colourful.png"),
                               QStringLiteral("food-brand-red.png")};

// Three stops per page, a different palette every page.
const quint32 kPalettes[][3] = {
    {0xFF0F2027, 0xFF203A43, 0xFF2C5364}, {0xFFFF5F6D, 0xFFFFC371, 0xFFFFE29F},
    {0xFF4E54C8, 0xFF8F94FB, 0xFFC7CAFF}, {0xFF11998E, 0xFF38EF7D, 0xFFB8F5D0},
    {0xFF232526, 0xFF414345, 0xFF6B6E70}, {0xFFDA4453, 0xFF89216B, 0xFF3A1C71},
};

const char *const kHeadlines[] = {"Everything in one place", "Inbox zero, every day",
                                  "Learn a little daily",    "Dinner in twenty minutes",
                                  "Plan the whole trip",     "Find your way outside"};

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Screenshot `index`: a phone fixture, shifted down by a few rows and tinted,
// so that every page decodes different pixels.
QImage distinctShot(int index)
{
    const QImage source(QStringLiteral(VELLUMO_FIXTURES_DIR "/") + kFixtures.at(index % kFixtures.size()));
    QImage shot(source.size(), QImage::Format_RGB32);
    QPainter painter(&shot);
    painter.drawImage(0, 0, source);
    painter.drawImage(0, 1 + index, source, 0, 0, -1, source.height() - 1 - index);
    painter.setOpacity(0.04 + 0.01 * index);
    painter.fillRect(shot.rect(), QColor::fromHsv((index * 47) % 360, 200, 220));
    return shot;
}

Scene page(int index, const QString &shotId, bool blurred)
{
    Scene scene;
    scene.id = newId();
    scene.shotId = shotId;
    scene.deviceId = QStringLiteral("iphone-17-pro");
    const quint32 *palette = kPalettes[index % std::size(kPalettes)];
    GradientBackground gradient;
    gradient.colors = {Color(palette[0]), Color(palette[1]), Color(palette[2])};
    gradient.angle = 0.25;
    if (blurred)
        scene.background = BlurredShotBackground{};
    else
        scene.background = gradient;
    scene.templateSpec.bleed = true;
    scene.text.headline = QString::fromUtf8(kHeadlines[index % std::size(kHeadlines)]);
    scene.text.subhead = QStringLiteral("Budgets, cards and savings, all in sync, page %1.").arg(index + 1);
    return scene;
}

// A documents folder as the application leaves it: the screenshots in
// "vellumo/shots", one project per background kind and page count in
// "vellumo/projects.json". The screenshots are shared by the projects of
// each kind, as a user's would be, but no two pages show the same one.
struct Data {
    QTemporaryDir documents;
    QString data;
    std::map<std::pair<bool, int>, QString> projectIds; // (blurred, pages) -> id
    std::map<int, QString> languageProjectIds;          // languages -> id of a 10-page project

    Data()
    {
        data = documents.filePath(QStringLiteral("vellumo"));
        QDir().mkpath(data + QStringLiteral("/shots"));
        constexpr int kMostPages = 24;
        QStringList shots;
        for (int i = 0; i < kMostPages; ++i) {
            shots.append(newId());
            distinctShot(i).save(data + QStringLiteral("/shots/") + shots.constLast() +
                                 QStringLiteral(".png"));
        }
        QList<Project> projects;
        for (const bool blurred : {false, true}) {
            for (const int pages : {3, 12, 24}) {
                Project project;
                project.id = newId();
                project.name = QStringLiteral("Bench %1 %2").arg(blurred ? "blurred" : "gradient").arg(pages);
                project.presetId = QStringLiteral("iphone-6-9");
                for (int i = 0; i < pages; ++i)
                    project.scenes.append(page(i, shots.at(i), blurred));
                projectIds[{blurred, pages}] = project.id;
                projects.append(project);
            }
        }
        // The same ten pages in one language and in five, each page
        // translated into every other language.
        const QStringList languages = {QStringLiteral("en-US"), QStringLiteral("de-DE"), QStringLiteral("ja"),
                                       QStringLiteral("ar-SA"), QStringLiteral("pt-BR")};
        for (const int count : {1, 5}) {
            Project project;
            project.id = newId();
            project.name = QStringLiteral("Bench languages %1").arg(count);
            project.presetId = QStringLiteral("iphone-6-9");
            project.languages = languages.mid(0, count);
            for (int i = 0; i < 10; ++i) {
                Scene scene = page(i, shots.at(i), false);
                for (const QString &language : project.languages.mid(1)) {
                    scene.translations.insert(language, {scene.text.headline + QLatin1Char(' ') + language,
                                                         scene.text.subhead + QLatin1Char(' ') + language});
                }
                project.scenes.append(scene);
            }
            languageProjectIds[count] = project.id;
            projects.append(project);
        }
        QFile file(data + QStringLiteral("/projects.json"));
        file.open(QIODevice::WriteOnly);
        file.write(ProjectJson::encodeProjects(projects));
    }

    // Where a run of this project and job count writes its files.
    QString outFolder(bool blurred, int pages, int jobs) const
    {
        return documents.filePath(QStringLiteral("out-%1-%2-%3").arg(int(blurred)).arg(pages).arg(jobs));
    }
};

Data &data()
{
    static Data made;
    return made;
}

struct ProcessRun {
    bool ok = false;
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
};

// One `vellumo-cli export` process into an emptied output folder, with its
// own resource figures (wait4), so one run's peak is not another's.
QString baselineCli()
{
    return qEnvironmentVariable("VELLUMO_BASELINE_CLI");
}

ProcessRun run(const QStringList &arguments);

ProcessRun exportOnce(bool blurred, int pages, int jobs, bool baseline = false)
{
    Data &d = data();
    const QString out = d.outFolder(blurred, pages, jobs);
    QDir(out).removeRecursively();
    return run({baseline ? baselineCli() : QStringLiteral(VELLUMO_CLI), QStringLiteral("export"),
                QStringLiteral("--data"), d.data, QStringLiteral("--project"),
                d.projectIds.at({blurred, pages}), QStringLiteral("--out"), out, QStringLiteral("--jobs"),
                QString::number(jobs)});
}

// The 10-page project in `languages` languages at two sizes.
ProcessRun exportLanguagesOnce(int languages, int jobs)
{
    Data &d = data();
    const QString out = d.documents.filePath(QStringLiteral("out-languages-%1-%2").arg(languages).arg(jobs));
    QDir(out).removeRecursively();
    return run({QStringLiteral(VELLUMO_CLI), QStringLiteral("export"), QStringLiteral("--data"), d.data,
                QStringLiteral("--project"), d.languageProjectIds.at(languages), QStringLiteral("--preset"),
                QStringLiteral("iphone-6-9"), QStringLiteral("--preset"), QStringLiteral("play-phone"),
                QStringLiteral("--out"), out, QStringLiteral("--jobs"), QString::number(jobs)});
}

ProcessRun run(const QStringList &arguments)
{
    std::vector<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0,
            std::chrono::duration<double, std::milli>(end - start).count(),
            ms(usage.ru_utime) + ms(usage.ru_stime), double(usage.ru_maxrss) / 1024.0};
}

void cliExport(benchmark::State &state)
{
    const int jobs = int(state.range(0));
    const bool blurred = state.range(1) != 0;
    const int pages = int(state.range(2));
    const bool baseline = state.range(3) != 0;
    static std::map<std::tuple<int, bool, int, bool>, bool> warmed;
    if (!std::exchange(warmed[{jobs, blurred, pages, baseline}], true))
        exportOnce(blurred, pages, jobs, baseline);

    for (auto _ : state) {
        const ProcessRun run = exportOnce(blurred, pages, jobs, baseline);
        if (!run.ok) {
            state.SkipWithError("vellumo-cli export failed");
            return;
        }
        state.SetIterationTime(run.wallMs / 1e3 / pages);
        state.counters["cpu_ms_per_image"] = run.cpuMs / pages;
        state.counters["peak_MB"] = run.peakMb;
        state.counters["wall_ms_total"] = run.wallMs;
    }
}

// A 10-page project at two sizes in one language and in five: the per-image
// time should not depend on the number of languages.
//   cliExportLanguages/languages/jobs   wall ms per image
void cliExportLanguages(benchmark::State &state)
{
    const int languages = int(state.range(0));
    const int jobs = int(state.range(1));
    const int images = 10 * 2 * languages;
    static std::map<std::pair<int, int>, bool> warmed;
    if (!std::exchange(warmed[{languages, jobs}], true))
        exportLanguagesOnce(languages, jobs);
    for (auto _ : state) {
        const ProcessRun done = exportLanguagesOnce(languages, jobs);
        if (!done.ok) {
            state.SkipWithError("vellumo-cli export failed");
            return;
        }
        state.SetIterationTime(done.wallMs / 1e3 / images);
        state.counters["peak_MB"] = done.peakMb;
        state.counters["wall_ms_total"] = done.wallMs;
    }
}

// The exported pages of the 12-page project, decoded again: the very pixels
// the export encoded.
const QList<QImage> &finishedPages(bool blurred)
{
    static std::map<bool, QList<QImage>> pages;
    QList<QImage> &found = pages[blurred];
    if (found.isEmpty()) {
        const QString out = data().outFolder(blurred, 12, 1);
        if (!QDir(out).exists())
            exportOnce(blurred, 12, 1);
        const QDir folder(out);
        for (const QString &name : folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
            found.append(QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32));
    }
    return found;
}

qsizetype qtPngSize(const QImage &image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return buffer.size();
}

void encodeFloor(benchmark::State &state)
{
    const QList<QImage> &pages = finishedPages(state.range(0) != 0);
    if (pages.isEmpty()) {
        state.SkipWithError("no exported pages to encode");
        return;
    }
    qsizetype ours = 0;
    qsizetype index = 0;
    for (auto _ : state) {
        const EncodedPng png = encodePng(pages.at(index++ % pages.size()));
        ours += png.value().size();
    }
    static std::map<bool, double> qtBytes;
    double &qt = qtBytes[state.range(0) != 0];
    if (qt == 0) {
        for (const QImage &page : pages)
            qt += double(qtPngSize(page));
        qt /= double(pages.size());
    }
    state.counters["size_vs_qt"] = double(ours) / double(state.iterations()) / qt;
}

void cases(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"jobs", "blurred", "pages", "baseline"});
    const bool withBaseline = !baselineCli().isEmpty();
    for (const int blurred : {0, 1}) {
        for (const int jobs : {1, 2}) {
            benchmark->Args({jobs, blurred, 12, 0});
            if (withBaseline)
                benchmark->Args({jobs, blurred, 12, 1});
        }
    }
    // Peak memory against the number of pages.
    for (const int pages : {3, 24})
        benchmark->Args({2, 0, pages, 0});
}

} // namespace

BENCHMARK(cliExport)
    ->Apply(cases)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(cliExportLanguages)
    ->ArgNames({"languages", "jobs"})
    ->Args({1, 2})
    ->Args({5, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(encodeFloor)
    ->ArgName("blurred")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
