// Scanner input profiles of a synthetic 12x22 scan (our scanner model: crosstalk, tone curves, a mild
// nonlinearity, noise): our build beside the peer profiler's (colprof -qm -al) on the same .ti3. The build
// times, and as counters the CIEDE2000 mean and worst on the training scan and the mean on a held-out 22x29
// scan of the same scanner, both by profcheck (version 2 profiles), and the held-out mean and 95th
// percentile of each profile's A2B0 evaluated by Little CMS (absolute colorimetric) against the truth. At the end a summary sets our
// held-out mean and p95 beside the peer's: ours must be no worse on both.
// Run: bench_input_profile
#include "BenchMain.h"
#include "CorvexInput.h"
#include "InputTestData.h"
#include "OwnedHandle.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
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
    double heldLcmsMean = -1, heldP95 = -1; // Little CMS (absolute) against the truth
};
std::map<int, Result>& results()
{
    static std::map<int, Result> r;
    return r;
}

// CIEDE2000 of each patch of the target through the profile's A2B0 at absolute colorimetric intent.
bool absoluteErrors(const std::string& profile, const Target& target, std::vector<double>& errors)
{
    cmsHPROFILE device = cmsOpenProfileFromFile(profile.c_str(), "r");
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = device && lab ? cmsCreateTransform(device, TYPE_RGB_DBL, lab, TYPE_Lab_DBL,
                                                         INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE)
                                    : nullptr;
    for (std::size_t i = 0; t && i < target.rgb.size(); ++i) {
        const double rgb[3] = {target.rgb[i][0] / 255.0, target.rgb[i][1] / 255.0, target.rgb[i][2] / 255.0};
        cmsCIELab got{}, want{target.lab[i][0], target.lab[i][1], target.lab[i][2]};
        cmsDoTransform(t, rgb, &got, 1);
        errors.push_back(cmsCIE2000DeltaE(&want, &got, 1, 1, 1));
    }
    if (t)
        cmsDeleteTransform(t);
    if (lab)
        cmsCloseProfile(lab);
    if (device)
        cmsCloseProfile(device);
    return t != nullptr;
}

void judge(benchmark::State& state, const std::string& profile, Result& result)
{
    double heldMax = 0;
    if (!runProfcheck(data().base + ".ti3", profile, result.mean, result.maximum) ||
        !runProfcheck(data().heldBase + ".ti3", profile, result.heldMean, heldMax)) {
        state.SkipWithError("profcheck failed");
        return;
    }
    // The held-out scan through the profile (Little CMS, absolute colorimetric as profcheck judges it)
    // against the truth: mean and p95.
    std::vector<double> errors;
    double sum = 0;
    if (!absoluteErrors(profile, data().heldOut, errors)) {
        state.SkipWithError("Little CMS cannot use the profile");
        return;
    }
    for (double e : errors)
        sum += e;
    std::sort(errors.begin(), errors.end());
    result.heldLcmsMean = sum / double(errors.size());
    result.heldP95 = errors[std::min(errors.size() - 1, std::size_t(std::ceil(0.95 * double(errors.size()))) - 1)];
    state.counters["mean"] = result.mean;
    state.counters["max"] = result.maximum;
    state.counters["heldOutMean"] = result.heldMean;
    state.counters["heldOutP95"] = result.heldP95;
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
    corvextest::releaseEach<KvColorRelease>(references);
    corvextest::releaseEach<KvColorRelease>(scans);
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
    auto verdict = [](double a, double b) { return a <= b ? "ours no worse" : "OURS WORSE"; };
    std::printf("\ntraining mean (profcheck): ours %.3f, peer %.3f\n", ours.mean, peer.mean);
    std::printf("held-out mean (profcheck): ours %.3f, peer %.3f (%s)\n", ours.heldMean, peer.heldMean,
                verdict(ours.heldMean, peer.heldMean));
    std::printf("held-out mean (Little CMS): ours %.3f, peer %.3f (%s)\n", ours.heldLcmsMean, peer.heldLcmsMean,
                verdict(ours.heldLcmsMean, peer.heldLcmsMean));
    std::printf("held-out p95 (Little CMS): ours %.3f, peer %.3f (%s)\n", ours.heldP95, peer.heldP95,
                verdict(ours.heldP95, peer.heldP95));
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInCoreApp(argc, argv, summary);
}
