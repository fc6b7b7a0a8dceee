// Printer profiles judged on printers outside the virtual lab (a CMYK output profile's colorimetry as
// Little CMS evaluates it, and a Neugebauer model with strong dot gain), 1617 patches with 0.3 CIELAB
// noise, ink limit 300 %: our build beside the peer profiler's (colprof -qm and -qh, -kr) on the same
// measurements. The build times, and as counters: 500 in-gamut Lab targets (the colorimetry of random
// printable CMYK) through each profile's B2A1 and printed (CIEDE2000 mean, 95th percentile, worst), and
// the A2B1 against the printer on 1,000 held-out patches (mean).
// Run: bench_printer_inverse --benchmark_repetitions=1
#include "CorvexPrinter.h"
#include "OutsidePrinters.h"
#include "PrinterTestData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

using namespace printertest;

namespace {

const char* const kProfilePrinter = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

struct Bench {
    std::unique_ptr<OutsidePrinter> printer;
    Chart chart, heldOut;
    std::vector<std::array<double, 3>> targets, heldOutLab;
};

Bench& bench(int which)
{
    static std::map<int, std::unique_ptr<Bench>> made;
    std::unique_ptr<Bench>& b = made[which];
    if (!b) {
        b = std::make_unique<Bench>();
        b->printer = which == 0 ? profilePrinter(kProfilePrinter) : neugebauerPrinter();
        if (!b->printer)
            return *b;
        b->chart = cmykFixture();
        measureOn(*b->printer, b->chart, 0.3 / std::sqrt(3.0), 1617u + unsigned(which));
        for (const auto& inks : printableInks(500, 300, 49u + unsigned(which)))
            b->targets.push_back(b->printer->relativeLab(inks.data()));
        b->heldOut.device = printableInks(1000, 300, 1000u + unsigned(which));
        for (const auto& inks : b->heldOut.device)
            b->heldOutLab.push_back(b->printer->relativeLab(inks.data()));
    }
    return *b;
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

int buildOurs(const Chart& chart, const QString& path)
{
    int status = 0;
    KvProfileParamsRef params = KvProfilePrinterParamsCreate(&status);
    KvInkLimitRef limit = KvInkLimitCreate(KV_CS_CMYK, 300, &status);
    KvProfilePrinterParamsSetInkLimit(params, limit, &status);
    KvInkLimitRelease(limit);
    KvColorRef* t = printertest::targets(chart);
    KvColorRef* m = measurements(chart);
    KvUniStringRef file = KvUniStringCreateWithUTF8(path.toUtf8().constData(), &status);
    KvProfileRef profile = KvPrinterProfileCreate(t, m, int(chart.device.size()), file, params, nullptr, nullptr, &status);
    if (profile)
        KvProfileRelease(profile);
    KvUniStringRelease(file);
    KvColorArrayRelease(t, int(chart.device.size()));
    KvColorArrayRelease(m, int(chart.device.size()));
    KvProfileParamsRelease(params);
    return status;
}

void judge(benchmark::State& state, const Bench& b, const QString& profile)
{
    const std::string path = profile.toStdString();
    const Stats trip = deltaE2000(printThrough(path, INTENT_RELATIVE_COLORIMETRIC, *b.printer, b.targets), b.targets);
    const Stats fit = deltaE2000(forward(path, INTENT_RELATIVE_COLORIMETRIC, b.heldOut), b.heldOutLab);
    state.counters["trip_mean"] = trip.mean;
    state.counters["trip_p95"] = trip.p95;
    state.counters["trip_max"] = trip.max;
    state.counters["fwd_mean"] = fit.mean;
    state.counters["fwd_p95"] = fit.p95;
}

// state.range(0): the printer (0 the output profile's colorimetry, 1 the Neugebauer model).
void BM_OutsidePrinter_Ours(benchmark::State& state)
{
    const Bench& b = bench(int(state.range(0)));
    if (!b.printer) {
        state.SkipWithError("the printer's profile is not installed");
        return;
    }
    const QString path = folder().filePath(QStringLiteral("ours%1.icc").arg(state.range(0)));
    for (auto _ : state)
        if (buildOurs(b.chart, path) != CX_SUCCESS)
            state.SkipWithError("build failed");
    judge(state, b, path);
}
BENCHMARK(BM_OutsidePrinter_Ours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// state.range(1): 0 colprof -qm, 1 colprof -qh.
void BM_OutsidePrinter_Peer(benchmark::State& state)
{
    const Bench& b = bench(int(state.range(0)));
    if (!b.printer || !haveTool(QStringLiteral("colprof"))) {
        state.SkipWithError("colprof or the printer's profile is not installed");
        return;
    }
    const QString quality = state.range(1) ? QStringLiteral("-qh") : QStringLiteral("-qm");
    const QString base = QStringLiteral("peer%1%2").arg(state.range(0)).arg(quality);
    writeTi3(b.chart, folder().filePath(base + QStringLiteral(".ti3")));
    qputenv("ARGYLL_CREATE_WRONG_VON_KRIES_OUTPUT_CLASS_REL_WP", "1");
    for (auto _ : state)
        if (!run(QStringLiteral("colprof"), {quality, QStringLiteral("-kr"), QStringLiteral("-l300"), base}, folder().path(), 1800))
            state.SkipWithError("colprof failed");
    judge(state, b, folder().filePath(base + QStringLiteral(".icc")));
}
BENCHMARK(BM_OutsidePrinter_Peer)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
