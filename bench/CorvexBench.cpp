// Speed of the colour engine: colours per second through an ICC transform (beside plain Little CMS
// doing the same transform in the same program), CIEDE2000 pairs per second and spectra to Lab per
// second.
#include "Corvex.h"

#include <lcms2.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// sRGB and Lab profiles written once into a temporary folder.
struct Profiles {
    std::string folder, srgb, lab;

    Profiles()
    {
        char pattern[] = "/tmp/corvexbench.XXXXXX";
        folder = mkdtemp(pattern);
        srgb = folder + "/sRGB.icc";
        lab = folder + "/Lab.icc";
        cmsHPROFILE s = cmsCreate_sRGBProfile();
        cmsSaveProfileToFile(s, srgb.c_str());
        cmsCloseProfile(s);
        cmsHPROFILE l = cmsCreateLab4Profile(nullptr);
        cmsSaveProfileToFile(l, lab.c_str());
        cmsCloseProfile(l);
    }
    ~Profiles()
    {
        unlink(srgb.c_str());
        unlink(lab.c_str());
        rmdir(folder.c_str());
    }
};

const Profiles& profiles()
{
    static Profiles p;
    return p;
}

std::vector<std::vector<double>> rgbColors()
{
    std::vector<std::vector<double>> colors;
    for (int i = 0; i < 256; ++i)
        colors.push_back({double(i), double((i * 37) % 256), double((i * 101) % 256)});
    return colors;
}

} // namespace

static void BM_TransformCorvex(benchmark::State& state)
{
    int status = 0;
    KvUniStringRef src = KvUniStringCreateWithUTF8(profiles().srgb.c_str(), &status);
    KvUniStringRef dst = KvUniStringCreateWithUTF8(profiles().lab.c_str(), &status);
    KvTransformRef t = KvTransformCreateHandleFromTwoProfiles(src, dst, 1, &status);
    std::vector<KvColorRef> colors;
    for (const auto& c : rgbColors())
        colors.push_back(KvColorCreate(c.data(), 3, KV_CS_RGB, nullptr, &status));
    std::size_t i = 0;
    double lab[3];
    for (auto _ : state) {
        KvColorRef out = KvTransformDoTransform(t, colors[i++ & 255], &status);
        KvColorGetCoordinates(out, lab, &status);
        benchmark::DoNotOptimize(lab);
        KvColorRelease(out);
    }
    state.SetItemsProcessed(state.iterations());
    for (KvColorRef c : colors)
        KvColorRelease(c);
    KvTransformRelease(t);
    KvUniStringRelease(src);
    KvUniStringRelease(dst);
}
BENCHMARK(BM_TransformCorvex);

static void BM_TransformLittleCms(benchmark::State& state)
{
    cmsHPROFILE s = cmsOpenProfileFromFile(profiles().srgb.c_str(), "r");
    cmsHPROFILE l = cmsOpenProfileFromFile(profiles().lab.c_str(), "r");
    cmsHTRANSFORM t = cmsCreateTransform(s, TYPE_RGB_DBL, l, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    std::vector<std::vector<double>> colors = rgbColors();
    std::size_t i = 0;
    double lab[3];
    for (auto _ : state) {
        const auto& c = colors[i++ & 255];
        double rgb[3] = {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0};
        cmsDoTransform(t, rgb, lab, 1);
        benchmark::DoNotOptimize(lab);
    }
    state.SetItemsProcessed(state.iterations());
    cmsDeleteTransform(t);
    cmsCloseProfile(s);
    cmsCloseProfile(l);
}
BENCHMARK(BM_TransformLittleCms);

static void BM_DeltaE2000(benchmark::State& state)
{
    int status = 0;
    std::vector<KvColorRef> labs;
    for (int i = 0; i < 64; ++i) {
        double v[3] = {20.0 + i, std::sin(i) * 60.0, std::cos(i * 0.7) * 60.0};
        labs.push_back(KvColorCreate(v, 3, KV_CS_LAB, nullptr, &status));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        double de = KvCalculateDeltaE2000(labs[i & 63], labs[(i * 7 + 1) & 63], 1.0, 1.0, 1.0, &status);
        benchmark::DoNotOptimize(de);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    for (KvColorRef c : labs)
        KvColorRelease(c);
}
BENCHMARK(BM_DeltaE2000);

static void BM_SpectrumToLab(benchmark::State& state)
{
    std::vector<std::vector<double>> spectra;
    for (int k = 0; k < 16; ++k) {
        std::vector<double> s;
        for (int wl = 380; wl <= 730; wl += 10)
            s.push_back(0.5 + 0.4 * std::sin((wl - 380) / 50.0 + k));
        spectra.push_back(s);
    }
    int status = 0;
    std::size_t i = 0;
    double lab[3];
    for (auto _ : state) {
        KvColorRef out = KvConvertSpectralToLabWithIlluminant(spectra[i++ & 15].data(), "D50", 2, 380, 730, 10, &status);
        KvColorGetCoordinates(out, lab, &status);
        benchmark::DoNotOptimize(lab);
        KvColorRelease(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpectrumToLab);

BENCHMARK_MAIN();
