// Scanner input profiles of a synthetic 12x22 scan (our scanner model: crosstalk, tone curves, a mild
// nonlinearity, noise): our build beside the peer profiler's (colprof -qm -al) on the same .ti3. The build
// times, and as counters the CIEDE2000 mean and worst on the training scan and the mean on a held-out 22x29
// scan of the same scanner, both by profcheck (version 2 profiles). At the end a summary judges our means
// against the peer's (no worse than its mean + 0.3).
// Run: bench_input_profile
#include "CorvexInput.h"
#include "InputTestData.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace inputtest;

namespace {

struct Data {
    Target training, heldOut;
    std::string base, heldBase;
};

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

const Data& data()
{
    static Data d = [] {
        Data made;
        made.training = scanOf(scannerReferences(12, 22, 1), Scanner{0.0, 0.6, 11});
        made.heldOut = scanOf(scannerReferences(22, 29, 2), Scanner{0.0, 0.6, 99});
        made.base = folder().filePath("training").toStdString();
        made.heldBase = folder().filePath("heldout").toStdString();
        writeTi3(made.base, made.training);
        writeTi3(made.heldBase, made.heldOut);
        return made;
    }();
    return d;
}

struct Result {
    double mean = -1, maximum = -1, heldMean = -1;
};
std::map<int, Result>& results()
{
    static std::map<int, Result> r;
    return r;
}

void judge(benchmark::State& state, const std::string& profile, Result& result)
{
    double heldMax = 0;
    if (!runProfcheck(data().base + ".ti3", profile, result.mean, result.maximum) ||
        !runProfcheck(data().heldBase + ".ti3", profile, result.heldMean, heldMax)) {
        state.SkipWithError("profcheck failed");
        return;
    }
    state.counters["mean"] = result.mean;
    state.counters["max"] = result.maximum;
    state.counters["heldOutMean"] = result.heldMean;
}

// Ours: the engine's build, version 2 so that profcheck reads it.
void BM_Ours(benchmark::State& state)
{
    const Data& d = data();
    std::vector<KvColorRef> references, scans;
    int status = 0;
    for (std::size_t i = 0; i < d.training.lab.size(); ++i) {
        const double* lab = d.training.lab[i].data();
        const double* rgb = d.training.rgb[i].data();
        references.push_back(KvColorCreate(lab, 3, KV_CS_LAB, nullptr, &status));
        scans.push_back(KvColorCreate(rgb, 3, KV_CS_RGB, nullptr, &status));
    }
    const std::string path = folder().filePath("ours.icc").toStdString();
    KvUniStringRef file = KvUniStringCreateWithUTF8(path.c_str(), &status);
    KvProfileInputParamsRef params = KvProfileInputParamsCreate(&status);
    KvProfileInputParamsSetProfileVersion(params, 2, &status);
    for (auto _ : state) {
        KvInputProfileRef made = KvProfileScannerCreate(KV_INPUT_TARGET_IT8_REFLECTIVE, references.data(),
                                                        scans.data(), int(references.size()), int(scans.size()),
                                                        params, file, &status);
        KvInputProfileRelease(made);
        if (status != CX_SUCCESS)
            state.SkipWithError("build failed");
    }
    KvProfileInputParamsRelease(params);
    KvUniStringRelease(file);
    for (KvColorRef c : references)
        KvColorRelease(c);
    for (KvColorRef c : scans)
        KvColorRelease(c);
    judge(state, path, results()[0]);
}
BENCHMARK(BM_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Colprof(benchmark::State& state)
{
    const std::string path = folder().filePath("peer.icc").toStdString();
    for (auto _ : state)
        if (!runColprof(data().base, path))
            state.SkipWithError("colprof failed");
    judge(state, path, results()[1]);
}
BENCHMARK(BM_Colprof)->Unit(benchmark::kMillisecond)->Iterations(1);

void summary()
{
    const Result& ours = results()[0];
    const Result& peer = results()[1];
    std::printf("\ntraining mean: ours %.3f, peer %.3f (%s); held-out mean: ours %.3f, peer %.3f (%s)\n", ours.mean,
                peer.mean, ours.mean <= peer.mean + 0.3 ? "within +0.3" : "WORSE", ours.heldMean, peer.heldMean,
                ours.heldMean <= peer.heldMean + 0.3 ? "within +0.3" : "WORSE");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    return 0;
}
