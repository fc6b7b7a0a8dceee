// The target patches of a printer chart beside ArgyllCMS's targen making the same chart (RGB and CMYK
// under a 300 % limit, 100, 400 and 1600 patches): the engine's time against the peer's, in one run.
// Every call of the engine's is a first call: the engine keeps the charts of its last few requests, so
// each iteration asks with another dark-to-light ratio (0-100 in turn, more than it keeps).
#include "CorvexChart.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// state.range(0): 0-2 CMYK 100, 400, 1600; 3-5 RGB 100, 400, 1600.
struct Chart {
    int type;
    int patches;
    QStringList peerArguments;
};

Chart chart(long which)
{
    static const int kCounts[] = {100, 400, 1600};
    const int patches = kCounts[which % 3];
    const QString count = QStringLiteral("-f%1").arg(patches);
    if (which < 3)
        return {17, patches, {QStringLiteral("-d4"), QStringLiteral("-l300"), count}};
    return {18, patches, {QStringLiteral("-d2"), count}};
}

void BM_ChartPatches_Ours(benchmark::State& state)
{
    const Chart c = chart(state.range(0));
    int status = -1;
    KvInkLimitRef limit = KvInkLimitCreate(c.type == 18 ? KV_CS_RGB : KV_CS_CMYK, 300, &status);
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
BENCHMARK(BM_ChartPatches_Ours)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(BM_ChartPatches_Targen)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
