// The template set strip's first screenful: building the strip in a window
// 600 wide (as in the new-project sheet) and painting the cards in view, from
// cold preview caches and a screenshot never drawn before; and every card of
// the strip at once, for the cost of one card.
//
// Aim: the first screenful under 100 ms. Run with
// GLIBC_TUNABLES=glibc.malloc.hugetlb=1, else the first touches of fresh
// memory dominate.

#include "BenchSupport.h"

#include "data/TemplateCatalog.h"
#include "models/Scene.h"
#include "render/Typography.h"
#include "ui/design/PickerRail.h"
#include "ui/design/VellumoTheme.h"
#include "ui/parts/SetCard.h"
#include "ui/parts/TemplateSetStrip.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vellumo {
namespace {

const QSizeF kCanvas(1290, 2796);
constexpr int kSheetWidth = 600;

const QImage &fixture()
{
    static const QImage image(QStringLiteral(VELLUMO_FIXTURES_DIR "/finance-dark.png"));
    return image;
}

Scene newPage()
{
    Scene page;
    page.id = QStringLiteral("bench");
    page.text.headline = QStringLiteral("Everything in one place");
    page.text.subhead = QStringLiteral("A short line of supporting copy");
    return page;
}

// Builds the strip `width` wide, paints what shows and returns how many set
// cards drew their previews.
int showStrip(int width, const QImage &image)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *strip = new TemplateSetStrip(newPage(), kCanvas, image, std::nullopt, true, {});
    layout->addWidget(strip);
    window.setFixedWidth(width);
    window.show();
    const QPixmap shown = window.grab();
    benchmark::DoNotOptimize(shown.cacheKey());
    int drawn = 0;
    for (int i = 0; i < strip->rail()->builtCount(); ++i) {
        if (auto *card = qobject_cast<SetCard *>(strip->rail()->item(i)); card && card->paintCount() > 0)
            ++drawn;
    }
    return drawn;
}

void strip(benchmark::State &state, int width, bool withShot)
{
    int drawn = 0;
    for (auto _ : state) {
        // A copy has a cache key of its own, so no scaled copy of it is kept.
        const QImage image = withShot ? fixture().copy() : QImage();
        drawn = showStrip(width, image);
    }
    state.counters["cards"] = drawn;
}

// Registered once the theme and the fonts are in and the strip has been
// shown once: everything it needs once per process (icons, glyph caches) is
// in place before timing starts.
void registerStrips()
{
    VellumoTheme::build().apply(*qApp);
    QStringList families{QStringLiteral("Inter")};
    for (const TemplateSet &set : templateSets())
        families.append(set.fontFamily);
    bench::waitForFonts(families);
    showStrip(kSheetWidth, fixture().copy());

    const int allCards = 34 * 126;
    const struct {
        const char *name;
        int width;
        bool withShot;
    } runs[] = {
        {"firstScreen/withShot", kSheetWidth, true},
        {"firstScreen/noShot", kSheetWidth, false},
        {"allCards/withShot", allCards, true},
        {"allCards/noShot", allCards, false},
    };
    for (const auto &run : runs) {
        benchmark::RegisterBenchmark(run.name, strip, run.width, run.withShot)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime()
            ->Repetitions(5)
            ->ComputeStatistics("min", bench::fastest)
            ->ReportAggregatesOnly(true);
    }
}

[[maybe_unused]] const bool kSetUp = bench::setUp({.widgets = true, .prepare = registerStrips});

} // namespace
} // namespace vellumo
