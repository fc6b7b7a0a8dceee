// CMYK printer profiles from the seven published characterisation data sets Debian installs
// (icc-profiles-free: offset on coated and uncoated paper, coldset on newsprint): our build and the
// peer profiler's (colprof -qm) from the same nine tenths of each set, every tenth patch by SAMPLE_ID
// held out. Each benchmark is one data set: the time is both builds and the judgement; the counters are
// each profiler's build seconds and CIEDE2000 mean and 95th percentile on the held-out patches (Little
// CMS, absolute colorimetric A2B1 against the published Lab). The summary prints the table and judges
// ours against the peer's (mean and 95th percentile no worse, build faster). corvex_press_data_tests
// judges our builds against the peer's figures kept there.
// Run: bench_press_data
#include "BenchMain.h"
#include "PressData.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace printertest;

namespace {

const char* const kDataSets[] = {"FOGRA39L", "FOGRA40L", "FOGRA28L", "TR002", "TR003", "TR005", "TR006"};

std::map<std::string, PressComparison>& results()
{
    static std::map<std::string, PressComparison> r;
    return r;
}

// state.range(0): the data set's index in kDataSets.
void BM_PressData(benchmark::State& state)
{
    const char* name = kDataSets[state.range(0)];
    state.SetLabel(name);
    QTemporaryDir dir;
    PressComparison r;
    for (auto _ : state) {
        QString error;
        if (!comparePressProfiles(QString::fromLatin1(name), dir.path(), r, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
    state.counters["ours_s"] = r.ours.seconds;
    state.counters["ours_mean"] = r.ours.heldOut.mean;
    state.counters["ours_p95"] = r.ours.heldOut.p95;
    state.counters["peer_s"] = r.peer.seconds;
    state.counters["peer_mean"] = r.peer.heldOut.mean;
    state.counters["peer_p95"] = r.peer.heldOut.p95;
    results()[name] = r;
}
BENCHMARK(BM_PressData)->DenseRange(0, int(sizeof kDataSets / sizeof kDataSets[0]) - 1)->Unit(benchmark::kSecond)
    ->UseRealTime()->Iterations(1);

void summary()
{
    std::printf("%-9s %9s  %-27s  %-27s  %s\n", "data set", "training", "ours mean / p95 / s", "colprof -qm mean / p95 / s",
                "verdict");
    for (const char* name : kDataSets) {
        const auto found = results().find(name);
        if (found == results().end())
            continue;
        const PressComparison& r = found->second;
        const bool fits = r.ours.heldOut.mean <= r.peer.heldOut.mean && r.ours.heldOut.p95 <= r.peer.heldOut.p95;
        std::printf("%-9s %4zu+%-4zu  %7.3f / %7.3f / %6.1f  %7.3f / %7.3f / %6.1f  %s, %s\n", name, r.training,
                    r.heldOut, r.ours.heldOut.mean, r.ours.heldOut.p95, r.ours.seconds, r.peer.heldOut.mean,
                    r.peer.heldOut.p95, r.peer.seconds, fits ? "no worse" : "WORSE than colprof",
                    r.ours.seconds < r.peer.seconds ? "faster" : "SLOWER than colprof");
    }
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInCoreApp(argc, argv, summary);
}
