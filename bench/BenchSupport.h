#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFuture>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

// What the benchmark programs share: one main (BenchMain.cpp), the
// fastest-of-N statistic and waiting for work and fonts.
namespace vellumo::bench {

// How a program wants its process set up before its benchmarks run.
struct Setup {
    bool widgets = false;          // a QApplication instead of a QGuiApplication
    std::function<void()> prepare; // after the application exists, before the runs
    // The platform plug-in and its options, as QT_QPA_PLATFORM takes them.
    QByteArray platform = "offscreen";
};

// Declares the program's set-up; call it from a namespace-scope initialiser:
// `const bool kSetUp = bench::setUp({...});`. Without it the program gets a
// QGuiApplication and no preparation.
bool setUp(Setup setup);
const Setup &setup();

// The fastest of the repetitions: the figure least disturbed by the other
// work on a shared machine.
double fastest(const std::vector<double> &times);

// Nine repetitions in milliseconds, reported only as their aggregates with
// the fastest as "min": `BENCHMARK(name)->Apply(bench::fastestOfNine)`.
void fastestOfNine(benchmark::internal::Benchmark *benchmark);

// Runs the event loop until `future` has finished.
template <typename T> void waitFor(const QFuture<T> &future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Loads the caption families and waits for them, at most 20 seconds.
void waitForFonts(const QStringList &families);

} // namespace vellumo::bench
