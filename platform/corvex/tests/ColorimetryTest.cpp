// Colorimetry of the engine against published values: CIEDE2000 test pairs, white points, daylight,
// colour-space round trips and ISO densities.
#include "ColorMath.h"
#include "Colorimetry.h"
#include "EngineTestSupport.h"
#include "SharmaPairs.h"

#include <lcms2.h>

#include <cmath>
#include <thread>
#include <vector>

using namespace corvextest;

namespace {

using lumeroc::test::kSharmaPairs;


Color lab(const double v[3])
{
    return color(KV_CS_LAB, {v[0], v[1], v[2]});
}

std::vector<double> flat(int count, double value)
{
    return std::vector<double>(std::size_t(count), value);
}

} // namespace

TEST(ColorDifference, Ciede2000MatchesSharmaTestPairsToFourDecimals)
{
    for (int i = 0; i < 34; ++i) {
        const auto& p = kSharmaPairs[i];
        Color a = lab(p.lab1), b = lab(p.lab2);
        int status = -1;
        double de = KvCalculateDeltaE2000(a.get(), b.get(), 1.0, 1.0, 1.0, &status);
        EXPECT_EQ(CX_SUCCESS, status);
        EXPECT_NEAR(p.de2000, std::round(de * 1e4) / 1e4, 1e-9) << "pair " << i + 1;
        double back = KvCalculateDeltaE2000(b.get(), a.get(), 1.0, 1.0, 1.0, &status);
        EXPECT_NEAR(de, back, 1e-12) << "pair " << i + 1 << " is not symmetric";
    }
}

TEST(ColorDifference, Ciede2000ForLabPairsGivesTheSingleCallsAndSharmasValues)
{
    // Sharma's pairs both ways round: 68 pairs, so more than one of the batch's blocks.
    std::vector<double> references, samples;
    for (const auto& p : kSharmaPairs) {
        references.insert(references.end(), p.lab1, p.lab1 + 3);
        samples.insert(samples.end(), p.lab2, p.lab2 + 3);
    }
    for (const auto& p : kSharmaPairs) {
        references.insert(references.end(), p.lab2, p.lab2 + 3);
        samples.insert(samples.end(), p.lab1, p.lab1 + 3);
    }
    const int count = int(references.size() / 3);
    const double factors[][3] = {{1.0, 1.0, 1.0}, {2.0, 1.0, 1.0}, {1.3, 0.8, 1.7}};
    for (const auto& k : factors) {
        std::vector<double> batch(std::size_t(count), -1.0);
        int status = -1;
        KvCalculateDeltaE2000ForLabPairs(references.data(), samples.data(), count, k[0], k[1], k[2], batch.data(),
                                         &status);
        ASSERT_EQ(CX_SUCCESS, status);
        for (int i = 0; i < count; ++i) {
            Color a = lab(&references[3 * std::size_t(i)]), b = lab(&samples[3 * std::size_t(i)]);
            double single = KvCalculateDeltaE2000(a.get(), b.get(), k[0], k[1], k[2], &status);
            EXPECT_NEAR(single, batch[std::size_t(i)], 1e-12) << "pair " << i;
            if (k[0] == 1.0 && k[1] == 1.0 && k[2] == 1.0) {
                EXPECT_NEAR(kSharmaPairs[i % 34].de2000, std::round(batch[std::size_t(i)] * 1e4) / 1e4, 1e-9)
                    << "pair " << i % 34 + 1;
            }
        }
    }
}

TEST(ColorDifference, Ciede2000AgreesWithLittleCmsOnEveryKindOfPair)
{
    // Little CMS's own CIEDE2000 works from the hue angles as the formula is written. Pairs of every
    // hue, neutral colours, equal and nearly equal hues, hues across 0 degrees, near-opposite and
    // exactly opposite hues (on the axes, where both sides know the angles exactly). Pairs whose hues
    // differ by 180 degrees within rounding are left out: there the formula itself jumps.
    std::vector<double> references, samples;
    auto add = [&](double l1, double a1, double b1, double l2, double a2, double b2) {
        references.insert(references.end(), {l1, a1, b1});
        samples.insert(samples.end(), {l2, a2, b2});
    };
    const double rad = 3.14159265358979323846 / 180.0;
    for (int step = 0; step < 24; ++step) {
        const double h1 = 15.0 * step + 3.7;
        for (double c1 : {0.0, 0.5, 30.0, 90.0})
            for (double turn : {0.0, 1e-6, 7.0, 95.0, 179.9, 180.1, 260.0})
                for (double c2 : {0.0, 2.0, 40.0, 120.0}) {
                    const double h2 = h1 + turn, l2 = 20.0 + 2.5 * step;
                    add(50.0 + step, c1 * std::cos(h1 * rad), c1 * std::sin(h1 * rad), l2, c2 * std::cos(h2 * rad),
                        c2 * std::sin(h2 * rad));
                }
    }
    add(50.0, 10.0, 0.0, 52.0, -12.0, 0.0);
    add(50.0, -10.0, 0.0, 52.0, 12.0, 0.0);
    add(50.0, 0.0, 10.0, 52.0, 0.0, -30.0);
    add(50.0, 0.0, -10.0, 48.0, 0.0, 30.0);
    add(60.0, 1e-3, 0.0, 60.0, 0.0, 0.0);
    add(60.0, 0.0, 0.0, 60.0, 0.0, 0.0);
    add(75.0, 20.0, 1e-12, 75.0, 20.0, -1e-12);
    const int count = int(references.size() / 3);
    const double factors[][3] = {{1.0, 1.0, 1.0}, {2.0, 1.0, 1.0}, {1.3, 0.8, 1.7}};
    for (const auto& k : factors) {
        std::vector<double> batch(static_cast<std::size_t>(count));
        int status = -1;
        KvCalculateDeltaE2000ForLabPairs(references.data(), samples.data(), count, k[0], k[1], k[2], batch.data(),
                                         &status);
        ASSERT_EQ(CX_SUCCESS, status);
        for (std::size_t i = 0; i < std::size_t(count); ++i) {
            cmsCIELab a{references[3 * i], references[3 * i + 1], references[3 * i + 2]};
            cmsCIELab b{samples[3 * i], samples[3 * i + 1], samples[3 * i + 2]};
            EXPECT_NEAR(cmsCIE2000DeltaE(&a, &b, k[0], k[1], k[2]), batch[i], 1e-10)
                << "pair " << i << ": " << a.L << " " << a.a << " " << a.b << " / " << b.L << " " << b.a << " " << b.b;
        }
    }
}

TEST(ColorDifference, Ciede2000ForLabPairsRefusesBadInputAndLeavesTheResultsAlone)
{
    const double good[6] = {50, 10, -20, 52, 12, -18};
    const double nan = std::nan("");
    const double notFinite[6] = {50, 10, -20, 52, nan, -18};
    const double huge[6] = {50, 1e200, 0, 50, 0, 0};
    struct Case {
        const char* what;
        const double* references;
        const double* samples;
        int count;
        double kL;
        bool output;
        int status;
    };
    const Case cases[] = {
        {"no references", nullptr, good, 1, 1.0, true, CX_INVALID_PTR},
        {"no samples", good, nullptr, 1, 1.0, true, CX_INVALID_PTR},
        {"no output", good, good + 3, 1, 1.0, false, CX_INVALID_PTR},
        {"no pairs", good, good + 3, 0, 1.0, true, CX_BAD_PARAMETER},
        {"kL zero", good, good + 3, 1, 0.0, true, CX_BAD_PARAMETER},
        {"a value not a number", notFinite, notFinite + 3, 1, 1.0, true, CX_BAD_VALUE},
        {"a difference beyond any colour", huge, huge + 3, 1, 1.0, true, CX_MATH_ERROR},
    };
    for (const Case& c : cases) {
        double out[2] = {-7.0, -7.0};
        int status = -1;
        KvCalculateDeltaE2000ForLabPairs(c.references, c.samples, c.count, c.kL, 1.0, 1.0, c.output ? out : nullptr,
                                         &status);
        EXPECT_EQ(c.status, status) << c.what;
        EXPECT_EQ(-7.0, out[0]) << c.what;
    }
    // Two pairs, the second bad: the first result is not written either.
    const double mixed[12] = {50, 10, -20, 50, 1e200, 0, 52, 12, -18, 50, 0, 0};
    double out[2] = {-7.0, -7.0};
    int status = -1;
    KvCalculateDeltaE2000ForLabPairs(mixed, mixed + 6, 2, 1.0, 1.0, 1.0, out, &status);
    EXPECT_EQ(CX_MATH_ERROR, status);
    EXPECT_EQ(-7.0, out[0]);
}

TEST(ColorDifference, OtherFormulasOnClosedFormCases)
{
    // A pure lightness difference: CIE76 and CIE94 (kL = 1) give |dL|, CIE94 with kL = 2 half of it;
    // CMC divides by l * SL with SL = 0.511 below L* 16.
    Color a = color(KV_CS_LAB, {10.0, 20.0, -30.0});
    Color b = color(KV_CS_LAB, {13.0, 20.0, -30.0});
    int status = -1;
    EXPECT_NEAR(3.0, KvCalculateDeltaE(a.get(), b.get(), &status), 1e-12);
    EXPECT_NEAR(3.0, KvCalculateDeltaE94WithLch(a.get(), b.get(), 1, 1, 1, &status), 1e-12);
    EXPECT_NEAR(1.5, KvCalculateDeltaE94WithLch(a.get(), b.get(), 2, 1, 1, &status), 1e-12);
    EXPECT_NEAR(3.0 / (2.0 * 0.511), KvCalculateDeltaECMC(a.get(), b.get(), 2, 1, &status), 1e-12);
    EXPECT_EQ(CX_SUCCESS, status);
    // CIE76 on a 3-4-5 triangle; an LCh colour counts as its Lab.
    Color c = color(KV_CS_LAB, {50.0, 3.0, 4.0});
    Color d = color(KV_CS_LCH, {50.0, 0.0, 0.0});
    EXPECT_NEAR(5.0, KvCalculateDeltaE(c.get(), d.get(), &status), 1e-12);
    // CIE94 chroma weighting of the reference: dC / (1 + 0.045 C1).
    Color e = color(KV_CS_LAB, {50.0, 40.0, 0.0});
    Color f = color(KV_CS_LAB, {50.0, 42.0, 0.0});
    EXPECT_NEAR(2.0 / (1.0 + 0.045 * 40.0), KvCalculateDeltaE94WithLch(e.get(), f.get(), 1, 1, 1, &status), 1e-12);
    // Parametric factors must be positive.
    KvCalculateDeltaE2000(a.get(), b.get(), 0.0, 1.0, 1.0, &status);
    EXPECT_EQ(CX_BAD_PARAMETER, status);
}

TEST(ColorDifference, HueDifferenceAgreesWithTheHueAngleForm)
{
    // |dH*ab| = 2 sqrt(C1 C2) sin(|h1 - h2| / 2), with C and h from Little CMS's Lab to LCh; and
    // dE76^2 = dL^2 + dC^2 + dH^2. Includes equal hues, a neutral, opposite hues, a hue crossing
    // 0/360 degrees and differences small enough that the subtraction form loses its digits.
    const double pairs[][2][3] = {{{50, 20, -30}, {52, 18, -25}},   {{80, -5, 70}, {78, -2, 65}},
                                  {{30, 60, 10}, {35, 50, 25}},     {{50, 40, 0}, {50, 42, 0}},
                                  {{50, 0, 0}, {60, 10, 10}},       {{50, 30, 30}, {50, -30, -30}},
                                  {{40, 30, -0.5}, {41, 30, 0.5}},  {{62, 31.2, -12.7}, {62.00001, 31.20002, -12.69999}},
                                  {{100, 0, 0}, {100, 0, 0}},       {{20, -70, 90}, {25, -71, 91}}};
    for (const auto& p : pairs) {
        cmsCIELab l1{p[0][0], p[0][1], p[0][2]}, l2{p[1][0], p[1][1], p[1][2]};
        cmsCIELCh c1, c2;
        cmsLab2LCh(&c1, &l1);
        cmsLab2LCh(&c2, &l2);
        const double dh = std::fabs(c1.h - c2.h) * M_PI / 180.0;
        const double expected = 2.0 * std::sqrt(c1.C * c2.C) * std::sin(dh / 2.0);
        Color a = lab(p[0]), b = lab(p[1]);
        int status = -1;
        const double dH = KvCalculateDeltaHab(a.get(), b.get(), &status);
        EXPECT_EQ(CX_SUCCESS, status);
        EXPECT_GE(dH, 0.0);
        EXPECT_NEAR(expected, dH, 1e-9) << p[0][0] << " " << p[0][1] << " " << p[0][2];
        EXPECT_NEAR(dH, KvCalculateDeltaHab(b.get(), a.get(), &status), 1e-12);
        const double dE = cmsDeltaE(&l1, &l2), dL = l1.L - l2.L, dC = c1.C - c2.C;
        if (dE > 1e-3) {
            EXPECT_NEAR(dE * dE, dL * dL + dC * dC + dH * dH, 1e-9);
        }
    }
    int status = -1;
    EXPECT_EQ(-1.0, KvCalculateDeltaHab(nullptr, nullptr, &status));
    EXPECT_NE(CX_SUCCESS, status);
}

TEST(ColorDifference, Cie94ForGraphicArtsAndTextiles)
{
    // CIE 116-1995: SL = 1, SC = 1 + K1 C*, SH = 1 + K2 C* of the reference; graphic arts K1 0.045,
    // K2 0.015, textiles K1 0.048, K2 0.014 (and kL 2).
    auto cie94 = [](const double r[3], const double s[3], double kL, double k1, double k2) {
        double c1 = std::sqrt(r[1] * r[1] + r[2] * r[2]), c2 = std::sqrt(s[1] * s[1] + s[2] * s[2]);
        double dL = r[0] - s[0], dC = c1 - c2, da = r[1] - s[1], db = r[2] - s[2];
        double dH2 = da * da + db * db - dC * dC;
        double l = dL / kL, c = dC / (1.0 + k1 * c1);
        return std::sqrt(l * l + c * c + dH2 / ((1.0 + k2 * c1) * (1.0 + k2 * c1)));
    };
    const double pairs[][2][3] = {{{50, 20, -30}, {52, 18, -25}}, {{80, -5, 70}, {78, -2, 65}},
                                  {{30, 60, 10}, {35, 50, 25}},   {{65, -40, -40}, {64, -45, -30}}};
    struct Application {
        int code;
        double k1, k2;
    };
    const Application applications[] = {{KV_DE94_GRAPHIC_ARTS, 0.045, 0.015}, {KV_DE94_TEXTILES, 0.048, 0.014}};
    for (const auto& p : pairs) {
        Color r = lab(p[0]), s = lab(p[1]);
        for (const Application& a : applications) {
            for (double kL : {1.0, 2.0}) {
                int status = -1;
                double de = KvCalculateDeltaE94ForApplication(r.get(), s.get(), kL, 1, 1, a.code, &status);
                EXPECT_EQ(CX_SUCCESS, status);
                EXPECT_NEAR(cie94(p[0], p[1], kL, a.k1, a.k2), de, 1e-12) << "application " << a.code << ", kL " << kL;
            }
        }
        int status = -1;
        EXPECT_NEAR(cie94(p[0], p[1], 1.0, 0.045, 0.015), KvCalculateDeltaE94WithLch(r.get(), s.get(), 1, 1, 1, &status),
                    1e-12);
        EXPECT_EQ(-1.0, KvCalculateDeltaE94ForApplication(r.get(), s.get(), 1, 1, 1, 2, &status));
        EXPECT_EQ(CX_BAD_PARAMETER, status);
    }
}

TEST(Illuminants, WhitePointsOfD65AndD50ForBothObservers)
{
    struct Case {
        int code;
        int observer;
        double x, z;
    };
    // Sums of the 1 nm CIE tables over 360-830 nm (data/colorimetry/README.md), which agree with
    // CIE 15 / ASTM E308 to the third decimal.
    const Case cases[] = {{KV_ILLUMINANT_D65, 0, 95.0471, 108.8829}, {KV_ILLUMINANT_D50, 0, 96.4241, 82.5128},
                          {KV_ILLUMINANT_D65, 1, 94.8111, 107.3047}, {KV_ILLUMINANT_D50, 1, 96.7212, 81.4150}};
    std::vector<double> white = flat(36, 1.0);
    for (const Case& c : cases) {
        int status = -1;
        KvColorSpaceDefinitionRef def = KvCreateD502degLabColorSpaceDefinition(&status);
        KvIlluminantRef light = KvIlluminantCreateForStandard(c.code, &status);
        KvSetColorSpaceDefinitionIlluminant(def, light, &status);
        KvSetColorSpaceDefinitionObserverCurve(def, c.observer, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        Color xyz(KvConvertSpectralToXyz(white.data(), def, 1, 36, &status));
        ASSERT_EQ(CX_SUCCESS, status);
        std::vector<double> v = coordinates(xyz.get());
        EXPECT_NEAR(c.x, v[0], 2e-4) << c.code << "/" << c.observer;
        EXPECT_NEAR(100.0, v[1], 1e-9);
        EXPECT_NEAR(c.z, v[2], 2e-4) << c.code << "/" << c.observer;
        KvIlluminantRelease(light);
        KvColorSpaceDefinitionRelease(def);
    }
}

TEST(Illuminants, DaylightAndBlackbodyTemperaturesRoundTrip)
{
    for (double kelvin : {4000.0, 5003.0, 5500.0, 6504.0, 7500.0, 9300.0, 15000.0, 25000.0}) {
        int status = -1;
        KvIlluminantRef light = KvIlluminantCreateForDaylight(kelvin, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        Color xyz(KvComputeIlluminantXYZ(light, &status));
        double cct = KvGetColorTempFromXYZ(xyz.get(), &status);
        EXPECT_EQ(CX_SUCCESS, status);
        // The daylight locus is defined by its CCT; the CIE formula reproduces it to a few kelvin.
        EXPECT_NEAR(kelvin, cct, kelvin * 1e-3) << kelvin;
        KvIlluminantRelease(light);

        light = KvIlluminantCreateForBlackbody(kelvin, &status);
        Color planck(KvComputeIlluminantXYZ(light, &status));
        EXPECT_NEAR(kelvin, KvGetColorTempFromXYZ(planck.get(), &status), kelvin * 1e-6) << kelvin;
        KvIlluminantRelease(light);
    }
    // Illuminant A: a Planckian radiator of 2848 K on the old scale of c2, 2856 K today.
    int status = -1;
    KvIlluminantRef a = KvIlluminantCreateForStandard(KV_ILLUMINANT_A, &status);
    Color xyz(KvComputeIlluminantXYZ(a, &status));
    EXPECT_NEAR(2856.0, KvGetColorTempFromXYZ(xyz.get(), &status), 1.5);
    KvIlluminantRelease(a);
    // Outside the CIE daylight range.
    EXPECT_EQ(nullptr, KvIlluminantCreateForDaylight(3000.0, &status));
    EXPECT_EQ(CX_OUT_OF_RANGE, status);
}

TEST(Illuminants, TemperaturesOutside1000To100000KelvinAreRefused)
{
    // Planckian radiators written out from Planck's law (c2 = 1.4388e-2 m K) on 360-830 nm by 1 nm,
    // as emissive spectra and as their XYZ. Temperatures compare in mired (10^6 / K).
    struct Case {
        double kelvin;
        bool inRange;
    };
    const Case cases[] = {{900.0, false}, {1100.0, true}, {2856.0, true}, {6500.0, true}, {90000.0, true},
                          {300000.0, false}};
    const KvSpectralRange range{360, 830, 1};
    for (const Case& c : cases) {
        std::vector<double> radiance;
        for (int wl = range.first; wl <= range.last; wl += range.interval) {
            double l = wl * 1e-9;
            radiance.push_back(1e-12 / (std::pow(l, 5) * (std::exp(1.4388e-2 / (l * c.kelvin)) - 1.0)));
        }
        int status = -1;
        Color spectrum(KvColorCreate(radiance.data(), int(radiance.size()), KV_CS_SPECTRAL, &range, &status));
        ASSERT_EQ(CX_SUCCESS, status);
        KvColorSetEmmisive(spectrum.get(), 1, &status);
        Color xyz(KvConvertColor(spectrum.get(), KV_CS_XYZ, &status));
        ASSERT_EQ(CX_SUCCESS, status);
        double fromSpectrum = KvGetColorTempFromSpectralEmissive(spectrum.get(), &status);
        const int spectrumStatus = status;
        double fromXyz = KvGetColorTempFromXYZ(xyz.get(), &status);
        const int xyzStatus = status;
        if (c.inRange) {
            EXPECT_EQ(CX_SUCCESS, spectrumStatus) << c.kelvin;
            EXPECT_EQ(CX_SUCCESS, xyzStatus) << c.kelvin;
            EXPECT_NEAR(1e6 / c.kelvin, 1e6 / fromSpectrum, 0.01) << c.kelvin;
            EXPECT_NEAR(1e6 / c.kelvin, 1e6 / fromXyz, 0.01) << c.kelvin;
        } else {
            EXPECT_EQ(CX_OUT_OF_RANGE, spectrumStatus) << c.kelvin;
            EXPECT_EQ(CX_OUT_OF_RANGE, xyzStatus) << c.kelvin;
            EXPECT_EQ(0.0, fromSpectrum) << c.kelvin;
            EXPECT_EQ(0.0, fromXyz) << c.kelvin;
        }
    }
}

TEST(Illuminants, OnlyAnEmissiveSpectrumHasATemperature)
{
    // The D65 spectrum (CCT 6504 K) as plain numbers: without the emissive flag it is a reflectance,
    // which has no colour temperature.
    int status = -1;
    KvIlluminantRef d65 = KvIlluminantCreateForStandard(KV_ILLUMINANT_D65, &status);
    Color curve(KvComputeIlluminantCurve(d65, 380, 730, 10, &status));
    KvIlluminantRelease(d65);
    Color spectrum = color(KV_CS_SPECTRAL, coordinates(curve.get()));
    EXPECT_EQ(0.0, KvGetColorTempFromXYZ(spectrum.get(), &status));
    EXPECT_EQ(CX_COLORSPACE_MISMATCH, status);
    KvColorSetEmmisive(spectrum.get(), 1, &status);
    EXPECT_NEAR(6504.0, KvGetColorTempFromXYZ(spectrum.get(), &status), 15.0);
    EXPECT_EQ(CX_SUCCESS, status);
}

TEST(Illuminants, EmissiveSpectrumGivesTemperatureAndLux)
{
    int status = -1;
    KvIlluminantRef d65 = KvIlluminantCreateForStandard(KV_ILLUMINANT_D65, &status);
    Color curve(KvComputeIlluminantCurve(d65, 380, 730, 10, &status));
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(36u, coordinates(curve.get()).size());
    EXPECT_NEAR(6504.0, KvGetColorTempFromSpectralEmissive(curve.get(), &status), 15.0);
    EXPECT_EQ(CX_SUCCESS, status);
    KvIlluminantRelease(d65);

    // Equal-energy irradiance of 0.01 W/m^2/nm from 380 to 730 nm: 683 * 0.01 * sum(ybar) over that
    // range, about 729.8 lux.
    std::vector<double> e = flat(36, 0.01);
    double lux = KvGetLUXFromEmissiveSpectral31Or36(e.data(), 1, 36, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_NEAR(729.8, lux, 0.5);
    KvGetLUXFromEmissiveSpectral31Or36(e.data(), 1, 35, &status);
    EXPECT_EQ(CX_WRONG_NUM_SPECTRALS, status);
}

TEST(Conversions, RoundTripsAmongXyzLabLchLuvYxy)
{
    const double labs[][3] = {{50, 20, -30}, {95, -2, 3}, {5, 1, -1}, {70, -60, 70}, {30, 40, 10}};
    const int spaces[] = {KV_CS_XYZ, KV_CS_LCH, KV_CS_LUV, KV_CS_YXY};
    for (const auto& v : labs) {
        Color start = lab(v);
        for (int space : spaces) {
            int status = -1;
            Color there(KvConvertColor(start.get(), space, &status));
            ASSERT_EQ(CX_SUCCESS, status) << space;
            EXPECT_EQ(space, KvColorGetColorSpace(there.get(), &status));
            Color back(KvConvertColor(there.get(), KV_CS_LAB, &status));
            ASSERT_EQ(CX_SUCCESS, status);
            std::vector<double> r = coordinates(back.get());
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(v[i], r[i], 1e-9) << "through space " << space;
        }
    }
    // xy and u'v' convert between each other only.
    int status = -1;
    Color xy = color(KV_CS_XY, {0.3127, 0.3290});
    Color uv(KvConvertColor(xy.get(), KV_CS_UVPRIME, &status));
    std::vector<double> u = coordinates(uv.get());
    EXPECT_NEAR(0.1978, u[0], 1e-4);
    EXPECT_NEAR(0.4683, u[1], 1e-4);
    EXPECT_EQ(nullptr, KvConvertColor(xy.get(), KV_CS_XYZ, &status));
    EXPECT_EQ(CX_COLORSPACE_NOTSUPPORTED, status);
}

TEST(Conversions, LabIsRelativeToTheWhitePoint)
{
    int status = -1;
    Color d50 = color(KV_CS_XYZ, {96.4240837884, 100.0, 82.5128116838});
    Color l1(KvConvertColor(d50.get(), KV_CS_LAB, &status));
    std::vector<double> v = coordinates(l1.get());
    EXPECT_NEAR(100.0, v[0], 1e-9);
    EXPECT_NEAR(0.0, v[1], 1e-7);
    EXPECT_NEAR(0.0, v[2], 1e-7);
    // A display white in cd/m^2 with itself as the white point.
    Color display = color(KV_CS_XYZ, {114.0, 120.0, 130.0});
    const double white[3] = {114.0, 120.0, 130.0};
    KvColorSetWhitePoint(display.get(), white, &status);
    Color l2(KvConvertColor(display.get(), KV_CS_LAB, &status));
    v = coordinates(l2.get());
    EXPECT_NEAR(100.0, v[0], 1e-9);
    EXPECT_NEAR(0.0, v[1], 1e-9);
}

TEST(Conversions, OneD50WhiteOnEveryPath)
{
    // The white of the CIE D50 table (1 nm, 360-830 nm) with the 1931 observer, summed by hand from
    // data/colorimetry: X 96.42408, Z 82.51281 for Y 100.
    const double d50[3] = {96.42408, 100.0, 82.51281};
    int status = -1;
    KvIlluminantRef light = KvIlluminantCreateForStandard(KV_ILLUMINANT_D50, &status);
    Color illuminantWhite(KvComputeIlluminantXYZ(light, &status));
    KvIlluminantRelease(light);
    // Lab without a white point of its own is relative to the same D50.
    Color labWhite = color(KV_CS_LAB, {100.0, 0.0, 0.0});
    Color labWhiteXyz(KvConvertColor(labWhite.get(), KV_CS_XYZ, &status));
    ASSERT_EQ(CX_SUCCESS, status);
    for (KvColorRef white : {illuminantWhite.get(), labWhiteXyz.get()}) {
        std::vector<double> v = coordinates(white);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(d50[i], v[std::size_t(i)], 1e-4) << i;
    }

    // A perfect reflector is Lab (100, 0, 0) whichever way it goes to D50 Lab.
    std::vector<double> ones = flat(36, 1.0);
    Color spectrum = color(KV_CS_SPECTRAL, ones);
    KvColorSpaceDefinitionRef def = KvCreateD502degLabColorSpaceDefinition(&status);
    Color byConvert(KvConvertColor(spectrum.get(), KV_CS_LAB, &status));
    Color byDefinition(KvConvertColorWithColorSpaceDefinition(spectrum.get(), def, &status));
    Color byName(KvConvertSpectralToLabWithIlluminant(ones.data(), "D50", 2, 380, 730, 10, &status));
    KvColorSpaceDefinitionRelease(def);
    // A display whose white is the D50 white: its white is Lab (100, 0, 0) and a colour keeps its XYZ.
    Color displayWhite = color(KV_CS_XYZ, {d50[0], d50[1], d50[2]});
    Color displayColor = color(KV_CS_XYZ, {30.0, 20.0, 10.0});
    KvColorRef displayColors[] = {displayColor.get()};
    KvColorRef* display = KvConvertDisplayMeasurmentsToD50Lab(displayColors, 1, displayWhite.get(), nullptr, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    Color displayXyz(KvConvertColor(display[0], KV_CS_XYZ, &status));
    KvColorArrayRelease(display, 1);
    std::vector<double> v = coordinates(displayXyz.get());
    EXPECT_NEAR(30.0, v[0], 1e-3);
    EXPECT_NEAR(20.0, v[1], 1e-3);
    EXPECT_NEAR(10.0, v[2], 1e-3);
    for (KvColorRef lab : {byConvert.get(), byDefinition.get(), byName.get()}) {
        std::vector<double> l = coordinates(lab);
        EXPECT_NEAR(100.0, l[0], 1e-9);
        EXPECT_NEAR(0.0, l[1], 1e-9);
        EXPECT_NEAR(0.0, l[2], 1e-9);
    }
}

TEST(Conversions, SpectraOf31And36BandsAgreeWithoutShift)
{
    // Smooth reflectance, constant outside 400-700 nm: the 31-band copy must give the same colour.
    std::vector<double> r36, r31;
    for (int wl = 380; wl <= 730; wl += 10) {
        double c = std::min(700, std::max(400, wl));
        double v = 0.45 + 0.35 * std::sin((c - 400.0) / 300.0 * 3.14159);
        r36.push_back(v);
        if (wl >= 400 && wl <= 700)
            r31.push_back(v);
    }
    int status = -1;
    Color a(KvConvertSpectralToLabWithIlluminant(r36.data(), "D50", 2, 380, 730, 10, &status));
    Color b(KvConvertSpectralToLabWithIlluminant(r31.data(), "D50", 2, 400, 700, 10, &status));
    ASSERT_EQ(CX_SUCCESS, status);
    std::vector<double> la = coordinates(a.get()), lb = coordinates(b.get());
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(la[i], lb[i], 1e-9);
    // A 31-value colour made without a layout is 400-700 nm.
    Color c = color(KV_CS_SPECTRAL, r31);
    int first = 0, last = 0, interval = 0;
    KvColorGetSpectralParams(c.get(), &first, &last, &interval, &status);
    EXPECT_EQ(400, first);
    EXPECT_EQ(700, last);
    EXPECT_EQ(10, interval);
    // The same through a D50 Lab definition.
    KvColorSpaceDefinitionRef def = KvCreateD502degLabColorSpaceDefinition(&status);
    Color d(KvConvertColorWithColorSpaceDefinition(c.get(), def, &status));
    std::vector<double> ld = coordinates(d.get());
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(la[i], ld[i], 1e-9);
    KvColorSpaceDefinitionRelease(def);
    // A perfect white is L* 100 under every illuminant and observer.
    std::vector<double> ones = flat(36, 1.0);
    Color w(KvConvertSpectralToLabWithIlluminant(ones.data(), "F11", 10, 380, 730, 10, &status));
    EXPECT_NEAR(100.0, coordinates(w.get())[0], 1e-9);
}

namespace {

// Lab of a reflectance spectrum as the engine defines it, computed the long way: the spectrum
// interpolated onto the 1 nm grid (linear between bands, held at the ends) and integrated with the
// illuminant and the observer, relative to the illuminant's white.
std::vector<double> integratedLab(const std::vector<double>& values, int first, int interval, const corvex::Spectrum& light,
                                  int observer)
{
    using corvex::Colorimetry;
    const Colorimetry& c = Colorimetry::instance();
    corvex::SpectralLayout layout;
    layout.first = first;
    layout.interval = interval;
    layout.count = int(values.size());
    corvex::Spectrum r = Colorimetry::resample(values.data(), layout);
    corvex::Vec3 xyz{{0, 0, 0}}, white{{0, 0, 0}};
    for (int i = 0; i < corvex::Spectrum::kCount; ++i)
        for (int k = 0; k < 3; ++k) {
            xyz[std::size_t(k)] += light[i] * r[i] * c.cmf(observer, k)[i];
            white[std::size_t(k)] += light[i] * c.cmf(observer, k)[i];
        }
    const double scale = 100.0 / white[1];
    for (int k = 0; k < 3; ++k) {
        xyz[std::size_t(k)] *= scale;
        white[std::size_t(k)] *= scale;
    }
    corvex::Vec3 lab = corvex::ColorMath::xyzToLab(xyz, white);
    return {lab[0], lab[1], lab[2]};
}

// A reflectance with structure at every scale of band interval, on the bands of a layout.
std::vector<double> reflectance(int first, int last, int interval, double phase)
{
    std::vector<double> v;
    for (int wl = first; wl <= last; wl += interval)
        v.push_back(0.45 + 0.3 * std::sin(wl / 37.0 + phase) + 0.1 * std::cos(wl / 9.0));
    return v;
}

struct Layout {
    int first, last, interval;
};
const Layout kLayouts[] = {{380, 730, 10}, {400, 700, 10}, {380, 780, 20}, {360, 830, 5}, {425, 695, 15}, {400, 700, 1}};

} // namespace

TEST(Conversions, SpectraToLabMatchTheOneNanometreIntegral)
{
    // Every layout, illuminant and observer: more combinations than a thread keeps weights for, each
    // converted twice over with another spectrum between (the second time from kept weights).
    const char* illuminants[] = {"D50", "D55", "D65", "D75", "A", "E", "F2", "F11"};
    for (const Layout& l : kLayouts)
        for (const char* name : illuminants)
            for (int degrees : {2, 10}) {
                const corvex::Spectrum& light = *corvex::Colorimetry::instance().namedIlluminant(name);
                for (double phase : {0.0, 1.3, 0.0}) {
                    std::vector<double> values = reflectance(l.first, l.last, l.interval, phase);
                    int status = -1;
                    Color lab(KvConvertSpectralToLabWithIlluminant(values.data(), name, degrees, l.first, l.last,
                                                                   l.interval, &status));
                    ASSERT_EQ(CX_SUCCESS, status) << name;
                    std::vector<double> got = coordinates(lab.get());
                    std::vector<double> want = integratedLab(values, l.first, l.interval, light, degrees == 10 ? 1 : 0);
                    for (int i = 0; i < 3; ++i)
                        EXPECT_NEAR(want[std::size_t(i)], got[std::size_t(i)], 1e-9)
                            << name << " " << degrees << " deg, " << l.first << "-" << l.last << " by " << l.interval;
                }
            }
}

TEST(Conversions, DefinitionFollowsItsIlluminantAndObserverWhenTheyChange)
{
    // One definition, its illuminant and observer changed between conversions: the weights of the
    // light before must not serve the light after (the definition keeps its light in one place).
    std::vector<double> values = reflectance(400, 700, 10, 0.4);
    KvSpectralRange range{400, 700, 10};
    int status = -1;
    Color spectrum(KvColorCreate(values.data(), int(values.size()), KV_CS_SPECTRAL, &range, &status));
    KvColorSpaceDefinitionRef def = KvCreateD502degLabColorSpaceDefinition(&status);
    corvex::Spectrum planck3000;
    ASSERT_TRUE(corvex::Colorimetry::blackbody(3000.0, planck3000));
    struct Step {
        KvIlluminantRef illuminant;
        int observer;
        corvex::Spectrum light;
    };
    const auto& c = corvex::Colorimetry::instance();
    std::vector<Step> steps = {
        {KvIlluminantCreateForStandard(KV_ILLUMINANT_A, &status), 0, *c.namedIlluminant("A")},
        {KvIlluminantCreateForStandard(KV_ILLUMINANT_D65, &status), 0, *c.namedIlluminant("D65")},
        {KvIlluminantCreateForBlackbody(3000.0, &status), 0, planck3000},
        {KvIlluminantCreateForStandard(KV_ILLUMINANT_D65, &status), 1, *c.namedIlluminant("D65")},
        {KvIlluminantCreateForStandard(KV_ILLUMINANT_A, &status), 1, *c.namedIlluminant("A")},
    };
    for (const Step& step : steps) {
        KvSetColorSpaceDefinitionIlluminant(def, step.illuminant, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        KvSetColorSpaceDefinitionObserverCurve(def, step.observer, &status);
        Color lab(KvConvertColorWithColorSpaceDefinition(spectrum.get(), def, &status));
        ASSERT_EQ(CX_SUCCESS, status);
        std::vector<double> got = coordinates(lab.get());
        std::vector<double> want = integratedLab(values, 400, 10, step.light, step.observer);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(want[std::size_t(i)], got[std::size_t(i)], 1e-9) << "step " << &step - steps.data();
        KvIlluminantRelease(step.illuminant);
    }
    KvColorSpaceDefinitionRelease(def);
}

TEST(Conversions, SpectraToLabOnManyThreadsGiveTheSameNumbers)
{
    // Each thread keeps its own weights; every thread must get what one thread alone gets.
    struct Job {
        Layout layout;
        const char* illuminant;
        int degrees;
        std::vector<double> values;
        std::vector<double> lab;
    };
    std::vector<Job> jobs;
    for (const Layout& l : kLayouts)
        for (const char* name : {"D50", "A", "F11"})
            for (int degrees : {2, 10})
                jobs.push_back({l, name, degrees, reflectance(l.first, l.last, l.interval, 0.7), {}});
    auto convert = [](const Job& job) {
        int status = -1;
        Color lab(KvConvertSpectralToLabWithIlluminant(job.values.data(), job.illuminant, job.degrees, job.layout.first,
                                                       job.layout.last, job.layout.interval, &status));
        return lab ? coordinates(lab.get()) : std::vector<double>();
    };
    for (Job& job : jobs)
        job.lab = convert(job);
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < mismatches.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round)
                for (std::size_t j = 0; j < jobs.size(); ++j) {
                    const Job& job = jobs[(j * (t + 1) + std::size_t(round)) % jobs.size()];
                    if (convert(job) != job.lab)
                        ++mismatches[t];
                }
        });
    for (std::thread& t : threads)
        t.join();
    for (int m : mismatches)
        EXPECT_EQ(0, m);
}

TEST(Conversions, ViewingIlluminantAdaptationKeepsNeutralsNeutral)
{
    // A grey seen under A and adapted to D50 stays grey for every adaptation transform.
    std::vector<double> grey = flat(36, 0.4);
    int status = -1;
    Color spectrum = color(KV_CS_SPECTRAL, grey);
    KvIlluminantRef a = KvIlluminantCreateForStandard(KV_ILLUMINANT_A, &status);
    KvColorSpaceDefinitionRef def = KvCreateD502degLabColorSpaceDefinition(&status);
    for (int cat : {KV_CAT_CAT02, KV_CAT_SHARP, KV_CAT_CMCCAT2000, KV_CAT_BRADFORD}) {
        KvColorRef in = spectrum.get();
        KvColorRef* out = KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation(&in, 1, a, def, cat, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        std::vector<double> v = coordinates(out[0]);
        EXPECT_NEAR(0.0, v[1], 1e-6) << cat;
        EXPECT_NEAR(0.0, v[2], 1e-6) << cat;
        EXPECT_NEAR(116.0 * std::cbrt(0.4) - 16.0, v[0], 1e-6);
        KvColorArrayRelease(out, 1);
    }
    KvColorRef in = spectrum.get();
    EXPECT_EQ(nullptr, KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation(&in, 1, a, def, 9, &status));
    EXPECT_EQ(CX_BAD_PARAMETER, status);
    KvIlluminantRelease(a);
    KvColorSpaceDefinitionRelease(def);
}

TEST(Conversions, SrgbOfWhiteAndMidGrey)
{
    int status = -1;
    std::vector<double> ones = flat(36, 1.0);
    Color white(KvConvertSpectralToSrgb(ones.data(), "D50", 2, 380, 730, 10, &status));
    ASSERT_EQ(CX_SUCCESS, status);
    for (double v : coordinates(white.get()))
        EXPECT_NEAR(255.0, v, 0.01);
    // 18 % grey is about sRGB 118.
    std::vector<double> grey = flat(36, 0.18);
    Color g(KvConvertSpectralToSrgb(grey.data(), "D50", 2, 380, 730, 10, &status));
    for (double v : coordinates(g.get()))
        EXPECT_NEAR(117.9, v, 0.3);
}

TEST(Densities, IsoDensitiesOfKnownSpectra)
{
    int status = -1;
    KvColorSpaceDefinitionRef (*const creators[])(int*) = {
        KvCreate_ISO_Density_Visual_ColorSpaceDefinition, KvCreate_ISO_Density_Type1_ColorSpaceDefinition,
        KvCreate_ISO_Density_Type2_ColorSpaceDefinition, KvCreate_ISO_Density_Status_A_ColorSpaceDefinition,
        KvCreate_ISO_Density_Status_M_ColorSpaceDefinition, KvCreate_ISO_Density_Status_T_ColorSpaceDefinition,
        KvCreate_ISO_Density_Status_E_ColorSpaceDefinition, KvCreate_ISO_Density_Status_I_ColorSpaceDefinition};
    // A neutral of 10 % has density 1 in every channel; a perfect white 0.
    Color tenth = color(KV_CS_SPECTRAL, flat(36, 0.1));
    Color white = color(KV_CS_SPECTRAL, flat(36, 1.0));
    // Yellow: 1 % up to 550 nm, 100 % from 560 nm on.
    std::vector<double> yellowValues;
    for (int wl = 380; wl <= 730; wl += 10)
        yellowValues.push_back(wl <= 550 ? 0.01 : 1.0);
    Color yellow = color(KV_CS_SPECTRAL, yellowValues);
    for (int k = 0; k < 8; ++k) {
        KvColorSpaceDefinitionRef def = creators[k](&status);
        ASSERT_EQ(CX_SUCCESS, status);
        Color d(KvConvertColorWithColorSpaceDefinition(tenth.get(), def, &status));
        ASSERT_EQ(CX_SUCCESS, status);
        EXPECT_EQ(21 + k, KvColorGetColorSpace(d.get(), &status));
        for (double v : coordinates(d.get()))
            EXPECT_NEAR(1.0, v, 1e-12) << "code " << 21 + k;
        Color w(KvConvertColorWithColorSpaceDefinition(white.get(), def, &status));
        for (double v : coordinates(w.get()))
            EXPECT_NEAR(0.0, v, 1e-12);
        if (k >= 3) {
            // Status A, M, T, E and I: blue density 2, red density 0 (blue, green, red order).
            Color y(KvConvertColorWithColorSpaceDefinition(yellow.get(), def, &status));
            std::vector<double> v = coordinates(y.get());
            EXPECT_NEAR(2.0, v[0], 1e-12) << "code " << 21 + k;
            EXPECT_NEAR(0.0, v[2], 1e-12) << "code " << 21 + k;
        }
        KvColorSpaceDefinitionRelease(def);
    }
    // Densities are for spectra only.
    KvColorSpaceDefinitionRef def = KvCreate_ISO_Density_Status_T_ColorSpaceDefinition(&status);
    Color labColor = color(KV_CS_LAB, {50, 0, 0});
    EXPECT_EQ(nullptr, KvConvertColorWithColorSpaceDefinition(labColor.get(), def, &status));
    EXPECT_EQ(CX_COLORSPACE_NOTSUPPORTED, status);
    KvColorSpaceDefinitionRelease(def);
}

TEST(Conversions, BradfordAdaptsSrgbRedAsPublished)
{
    // sRGB red (D65) adapted to D50 with Bradford is X 43.607, Y 22.250, Z 1.393 (the published
    // sRGB-to-XYZ(D50) matrix, first column). The whites here come from the CIE tables.
    int status = -1;
    Color red = color(KV_CS_XYZ, {41.2456, 21.2673, 1.9334});
    KvIlluminantRef d65 = KvIlluminantCreateForStandard(KV_ILLUMINANT_D65, &status);
    KvColorSpaceDefinitionRef def = KvCreateD502degLabColorSpaceDefinition(&status);
    KvColorRef in = red.get();
    KvColorRef* out = KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation(&in, 1, d65, def, KV_CAT_BRADFORD,
                                                                                    &status);
    ASSERT_EQ(CX_SUCCESS, status);
    Color lab(KvColorCopy(out[0], &status));
    KvColorArrayRelease(out, 1);
    Color xyz(KvConvertColor(lab.get(), KV_CS_XYZ, &status));
    std::vector<double> v = coordinates(xyz.get());
    EXPECT_NEAR(43.607, v[0], 0.02);
    EXPECT_NEAR(22.250, v[1], 0.02);
    EXPECT_NEAR(1.393, v[2], 0.02);
    KvIlluminantRelease(d65);
    KvColorSpaceDefinitionRelease(def);
}
