// Printer profile builds side by side: ours on every core and the peer profiler (colprof -qm, -kr,
// 300 % limit) on the same virtual-lab measurements of the 1617-patch CMYK chart; and how soon a stop
// during a build returns. Run: bench_printer_profile --benchmark_repetitions=3
// Beside them, the peer's figure printerprofile_tests compares our profile with (it does not run the
// peer itself): colprof -qm on the chart as that test reads it (M2, Lab D50), judged by profcheck on
// the same readings. Run: bench_printer_profile --benchmark_filter=BM_LabPrinterChart_Peer
#include "BenchMain.h"
#include "CorvexPrinter.h"
#include "LcmsTables.h"
#include "PrinterLabChart.h"
#include "PrinterTestData.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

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
    // The profile the previews use, built on first use only (the benchmark functions run several times).
    int builtProfile()
    {
        if (!profileBuilt)
            profileStatus = build(nullptr);
        profileBuilt = true;
        return profileStatus;
    }
    bool profileBuilt = false;
    int profileStatus = -1;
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

// The peer's fit of the chart printerprofile_tests profiles (its printerlab readings): profcheck -k's
// average and largest error of colprof -qm's profile (counters profcheck_avg and profcheck_max), and the
// readings' mean L*a*b*, which that test checks to know that its readings are these.
void BM_LabPrinterChart_Peer(benchmark::State& state)
{
    for (const char* tool : {"colprof", "profcheck"})
        if (!haveTool(QLatin1String(tool))) {
            state.SkipWithError("the peer profiling tools are not installed");
            return;
        }
    QTemporaryDir dir;
    const QList<printerlab::Device> devices = printerlab::cmyk1617();
    const std::vector<printerlab::Lab> labs = printerlab::measure(devices);
    const QString ti3 = dir.filePath(QStringLiteral("chart.ti3")), peer = dir.filePath(QStringLiteral("peer.icc"));
    if (!printerlab::writeTi3(devices, labs, ti3)) {
        state.SkipWithError("the readings could not be written");
        return;
    }
    QString output;
    for (auto _ : state)
        if (!printerlab::run(QStringLiteral("colprof"),
                             {QStringLiteral("-qm"), QStringLiteral("-O"), peer, dir.filePath(QStringLiteral("chart"))},
                             900, &output)) {
            state.SkipWithError("colprof failed");
            return;
        }
    if (!printerlab::run(QStringLiteral("profcheck"), {QStringLiteral("-k"), ti3, peer}, 300, &output)) {
        state.SkipWithError("profcheck failed");
        return;
    }
    const auto figure = [&output](const char* name) {
        const QRegularExpression pattern(QStringLiteral("%1\\.? = ([0-9.]+)").arg(QLatin1String(name)),
                                         QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = pattern.match(output);
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };
    state.counters["profcheck_avg"] = figure("avg");
    state.counters["profcheck_max"] = figure("max");
    double mean[3] = {0, 0, 0};
    for (const printerlab::Lab& lab : labs)
        for (std::size_t c = 0; c < 3; ++c)
            mean[c] += lab[c] / double(labs.size());
    std::printf("printerprofile_tests' chart: readings' mean Lab %.4f %.4f %.4f, peer -qm profcheck avg %.6f max %.6f\n",
                mean[0], mean[1], mean[2], figure("avg"), figure("max"));
}
BENCHMARK(BM_LabPrinterChart_Peer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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

// A 3000 x 2000 sRGB picture previewed through our CMYK profile, a setting changing between renders as
// it does when the user moves a slider on the settings page: 0 the ink limit with the profile's own black,
// 1 the ink limit with the black generation of a preset curve (the separation table is made anew on
// every render), 2 the saturation with that black generation.
void BM_PrintPreview3000x2000(benchmark::State& state)
{
    Data& d = data();
    int status = d.builtProfile();
    const unsigned width = 3000, height = 2000;
    KvCorvexImageRef picture = KvCorvexImageCreateAndSetup(width, height, 3, KV_CS_RGB, 0, &status);
    KvCorvexImageRef output = KvCorvexImageCreateAndSetup(width, height, 3, KV_CS_RGB, 0, &status);
    unsigned char* pixels = KvCorvexImageGetData(picture, &status);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            unsigned char* p = pixels + (std::size_t(y) * width + x) * 3;
            p[0] = (unsigned char)(x * 255 / width);
            p[1] = (unsigned char)(y * 255 / height);
            p[2] = (unsigned char)((x + y) & 255);
        }
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    const std::vector<unsigned char> bytes = corvextest::profileBytes(srgb);
    cmsCloseProfile(srgb);
    KvCorvexImageSetICCProfile(picture, bytes.data(), unsigned(bytes.size()), &status);
    KvUniStringRef path =
        KvUniStringCreateWithUTF8(d.dir.filePath(QStringLiteral("ours.icc")).toUtf8().constData(), &status);
    KvPrintPreviewTransformRef preview = KvGetPrintPreviewTransformPerceptualLabWithCorvexImage(path, picture, &status);
    if (status != CX_SUCCESS)
        state.SkipWithError("no preview transform");
    double inkLimit = 300, saturation = 50;
    const int blackType = state.range(0) == 0 ? 3 : 2;
    // The first rendering of a loaded picture makes the preview's transforms; what is timed is each
    // rendering after a settings change.
    KvApplyPrintPreviewWithCorvexImage(preview, picture, output, blackType, 0, 4, inkLimit, saturation, 50, 0, 50, 0,
                                       nullptr, nullptr, &status);
    for (auto _ : state) {
        if (state.range(0) == 2)
            saturation = saturation == 50 ? 60 : 50;
        else
            inkLimit = inkLimit == 300 ? 280 : 300;
        KvApplyPrintPreviewWithCorvexImage(preview, picture, output, blackType, 0, 4, inkLimit, saturation, 50, 0, 50,
                                           0, nullptr, nullptr, &status);
        if (status != CX_SUCCESS)
            state.SkipWithError("the preview failed");
        benchmark::DoNotOptimize(KvCorvexImageGetData(output, &status));
    }
    KvPrintPreviewTransformRelease(preview);
    KvUniStringRelease(path);
    KvCorvexImageRelease(picture);
    KvCorvexImageRelease(output);
}
BENCHMARK(BM_PrintPreview3000x2000)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline beside it: Little CMS's own soft proof of the same picture through the same profile
// (sRGB -> printer perceptual -> sRGB relative colorimetric), made anew for each render as a settings
// change would need, one thread, no settings acting on the device values.
void BM_PrintPreview3000x2000_LittleCmsProof(benchmark::State& state)
{
    Data& d = data();
    d.builtProfile();
    const unsigned width = 3000, height = 2000;
    std::vector<unsigned char> picture(std::size_t(width) * height * 3), shown(picture.size());
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            unsigned char* p = picture.data() + (std::size_t(y) * width + x) * 3;
            p[0] = (unsigned char)(x * 255 / width);
            p[1] = (unsigned char)(y * 255 / height);
            p[2] = (unsigned char)((x + y) & 255);
        }
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE printer = cmsOpenProfileFromFile(d.dir.filePath(QStringLiteral("ours.icc")).toUtf8().constData(), "r");
    for (auto _ : state) {
        cmsHTRANSFORM proof = cmsCreateProofingTransform(srgb, TYPE_RGB_8, srgb, TYPE_RGB_8, printer, INTENT_PERCEPTUAL,
                                                         INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_SOFTPROOFING);
        if (!proof) {
            state.SkipWithError("no proofing transform");
            break;
        }
        cmsDoTransform(proof, picture.data(), shown.data(), width * height);
        cmsDeleteTransform(proof);
        benchmark::DoNotOptimize(shown.data());
    }
    if (printer)
        cmsCloseProfile(printer);
    cmsCloseProfile(srgb);
}
BENCHMARK(BM_PrintPreview3000x2000_LittleCmsProof)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInCoreApp(argc, argv);
}
