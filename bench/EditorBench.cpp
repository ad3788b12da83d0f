// One edit in the editor on a five-page project, each page with a screenshot
// of its own: the edit through the application state, its notification, and
// the repaint it asks for (the canvas and the current page's thumbnail),
// painted as the window paints it. The canvas area has its size in the wide
// layout of a 1440 x 920 window (less the 372 inspector and its divider, the
// 56 top bar and the 92 page strip), at device pixel ratios 1 and 2 (the
// window is shown on a screen of each ratio).
//
// Edits: the device nudged sideways (a slider's drag, one gesture) on a flat
// and on a tilted page, and the headline typed one character at a time.
// Aim: a median of at most 8 ms per edit. Run with
// GLIBC_TUNABLES=glibc.malloc.hugetlb=1.

#include "BenchSupport.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "services/Folders.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "state/FilePicker.h"
#include "ui/design/VellumoTheme.h"
#include "ui/editor/CanvasArea.h"
#include "ui/editor/PageStrip.h"
#include "ui/editor/PageThumb.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace vellumo {
namespace {

constexpr int kWindowWidth = 1440;
constexpr int kWindowHeight = 920;
constexpr int kInspectorWidth = 372 + 1; // with its divider
constexpr int kBarHeight = 56;
constexpr int kPages = 5;
// Long enough for the full images of every page to be decoded.
constexpr int kSettleMs = 1500;

const char *const kShots[kPages] = {"finance-dark.png", "food-brand-red.png", "learning-colourful.png",
                                    "mail-light.png", "tablet.png"};

// Two screens side by side, of device pixel ratio 1 and 2.
QByteArray screensPlatform()
{
    static QTemporaryFile config(QDir::tempPath() + QStringLiteral("/vellumo-bench-screens-XXXXXX.json"));
    if (config.open()) {
        config.write(R"({"screens": [
            {"name": "one", "x": 0, "y": 0, "width": 2560, "height": 1440, "logicalDpi": 96, "dpr": 1},
            {"name": "two", "x": 2560, "y": 0, "width": 2560, "height": 1440, "logicalDpi": 96, "dpr": 2}]})");
        config.flush();
    }
    return "offscreen:configfile=" + config.fileName().toLocal8Bit();
}

class FixturePicker final : public FilePicker {
public:
    QFuture<QList<PickedFile>> pickImages(const QString &) override
    {
        QList<PickedFile> files;
        for (const char *name : kShots) {
            QFile file(QStringLiteral(VELLUMO_FIXTURES_DIR "/") + QLatin1String(name));
            file.open(QIODevice::ReadOnly);
            files.append({QLatin1String(name), file.readAll()});
        }
        return QtFuture::makeReadyFuture(files);
    }
};

void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The open project and the editor's canvas and strip in a shown window.
struct Editor {
    QTemporaryDir home;
    FixedFolders folders{home.path()};
    FixturePicker picker;
    ShotBank bank{folders};
    AppState state{bank, folders, picker};
    QWidget window;
    CanvasArea *canvas = nullptr;
    PageStrip *strip = nullptr;

    Editor(double ratio, const QString &layoutId)
    {
        bench::waitFor(state.init());
        state.openProject(
            state.createProject(QStringLiteral("Bench"), ExportPresets::byId(QStringLiteral("iphone-6-9"))));
        for (int i = 1; i < kPages; ++i)
            state.addScene();
        state.selectScene(0);
        bench::waitFor(state.importShots(true));
        const TemplateSpec layout = TemplateCatalog::byId(layoutId);
        state.editScene(
            [&layout](const Scene &scene) {
                Scene styled = scene;
                styled.templateSpec = layout;
                styled.text.headline = QStringLiteral("Everything in one place");
                styled.text.subhead = QStringLiteral("A short line of supporting copy");
                return styled;
            },
            true);
        state.selectScene(2);

        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        canvas = new CanvasArea(state);
        column->addWidget(canvas, 1);
        strip = new PageStrip(state);
        column->addWidget(strip);
        for (QScreen *screen : QGuiApplication::screens()) {
            if (screen->devicePixelRatio() == ratio)
                window.setScreen(screen);
        }
        window.resize(kWindowWidth - kInspectorWidth, kWindowHeight - kBarHeight);
        window.show();
        settle(kSettleMs);
    }

    // Paints what the last edit asked to repaint, as the window would next.
    void paint() { QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest); }

    PageThumb *currentThumb() const { return strip->thumbAt(state.sceneIndex()); }
};

enum class Edit { nudge, type };

void edit(benchmark::State &run, double ratio, const char *layoutId, Edit kind)
{
    Editor editor(ratio, QString::fromLatin1(layoutId));
    const QString gesture =
        kind == Edit::nudge ? QStringLiteral("deviceOffsetX") : QStringLiteral("headline");
    int step = 0;
    auto once = [&] {
        ++step;
        editor.state.editScene(
            [kind, step](const Scene &scene) {
                Scene edited = scene;
                if (kind == Edit::nudge)
                    edited.templateSpec.deviceOffset.setX(0.002 * (step % 40));
                else
                    edited.text.headline = QStringLiteral("Everything in one place ") + QString::number(step);
                return edited;
            },
            false, gesture);
        editor.paint();
    };
    once(); // the layers above the edited one are drawn on their own once

    const SceneLayer layer = kind == Edit::nudge ? SceneLayer::device : SceneLayer::caption;
    const int canvasBefore = editor.canvas->preview().paintCount(layer);
    const int thumbBefore = editor.currentThumb()->paintCount();
    for (auto _ : run)
        once();
    // Every edit must have drawn the canvas and the thumbnail.
    run.counters["canvasDraws"] = benchmark::Counter(
        editor.canvas->preview().paintCount(layer) - canvasBefore, benchmark::Counter::kAvgIterations);
    run.counters["thumbDraws"] = benchmark::Counter(editor.currentThumb()->paintCount() - thumbBefore,
                                                    benchmark::Counter::kAvgIterations);
    run.counters["canvasPx"] =
        editor.canvas->pageRect().width() * editor.canvas->pageRect().height() * ratio * ratio;
}

void registerEdits()
{
    VellumoTheme::build().apply(*qApp);
    bench::waitForFonts({QStringLiteral("Inter")});
    const struct {
        const char *name;
        const char *layout;
        Edit kind;
    } edits[] = {
        {"nudgeDevice/flat", "caption-top", Edit::nudge},
        {"nudgeDevice/tilted", "tilted", Edit::nudge},
        {"typeHeadline/flat", "caption-top", Edit::type},
    };
    for (double ratio : {1.0, 2.0}) {
        for (const auto &e : edits) {
            const std::string name = std::string(e.name) + "/ratio:" + std::to_string(int(ratio));
            benchmark::RegisterBenchmark(name.c_str(), edit, ratio, e.layout, e.kind)
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime()
                ->UseRealTime()
                ->Iterations(60)
                ->Repetitions(5)
                ->ComputeStatistics("min", bench::fastest)
                ->ReportAggregatesOnly(true);
        }
    }
}

[[maybe_unused]] const bool kSetUp =
    bench::setUp({.widgets = true, .prepare = registerEdits, .platform = screensPlatform()});

} // namespace
} // namespace vellumo
