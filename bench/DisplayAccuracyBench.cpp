// The virtual lab's display profiled as the display run does it (the engine's proposed patches shown
// and measured, the calibration and the profile built), beside ArgyllCMS's colprof on the same readings
// through the same video LUT, in the same run: the cases of corvex_display_tests. Each build is timed;
// as counters, Little CMS's judgement of each profile on 500 colours against the lab's truth (CIEDE2000
// mean and 95th percentile). The summary prints, for the table cases, the peer's figures and the
// readings' count and column means in the form corvex_display_tests keeps them, and a digest of each
// .ti3 (the same bytes as the test writes: compare with the test's output).
// Run: bench_display_accuracy
#include "BenchMain.h"
#include "LabDisplays.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>

using namespace corvextest;

namespace {

// Version 2 (the installed peer reads no other), as the test's cases.
const LabCase kCases[] = {{"default display, v2 matrix", false, 2, 1},
                          {"default display, v2 table", false, 2, 0},
                          {"demanding display, v2 matrix", true, 2, 1},
                          {"demanding display, v2 table", true, 2, 0}};

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

struct Case {
    std::unique_ptr<LabDisplay> display;
    EngineRun ours;
    double oursSeconds = 0;
    std::unique_ptr<CalibratedDisplay> calibrated;
    cmsHPROFILE profile = nullptr;
    Ti3Summary readings;
    Errors mine, peer;
    double peerSeconds = 0;
    std::string error;
};

std::map<int, Case>& cases()
{
    static std::map<int, Case> made;
    return made;
}

QString path(int which, const char* name) { return folder().filePath(QStringLiteral("c%1-%2").arg(which).arg(name)); }

// Our run of a case (once), its readings written for the peer.
Case& ours(int which)
{
    Case& c = cases()[which];
    if (c.display || !c.error.empty())
        return c;
    c.display = std::make_unique<LabDisplay>(kCases[which].demanding);
    if (!c.display->valid()) {
        c.error = c.display->error();
        return c;
    }
    const auto start = std::chrono::steady_clock::now();
    if (!profileWithEngine(*c.display, kCases[which], path(which, "ours.icc"), c.ours, c.error))
        return c;
    c.oursSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    c.profile = cmsOpenProfileFromFile(c.ours.path.toLocal8Bit().constData(), "r");
    if (!c.profile) {
        c.error = "our profile does not open";
        return c;
    }
    c.calibrated = std::make_unique<CalibratedDisplay>(*c.display, c.profile);
    if (!c.calibrated->valid()) {
        c.error = "our profile has no video LUT";
        return c;
    }
    c.mine = c.calibrated->judge(c.profile);
    if (!writeLabTi3(folder().filePath(QStringLiteral("peer%1.ti3").arg(which)), c.ours.shown, *c.calibrated,
                     c.readings))
        c.error = "no .ti3";
    return c;
}

void BM_LabDisplay_Ours(benchmark::State& state)
{
    const int which = int(state.range(0));
    state.SetLabel(kCases[which].name);
    for (auto _ : state) {
        Case& c = ours(which);
        if (!c.error.empty()) {
            state.SkipWithError(c.error.c_str());
            return;
        }
        state.SetIterationTime(c.oursSeconds);
    }
    const Case& c = cases()[which];
    state.counters["mean"] = c.mine.mean;
    state.counters["p95"] = c.mine.p95;
    state.counters["patches"] = double(c.readings.patches);
}
BENCHMARK(BM_LabDisplay_Ours)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// colprof -qm, -as for the matrix cases and -al for the table cases, as the test compares.
void BM_LabDisplay_Peer(benchmark::State& state)
{
    const int which = int(state.range(0));
    state.SetLabel(std::string(kCases[which].name) + (kCases[which].profileType ? ", colprof -qm -as" : ", colprof -qm -al"));
    if (!haveArgyll()) {
        state.SkipWithError("ArgyllCMS is not installed");
        return;
    }
    Case& c = ours(which);
    if (!c.error.empty()) {
        state.SkipWithError(c.error.c_str());
        return;
    }
    const QString name = QStringLiteral("peer%1").arg(which);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        if (!runColprof(folder().path(), name, {"-qm", kCases[which].profileType ? "-as" : "-al"}, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        c.peerSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(c.peerSeconds);
    }
    cmsHPROFILE theirs = cmsOpenProfileFromFile(folder().filePath(name + ".icc").toLocal8Bit().constData(), "r");
    if (!theirs) {
        state.SkipWithError("the peer's profile does not open");
        return;
    }
    c.peer = c.calibrated->judge(theirs);
    cmsCloseProfile(theirs);
    state.counters["mean"] = c.peer.mean;
    state.counters["p95"] = c.peer.p95;
}
BENCHMARK(BM_LabDisplay_Peer)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

void summary()
{
    std::printf("\nOurs against the peer (mean / 95th percentile CIEDE2000, 500 colours), build seconds:\n");
    for (auto& entry : cases()) {
        const Case& c = entry.second;
        if (!c.error.empty())
            continue;
        std::printf("  %-30s ours %.4f/%.4f (%.2f s)  peer %.4f/%.4f (%.2f s)  .ti3 %d readings, digest %llx\n",
                    kCases[entry.first].name, c.mine.mean, c.mine.p95, c.oursSeconds, c.peer.mean, c.peer.p95,
                    c.peerSeconds, c.readings.patches, static_cast<unsigned long long>(c.readings.digest));
    }
    std::printf("The peer's table figures as corvex_display_tests keeps them:\n");
    for (auto& entry : cases()) {
        const Case& c = entry.second;
        if (!c.error.empty() || kCases[entry.first].profileType || !(c.peerSeconds > 0))
            continue;
        std::printf("    {\"%s\", %g, %g, %d, {{%.8g, %.8g, %.8g, %.8g, %.8g, %.8g}}},\n", kCases[entry.first].name,
                    c.peer.mean, c.peer.p95, c.readings.patches, c.readings.means[0], c.readings.means[1],
                    c.readings.means[2], c.readings.means[3], c.readings.means[4], c.readings.means[5]);
    }
    for (auto& entry : cases())
        if (entry.second.profile)
            cmsCloseProfile(entry.second.profile);
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInCoreApp(argc, argv, summary);
}
