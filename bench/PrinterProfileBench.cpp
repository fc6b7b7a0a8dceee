// Printer profile builds side by side: ours on every core and the peer profiler (colprof -qm, -kr,
// 300 % limit) on the same virtual-lab measurements of the 1617-patch CMYK chart; and how soon a stop
// during a build returns. Run: bench_printer_profile --benchmark_repetitions=3
#include "CorvexPrinter.h"
#include "PrinterTestData.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace printertest;

namespace {

struct Data {
    Data()
    {
        chart = cmykFixture();
        measure(chart);
        writeTi3(chart, dir.filePath(QStringLiteral("chart.ti3")));
        int status = 0;
        params = KvProfilePrinterParamsCreate(&status);
        KvInkLimitRef limit = KvInkLimitCreate(KV_CS_CMYK, 300, &status);
        KvProfilePrinterParamsSetInkLimit(params, limit, &status);
        KvInkLimitRelease(limit);
        targets = printertest::targets(chart);
        measurements = printertest::measurements(chart);
    }
    ~Data()
    {
        KvColorArrayRelease(targets, count());
        KvColorArrayRelease(measurements, count());
        KvProfileParamsRelease(params);
    }
    int count() const { return int(chart.device.size()); }
    int build(KvProgressControlRef control)
    {
        int status = 0;
        KvUniStringRef path = KvUniStringCreateWithUTF8(dir.filePath(QStringLiteral("ours.icc")).toUtf8().constData(), &status);
        KvProfileRef profile = KvPrinterProfileCreate(targets, measurements, count(), path, params, nullptr, control, &status);
        if (profile)
            KvProfileRelease(profile);
        KvUniStringRelease(path);
        return status;
    }

    QTemporaryDir dir;
    Chart chart;
    KvProfileParamsRef params = nullptr;
    KvColorRef* targets = nullptr;
    KvColorRef* measurements = nullptr;
};

Data& data()
{
    static Data d;
    return d;
}

void BM_BuildCmykProfile_Ours(benchmark::State& state)
{
    Data& d = data();
    for (auto _ : state)
        if (d.build(nullptr) != CX_SUCCESS)
            state.SkipWithError("build failed");
}
BENCHMARK(BM_BuildCmykProfile_Ours)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_BuildCmykProfile_Peer(benchmark::State& state)
{
    Data& d = data();
    if (!haveTool(QStringLiteral("colprof"))) {
        state.SkipWithError("colprof is not installed");
        return;
    }
    qputenv("ARGYLL_CREATE_WRONG_VON_KRIES_OUTPUT_CLASS_REL_WP", "1");
    for (auto _ : state)
        if (!run(QStringLiteral("colprof"), {QStringLiteral("-qm"), QStringLiteral("-kr"), QStringLiteral("-l300"), QStringLiteral("chart")},
                 d.dir.path(), 900))
            state.SkipWithError("colprof failed");
}
BENCHMARK(BM_BuildCmykProfile_Peer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// From the stop to the return of the stopped build, stopping at the given share of the progress.
void BM_StopDuringBuild(benchmark::State& state)
{
    Data& d = data();
    for (auto _ : state) {
        int status = 0;
        KvProgressControlRef control = KvProgressControlObjectCreate(100, &status);
        std::atomic<int> result{-1};
        std::thread build([&] { result = d.build(control); });
        while (KvProgressControlGetCurrentValue(control, &status) < state.range(0) && result.load() == -1)
            std::this_thread::yield();
        const auto stop = std::chrono::steady_clock::now();
        KvProgressControlStopProcess(control, &status);
        build.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - stop).count();
        state.SetIterationTime(seconds);
        if (result.load() != CX_ABORTED)
            state.SkipWithError("the build was not stopped");
        KvProgressControlObjectRelease(control);
    }
}
BENCHMARK(BM_StopDuringBuild)->Arg(1)->Arg(10)->Arg(50)->Arg(70)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
