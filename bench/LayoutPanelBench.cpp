// The layout tab of the editor: opening it (the panel built and shown in the
// inspector's place, 340 x 800 inside a 1440 x 920 window, and its first
// screenful painted, from cold card previews), and one slider step (the edit,
// the state's notification, the panel shown the new page and repainted).
//
// Aim: the tab opens in at most 100 ms, a step takes at most 8 ms. Run with
// QT_QPA_PLATFORM=offscreen.

#include "BenchSupport.h"

#include "data/ExportPresets.h"
#include "render/Typography.h"
#include "services/Folders.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "state/FilePicker.h"
#include "ui/design/PickerRail.h"
#include "ui/design/VellumoTheme.h"
#include "ui/panels/LayoutPanel.h"
#include "ui/panels/TemplateCard.h"
#include "ui/parts/SetCard.h"
#include "ui/parts/TemplateSetStrip.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace vellumo {
namespace {

const QSize kWindow(1440, 920);
const QRect kInspector(1084, 96, 340, 800);
constexpr int kPages = 5;

class FixturePicker final : public FilePicker {
public:
    QFuture<QList<PickedFile>> pickImages(const QString &) override
    {
        QFile file(QStringLiteral(VELLUMO_FIXTURES_DIR "/finance-dark.png"));
        file.open(QIODevice::ReadOnly);
        return QtFuture::makeReadyFuture(
            QList<PickedFile>{{QStringLiteral("finance-dark.png"), file.readAll()}});
    }
};

// A loaded state with a five-page project open, a screenshot on every page.
struct Editing {
    QTemporaryDir home;
    FixedFolders folders{home.path()};
    FixturePicker picker;
    ShotBank bank{folders};
    AppState app{bank, folders, picker};

    Editing()
    {
        bench::waitFor(app.init());
        app.openProject(
            app.createProject(QStringLiteral("Bench"), ExportPresets::byId(QStringLiteral("iphone-6-9"))));
        for (int i = 1; i < kPages; ++i)
            app.addScene();
        for (int i = 0; i < kPages; ++i) {
            app.selectScene(i);
            bench::waitFor(app.importShots(true));
        }
        app.selectScene(0);
    }
};

Editing &editing()
{
    static Editing *shared = new Editing;
    return *shared;
}

// The panel in the inspector's place, wired as the editor wires it.
struct Tab {
    QWidget window;
    LayoutPanel *panel;

    explicit Tab(AppState &app)
    {
        SceneEdits edits;
        edits.edit = [&app](const SceneEdits::Transform &t, const QString &gesture) {
            app.editScene(t, false, gesture);
        };
        edits.endGesture = [&app] { app.endGesture(); };
        window.resize(kWindow);
        panel = new LayoutPanel(app, edits, &window);
        panel->setGeometry(kInspector);
        QObject::connect(&app, &AppState::projectChanged, panel,
                         [this, &app] { panel->setScene(*app.currentScene()); });
        panel->setScene(*app.currentScene());
        window.show();
    }
};

void openTab(benchmark::State &state)
{
    AppState &app = editing().app;
    int templates = 0;
    int sets = 0;
    for (auto _ : state) {
        Tab tab(app);
        const QPixmap shown = tab.panel->grab();
        benchmark::DoNotOptimize(shown.cacheKey());
        templates = 0;
        for (int i = 0; i < tab.panel->templateRail()->builtCount(); ++i)
            templates += tab.panel->templateCard(i)->paintCount() > 0 ? 1 : 0;
        sets = 0;
        for (int i = 0; i < tab.panel->setStrip()->rail()->builtCount(); ++i) {
            if (auto *card = qobject_cast<SetCard *>(tab.panel->setStrip()->card(i)))
                sets += card->paintCount() > 0 ? 1 : 0;
        }
    }
    // How many cards the first screenful drew.
    state.counters["templateCards"] = templates;
    state.counters["setCards"] = sets;
}

Scene rotated(const Scene &page, double turn)
{
    TemplateSpec spec = page.templateSpec;
    spec.rotationZ = turn;
    SceneChanges changes;
    changes.templateSpec = spec;
    return page.copyWith(changes);
}

void sliderStep(benchmark::State &state)
{
    AppState &app = editing().app;
    Tab tab(app);
    benchmark::DoNotOptimize(tab.panel->grab().cacheKey());
    QCoreApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        const double turn = 0.001 * (++step % 100);
        app.editScene([turn](const Scene &page) { return rotated(page, turn); }, false,
                      QStringLiteral("bench"));
        // The repaint the window would do next: only what changed.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    app.endGesture();
}

void registerRuns()
{
    VellumoTheme::build().apply(*qApp);
    bench::waitForFonts(captionFamilies());
    editing();
    {
        Tab warm(editing().app);
        benchmark::DoNotOptimize(warm.panel->grab().cacheKey());
    }
    benchmark::RegisterBenchmark("layoutTab/open", openTab)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Repetitions(5)
        ->ComputeStatistics("min", bench::fastest)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("layoutTab/sliderStep", sliderStep)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Repetitions(5)
        ->ComputeStatistics("min", bench::fastest)
        ->ReportAggregatesOnly(true);
}

[[maybe_unused]] const bool kSetUp = bench::setUp({.widgets = true, .prepare = registerRuns});

} // namespace
} // namespace vellumo
