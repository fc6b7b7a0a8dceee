// The target patches of a printer chart beside ArgyllCMS's targen making the same chart (RGB, and CMYK
// under a 300 % limit, 50 to 3000 patches; CMYK without a limit, 100 and 400; the fixed RGB charts of
// 343, 729 and 1728): the engine's time against the peer's, in one run.
// Every call of the engine's is a first call: the engine keeps the charts of its last few requests, so
// each iteration asks with another dark-to-light ratio (0-100 in turn, more than it keeps).
#include "CorvexChart.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace {

struct Chart {
    int type;
    int patches;
    int inkLimit; // percent; 400 none
    QStringList peerArguments;
};

// state.range(0): 0-4 CMYK 50, 100, 400, 1600, 3000 under 300 %; 5-6 CMYK 100, 400 without a limit;
// 7-11 RGB 50, 100, 400, 1600, 3000.
Chart chart(long which)
{
    static const int kCounts[] = {50, 100, 400, 1600, 3000};
    if (which < 5) {
        const int patches = kCounts[which];
        return {17, patches, 300,
                {QStringLiteral("-d4"), QStringLiteral("-l300"), QStringLiteral("-f%1").arg(patches)}};
    }
    if (which < 7) {
        const int patches = which == 5 ? 100 : 400;
        return {17, patches, 400, {QStringLiteral("-d4"), QStringLiteral("-f%1").arg(patches)}};
    }
    const int patches = kCounts[(which - 7) % 5];
    return {18, patches, 300, {QStringLiteral("-d2"), QStringLiteral("-f%1").arg(patches)}};
}

void BM_ChartPatches_Ours(benchmark::State& state)
{
    const Chart c = chart(state.range(0));
    int status = -1;
    KvInkLimitRef limit = KvInkLimitCreate(c.type == 18 ? KV_CS_RGB : KV_CS_CMYK, c.inkLimit, &status);
    int darkLight = 0;
    for (auto _ : state) {
        int count = 0;
        KvColorRef* colors = KvChartCreateAdv(c.type, limit, nullptr, 0, 3, darkLight, c.patches, &count, &status);
        darkLight = (darkLight + 1) % 101;
        if (status != CX_SUCCESS || count != c.patches) {
            state.SkipWithError("the chart was refused");
            break;
        }
        KvColorArrayRelease(colors, count);
    }
    KvInkLimitRelease(limit);
}
BENCHMARK(BM_ChartPatches_Ours)->DenseRange(0, 11)->Unit(benchmark::kMillisecond)->UseRealTime();

// targen with `arguments` (its output named "peer"), once an iteration, in a folder of its own.
void runTargen(benchmark::State& state, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(QStringLiteral("targen")).isEmpty()) {
        state.SkipWithError("ArgyllCMS targen is not installed");
        return;
    }
    QTemporaryDir folder;
    for (auto _ : state) {
        QProcess targen;
        targen.setWorkingDirectory(folder.path());
        targen.start(QStringLiteral("targen"), QStringList(arguments) << QStringLiteral("peer"));
        if (!targen.waitForFinished(600000) || targen.exitCode() != 0) {
            state.SkipWithError("targen failed");
            break;
        }
    }
}

void BM_ChartPatches_Targen(benchmark::State& state)
{
    runTargen(state, chart(state.range(0)).peerArguments);
}
BENCHMARK(BM_ChartPatches_Targen)->DenseRange(0, 11)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The fixed RGB charts of 343, 729 and 1728 patches (spreads of those sizes) beside targen making as many.
// The engine keeps a fixed chart once made, so only one call a run is a first call: one iteration.
void BM_ChartPatches_FixedOurs(benchmark::State& state)
{
    const int type = int(state.range(0));
    int status = -1;
    for (auto _ : state) {
        int count = 0;
        KvColorRef* colors = KvChartCreate(type, nullptr, &count, &status);
        if (status != CX_SUCCESS) {
            state.SkipWithError("the chart was refused");
            break;
        }
        KvColorArrayRelease(colors, count);
    }
}
BENCHMARK(BM_ChartPatches_FixedOurs)->DenseRange(2, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_ChartPatches_FixedTargen(benchmark::State& state)
{
    static const int kSizes[] = {343, 729, 1728};
    runTargen(state, {QStringLiteral("-d2"), QStringLiteral("-f%1").arg(kSizes[state.range(0) - 2])});
}
BENCHMARK(BM_ChartPatches_FixedTargen)->DenseRange(2, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
