/*
 * Keeps the set-up that a program stores during static initialisation until main reads it, and
 * supplies the shared statistic and font wait.
 */
#include "BenchSupport.h"

#include "render/Typography.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <utility>

namespace vellumo::bench {

namespace {

Setup &storedSetup()
{
    // Constructed on first use, so an initialiser in another source file can store into it
    // whatever the initialisation order.
    static Setup setup;
    return setup;
}

} // namespace

bool setUp(Setup setup)
{
    storedSetup() = std::move(setup);
    return true;
}

const Setup &setup()
{
    return storedSetup();
}

double fastest(const std::vector<double> &times)
{
    return *std::min_element(times.begin(), times.end());
}

void fastestOfNine(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ComputeStatistics("min", fastest)
        ->ReportAggregatesOnly(true);
}

void waitForFonts(const QStringList &families)
{
    QFuture<void> loading = preloadCaptionFonts(families);
    // In milliseconds; on expiry the loop just ends, with no error reported.
    const QDeadlineTimer deadline(20000);
    while (!loading.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace vellumo::bench
