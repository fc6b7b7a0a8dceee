// Speed of the colour engine beside plain code doing the same work in the same run: CIEDE2000 beside
// the formula written plainly in C++, spectra to Lab beside a precomputed weight table, ICC transforms
// beside Little CMS called directly, per colour in double precision and on whole buffers of 8-bit,
// 16-bit and double samples (the engine's buffer call against Little CMS on the same buffers), and on
// profiles installed from Debian's packages: making a transform, one colour a call, one pixel a
// buffer, whole buffers. Every engine benchmark names its baseline; the reporter prints
// "ratio ours/baseline" (items per second, above 1 is faster) in its label and in a table at the end.
// Run it on one core: taskset -c 2 bin/bench_corvex
#include "Corvex.h"
#include "CorvexCxf3.h"
#include "LcmsTables.h"
#include "OwnedHandle.h"

#include <lcms2.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// ------------------------------------------------------------------ ratios

// Engine benchmark -> the plain baseline it is measured against.
const std::map<std::string, std::string>& baselines()
{
    static const std::map<std::string, std::string> pairs{
        {"BM_DeltaE2000", "BM_DeltaE2000_PlainCpp"},
        {"BM_DeltaE2000_ForLabPairs", "BM_DeltaE2000_PlainCpp"},
        {"BM_SpectrumToLab", "BM_SpectrumToLab_WeightTable"},
        {"BM_Transform_PerColour_RgbToLab", "BM_Lcms_PerColourDouble_RgbToLab"},
        {"BM_TransformBuffer/Double_RgbToLab", "BM_LcmsBuffer/Double_RgbToLab"},
        {"BM_TransformBuffer/8bit_RgbToRgb", "BM_LcmsBuffer/8bit_RgbToRgb"},
        {"BM_TransformBuffer/8bit_RgbToCmyk", "BM_LcmsBuffer/8bit_RgbToCmyk"},
        {"BM_TransformBuffer/16bit_RgbToCmyk", "BM_LcmsBuffer/16bit_RgbToCmyk"},
        {"BM_Transform_Create/RgbToLab", "BM_Lcms_Create/RgbToLab"},
        {"BM_Transform_Create/RgbToCmyk", "BM_Lcms_Create/RgbToCmyk"},
        {"BM_Transform_OneColour/RgbToLab", "BM_Lcms_OneColour/RgbToLab"},
        {"BM_Transform_OneColour/RgbToCmyk", "BM_Lcms_OneColour/RgbToCmyk"},
        {"BM_TransformBuffer_OnePixel/8bit_RgbToLab", "BM_LcmsBuffer_OnePixel/8bit_RgbToLab"},
        {"BM_TransformBuffer_OnePixel/8bit_RgbToCmyk", "BM_LcmsBuffer_OnePixel/8bit_RgbToCmyk"},
        {"BM_TransformBuffer_OnePixel/Double_RgbToLab", "BM_LcmsBuffer_OnePixel/Double_RgbToLab"},
        {"BM_TransformBuffer_OnePixel/Double_RgbToCmyk", "BM_LcmsBuffer_OnePixel/Double_RgbToCmyk"},
        {"BM_TransformBuffer_Installed/8bit_RgbToCmyk", "BM_LcmsBuffer_Installed/8bit_RgbToCmyk"},
        {"BM_TransformBuffer_Installed/16bit_RgbToCmyk", "BM_LcmsBuffer_Installed/16bit_RgbToCmyk"},
        {"BM_TransformBuffer_Installed/Double_RgbToLab", "BM_LcmsBuffer_Installed/Double_RgbToLab"},
    };
    return pairs;
}

double itemsPerSecond(const benchmark::BenchmarkReporter::Run& run)
{
    auto it = run.counters.find("items_per_second");
    return it == run.counters.end() ? 0.0 : double(it->second);
}

// The console report with the ratio of each engine benchmark to its baseline (run before it). With
// --benchmark_repetitions the ratio is that of the medians.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> labelled = runs;
        for (Run& run : labelled) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(single || median))
                continue;
            const std::string name = run.run_name.function_name;
            m_rates[name] = itemsPerSecond(run);
            auto pair = baselines().find(name);
            if (pair == baselines().end())
                continue;
            auto base = m_rates.find(pair->second);
            if (base == m_rates.end() || base->second <= 0.0)
                continue;
            double ratio = m_rates[name] / base->second;
            char text[160];
            std::snprintf(text, sizeof text, "ratio %.3fx %s", ratio, pair->second.c_str());
            run.report_label = text;
            m_lines.push_back(text + std::string(" <- ") + name);
        }
        ConsoleReporter::ReportRuns(labelled);
    }

    void Finalize() override
    {
        if (m_lines.empty())
            return;
        std::printf("\nRatios, ours / baseline (items per second; above 1 is faster):\n");
        for (const std::string& line : m_lines)
            std::printf("  %s\n", line.c_str());
    }

private:
    std::map<std::string, double> m_rates;
    std::vector<std::string> m_lines;
};

// ------------------------------------------------------------------ inputs

// A deterministic spread of values (no colour repeats its neighbour, so no cache of the last colour helps).
struct Lcg {
    std::uint32_t state = 12345;
    std::uint32_t next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    double uniform() { return next() / double(1u << 24); }
};

// Profiles written once into a temporary folder: sRGB, Lab D50, a wide-gamut RGB (P3 primaries) and a
// CMYK printer with lookup tables (a subtractive model).
struct Profiles {
    std::string folder, srgb, lab, wide, cmyk;

    static int cmykToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void*)
    {
        double k = 1.0 - in[3] / 65535.0;
        cmsCIELab lab{100.0 * k * (1.0 - 0.3 * (in[0] + in[1] + in[2]) / 196605.0),
                      60.0 * (in[1] - in[0]) / 65535.0, 60.0 * (in[2] - in[1]) / 65535.0};
        cmsFloat2LabEncoded(out, &lab);
        return 1;
    }
    static int labToCmyk(const cmsUInt16Number in[], cmsUInt16Number out[], void*)
    {
        cmsCIELab lab;
        cmsLabEncoded2Float(&lab, in);
        double grey = 1.0 - std::min(1.0, std::max(0.0, lab.L / 100.0));
        out[0] = cmsUInt16Number(65535.0 * std::min(1.0, std::max(0.0, grey - lab.a / 200.0)));
        out[1] = cmsUInt16Number(65535.0 * std::min(1.0, std::max(0.0, grey + lab.a / 200.0)));
        out[2] = cmsUInt16Number(65535.0 * std::min(1.0, std::max(0.0, grey + lab.b / 200.0)));
        out[3] = cmsUInt16Number(65535.0 * grey * grey);
        return 1;
    }

    void save(cmsHPROFILE p, std::string& path, const char* name)
    {
        path = folder + "/" + name;
        cmsSaveProfileToFile(p, path.c_str());
        cmsCloseProfile(p);
    }

    Profiles()
    {
        char pattern[] = "/tmp/corvexbench.XXXXXX";
        folder = mkdtemp(pattern);
        save(cmsCreate_sRGBProfile(), srgb, "sRGB.icc");
        save(cmsCreateLab4Profile(nullptr), lab, "Lab.icc");
        cmsCIExyY d65{0.3127, 0.3290, 1.0};
        cmsCIExyYTRIPLE p3{{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
        cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
        cmsToneCurve* curves[3] = {gamma, gamma, gamma};
        save(cmsCreateRGBProfile(&d65, &p3, curves), wide, "Wide.icc");
        cmsFreeToneCurve(gamma);

        cmsHPROFILE printer = corvextest::newCmykTableProfile();
        corvextest::writeSampledTable(printer, 9, 4, 3, cmykToLab, nullptr, {cmsSigAToB0Tag, cmsSigAToB1Tag});
        corvextest::writeSampledTable(printer, 33, 3, 4, labToCmyk, nullptr, {cmsSigBToA0Tag, cmsSigBToA1Tag});
        save(printer, cmyk, "CMYK.icc");
    }
    ~Profiles()
    {
        for (const std::string* p : {&srgb, &lab, &wide, &cmyk})
            unlink(p->c_str());
        rmdir(folder.c_str());
    }
};

const Profiles& profiles()
{
    static Profiles p;
    return p;
}

constexpr std::size_t kPixels = 1 << 16; // one buffer: a 256 x 256 image

// One image's RGB pixels in each sample encoding (8-bit, 16-bit, doubles 0-1), the same colours.
struct Pixels {
    std::vector<std::uint8_t> b8;
    std::vector<std::uint16_t> b16;
    std::vector<double> doubles;

    Pixels() : b8(3 * kPixels), b16(3 * kPixels), doubles(3 * kPixels)
    {
        Lcg random;
        for (std::size_t k = 0; k < b8.size(); ++k) {
            b8[k] = std::uint8_t(random.next() & 255);
            b16[k] = std::uint16_t(b8[k] * 257);
            doubles[k] = b8[k] / 255.0;
        }
    }
    // The buffer of 1, 2 or 8 bytes a sample.
    const void* in(std::size_t bytes) const
    {
        return bytes == 1 ? static_cast<const void*>(b8.data())
               : bytes == 2 ? static_cast<const void*>(b16.data()) : static_cast<const void*>(doubles.data());
    }
};

// The first 256 of the pixels as engine RGB (0-255), for the per-colour benchmarks.
std::vector<std::vector<double>> rgbColors()
{
    Pixels pixels;
    std::vector<std::vector<double>> colors;
    for (std::size_t i = 0; i < 256; ++i)
        colors.push_back({double(pixels.b8[3 * i]), double(pixels.b8[3 * i + 1]), double(pixels.b8[3 * i + 2])});
    return colors;
}

std::vector<double> labPairs()
{
    // 4096 pairs, reference and sample interleaved (L a b L a b): every hue, chroma 0-120, L 5-95.
    Lcg random;
    std::vector<double> labs;
    for (int i = 0; i < 2 * 4096; ++i) {
        labs.push_back(5.0 + 90.0 * random.uniform());
        double c = 120.0 * random.uniform(), h = 6.283185307179586 * random.uniform();
        labs.push_back(c * std::cos(h));
        labs.push_back(c * std::sin(h));
    }
    return labs;
}

std::vector<std::vector<double>> spectra()
{
    std::vector<std::vector<double>> all;
    for (int k = 0; k < 16; ++k) {
        std::vector<double> s;
        for (int wl = 380; wl <= 730; wl += 10)
            s.push_back(0.5 + 0.4 * std::sin((wl - 380) / 50.0 + k));
        all.push_back(s);
    }
    return all;
}

// ------------------------------------------------------------------ baselines written plainly

// CIEDE2000 as the formula reads (Sharma, Wu and Dalal 2005), kL = kC = kH = 1. The engine tests'
// judge in ChartPatchesTest.cpp reads alike but is not this: it takes std::hypot where this baseline
// keeps the plain square roots whose speed the engine's batch is measured against.
double plainCiede2000(const double* lab1, const double* lab2)
{
    const double pi = 3.14159265358979323846;
    const double deg = 180.0 / pi, rad = pi / 180.0;
    double c1 = std::sqrt(lab1[1] * lab1[1] + lab1[2] * lab1[2]);
    double c2 = std::sqrt(lab2[1] * lab2[1] + lab2[2] * lab2[2]);
    double cm = (c1 + c2) / 2.0;
    double g = 0.5 * (1.0 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
    double a1 = (1.0 + g) * lab1[1], a2 = (1.0 + g) * lab2[1];
    double cp1 = std::sqrt(a1 * a1 + lab1[2] * lab1[2]), cp2 = std::sqrt(a2 * a2 + lab2[2] * lab2[2]);
    double h1 = (a1 == 0.0 && lab1[2] == 0.0) ? 0.0 : std::atan2(lab1[2], a1) * deg;
    double h2 = (a2 == 0.0 && lab2[2] == 0.0) ? 0.0 : std::atan2(lab2[2], a2) * deg;
    if (h1 < 0.0)
        h1 += 360.0;
    if (h2 < 0.0)
        h2 += 360.0;
    double dl = lab2[0] - lab1[0], dc = cp2 - cp1, dh = 0.0;
    if (cp1 * cp2 != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(dh / 2.0 * rad);
    double lm = (lab1[0] + lab2[0]) / 2.0, cpm = (cp1 + cp2) / 2.0, hm = h1 + h2;
    if (cp1 * cp2 != 0.0) {
        if (std::fabs(h1 - h2) <= 180.0)
            hm = (h1 + h2) / 2.0;
        else
            hm = (h1 + h2 < 360.0) ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
    }
    double t = 1.0 - 0.17 * std::cos((hm - 30.0) * rad) + 0.24 * std::cos(2.0 * hm * rad) +
               0.32 * std::cos((3.0 * hm + 6.0) * rad) - 0.20 * std::cos((4.0 * hm - 63.0) * rad);
    double dTheta = 30.0 * std::exp(-std::pow((hm - 275.0) / 25.0, 2));
    double rc = 2.0 * std::sqrt(std::pow(cpm, 7) / (std::pow(cpm, 7) + std::pow(25.0, 7)));
    double sl = 1.0 + 0.015 * std::pow(lm - 50.0, 2) / std::sqrt(20.0 + std::pow(lm - 50.0, 2));
    double sc = 1.0 + 0.045 * cpm;
    double sh = 1.0 + 0.015 * cpm * t;
    double rt = -std::sin(2.0 * dTheta * rad) * rc;
    return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(dH / sh, 2) + rt * (dc / sc) * (dH / sh));
}

// The 36 x 3 weights of 380-730 nm by 10 nm under D50 with the 2 degree observer: XYZ is linear in the
// band values, so the XYZ of band k alone is its row. The white is the XYZ of a perfect reflector.
struct WeightTable {
    double w[36][3];
    double white[3];
    WeightTable()
    {
        int status = 0;
        std::vector<double> impulse(36, 0.0), ones(36, 1.0);
        for (int k = 0; k < 36; ++k) {
            impulse.assign(36, 0.0);
            impulse[std::size_t(k)] = 1.0;
            KvColorRef xyz = KvConvertSpectralToXyz(impulse.data(), nullptr, 1, 36, &status);
            KvColorGetCoordinates(xyz, w[k], &status);
            KvColorRelease(xyz);
        }
        KvColorRef xyz = KvConvertSpectralToXyz(ones.data(), nullptr, 1, 36, &status);
        KvColorGetCoordinates(xyz, white, &status);
        KvColorRelease(xyz);
    }
    void lab(const double* s, double* out) const
    {
        double xyz[3] = {0, 0, 0};
        for (int k = 0; k < 36; ++k)
            for (int c = 0; c < 3; ++c)
                xyz[c] += s[k] * w[k][c];
        auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
        double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
        out[0] = 116.0 * fy - 16.0;
        out[1] = 500.0 * (fx - fy);
        out[2] = 200.0 * (fy - fz);
    }
};

// A plain Little CMS transform between two of the bench's profiles.
struct LcmsTransform {
    cmsHPROFILE in, out;
    cmsHTRANSFORM t;
    LcmsTransform(const std::string& from, cmsUInt32Number inFormat, const std::string& to,
                  cmsUInt32Number outFormat, cmsUInt32Number flags = 0)
        : in(cmsOpenProfileFromFile(from.c_str(), "r")), out(cmsOpenProfileFromFile(to.c_str(), "r")),
          t(cmsCreateTransform(in, inFormat, out, outFormat, INTENT_RELATIVE_COLORIMETRIC, flags))
    {
    }
    ~LcmsTransform()
    {
        cmsDeleteTransform(t);
        cmsCloseProfile(in);
        cmsCloseProfile(out);
    }
};

// An engine transform between two of the bench's profiles, relative colorimetric.
struct EngineTransform {
    KvTransformRef t = nullptr;
    EngineTransform(const std::string& from, const std::string& to)
    {
        int status = 0;
        KvUniStringRef src = KvUniStringCreateWithUTF8(from.c_str(), &status);
        KvUniStringRef dst = KvUniStringCreateWithUTF8(to.c_str(), &status);
        t = KvTransformCreateHandleFromTwoProfiles(src, dst, 1, &status);
        KvUniStringRelease(src);
        KvUniStringRelease(dst);
    }
    ~EngineTransform() { KvTransformRelease(t); }
};

// ------------------------------------------------------------------ CIEDE2000

void BM_DeltaE2000_PlainCpp(benchmark::State& state)
{
    std::vector<double> labs = labPairs();
    std::size_t i = 0;
    for (auto _ : state) {
        const double* pair = &labs[6 * (i++ & 4095)];
        benchmark::DoNotOptimize(plainCiede2000(pair, pair + 3));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DeltaE2000_PlainCpp);

void BM_DeltaE2000(benchmark::State& state)
{
    int status = 0;
    std::vector<double> labs = labPairs();
    std::vector<KvColorRef> colors;
    for (std::size_t k = 0; k < labs.size(); k += 3)
        colors.push_back(KvColorCreate(&labs[k], 3, KV_CS_LAB, nullptr, &status));
    std::size_t i = 0;
    for (auto _ : state) {
        std::size_t k = 2 * (i++ & 4095);
        benchmark::DoNotOptimize(KvCalculateDeltaE2000(colors[k], colors[k + 1], 1.0, 1.0, 1.0, &status));
    }
    state.SetItemsProcessed(state.iterations());
    corvextest::releaseEach<KvColorRelease>(colors);
}
BENCHMARK(BM_DeltaE2000);

// The batch call on the same 4096 pairs; items are pairs.
void BM_DeltaE2000_ForLabPairs(benchmark::State& state)
{
    std::vector<double> labs = labPairs(), references, samples, out(4096);
    for (std::size_t k = 0; k < labs.size(); k += 6) {
        references.insert(references.end(), &labs[k], &labs[k] + 3);
        samples.insert(samples.end(), &labs[k] + 3, &labs[k] + 6);
    }
    int status = 0;
    for (auto _ : state) {
        KvCalculateDeltaE2000ForLabPairs(references.data(), samples.data(), 4096, 1.0, 1.0, 1.0, out.data(), &status);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_DeltaE2000_ForLabPairs);

// ------------------------------------------------------------------ spectra

void BM_SpectrumToLab_WeightTable(benchmark::State& state)
{
    WeightTable table;
    std::vector<std::vector<double>> all = spectra();
    std::size_t i = 0;
    double lab[3];
    for (auto _ : state) {
        table.lab(all[i++ & 15].data(), lab);
        benchmark::DoNotOptimize(lab);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpectrumToLab_WeightTable);

void BM_SpectrumToLab(benchmark::State& state)
{
    std::vector<std::vector<double>> all = spectra();
    int status = 0;
    std::size_t i = 0;
    double lab[3];
    for (auto _ : state) {
        KvColorRef out = KvConvertSpectralToLabWithIlluminant(all[i++ & 15].data(), "D50", 2, 380, 730, 10, &status);
        KvColorGetCoordinates(out, lab, &status);
        benchmark::DoNotOptimize(lab);
        KvColorRelease(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpectrumToLab);

// ------------------------------------------------------------------ transforms: plain Little CMS

void BM_Lcms_PerColourDouble_RgbToLab(benchmark::State& state)
{
    LcmsTransform t(profiles().srgb, TYPE_RGB_DBL, profiles().lab, TYPE_Lab_DBL, cmsFLAGS_NOCACHE);
    std::vector<std::vector<double>> colors = rgbColors();
    std::size_t i = 0;
    double lab[3];
    for (auto _ : state) {
        const auto& c = colors[i++ & 255];
        double rgb[3] = {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0};
        cmsDoTransform(t.t, rgb, lab, 1);
        benchmark::DoNotOptimize(lab);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Lcms_PerColourDouble_RgbToLab);

// Little CMS on a whole buffer, the formats as its own constants, its usual flags.
void lcmsBuffer(benchmark::State& state, const std::string& from, const std::string& to, cmsUInt32Number inFormat,
                cmsUInt32Number outFormat)
{
    LcmsTransform t(from, inFormat, to, outFormat);
    Pixels pixels;
    auto bytes = [](cmsUInt32Number format) { return T_FLOAT(format) ? sizeof(double) : std::size_t(T_BYTES(format)); };
    std::vector<std::uint8_t> out(bytes(outFormat) * T_CHANNELS(outFormat) * kPixels);
    for (auto _ : state) {
        cmsDoTransform(t.t, pixels.in(bytes(inFormat)), out.data(), cmsUInt32Number(kPixels));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kPixels));
}

void BM_LcmsBuffer(benchmark::State& state, std::string Profiles::*to, cmsUInt32Number inFormat,
                   cmsUInt32Number outFormat)
{
    lcmsBuffer(state, profiles().srgb, profiles().*to, inFormat, outFormat);
}
BENCHMARK_CAPTURE(BM_LcmsBuffer, Double_RgbToLab, &Profiles::lab, TYPE_RGB_DBL, TYPE_Lab_DBL);
BENCHMARK_CAPTURE(BM_LcmsBuffer, 8bit_RgbToRgb, &Profiles::wide, TYPE_RGB_8, TYPE_RGB_8);
BENCHMARK_CAPTURE(BM_LcmsBuffer, 8bit_RgbToCmyk, &Profiles::cmyk, TYPE_RGB_8, TYPE_CMYK_8);
BENCHMARK_CAPTURE(BM_LcmsBuffer, 16bit_RgbToCmyk, &Profiles::cmyk, TYPE_RGB_16, TYPE_CMYK_16);

// ------------------------------------------------------------------ transforms: the engine

void BM_Transform_PerColour_RgbToLab(benchmark::State& state)
{
    EngineTransform t(profiles().srgb, profiles().lab);
    int status = 0;
    std::vector<KvColorRef> colors;
    for (const auto& c : rgbColors())
        colors.push_back(KvColorCreate(c.data(), 3, KV_CS_RGB, nullptr, &status));
    std::size_t i = 0;
    double lab[3];
    for (auto _ : state) {
        KvColorRef out = KvTransformDoTransform(t.t, colors[i++ & 255], &status);
        KvColorGetCoordinates(out, lab, &status);
        benchmark::DoNotOptimize(lab);
        KvColorRelease(out);
    }
    state.SetItemsProcessed(state.iterations());
    corvextest::releaseEach<KvColorRelease>(colors);
}
BENCHMARK(BM_Transform_PerColour_RgbToLab);

// The engine's buffer call on the same buffers.
void transformBuffer(benchmark::State& state, const std::string& from, const std::string& to, int inEncoding,
                     int outEncoding, int outChannels)
{
    EngineTransform t(from, to);
    Pixels pixels;
    auto bytes = [](int encoding) { return encoding == KV_BUFFER_8BIT ? 1 : encoding == KV_BUFFER_16BIT ? 2 : 8; };
    std::vector<std::uint8_t> out(std::size_t(bytes(outEncoding) * outChannels) * kPixels);
    int status = 0;
    for (auto _ : state) {
        KvTransformDoTransformBuffer(t.t, pixels.in(std::size_t(bytes(inEncoding))), inEncoding, out.data(),
                                     outEncoding, int(kPixels), &status);
        benchmark::DoNotOptimize(out.data());
    }
    if (status != CX_SUCCESS)
        state.SkipWithError(KvStatusName(status));
    state.SetItemsProcessed(state.iterations() * std::int64_t(kPixels));
}

void BM_TransformBuffer(benchmark::State& state, std::string Profiles::*to, int inEncoding, int outEncoding,
                        int outChannels)
{
    transformBuffer(state, profiles().srgb, profiles().*to, inEncoding, outEncoding, outChannels);
}
BENCHMARK_CAPTURE(BM_TransformBuffer, Double_RgbToLab, &Profiles::lab, KV_BUFFER_DOUBLE, KV_BUFFER_DOUBLE, 3);
BENCHMARK_CAPTURE(BM_TransformBuffer, 8bit_RgbToRgb, &Profiles::wide, KV_BUFFER_8BIT, KV_BUFFER_8BIT, 3);
BENCHMARK_CAPTURE(BM_TransformBuffer, 8bit_RgbToCmyk, &Profiles::cmyk, KV_BUFFER_8BIT, KV_BUFFER_8BIT, 4);
BENCHMARK_CAPTURE(BM_TransformBuffer, 16bit_RgbToCmyk, &Profiles::cmyk, KV_BUFFER_16BIT, KV_BUFFER_16BIT, 4);

// ------------------------------------------------------------------ transforms on installed profiles

// Profiles as a program meets them, from two Debian packages that scripts/setup installs: the free
// profile set's sRGB (version 2, matrix and tabulated curves) and Ghostscript's default CMYK (version 2,
// 16-bit tables with a Lab PCS); Lab is the bench's own. Engine and Little CMS take the same files,
// relative colorimetric, Little CMS's usual flags.
struct Installed {
    std::string rgb = "/usr/share/color/icc/sRGB.icc";
    std::string cmyk = "/usr/share/color/icc/ghostscript/default_cmyk.icc";
    // The path of the destination of a case: "Lab" or "CMYK".
    std::string to(const char* name) const { return std::string(name) == "Lab" ? profiles().lab : cmyk; }
    // False, with the benchmark skipped, when the packages are not installed.
    bool present(benchmark::State& state) const
    {
        for (const std::string* p : {&rgb, &cmyk})
            if (::access(p->c_str(), R_OK) != 0) {
                state.SkipWithError((*p + " is missing: scripts/setup installs icc-profiles-free and libgs-common").c_str());
                return false;
            }
        return true;
    }
};

const Installed& installed()
{
    static Installed i;
    return i;
}

// 256 RGB colours of random doubles (0-1), as colours from a picture or a measurement come.
std::vector<double> randomRgb()
{
    Lcg random;
    std::vector<double> v(3 * 256);
    for (double& x : v)
        x = random.uniform();
    return v;
}

// A transform made as a caller makes one for a conversion: both files opened, the transform made,
// everything released again.
void BM_Lcms_Create(benchmark::State& state, const char* to, cmsUInt32Number outFormat)
{
    if (!installed().present(state))
        return;
    const std::string from = installed().rgb, dest = installed().to(to);
    for (auto _ : state) {
        cmsHPROFILE in = cmsOpenProfileFromFile(from.c_str(), "r"), out = cmsOpenProfileFromFile(dest.c_str(), "r");
        cmsHTRANSFORM t = cmsCreateTransform(in, TYPE_RGB_DBL, out, outFormat, INTENT_RELATIVE_COLORIMETRIC, 0);
        benchmark::DoNotOptimize(t);
        cmsDeleteTransform(t);
        cmsCloseProfile(in);
        cmsCloseProfile(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_Lcms_Create, RgbToLab, "Lab", TYPE_Lab_DBL);
BENCHMARK_CAPTURE(BM_Lcms_Create, RgbToCmyk, "CMYK", TYPE_CMYK_DBL);

void BM_Transform_Create(benchmark::State& state, const char* to)
{
    if (!installed().present(state))
        return;
    int status = 0;
    KvUniStringRef from = KvUniStringCreateWithUTF8(installed().rgb.c_str(), &status);
    KvUniStringRef dest = KvUniStringCreateWithUTF8(installed().to(to).c_str(), &status);
    for (auto _ : state) {
        KvTransformRef t = KvTransformCreateHandleFromTwoProfiles(from, dest, 1, &status);
        benchmark::DoNotOptimize(t);
        KvTransformRelease(t);
    }
    if (status != CX_SUCCESS)
        state.SkipWithError(KvStatusName(status));
    state.SetItemsProcessed(state.iterations());
    KvUniStringRelease(from);
    KvUniStringRelease(dest);
}
BENCHMARK_CAPTURE(BM_Transform_Create, RgbToLab, "Lab");
BENCHMARK_CAPTURE(BM_Transform_Create, RgbToCmyk, "CMYK");

// One colour a call: Little CMS on one pixel of doubles.
void BM_Lcms_OneColour(benchmark::State& state, const char* to, cmsUInt32Number outFormat)
{
    if (!installed().present(state))
        return;
    LcmsTransform t(installed().rgb, TYPE_RGB_DBL, installed().to(to), outFormat);
    const std::vector<double> rgb = randomRgb();
    std::size_t i = 0;
    double out[4];
    for (auto _ : state) {
        cmsDoTransform(t.t, &rgb[3 * (i++ & 255)], out, 1);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_Lcms_OneColour, RgbToLab, "Lab", TYPE_Lab_DBL);
BENCHMARK_CAPTURE(BM_Lcms_OneColour, RgbToCmyk, "CMYK", TYPE_CMYK_DBL);

// The engine's colour of a call: the colour made, transformed, its values read, both released.
void BM_Transform_OneColour(benchmark::State& state, const char* to)
{
    if (!installed().present(state))
        return;
    EngineTransform t(installed().rgb, installed().to(to));
    const std::vector<double> rgb = randomRgb();
    std::size_t i = 0;
    int status = 0;
    double out[4];
    for (auto _ : state) {
        const double* c = &rgb[3 * (i++ & 255)];
        const double values[3] = {c[0] * 255.0, c[1] * 255.0, c[2] * 255.0};
        KvColorRef colour = KvColorCreate(values, 3, KV_CS_RGB, nullptr, &status);
        KvColorRef answer = KvTransformDoTransform(t.t, colour, &status);
        KvColorGetCoordinates(answer, out, &status);
        benchmark::DoNotOptimize(out);
        KvColorRelease(answer);
        KvColorRelease(colour);
    }
    if (status != CX_SUCCESS)
        state.SkipWithError(KvStatusName(status));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_Transform_OneColour, RgbToLab, "Lab");
BENCHMARK_CAPTURE(BM_Transform_OneColour, RgbToCmyk, "CMYK");

// One pixel a call of a buffer.
void BM_LcmsBuffer_OnePixel(benchmark::State& state, const char* to, cmsUInt32Number inFormat,
                            cmsUInt32Number outFormat)
{
    if (!installed().present(state))
        return;
    LcmsTransform t(installed().rgb, inFormat, installed().to(to), outFormat);
    Pixels pixels;
    const std::size_t bytes = T_FLOAT(inFormat) ? sizeof(double) : std::size_t(T_BYTES(inFormat));
    const auto* in = static_cast<const std::uint8_t*>(pixels.in(bytes));
    std::size_t i = 0;
    double out[4];
    for (auto _ : state) {
        cmsDoTransform(t.t, in + 3 * bytes * (i++ & 255), out, 1);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_LcmsBuffer_OnePixel, 8bit_RgbToLab, "Lab", TYPE_RGB_8, TYPE_Lab_8);
BENCHMARK_CAPTURE(BM_LcmsBuffer_OnePixel, 8bit_RgbToCmyk, "CMYK", TYPE_RGB_8, TYPE_CMYK_8);
BENCHMARK_CAPTURE(BM_LcmsBuffer_OnePixel, Double_RgbToLab, "Lab", TYPE_RGB_DBL, TYPE_Lab_DBL);
BENCHMARK_CAPTURE(BM_LcmsBuffer_OnePixel, Double_RgbToCmyk, "CMYK", TYPE_RGB_DBL, TYPE_CMYK_DBL);

void BM_TransformBuffer_OnePixel(benchmark::State& state, const char* to, int encoding)
{
    if (!installed().present(state))
        return;
    EngineTransform t(installed().rgb, installed().to(to));
    Pixels pixels;
    const std::size_t bytes = encoding == KV_BUFFER_8BIT ? 1 : encoding == KV_BUFFER_16BIT ? 2 : sizeof(double);
    const auto* in = static_cast<const std::uint8_t*>(pixels.in(bytes));
    std::size_t i = 0;
    int status = 0;
    double out[4];
    for (auto _ : state) {
        KvTransformDoTransformBuffer(t.t, in + 3 * bytes * (i++ & 255), encoding, out, encoding, 1, &status);
        benchmark::DoNotOptimize(out);
    }
    if (status != CX_SUCCESS)
        state.SkipWithError(KvStatusName(status));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_TransformBuffer_OnePixel, 8bit_RgbToLab, "Lab", KV_BUFFER_8BIT);
BENCHMARK_CAPTURE(BM_TransformBuffer_OnePixel, 8bit_RgbToCmyk, "CMYK", KV_BUFFER_8BIT);
BENCHMARK_CAPTURE(BM_TransformBuffer_OnePixel, Double_RgbToLab, "Lab", KV_BUFFER_DOUBLE);
BENCHMARK_CAPTURE(BM_TransformBuffer_OnePixel, Double_RgbToCmyk, "CMYK", KV_BUFFER_DOUBLE);

// Whole buffers (a 256 x 256 image) on the installed profiles.
void BM_LcmsBuffer_Installed(benchmark::State& state, const char* to, cmsUInt32Number inFormat,
                             cmsUInt32Number outFormat)
{
    if (installed().present(state))
        lcmsBuffer(state, installed().rgb, installed().to(to), inFormat, outFormat);
}
BENCHMARK_CAPTURE(BM_LcmsBuffer_Installed, 8bit_RgbToCmyk, "CMYK", TYPE_RGB_8, TYPE_CMYK_8);
BENCHMARK_CAPTURE(BM_LcmsBuffer_Installed, 16bit_RgbToCmyk, "CMYK", TYPE_RGB_16, TYPE_CMYK_16);
BENCHMARK_CAPTURE(BM_LcmsBuffer_Installed, Double_RgbToLab, "Lab", TYPE_RGB_DBL, TYPE_Lab_DBL);

void BM_TransformBuffer_Installed(benchmark::State& state, const char* to, int encoding, int outChannels)
{
    if (installed().present(state))
        transformBuffer(state, installed().rgb, installed().to(to), encoding, encoding, outChannels);
}
BENCHMARK_CAPTURE(BM_TransformBuffer_Installed, 8bit_RgbToCmyk, "CMYK", KV_BUFFER_8BIT, 4);
BENCHMARK_CAPTURE(BM_TransformBuffer_Installed, 16bit_RgbToCmyk, "CMYK", KV_BUFFER_16BIT, 4);
BENCHMARK_CAPTURE(BM_TransformBuffer_Installed, Double_RgbToLab, "Lab", KV_BUFFER_DOUBLE, 3);

// ------------------------------------------------------------------ display profiles

// A whole display build from 27 initial patches and a 7-point grid of an additive display with gamma
// 2.2 curves: the model fit, the video LUT and the profile (matrix/shaper, or with 33-point A2B and
// B2A tables). No baseline: the time of one build, which the profile thread waits for.
void BM_DisplayProfileBuild(benchmark::State& state, int profileType)
{
    int status = 0;
    KvProfileParamsRef params = KvProfileDisplayParamsCreate(&status);
    KvProfileDisplayParamsSetWhitePointCIEIlluminant(params, 2, &status);
    KvProfileDisplayParamsSetGamma(params, 2.2, &status);
    KvProfileDisplayParamsSetTargetLuminosity(params, 120.0, &status);
    KvProfileDisplayParamsSetNumInitialPatchSet(params, 27, &status);
    KvProfileDisplayParamsSetNumIterativeGridPoints(params, 7, &status);
    KvProfileDisplayParamsSetProfileType(params, profileType, &status);
    KvDisplayProfileObjectRef object = KvDisplayProfileObjectRefCreate(params, &status);
    const double primaries[3][3] = {{41.2, 21.3, 1.9}, {35.8, 71.5, 11.9}, {18.0, 7.2, 95.0}};
    for (int which = 0; which < 2 && status == CX_SUCCESS; ++which) {
        int count = 0;
        KvColorRef* rgb = KvDisplayProfileObjectGetTargetPreview(object, &count, which, &status);
        std::vector<KvColorRef> measured;
        for (int i = 0; i < count; ++i) {
            double v[3] = {0, 0, 0};
            KvColorGetCoordinates(rgb[i], v, &status);
            double xyz[3] = {0.2, 0.21, 0.23};
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k)
                    xyz[k] += primaries[c][k] * std::pow(v[c] / 255.0, 2.2);
            measured.push_back(KvColorCreate(xyz, 3, KV_CS_XYZ, nullptr, &status));
        }
        status = KvDiplayProfileObjectSetPatches(object, rgb, measured.data(), count);
        KvColorArrayRelease(rgb, count);
        corvextest::releaseEach<KvColorRelease>(measured);
    }
    for (auto _ : state) {
        KvDisplayProfileObjectModifyParameters(object, params); // drops the profile built before
        if (KvDiplayProfileObjectBuildProfile(object) != CX_SUCCESS) {
            state.SkipWithError("the display profile was not built");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    KvDisplayProfileObjectRefRelease(object);
    KvProfileParamsRelease(params);
}
BENCHMARK_CAPTURE(BM_DisplayProfileBuild, MatrixShaper, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DisplayProfileBuild, Table, 0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
