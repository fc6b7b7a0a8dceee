// Printer profiles judged on printers outside the virtual lab (a CMYK output profile's colorimetry as
// Little CMS evaluates it, and a Neugebauer model with strong dot gain), 1617 patches with 0.3 CIELAB
// noise, ink limit 300 %: our build beside the peer profiler's (colprof -qm and -qh, -kr) on the same
// measurements. The build times, and as counters: 500 in-gamut Lab targets (the colorimetry of random
// printable CMYK) through each profile's B2A1 and printed (CIEDE2000 mean, 95th percentile, worst), and
// the A2B1 against the printer on 1,000 held-out patches (mean, 95th percentile). At the end a summary
// judges ours against the peer's -qh (mean and 95th percentile no worse) and our build time against
// its -qm (at most a quarter), and prints the mean Lab of each printer's chart and targets, the check
// figures the inverse test's record of the peer's -qh figures carries.
// Run: bench_printer_inverse
#include "BenchMain.h"
#include "OutsidePrinters.h"
#include "PrinterTestData.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using namespace printertest;

namespace {

const char* const kPrinterNames[2] = {"output profile's colorimetry", "Neugebauer with dot gain"};

OutsideCase& bench(int which)
{
    static std::map<int, std::unique_ptr<OutsideCase>> made;
    std::unique_ptr<OutsideCase>& b = made[which];
    if (!b)
        b = std::make_unique<OutsideCase>(outsideCase(which));
    return *b;
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// What each run gave, for the summary: by printer and profiler (0 ours, 1 -qm, 2 -qh).
struct Result {
    double seconds = 0;
    Stats trip, fit;
};
std::map<std::pair<int, int>, Result>& results()
{
    static std::map<std::pair<int, int>, Result> r;
    return r;
}

void judge(benchmark::State& state, const OutsideCase& b, const QString& profile, Result& result)
{
    const std::string path = profile.toStdString();
    result.trip = deltaE2000(printThrough(path, INTENT_RELATIVE_COLORIMETRIC, *b.printer, b.targets), b.targets);
    result.fit = deltaE2000(forward(path, INTENT_RELATIVE_COLORIMETRIC, b.heldOut), b.heldOutLab);
    state.counters["trip_mean"] = result.trip.mean;
    state.counters["trip_p95"] = result.trip.p95;
    state.counters["trip_max"] = result.trip.max;
    state.counters["fwd_mean"] = result.fit.mean;
    state.counters["fwd_p95"] = result.fit.p95;
}

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// state.range(0): the printer (0 the output profile's colorimetry, 1 the Neugebauer model).
void BM_OutsidePrinter_Ours(benchmark::State& state)
{
    const int which = int(state.range(0));
    const OutsideCase& b = bench(which);
    if (!b.printer) {
        state.SkipWithError("the printer's profile is not installed");
        return;
    }
    Result result;
    const QString path = folder().filePath(QStringLiteral("ours%1.icc").arg(which));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (buildOurs(b.chart, path) != CX_SUCCESS) {
            state.SkipWithError("build failed");
            return;
        }
        result.seconds = since(start);
    }
    judge(state, b, path, result);
    results()[{which, 0}] = result;
}
BENCHMARK(BM_OutsidePrinter_Ours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// state.range(1): 0 colprof -qm, 1 colprof -qh.
void BM_OutsidePrinter_Peer(benchmark::State& state)
{
    const int which = int(state.range(0));
    const OutsideCase& b = bench(which);
    if (!b.printer || !haveTool(QStringLiteral("colprof"))) {
        state.SkipWithError("colprof or the printer's profile is not installed");
        return;
    }
    const QString quality = state.range(1) ? QStringLiteral("-qh") : QStringLiteral("-qm");
    const QString base = QStringLiteral("peer%1%2").arg(which).arg(quality);
    writeTi3(b.chart, folder().filePath(base + QStringLiteral(".ti3")));
    qputenv("ARGYLL_CREATE_WRONG_VON_KRIES_OUTPUT_CLASS_REL_WP", "1");
    Result result;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!run(QStringLiteral("colprof"), {quality, QStringLiteral("-kr"), QStringLiteral("-l300"), base}, folder().path(),
                 1800)) {
            state.SkipWithError("colprof failed");
            return;
        }
        result.seconds = since(start);
    }
    judge(state, b, folder().filePath(base + QStringLiteral(".icc")), result);
    results()[{which, 1 + int(state.range(1))}] = result;
}
BENCHMARK(BM_OutsidePrinter_Peer)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The judgement of the runs made (a filter may leave some out).
void summary()
{
    const auto& r = results();
    for (int which = 0; which < 2; ++which) {
        const OutsideCase& b = bench(which);
        if (!b.printer)
            continue;
        const auto chart = meanLab(b.chart.lab), targets = meanLab(b.targets);
        std::printf("%s: chart mean Lab %.4f %.4f %.4f, targets mean Lab %.4f %.4f %.4f\n", kPrinterNames[which],
                    chart[0], chart[1], chart[2], targets[0], targets[1], targets[2]);
        const auto ours = r.find({which, 0}), qm = r.find({which, 1}), qh = r.find({which, 2});
        if (ours != r.end() && qh != r.end()) {
            const Stats& o = ours->second.trip;
            const Stats& p = qh->second.trip;
            std::printf("  round trip ours %.3f / %.3f / %.3f, -qh %.3f / %.3f / %.3f (mean / p95 / max): %s\n", o.mean,
                        o.p95, o.max, p.mean, p.p95, p.max,
                        o.mean <= p.mean && o.p95 <= p.p95 ? "no worse" : "WORSE than -qh");
        }
        if (ours != r.end() && qm != r.end()) {
            const double ratio = ours->second.seconds / qm->second.seconds;
            std::printf("  build %.1f s, -qm %.1f s: %.2fx (%s)\n", ours->second.seconds, qm->second.seconds, ratio,
                        ratio <= 0.25 ? "at most 0.25x" : "ABOVE 0.25x");
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInCoreApp(argc, argv, summary);
}
