/*
 * Runs a program's benchmarks inside the Qt application that its declared set-up asks for.
 */
#include "BenchSupport.h"

#include <QApplication>
#include <QGuiApplication>

#include <memory>

int main(int argc, char **argv)
{
    using namespace vellumo;
    const bench::Setup &setup = bench::setup();
    // The application's constructor reads this variable, so it must be set before.
    qputenv("QT_QPA_PLATFORM", setup.platform);
    std::unique_ptr<QGuiApplication> app;
    if (setup.widgets)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QGuiApplication>(argc, argv);
    // May itself register benchmarks, so it has to precede the run.
    if (setup.prepare)
        setup.prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
