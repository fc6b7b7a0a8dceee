/*
 * Simulates three kinds of printer behind one xyz call, on a scale where Y is 100 for a perfect
 * white, and profiles and tests them. measureOn fills a chart from a printer, buildOurs makes a
 * profile from that chart, and printThrough sends Lab targets through a profile to inks and back
 * through the printer. Two kinds of Lab are in use: a measured chart's is relative to D50, while
 * relativeLab is relative to the printer's own paper. Random draws are seeded, so each case
 * repeats exactly.
 */
#include "OutsidePrinters.h"

#include "CorvexPrinter.h"
#include "LabTransforms.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace printertest {

namespace {

// The result has Y = 1 for L 100, so callers multiply by 100 to reach the scale of
// OutsidePrinter::xyz.
cmsCIEXYZ labToXyz(const std::array<double, 3>& lab)
{
    cmsCIELab v{lab[0], lab[1], lab[2]};
    cmsCIEXYZ xyz;
    cmsLab2XYZ(cmsD50_XYZ(), &xyz, &v);
    return xyz;
}

// A CMYK printer that behaves as an ICC profile says. The constructor does not throw, so valid()
// must be asked before xyz, which uses the transform unchecked; profilePrinter does so.
class ProfilePrinter : public OutsidePrinter
{
public:
    explicit ProfilePrinter(const std::string& path)
    {
        m_device = cmsOpenProfileFromFile(path.c_str(), "r");
        m_lab = cmsCreateLab4Profile(nullptr);
        // A file that does not open or is not CMYK leaves the transform null, which is what
        // valid() reports. The destructor copes with each handle on its own.
        if (m_device && m_lab && cmsGetColorSpace(m_device) == cmsSigCmykData)
            m_transform = cmsCreateTransform(m_device, TYPE_CMYK_DBL, m_lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                             cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
    }
    ~ProfilePrinter() override
    {
        if (m_transform)
            cmsDeleteTransform(m_transform);
        if (m_device)
            cmsCloseProfile(m_device);
        if (m_lab)
            cmsCloseProfile(m_lab);
    }
    bool valid() const { return m_transform != nullptr; }
    std::array<double, 3> xyz(const double* cmyk) const override
    {
        cmsCIELab lab;
        // The transform is relative colorimetric, so the profile's bare paper comes out near the
        // D50 white and not in its own tint.
        cmsDoTransform(m_transform, cmyk, &lab, 1);
        const cmsCIEXYZ v = labToXyz({{lab.L, lab.a, lab.b}});
        return {{v.X * 100, v.Y * 100, v.Z * 100}};
    }

private:
    cmsHPROFILE m_device = nullptr, m_lab = nullptr;
    cmsHTRANSFORM m_transform = nullptr;
};

// A Neugebauer model: sixteen solid overlaps of the four inks, mixed by the paper area each one
// covers. The constructor prepares the overlaps once, so xyz only weights and adds.
class NeugebauerPrinter : public OutsidePrinter
{
public:
    NeugebauerPrinter()
    {
        // The primaries without black (index: cyan 1, magenta 2, yellow 4), Lab of a coated press.
        static const std::array<double, 3> lab[8] = {{{95, 0.5, -2.5}},  {{56, -37, -50}}, {{48, 75, -4}},
                                                     {{24, 20, -47}},    {{89, -5, 92}},   {{50, -66, 25}},
                                                     {{47, 68, 47}},     {{22, 1, -3}}};
        static const std::array<double, 3> black = {{17, 0.5, 0.5}};
        const cmsCIEXYZ k = labToXyz(black), w = labToXyz(lab[0]);
        for (int i = 0; i < 8; ++i) {
            const cmsCIEXYZ v = labToXyz(lab[i]);
            const double plain[3] = {v.X, v.Y, v.Z}, kk[3] = {k.X, k.Y, k.Z}, ww[3] = {w.X, w.Y, w.Z};
            for (int c = 0; c < 3; ++c) {
                // Stored as square roots because xyz averages in that domain and squares the sum
                // at the end. Both places must use the same power.
                m_root[i][c] = std::sqrt(plain[c] * 100);
                // Black over a primary: the light that passes both, above a surface reflection of 0.4 %.
                const double surface = 0.004 * ww[c];
                // Over bare paper, where plain equals ww, this gives exactly the black's own
                // light. Darker primaries come out darker still, but never below the surface
                // reflection.
                const double over = surface + (plain[c] - surface) * (kk[c] - surface) / (ww[c] - surface);
                // Black is bit 3 of the index, so each overlap with black lies 8 above the same
                // one without it.
                m_root[i + 8][c] = std::sqrt(over * 100);
            }
        }
    }
    std::array<double, 3> xyz(const double* cmyk) const override
    {
        double a[4];
        for (int c = 0; c < 4; ++c) {
            const double v = std::min(1.0, std::max(0.0, cmyk[c] / 100.0));
            // Dot gain, largest at mid-tone and nothing at 0 and 1: half coverage becomes 0.72 for
            // a colour ink and 0.76 for black.
            const double gain = c == 3 ? 0.26 : 0.22;
            a[c] = v + 4 * gain * v * (1 - v);
        }
        std::array<double, 3> out{{0, 0, 0}};
        for (int p = 0; p < 16; ++p) {
            // The share of paper where exactly the inks in p's bits lie on top of each other. The
            // sixteen shares add up to 1. Cyan alone at 0.72 gives 0.28 to paper and 0.72 to
            // overlap 1.
            double weight = 1;
            for (int c = 0; c < 4; ++c)
                weight *= (p >> c & 1) ? a[c] : 1 - a[c];
            for (int c = 0; c < 3; ++c)
                out[std::size_t(c)] += weight * m_root[p][c];
        }
        for (double& v : out)
            v = v * v;
        return out;
    }

private:
    double m_root[16][3]; // square roots of the primaries' XYZ (Yule-Nielsen factor 2)
};

// Acts as a printer driver: it converts RGB to CMYK and prints on the printer it owns, which must
// not be null. rgbDriverPrinter sees to that.
class RgbDriverPrinter : public OutsidePrinter
{
public:
    explicit RgbDriverPrinter(std::unique_ptr<OutsidePrinter> cmyk) : m_cmyk(std::move(cmyk)) {}
    std::array<double, 3> xyz(const double* rgb) const override
    {
        double cmy[3], cmyk[4];
        for (int c = 0; c < 3; ++c)
            cmy[c] = 1 - std::min(255.0, std::max(0.0, rgb[c])) / 255.0;
        const double grey = std::min(cmy[0], std::min(cmy[1], cmy[2]));
        // Black starts only beyond half grey and then grows smoothly to 0.9. RGB 0, 0, 0 therefore
        // prints 90 black with each colour cut from 100 to 59.5.
        const double black = grey > 0.5 ? 0.9 * std::pow((grey - 0.5) / 0.5, 1.5) : 0.0;
        for (int c = 0; c < 3; ++c)
            cmyk[c] = 100 * std::max(0.0, cmy[c] - 0.45 * black);
        cmyk[3] = 100 * black;
        return m_cmyk->xyz(cmyk);
    }
    // Blank paper is full RGB here, since the driver lays no ink at 255. relativeLab takes its
    // white from this value.
    std::vector<double> paper() const override { return {255, 255, 255}; }

private:
    std::unique_ptr<OutsidePrinter> m_cmyk;
};

} // namespace

std::array<double, 3> OutsidePrinter::relativeLab(const double* device) const
{
    const std::vector<double> blank = paper();
    const std::array<double, 3> white = xyz(blank.data()), v = xyz(device);
    const cmsCIEXYZ* d50 = cmsD50_XYZ();
    // Scales each component so that the paper lands exactly on D50: blank paper gives Lab 100, 0,
    // 0 on every printer.
    cmsCIEXYZ rel{v[0] / white[0] * d50->X, v[1] / white[1] * d50->Y, v[2] / white[2] * d50->Z};
    cmsCIELab lab;
    cmsXYZ2Lab(d50, &lab, &rel);
    return {{lab.L, lab.a, lab.b}};
}

std::unique_ptr<OutsidePrinter> profilePrinter(const std::string& path)
{
    auto printer = std::make_unique<ProfilePrinter>(path);
    if (!printer->valid())
        return nullptr;
    return printer;
}

std::unique_ptr<OutsidePrinter> neugebauerPrinter()
{
    return std::make_unique<NeugebauerPrinter>();
}

// Takes over the CMYK printer. Null is passed through, so the result of profilePrinter can be
// wrapped without a check in between.
std::unique_ptr<OutsidePrinter> rgbDriverPrinter(std::unique_ptr<OutsidePrinter> cmyk)
{
    if (!cmyk)
        return nullptr;
    return std::make_unique<RgbDriverPrinter>(std::move(cmyk));
}

void measureOn(const OutsidePrinter& printer, Chart& chart, double labNoise, unsigned seed)
{
    std::mt19937 random(seed);
    // A normal distribution needs a positive deviation. The 1.0 only satisfies that when noise is
    // off, as nothing is drawn from it then.
    std::normal_distribution<double> noise(0.0, labNoise > 0 ? labNoise : 1.0);
    // Old results are dropped so the lists stay in step with the device values. The spectra remain
    // empty, because these models give XYZ only.
    chart.spectra.clear();
    chart.xyz.clear();
    chart.lab.clear();
    const cmsCIEXYZ* d50 = cmsD50_XYZ();
    for (const auto& d : chart.device) {
        const std::array<double, 3> v = printer.xyz(d.data());
        cmsCIEXYZ xyz{v[0] / 100, v[1] / 100, v[2] / 100};
        cmsCIELab lab;
        cmsXYZ2Lab(d50, &lab, &xyz);
        if (labNoise > 0) {
            lab.L += noise(random);
            lab.a += noise(random);
            lab.b += noise(random);
        }
        // XYZ is computed again from the noisy Lab, so both describe the same measurement.
        cmsLab2XYZ(d50, &xyz, &lab);
        chart.xyz.push_back({{xyz.X * 100, xyz.Y * 100, xyz.Z * 100}});
        chart.lab.push_back({{lab.L, lab.a, lab.b}});
    }
}

std::vector<std::vector<double>> printableInks(int count, double limit, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(0.0, 100.0);
    std::vector<std::vector<double>> out;
    while (int(out.size()) < count) {
        std::vector<double> v(4);
        for (double& x : v)
            x = uniform(random);
        // Sets over the limit are thrown away and drawn again, not scaled down: 90, 80, 70, 50
        // adds up to 290 and stays under a limit of 300. A limit close to 0 would keep the loop
        // running almost without end.
        if (v[0] + v[1] + v[2] + v[3] <= limit)
            out.push_back(v);
    }
    return out;
}

std::vector<std::array<double, 3>> printThrough(const std::string& profile, int intent, const OutsidePrinter& printer,
                                                const std::vector<std::array<double, 3>>& targets,
                                                std::vector<std::array<double, 4>>* inks)
{
    std::vector<std::array<double, 3>> out;
    cmsHTRANSFORM toInk = corvextest::labTransformOf(profile, true, TYPE_CMYK_DBL, cmsUInt32Number(intent),
                                                     cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
    // If the profile gives no transform, the result is empty. Otherwise it has one Lab per target,
    // in order. Inks are appended, so the caller's list should start empty.
    if (toInk) {
        for (const auto& t : targets) {
            cmsCIELab in{t[0], t[1], t[2]};
            std::array<double, 4> cmyk;
            cmsDoTransform(toInk, &in, cmyk.data(), 1);
            out.push_back(printer.relativeLab(cmyk.data()));
            if (inks)
                inks->push_back(cmyk);
        }
        cmsDeleteTransform(toInk);
    }
    return out;
}

const char* const kOutsideProfile = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

OutsideCase outsideCase(int which)
{
    OutsideCase c;
    c.printer = which == 0 ? profilePrinter(kOutsideProfile) : neugebauerPrinter();
    // Where the profile is not installed, case 0 comes back without a printer and with nothing
    // filled in, so the caller must check printer first.
    if (!c.printer)
        return c;
    c.chart = cmykFixture();
    // CIELAB noise per coordinate: 0.3 CIELAB units in all.
    measureOn(*c.printer, c.chart, 0.3 / std::sqrt(3.0), 1617u + unsigned(which));
    // The targets are colours this printer itself makes within 300 % of ink, so all of them can be
    // reached and no error comes from asking for the impossible.
    for (const auto& inks : printableInks(500, 300, 49u + unsigned(which)))
        c.targets.push_back(c.printer->relativeLab(inks.data()));
    // Drawn with another seed than the targets, and their Lab is taken without noise, so they can
    // serve as the truth for a profile made from the noisy chart.
    c.heldOut.device = printableInks(1000, 300, 1000u + unsigned(which));
    for (const auto& inks : c.heldOut.device)
        c.heldOutLab.push_back(c.printer->relativeLab(inks.data()));
    return c;
}

std::array<double, 3> meanLab(const std::vector<std::array<double, 3>>& values)
{
    std::array<double, 3> sum{{0, 0, 0}};
    for (const auto& v : values)
        for (std::size_t c = 0; c < 3; ++c)
            sum[c] += v[c];
    // An empty list returns zeros instead of dividing by 0.
    for (double& v : sum)
        v /= double(std::max<std::size_t>(1, values.size()));
    return sum;
}

int buildOurs(const Chart& chart, const QString& path, int version, bool smallInverse, int inkLimit)
{
    int status = 0;
    KvProfileParamsRef params = KvProfilePrinterParamsCreate(&status);
    KvProfilePrinterParamsSetProfileVersion(params, version, &status);
    if (smallInverse)
        KvProfilePrinterParamsSetTableSizeBToAWithEnum(params, 1, &status);
    if (chart.space == KV_CS_RGB) {
        KvProfilePrinterParamsSetColorSpace(params, KV_CS_RGB, &status);
    } else {
        // An ink limit is set for CMYK only; for an RGB chart the inkLimit argument has no effect.
        // The limit is released as soon as the parameters have it.
        KvInkLimitRef limit = KvInkLimitCreate(KV_CS_CMYK, inkLimit, &status);
        KvProfilePrinterParamsSetInkLimit(params, limit, &status);
        KvInkLimitRelease(limit);
    }
    // Both arrays have one entry per patch of the chart and are released with that same count once
    // the profile has been created.
    KvColorRef* t = targets(chart);
    KvColorRef* m = measurements(chart);
    KvUniStringRef file = KvUniStringCreateWithUTF8(path.toUtf8().constData(), &status);
    KvProfileRef profile = KvPrinterProfileCreate(t, m, int(chart.device.size()), file, params, nullptr, nullptr, &status);
    // The caller gets only the status and works with the file at path, so the handle is not kept.
    if (profile)
        KvProfileRelease(profile);
    KvUniStringRelease(file);
    KvColorArrayRelease(t, int(chart.device.size()));
    KvColorArrayRelease(m, int(chart.device.size()));
    KvProfileParamsRelease(params);
    return status;
}

} // namespace printertest
