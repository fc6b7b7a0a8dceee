// Printer profiles built for a viewing light, judged under that light: a chart printed on the virtual
// lab's unbrightened paper and read as M2 spectra, profiles for CIE D50, CIE F11, 6500 K daylight and a
// measured lamp spectrum, their absolute colorimetric A2B (Little CMS) against L*a*b* computed here from
// the held-out patches' spectra with the CIE tables (the light's XYZ adapted to D50 by Bradford). The
// settings page's white point is the paper under each light.
#include "CreateProfileThread.h"
#include "LightingInfo.h"
#include "OBCInfo.h"
#include "Patch.h"
#include "PlusNColorInfo.h"
#include "PrinterProfileSettingsModel.h"
#include "PrinterProfileSettingsView.h"
#include "ProfileSettingsInfo.h"
#include "ScopedWorkflowType.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"
#include "TestLab.h"
#include "ViewingIlluminant.h"
#include "VirtualLab.h"

#include <QLabel>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>

using lumeroc::test::ScopedWorkflowType;

namespace {

using Spectrum36 = std::array<double, 36>; // 380-730 nm by 10 nm
using Vec3 = std::array<double, 3>;

// A column of a CIE table (data/colorimetry) at 380-730 nm by 10 nm.
Spectrum36 cieColumn(const char* file, const char* column)
{
    // LUMEROC_COLORIMETRY_DATA is a string literal joined at compile time, so the folder is fixed
    // when the test is built. A table that can't be opened records a failure and gives an all-zero
    // spectrum, and the caller runs on.
    QFile in(QStringLiteral(LUMEROC_COLORIMETRY_DATA "/") + QLatin1String(file));
    Spectrum36 out{};
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "no table " << file;
        return out;
    }
    const QStringList header = QString::fromUtf8(in.readLine()).trimmed().split(',');
    const int index = header.indexOf(QLatin1String(column));
    // The index must be above 0 because the first cell of each row is read as the wavelength. A
    // column that is not found gives -1, and `value(-1)` then yields empty cells that read as 0.
    EXPECT_GT(index, 0) << file << ' ' << column;
    while (!in.atEnd()) {
        const QStringList cells = QString::fromUtf8(in.readLine()).trimmed().split(',');
        const int nm = cells.value(0).toInt();
        // This test lets tables with 1 nm and 5 nm steps share one reader: a row at 385 is
        // skipped, 390 goes to index 1 and 730 to index 35. Wavelengths the table lacks stay 0.
        if (nm >= 380 && nm <= 730 && nm % 10 == 0)
            out[std::size_t((nm - 380) / 10)] = cells.value(index).toDouble();
    }
    return out;
}

// CIE daylight of a correlated colour temperature (4000-25000 K) from its components.
Spectrum36 cieDaylight(double kelvin)
{
    // The daylight chromaticity xd has one polynomial up to 7000 K and another above it; yd
    // follows from xd. For 6500 K, xd is about 0.3128 and yd about 0.3292, which gives weights m1
    // of about -0.296 and m2 of about -0.688 for S1 and S2.
    const double t = kelvin, xd = t <= 7000 ? -4.6070e9 / (t * t * t) + 2.9678e6 / (t * t) + 0.09911e3 / t + 0.244063
                                            : -2.0064e9 / (t * t * t) + 1.9018e6 / (t * t) + 0.24748e3 / t + 0.237040;
    const double yd = -3.0 * xd * xd + 2.870 * xd - 0.275;
    const double m = 0.0241 + 0.2562 * xd - 0.7341 * yd;
    const double m1 = (-1.3515 - 1.7703 * xd + 5.9114 * yd) / m, m2 = (0.0300 - 31.4424 * xd + 30.0717 * yd) / m;
    const Spectrum36 s0 = cieColumn("cie_daylight_components_5nm.csv", "S0");
    const Spectrum36 s1 = cieColumn("cie_daylight_components_5nm.csv", "S1");
    const Spectrum36 s2 = cieColumn("cie_daylight_components_5nm.csv", "S2");
    Spectrum36 out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = s0[i] + m1 * s1[i] + m2 * s2[i];
    return out;
}

// A white LED lamp as a spectroradiometer would read it: a blue die and a broad phosphor.
Spectrum36 lamp()
{
    Spectrum36 out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Sampled every 10 nm, the blue peak falls exactly on index 7 (450 nm), where the sum is
        // about 1.27. The absolute level is arbitrary, since `Judge::xyz` divides by the light's
        // own luminance.
        const double nm = 380.0 + 10.0 * double(i);
        out[i] = 1.2 * std::exp(-0.5 * std::pow((nm - 450.0) / 11.0, 2)) + 0.9 * std::exp(-0.5 * std::pow((nm - 575.0) / 55.0, 2));
    }
    return out;
}

// Reference colorimetry for one light, kept apart from the profile code it is compared with. The
// constructor works out the light's white, the D50 white and the Bradford gains between them once;
// `lab` then reuses them for each reflectance.
class Judge
{
public:
    explicit Judge(const Spectrum36& light) : m_light(light)
    {
        for (const char* c : {"xbar", "ybar", "zbar"})
            m_cmf.push_back(cieColumn("cie1931_2deg_1nm.csv", c));
        // The white needs `m_cmf` filled first, because `xyz` reads it. With the flag true the
        // empty reflectance is ignored and 1 is used at each wavelength.
        m_white = xyz(Spectrum36{}, true);
        // D50 goes through the same tables and sums as the light, so a D50 light gets gains of 1.
        // The two-argument constructor is needed here: the public one would construct itself
        // without end.
        m_d50 = Judge(cieColumn("cie_illuminant_D50_1nm.csv", "D50"), true).m_white;
        // Bradford: cone responses of both whites.
        const Vec3 s = cone(m_white), d = cone(m_d50);
        for (std::size_t k = 0; k < 3; ++k)
            m_gain[k] = d[k] / s[k];
    }

    // L*a*b* D50 of a reflectance seen under the light, adapted to D50.
    Vec3 lab(const Spectrum36& reflectance) const
    {
        // The gains apply to cone responses, so the XYZ is taken to cone space, scaled and brought
        // back before the L*a*b* step. A reflectance of 1 throughout lands on the D50 white, L*
        // 100 with a* and b* 0, up to the rounding of the matrices.
        const Vec3 adapted = fromCone(scaled(cone(xyz(reflectance, false))));
        return toLab(adapted, m_d50);
    }

private:
    // Computes the white only and leaves `m_d50` and `m_gain` at zero, so `lab` must not be called
    // on such an object. The unnamed bool just selects this overload.
    Judge(const Spectrum36& light, bool) : m_light(light)
    {
        for (const char* c : {"xbar", "ybar", "zbar"})
            m_cmf.push_back(cieColumn("cie1931_2deg_1nm.csv", c));
        m_white = xyz(Spectrum36{}, true);
    }

    // Scales the sums so that a perfect reflector has Y = 100 under the light, whatever units its
    // spectrum is in; a flat reflectance of 0.5 gives Y = 50. The norm uses `m_cmf[1]`, so ybar
    // must stay second in the loading order.
    Vec3 xyz(const Spectrum36& r, bool white) const
    {
        Vec3 out{};
        double norm = 0.0;
        for (std::size_t i = 0; i < 36; ++i) {
            const double reflect = white ? 1.0 : r[i];
            for (std::size_t k = 0; k < 3; ++k)
                out[k] += reflect * m_light[i] * m_cmf[k][i];
            norm += m_light[i] * m_cmf[1][i];
        }
        for (double& v : out)
            v *= 100.0 / norm;
        return out;
    }
    static Vec3 cone(const Vec3& x)
    {
        return {0.8951 * x[0] + 0.2664 * x[1] - 0.1614 * x[2], -0.7502 * x[0] + 1.7135 * x[1] + 0.0367 * x[2],
                0.0389 * x[0] - 0.0685 * x[1] + 1.0296 * x[2]};
    }
    static Vec3 fromCone(const Vec3& c)
    {
        // The inverse of the matrix in `cone`, rounded to seven decimals. The two must be changed
        // together, or even equal whites would shift the colour.
        return {0.9869929 * c[0] - 0.1470543 * c[1] + 0.1599627 * c[2], 0.4323053 * c[0] + 0.5183603 * c[1] + 0.0492912 * c[2],
                -0.0085287 * c[0] + 0.0400428 * c[1] + 0.9684867 * c[2]};
    }
    Vec3 scaled(Vec3 c) const
    {
        for (std::size_t k = 0; k < 3; ++k)
            c[k] *= m_gain[k];
        return c;
    }
    static Vec3 toLab(const Vec3& x, const Vec3& white)
    {
        // The cube root and the straight line meet at t = 216/24389, where both give 6/29 (about
        // 0.207). At t = 0 the line gives 16/116, which makes L* exactly 0.
        const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
        const double fx = f(x[0] / white[0]), fy = f(x[1] / white[1]), fz = f(x[2] / white[2]);
        return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
    }

    Spectrum36 m_light;
    // In the order xbar, ybar, zbar, matching X, Y, Z in a Vec3.
    std::vector<Spectrum36> m_cmf;
    Vec3 m_white{}, m_d50{}, m_gain{};
};

// The virtual printer takes ink as 0 to 1, while the chart and the profile use percentages: 50
// becomes 0.5.
std::vector<double> inkCoverageOf(const QVector<double>& cmyk)
{
    std::vector<double> coverage;
    for (double v : cmyk)
        coverage.push_back(v / 100.0);
    return coverage;
}

// Takes any container with `size()` and indexing. Values past the 36th are dropped, and a shorter
// input leaves the rest at 0.
template <typename Values>
Spectrum36 asSpectrum(const Values& values)
{
    Spectrum36 out{};
    for (std::size_t i = 0; i < out.size() && i < std::size_t(values.size()); ++i)
        out[i] = values[i];
    return out;
}

// CIEDE2000 with all three weighting factors at 1.
double deltaE(const Vec3& a, const cmsCIELab& b)
{
    const cmsCIELab lab{a[0], a[1], a[2]};
    return cmsCIE2000DeltaE(&lab, &b, 1, 1, 1);
}

} // namespace

TEST(LightingAccuracy, ProfilesBuiltForALightMatchItsColorimetry)
{
    ScopedWorkflowType workflow(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    lumeroc::test::TestLab testLab;
    // `Judge` multiplies reflectance by light and has no term for fluorescence, so the paper must
    // have no brightener for its L*a*b* to be a valid reference.
    testLab.set(QStringLiteral("printer.papers[0].brightener.strength"), 0.0);
    std::unique_ptr<virtuallab::VirtualLab> lab;
    const virtuallab::Paper* paper = nullptr;
    ASSERT_NO_FATAL_FAILURE(testLab.loadPrinter(lab, paper));
    // The chart readings, the paper white and the held-out patches all come from this one
    // function, so the errors measured later are not due to differing measurements.
    const auto reflectance = [&](const QVector<double>& cmyk) {
        return lab->printer().reflectance(inkCoverageOf(cmyk), *paper, virtuallab::MeasurementCondition::M2).values();
    };

    // The chart, read as M2 spectra.
    TestChartWrapper wrapper;
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    ASSERT_EQ(400, wrapper.generatePatchSet(14, 50, 400, &chart));
    PatchList_t printed = chart.corePatches();
    for (KvCT::Patch& patch : printed) {
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(patch.targetColorValue(KV_CS_CMYK, target));
        const auto s = reflectance(target->coordinates());
        patch.addMeasuredColor(2, new KvCT::SpectralColorValue(QVector<double>(s.begin(), s.end()), 1));
    }
    // The readings were added to the local list, so it has to be handed back to the chart before
    // the page and the builds use it.
    chart.setCorePatches(printed);

    // Held out: paper white and 150 patches under the ink limit.
    QList<QVector<double>> held{QVector<double>{0, 0, 0, 0}};
    // The fixed seed repeats the same patches on each run with a given C library. A draw such as
    // 90, 80, 70, 70 totals 310 and is drawn again. Paper white stays at index 0, which the error
    // loop relies on.
    srand(23107);
    while (held.size() < 151) {
        QVector<double> cmyk{double(rand() % 101), double(rand() % 101), double(rand() % 101), double(rand() % 101)};
        if (cmyk[0] + cmyk[1] + cmyk[2] + cmyk[3] <= 300.0)
            held << cmyk;
    }

    const Spectrum36 lampSpectrum = lamp();
    // Each light is given twice, as the setting for the code under test and as the spectrum for
    // `Judge`. Both must describe the same light, or the comparison means nothing.
    const struct {
        const char* name;
        LightingInfo lighting;
        Spectrum36 spectrum;
    } lights[] = {
        {"D50", ViewingIlluminant(int(KV_ILLUMINANT_D50)), cieColumn("cie_illuminant_D50_1nm.csv", "D50")},
        {"F11", ViewingIlluminant(int(KV_ILLUMINANT_F11)), cieColumn("cie_illuminants_F1_F12_5nm.csv", "F11")},
        {"6500 K", ViewingIlluminant(6500.0), cieDaylight(6500.0)},
        {"measured lamp",
         ViewingIlluminant(KvCT::SpectralColorValue(QVector<double>(lampSpectrum.begin(), lampSpectrum.end()), 1)),
         lampSpectrum},
    };

    // The settings page with the chart: its white point follows the light.
    ProfileSettingsInfo pageSettings;
    pageSettings.setDefaults(true);
    pageSettings.setColorSpace(1);
    OBCInfo obc;
    PlusNColorInfo inks;
    LightingInfo pageLighting;
    PrinterProfileSettingsModel model(nullptr, &pageSettings, &chart, &obc, &inks);
    model.setLighting(&pageLighting);
    PrinterProfileSettingsView page(&model);

    QTemporaryDir folder;
    for (const auto& light : lights) {
        SCOPED_TRACE(light.name);
        const Judge judge(light.spectrum);

        // The model was given the address of `pageLighting`, so the new light is assigned into
        // that object, and the page is then told to refresh its labels.
        pageLighting = light.lighting;
        page.onUpdateWhitePointValues();
        const Vec3 paperSeen = judge.lab(asSpectrum(reflectance({0, 0, 0, 0})));
        // The value labels show two decimals.
        const cmsCIELab shown{page._Llabel->text().trimmed().toDouble(), page._Alabel->text().trimmed().toDouble(),
                              page._Blabel->text().trimmed().toDouble()};
        // Rounding to two decimals moves each value by at most 0.005, so the limit of 0.05 leaves
        // room for it.
        EXPECT_LT(deltaE(paperSeen, shown), 0.05)
            << "shown " << shown.L << ' ' << shown.a << ' ' << shown.b << ", seen " << paperSeen[0] << ' '
            << paperSeen[1] << ' ' << paperSeen[2];

        ProfileSettingsInfo settings;
        settings.setDefaults(true);
        settings.setColorSpace(1);
        // The reverse tables at "Small": each profile is judged through its forward table alone.
        settings.setBToATableSize(0);
        // Each build gets its own settings, lighting and chart objects. They are declared before
        // `thread`, which receives their addresses, and so are destroyed after it.
        LightingInfo lighting(light.lighting);
        const QString path = folder.filePath(QString::fromLatin1(light.name).remove(' ') + QStringLiteral(".icc"));
        TestChartInfo copy(chart);
        CreateProfileThread thread(WorkflowPrinterProfileDod);
        // The spy is attached before the start, so a build that ends quickly is still recorded.
        // The wait allows ten minutes.
        QSignalSpy finished(&thread, &CreateProfileThread::sgProfilingThreadFinished);
        ASSERT_TRUE(thread.startPrinterBuild(&copy, &settings, &lighting, path));
        ASSERT_TRUE(finished.wait(600000));
        ASSERT_TRUE(finished.at(0).at(0).toBool());

        cmsHPROFILE profile = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
        ASSERT_TRUE(profile);
        cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
        // The absolute intent keeps the paper's own colour instead of mapping it to L* 100, as the
        // comparison with `Judge` requires. TYPE_CMYK_DBL takes ink as 0 to 100, so the held-out
        // percentages go in unscaled.
        cmsHTRANSFORM toLab =
            cmsCreateTransform(profile, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
        ASSERT_TRUE(toLab);
        double sum = 0.0, worst = 0.0, paperError = 0.0;
        for (int i = 0; i < held.size(); ++i) {
            cmsCIELab out;
            cmsDoTransform(toLab, held[i].constData(), &out, 1);
            const double e = deltaE(judge.lab(asSpectrum(reflectance(held[i]))), out);
            if (i == 0)
                paperError = e;
            sum += e;
            worst = std::max(worst, e);
        }
        cmsDeleteTransform(toLab);
        cmsCloseProfile(labProfile);
        cmsCloseProfile(profile);
        const double mean = sum / held.size();
        std::cout << light.name << ": mean dE00 " << mean << ", worst " << worst << ", paper " << paperError
                  << std::endl;
        // Paper white has its own limit because it hardly shows in the mean: an error of 10 there
        // adds only about 0.07 over 151 patches. The worst error is printed but not limited.
        EXPECT_LE(mean, 1.0);
        EXPECT_LE(paperError, 1.0);
    }
}
