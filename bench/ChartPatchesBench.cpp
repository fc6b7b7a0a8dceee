// The target patches of a printer chart beside ArgyllCMS's targen making the same chart (CMYK 400 and
// 1000 under a 300 % limit, RGB 500): the engine's time against the peer's, in one run.
#include "CorvexChart.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// state.range(0): 0 CMYK 400, 1 CMYK 1000, 2 RGB 500.
struct Chart {
    int type;
    int patches;
    QStringList peerArguments;
};

Chart chart(long which)
{
    switch (which) {
    case 0: return {17, 400, {"-d4", "-l300", "-f400"}};
    case 1: return {17, 1000, {"-d4", "-l300", "-f1000"}};
    default: return {18, 500, {"-d2", "-f500"}};
    }
}

void BM_ChartPatches_Ours(benchmark::State& state)
{
    const Chart c = chart(state.range(0));
    int status = -1;
    KvInkLimitRef limit = KvInkLimitCreate(c.type == 18 ? KV_CS_RGB : KV_CS_CMYK, 300, &status);
    for (auto _ : state) {
        int count = 0;
        KvColorRef* colors = KvChartCreateAdv(c.type, limit, nullptr, 0, 3, 50, c.patches, &count, &status);
        if (status != CX_SUCCESS || count != c.patches) {
            state.SkipWithError("the chart was refused");
            break;
        }
        KvColorArrayRelease(colors, count);
    }
    KvInkLimitRelease(limit);
}
BENCHMARK(BM_ChartPatches_Ours)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChartPatches_Targen(benchmark::State& state)
{
    const Chart c = chart(state.range(0));
    if (QStandardPaths::findExecutable(QStringLiteral("targen")).isEmpty()) {
        state.SkipWithError("ArgyllCMS targen is not installed");
        return;
    }
    QTemporaryDir folder;
    for (auto _ : state) {
        QProcess targen;
        targen.setWorkingDirectory(folder.path());
        targen.start(QStringLiteral("targen"), QStringList(c.peerArguments) << QStringLiteral("peer"));
        if (!targen.waitForFinished(600000) || targen.exitCode() != 0) {
            state.SkipWithError("targen failed");
            break;
        }
    }
}
BENCHMARK(BM_ChartPatches_Targen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
