// Import of a 6000 x 4000 JPEG photo into the shot bank: decode at 3000 px,
// shrink to the 720 px preview, extract the palette, store the file. Reports
// the time and the CPU time (all threads) per import, and how far the peak
// resident memory rose above what the process held during the first import
// of the run (VmHWM, reset through /proc/self/clear_refs). Decoding the photo at full size
// would need 96 MB for its pixels alone; decoded at 3000 px it needs 24 MB.
// Run with GLIBC_TUNABLES=glibc.malloc.hugetlb=1, else first touches of
// fresh memory weigh on the time.

#include "BenchSupport.h"

#include "services/Folders.h"
#include "services/ShotBank.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>

using namespace vellumo;

namespace {

constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;

// A diagonal gradient with per-pixel noise: the detail keeps the JPEG at a
// photo's size instead of a flat image's few hundred kilobytes.
QByteArray makePhotoJpeg(const QString &path)
{
    {
        QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
        QRandomGenerator noise(42);
        for (int y = 0; y < kPhotoHeight; ++y) {
            auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
            for (int x = 0; x < kPhotoWidth; ++x) {
                const int n = int(noise.bounded(48)) - 24;
                const int r = std::clamp(x * 255 / kPhotoWidth + n, 0, 255);
                const int g = std::clamp(y * 255 / kPhotoHeight + n, 0, 255);
                const int b = std::clamp(255 - (x + y) * 255 / (kPhotoWidth + kPhotoHeight) + n, 0, 255);
                line[x] = qRgb(r, g, b);
            }
        }
        photo.save(path, "JPEG", 90);
    }
    malloc_trim(0);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Kibibytes of a "Vm...:" line of /proc/self/status.
long statusKiB(const std::string &key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0)
            return std::stol(line.substr(key.size() + 1));
    }
    return -1;
}

// Sets the peak resident size (VmHWM) back to the present size.
bool resetPeak()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return bool(clearRefs);
}

using bench::waitFor;

// CPU time of every thread of the process, in milliseconds: the decode runs
// on the bank's pool, so the benchmark's own CPU column misses it.
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Photo {
    QTemporaryDir folder;
    QByteArray bytes;
};

const Photo &photo()
{
    static Photo photo = [] {
        Photo made;
        made.bytes = makePhotoJpeg(made.folder.filePath(QStringLiteral("photo.jpg")));
        return made;
    }();
    return photo;
}

struct PeakMemory {
    double riseMiB = -1; // -1: the peak could not be reset
    QSize full;
};

// The first import of the process, before any benchmark has warmed the
// allocator: how far the peak resident size rises above what was resident.
PeakMemory measureFirstImport()
{
    QTemporaryDir documents;
    const FixedFolders folders(documents.path());
    ShotBank bank(folders);
    PeakMemory peak;
    malloc_trim(0);
    const long before = statusKiB("VmRSS");
    if (!resetPeak())
        return peak;
    const QFuture<QString> imported = bank.importShot(photo().bytes, QStringLiteral("jpg"));
    waitFor(imported);
    peak.riseMiB = (statusKiB("VmHWM") - before) / 1024.0;
    peak.full = bank[imported.result()].size();
    return peak;
}

PeakMemory g_firstImport;

void importLargeJpeg(benchmark::State &state)
{
    const QByteArray &bytes = photo().bytes;
    QTemporaryDir documents;
    const FixedFolders folders(documents.path());
    double cpuMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto bank = std::make_unique<ShotBank>(folders);
        const double cpuBefore = processCpuMs();
        state.ResumeTiming();

        waitFor(bank->importShot(bytes, QStringLiteral("jpg")));

        state.PauseTiming();
        cpuMs += processCpuMs() - cpuBefore;
        bank.reset();
        state.ResumeTiming();
    }
    state.counters["jpeg_MiB"] = bytes.size() / (1024.0 * 1024.0);
    state.counters["cpu_ms"] = cpuMs / double(state.iterations());
    state.counters["full_px"] = std::max(g_firstImport.full.width(), g_firstImport.full.height());
    state.counters["peak_rise_MiB"] = g_firstImport.riseMiB;
}

} // namespace

BENCHMARK(importLargeJpeg)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::fastest)
    ->ReportAggregatesOnly(true);

[[maybe_unused]] const bool kSetUp = bench::setUp({.widgets = false, .prepare = [] {
                                                       photo();
                                                       g_firstImport = measureFirstImport();
                                                   }});
