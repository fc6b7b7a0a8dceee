// The colour values against independent computations: Lab <-> XYZ, colour differences and spectra
// under D50, D55, D65, D75 and A with both observers. The reference is computed here, plainly, from the
// CIE tables in data/colorimetry with the formulas of CIE 15:2004, and is itself held against numbers
// that ArgyllCMS spec2cie computed once from the same spectra.
#include "ColorToolsTestSupport.h"

#include "LabColorValue.h"
#include "SharmaPairs.h"
#include "SpectralColorValue.h"
#include "XYZColorValue.h"

#include <QFile>
#include <QStringList>

#include <array>
#include <cmath>
#include <map>
#include <vector>

using namespace KvCT;
using colortoolstest::ColorToolsTest;

namespace {

using Vec3 = std::array<double, 3>;

const int kIlluminants[] = {1, 2, 3, 4, 7}; // D50, D55, D65, D75, A (engine codes)

// ---- plain CIE colorimetry ----------------------------------------------------------------------

// Rows of a CSV table of data/colorimetry: wavelength, then the columns.
std::map<int, std::vector<double>> readTable(const QString& name)
{
    std::map<int, std::vector<double>> rows;
    QFile file(QStringLiteral(COLORTOOLS_DATA_DIR "/colorimetry/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    file.readLine(); // header
    while (!file.atEnd()) {
        const QStringList cells = QString::fromLatin1(file.readLine()).trimmed().split(',');
        std::vector<double> values;
        for (int i = 1; i < cells.size(); ++i)
            values.push_back(cells[i].toDouble());
        rows[cells[0].toInt()] = values;
    }
    return rows;
}

// Integration at 1 nm over 360-830 nm, as CIE 15 recommends; spectra are read between their bands
// linearly and held at their end values outside them.
class Cie
{
public:
    static const Cie& instance()
    {
        static const Cie cie;
        return cie;
    }

    Vec3 white(int illuminant, int observer) const { return xyz({1.0}, 380, 10, illuminant, observer); }

    // X, Y, Z with Y = 100 for the perfect reflector.
    Vec3 xyz(const QVector<double>& reflectance, double first, double interval, int illuminant, int observer) const
    {
        const std::vector<double>& light = m_light.at(illuminant);
        Vec3 sum{0, 0, 0};
        double norm = 0;
        for (int nm = 360; nm <= 830; ++nm) {
            const double r = at(reflectance, first, interval, nm);
            const std::vector<double>& cmf = m_cmf[observer].at(nm);
            for (int c = 0; c < 3; ++c)
                sum[c] += light[nm - 360] * r * cmf[c];
            norm += light[nm - 360] * cmf[1];
        }
        for (double& v : sum)
            v *= 100.0 / norm;
        return sum;
    }

private:
    Cie()
    {
        m_cmf[0] = readTable("cie1931_2deg_1nm.csv");
        m_cmf[1] = readTable("cie1964_10deg_1nm.csv");
        m_light[1] = column(readTable("cie_illuminant_D50_1nm.csv"));
        m_light[3] = column(readTable("cie_illuminant_D65_1nm.csv"));
        m_light[7] = column(readTable("cie_illuminant_A_1nm.csv"));
        m_light[2] = daylight(5500);
        m_light[4] = daylight(7500);
    }

    static double at(const QVector<double>& values, double first, double interval, double nm)
    {
        const double position = (nm - first) / interval;
        if (position <= 0)
            return values.first();
        if (position >= values.size() - 1)
            return values.last();
        const int below = int(position);
        const double t = position - below;
        return values[below] * (1 - t) + values[below + 1] * t;
    }

    static std::vector<double> column(const std::map<int, std::vector<double>>& table)
    {
        std::vector<double> values;
        for (int nm = 360; nm <= 830; ++nm)
            values.push_back(table.at(nm)[0]);
        return values;
    }

    // CIE daylight of a nominal temperature (the c2 correction of CIE 15, M1 and M2 to three
    // decimals), linear between the 5 nm components.
    static std::vector<double> daylight(double nominal)
    {
        const double t = nominal * 1.4388 / 1.4380;
        const double x = t <= 7000 ? -4.6070e9 / std::pow(t, 3) + 2.9678e6 / (t * t) + 0.09911e3 / t + 0.244063
                                   : -2.0064e9 / std::pow(t, 3) + 1.9018e6 / (t * t) + 0.24748e3 / t + 0.237040;
        const double y = -3.0 * x * x + 2.870 * x - 0.275;
        const double m = 0.0241 + 0.2562 * x - 0.7341 * y;
        const double m1 = std::round((-1.3515 - 1.7703 * x + 5.9114 * y) / m * 1000) / 1000;
        const double m2 = std::round((0.0300 - 31.4424 * x + 30.0717 * y) / m * 1000) / 1000;
        const auto components = readTable("cie_daylight_components_5nm.csv");
        auto s = [&](int nm) {
            const std::vector<double>& c = components.at(nm);
            return c[0] + m1 * c[1] + m2 * c[2];
        };
        std::vector<double> values;
        for (int nm = 360; nm <= 830; ++nm) {
            const int below = nm - nm % 5;
            values.push_back(nm % 5 == 0 ? s(nm) : s(below) + (s(below + 5) - s(below)) * (nm - below) / 5.0);
        }
        return values;
    }

    std::map<int, std::vector<double>> m_cmf[2];
    std::map<int, std::vector<double>> m_light;
};

double f(double t)
{
    const double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
}

double fInverse(double v)
{
    const double d = 6.0 / 29.0;
    return v > d ? v * v * v : 3 * d * d * (v - 4.0 / 29.0);
}

Vec3 labOf(const Vec3& xyz, const Vec3& white)
{
    const double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Vec3 xyzOf(const Vec3& lab, const Vec3& white)
{
    const double fy = (lab[0] + 16) / 116;
    return {white[0] * fInverse(fy + lab[1] / 500), white[1] * fInverse(fy), white[2] * fInverse(fy - lab[2] / 200)};
}

// CIE94 for graphic arts (kL = kC = kH = 1, K1 0.045, K2 0.015), a the reference.
double deltaE94(const Vec3& a, const Vec3& b)
{
    const double c1 = std::hypot(a[1], a[2]), c2 = std::hypot(b[1], b[2]);
    const double dL = a[0] - b[0], dC = c1 - c2;
    const double dH2 = std::max(0.0, std::pow(a[1] - b[1], 2) + std::pow(a[2] - b[2], 2) - dC * dC);
    const double sC = 1 + 0.045 * c1, sH = 1 + 0.015 * c1;
    return std::sqrt(dL * dL + std::pow(dC / sC, 2) + dH2 / (sH * sH));
}

// CMC(l:c), a the reference.
double deltaECmc(const Vec3& a, const Vec3& b, double l, double c)
{
    const double c1 = std::hypot(a[1], a[2]), c2 = std::hypot(b[1], b[2]);
    double h1 = std::atan2(a[2], a[1]) * 180 / M_PI;
    if (h1 < 0)
        h1 += 360;
    const double dL = a[0] - b[0], dC = c1 - c2;
    const double dH2 = std::max(0.0, std::pow(a[1] - b[1], 2) + std::pow(a[2] - b[2], 2) - dC * dC);
    const double sL = a[0] < 16 ? 0.511 : 0.040975 * a[0] / (1 + 0.01765 * a[0]);
    const double sC = 0.0638 * c1 / (1 + 0.0131 * c1) + 0.638;
    const double ff = std::sqrt(std::pow(c1, 4) / (std::pow(c1, 4) + 1900));
    const double t = h1 >= 164 && h1 <= 345 ? 0.56 + std::fabs(0.2 * std::cos((h1 + 168) * M_PI / 180))
                                            : 0.36 + std::fabs(0.4 * std::cos((h1 + 35) * M_PI / 180));
    const double sH = sC * (ff * t + 1 - ff);
    return std::sqrt(std::pow(dL / (l * sL), 2) + std::pow(dC / (c * sC), 2) + dH2 / (sH * sH));
}

// Every illuminant's white, D50 included, is the sum of its 1 nm table (the engine's one D50 is
// 96.4241, 100, 82.5128), so one tolerance serves them all.
double tolerance(int)
{
    return 0.002;
}

void expectNear(const Vec3& expected, const QVector<double>& got, double tolerance, const std::string& what)
{
    ASSERT_EQ(got.size(), 3) << what;
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c], expected[c], tolerance) << what << ", coordinate " << c;
}

std::string caseName(int illuminant, int observer)
{
    return "illuminant " + std::to_string(illuminant) + ", observer " + std::to_string(observer);
}

// ---- Lab <-> XYZ --------------------------------------------------------------------------------

TEST_F(ColorToolsTest, LabAndXyzUnderEveryIlluminantAndObserver)
{
    const Vec3 labs[] = {{100, 0, 0}, {50, 20, -30}, {72, -60, 45}, {25, 10, -40}, {5, 1, -2}};
    const Cie& cie = Cie::instance();
    for (int illuminant : kIlluminants) {
        for (int observer : {0, 1}) {
            const std::string name = caseName(illuminant, observer);
            const Vec3 white = cie.white(illuminant, observer);
            for (const Vec3& lab : labs) {
                LabColorValue value(lab[0], lab[1], lab[2], illuminant, observer);
                XYZColorValue xyz;
                ASSERT_TRUE(value.convertTo(xyz)) << name;
                expectNear(xyzOf(lab, white), xyz.coordinates(), tolerance(illuminant), name);

                // Back under the same illuminant and observer: the same Lab, labelled with them.
                LabColorValue back;
                ASSERT_TRUE(xyz.convertTo(back, illuminant, observer)) << name;
                EXPECT_EQ(back.illuminant(), illuminant);
                EXPECT_EQ(back.observer(), observer);
                expectNear(lab, back.coordinates(), 1e-9, name + ", round trip");
            }
            // From XYZ and back.
            const XYZColorValue start(30, 40, 50);
            LabColorValue lab;
            XYZColorValue again;
            ASSERT_TRUE(XYZColorValue(start).convertTo(lab, illuminant, observer));
            expectNear(labOf({30, 40, 50}, white), lab.coordinates(), tolerance(illuminant), name + ", to Lab");
            ASSERT_TRUE(lab.convertTo(again));
            expectNear({30, 40, 50}, again.coordinates(), 1e-9, name + ", XYZ round trip");
        }
    }
    // A D65 value read as D50 would be 10 units off in Z.
    XYZColorValue xyz;
    ASSERT_TRUE(LabColorValue(50, 20, -30, 3, 0).convertTo(xyz));
    expectNear({21.464, 18.419, 40.465}, xyz.coordinates(), 0.002, "D65 Lab(50, 20, -30)");
    EXPECT_FALSE(LabColorValue(50, 20, -30, 3, 2).convertTo(xyz));
    EXPECT_TRUE(log.contains("LabColorValue::convertTo(XYZ) failed."));
}

// ---- colour differences -------------------------------------------------------------------------


using lumeroc::test::kSharmaPairs;

// The system's delta E types: 1 CIE 1976, 2 CMC(1:1), 3 CIE94 (1:1:1), 4 CIEDE2000 (1:1:1).
TEST_F(ColorToolsTest, ColourDifferencesOfPublishedPairs)
{
    for (const auto& pair : kSharmaPairs) {
        const Vec3 a{pair.lab1[0], pair.lab1[1], pair.lab1[2]};
        const Vec3 b{pair.lab2[0], pair.lab2[1], pair.lab2[2]};
        const LabColorValue reference(a[0], a[1], a[2]), sample(b[0], b[1], b[2]);
        const double de76 = std::sqrt(std::pow(a[0] - b[0], 2) + std::pow(a[1] - b[1], 2) + std::pow(a[2] - b[2], 2));
        EXPECT_NEAR(reference.deltaE(1, sample), de76, 1e-9);
        EXPECT_NEAR(reference.deltaE(2, sample), deltaECmc(a, b, 1, 1), 1e-9) << pair.de2000;
        EXPECT_NEAR(reference.deltaE(3, sample), deltaE94(a, b), 1e-9) << pair.de2000;
        EXPECT_NEAR(reference.deltaE(4, sample), pair.de2000, 0.5e-4 + 1e-9);
    }
    // A lightness and chroma difference seen from a grey: each formula weighs it its own way.
    const LabColorValue grey(50, 2.5, 0), far(73, 25, -18);
    EXPECT_GT(std::fabs(grey.deltaE(2, far) - grey.deltaE(1, far)), 1);
    EXPECT_GT(std::fabs(grey.deltaE(3, far) - grey.deltaE(1, far)), 1);
    EXPECT_GT(std::fabs(grey.deltaE(2, far) - grey.deltaE(3, far)), 1);
    EXPECT_EQ(grey.deltaE(7, far), -1.0);
    EXPECT_TRUE(log.contains("LabColorValue::deltaE(): 7: Unknown DeltaE type = 7."));
}

// ---- spectra ------------------------------------------------------------------------------------

struct Layout {
    int count;
    double first;
    double interval;
};

const Layout k36{36, 380, 10};
const Layout k31{31, 400, 10};
const Layout k20nm{18, 380, 20};

using Shape = double (*)(double nm);

double orange(double nm) { return 0.05 + 0.80 * (nm - 380) / 350; }
double blue(double nm) { return 0.85 - 0.80 * (nm - 380) / 350; }
double perfectWhite(double) { return 1.0; }
double green(double nm) { return 0.05 + 0.75 * std::exp(-std::pow((nm - 530) / 45, 2)); }
double red(double nm) { return 0.04 + 0.86 / (1 + std::exp(-(nm - 600) / 18)); }
// A black patch, as an instrument reports it in percent.
double blackPercent(double nm) { return 0.6 + 1.2 * (nm - 380) / 350; }

QVector<double> sampled(Shape shape, const Layout& layout)
{
    QVector<double> values;
    for (int i = 0; i < layout.count; ++i)
        values << shape(layout.first + layout.interval * i);
    return values;
}

TEST_F(ColorToolsTest, SpectraUnderEveryIlluminantAndObserver)
{
    struct Spectrum {
        Shape shape;
        SpectralScale scale;
    };
    const Spectrum spectra[] = {{green, SpectralScale::Factors}, {red, SpectralScale::Factors},
                                {orange, SpectralScale::Factors}, {blackPercent, SpectralScale::Percent}};
    const Cie& cie = Cie::instance();
    for (const Layout& layout : {k36, k31, k20nm}) {
        for (const Spectrum& spectrum : spectra) {
            const QVector<double> values = sampled(spectrum.shape, layout);
            QVector<double> factors = values;
            if (spectrum.scale == SpectralScale::Percent) {
                for (double& v : factors)
                    v /= 100;
            }
            SpectralColorValue value(values, WavelengthRange(layout.count, layout.first, layout.interval), 1,
                                     spectrum.scale);
            for (int illuminant : kIlluminants) {
                for (int observer : {0, 1}) {
                    const std::string name = caseName(illuminant, observer) + ", " + std::to_string(layout.count) +
                                             " bands from " + std::to_string(int(layout.first));
                    const Vec3 expected = labOf(cie.xyz(factors, layout.first, layout.interval, illuminant, observer),
                                                cie.white(illuminant, observer));
                    LabColorValue lab;
                    ASSERT_TRUE(value.convertTo(lab, illuminant, observer)) << name;
                    expectNear(expected, lab.coordinates(), tolerance(illuminant), name);
                    EXPECT_EQ(lab.illuminant(), illuminant);
                    EXPECT_EQ(lab.observer(), observer);
                }
            }
            // Reflective XYZ is D50 and 2 degrees.
            XYZColorValue xyz;
            ASSERT_TRUE(value.convertTo(xyz, 1));
            expectNear(cie.xyz(factors, layout.first, layout.interval, 1, 0), xyz.coordinates(), 0.01, "XYZ");
        }
    }
}

// X, Y, Z made once with ArgyllCMS 2.3.1 `spec2cie -n -i <illuminant> -o <1931_2|1964_10> in.ti3 out.ti3`
// from the spectra orange, blue and perfectWhite above, written into .ti3 files in percent (SPECTRAL_NORM
// 100) on each layout. D50, D65 and A are Argyll's own; D55 and D75 were given as .sp files of
// S0 + M1 S1 + M2 S2 at 5 nm (300-830 nm, CIE 15 formulas, M1 and M2 to three decimals). Argyll prints
// six significant digits. Spectra linear in wavelength are used because Argyll reads between bands
// with a smooth curve and the engine linearly; for these the two agree exactly. Argyll's illuminant A
// is not the CIE 1 nm table (its white has Z 35.5908 against the table's 35.5849), so A is held to
// 0.01.
struct Judged {
    Layout layout;
    int illuminant;
    int observer;
    Shape shape;
    Vec3 xyz;
};

const Judged kSpec2cie[] = {
    {k36, 1, 0, orange, {48.0811, 46.2381, 18.7666}},  {k36, 1, 0, blue, {38.7007, 43.7619, 55.4946}},
    {k36, 1, 0, perfectWhite, {96.4242, 100, 82.5124}},       {k36, 1, 1, orange, {47.5005, 45.1444, 17.9163}},
    {k36, 1, 1, blue, {39.5488, 44.8556, 55.3568}},    {k36, 1, 1, perfectWhite, {96.7215, 100, 81.4146}},
    {k36, 2, 0, orange, {46.9244, 45.9096, 20.7802}},  {k36, 2, 0, blue, {39.1905, 44.0904, 62.1435}},
    {k36, 2, 0, perfectWhite, {95.6833, 100, 92.1376}},       {k36, 2, 1, orange, {46.2533, 44.7395, 19.8403}},
    {k36, 2, 1, blue, {39.9668, 45.2605, 61.9794}},    {k36, 2, 1, perfectWhite, {95.8002, 100, 90.9108}},
    {k36, 3, 0, orange, {45.3252, 45.4067, 24.2562}},  {k36, 3, 0, blue, {40.2172, 44.5933, 73.7384}},
    {k36, 3, 0, perfectWhite, {95.0471, 100, 108.883}},       {k36, 3, 1, orange, {44.4805, 44.1108, 23.134}},
    {k36, 3, 1, blue, {40.8495, 45.8892, 73.4402}},    {k36, 3, 1, perfectWhite, {94.8111, 100, 107.305}},
    {k36, 4, 0, orange, {44.2958, 45.041, 27.0888}},   {k36, 4, 0, blue, {41.1786, 44.959, 83.2686}},
    {k36, 4, 0, perfectWhite, {94.9716, 100, 122.619}},       {k36, 4, 1, orange, {43.2979, 43.6477, 25.7896}},
    {k36, 4, 1, blue, {41.6749, 46.3523, 82.7651}},    {k36, 4, 1, perfectWhite, {94.4142, 100, 120.616}},
    {k36, 7, 0, orange, {59.6047, 48.938, 8.44821}},   {k36, 7, 0, blue, {39.2597, 41.062, 23.5835}},
    {k36, 7, 0, perfectWhite, {109.849, 100, 35.5908}},       {k36, 7, 1, orange, {59.52, 48.3177, 8.04696}},
    {k36, 7, 1, blue, {40.5085, 41.6823, 23.6385}},    {k36, 7, 1, perfectWhite, {111.143, 100, 35.206}},
    {k31, 1, 0, orange, {48.0778, 46.2367, 18.7693}},  {k31, 1, 0, blue, {38.704, 43.7633, 55.4918}},
    {k31, 3, 1, orange, {44.4789, 44.11, 23.1362}},    {k31, 3, 1, blue, {40.8511, 45.89, 73.4379}},
    {k31, 7, 0, orange, {59.5956, 48.9346, 8.4492}},   {k31, 7, 0, blue, {39.2689, 41.0654, 23.5825}},
    {k20nm, 1, 0, orange, {48.0806, 46.2379, 18.7666}}, {k20nm, 1, 0, blue, {38.7013, 43.7621, 55.4946}},
    {k20nm, 3, 1, orange, {44.4802, 44.1106, 23.134}},  {k20nm, 3, 1, blue, {40.8497, 45.8894, 73.4402}},
    {k20nm, 7, 0, orange, {59.6034, 48.9375, 8.44821}}, {k20nm, 7, 0, blue, {39.2611, 41.0625, 23.5835}},
};

TEST_F(ColorToolsTest, SpectraAgreeWithTheOutsideJudge)
{
    auto judgedWhite = [](int illuminant, int observer) {
        for (const Judged& row : kSpec2cie) {
            if (row.shape == perfectWhite && row.illuminant == illuminant && row.observer == observer)
                return row.xyz;
        }
        ADD_FAILURE() << "no white for " << caseName(illuminant, observer);
        return Vec3{100, 100, 100};
    };
    for (const Judged& row : kSpec2cie) {
        const std::string name = caseName(row.illuminant, row.observer) + ", " + std::to_string(row.layout.count) +
                                 " bands";
        const Vec3 white = judgedWhite(row.illuminant, row.observer);
        const double judged = row.illuminant == 7 ? 0.01 : tolerance(row.illuminant);
        // The reference of this file agrees with the judge.
        const Vec3 reference = Cie::instance().xyz(sampled(row.shape, row.layout), row.layout.first,
                                                   row.layout.interval, row.illuminant, row.observer);
        expectNear(row.xyz, QVector<double>{reference[0], reference[1], reference[2]}, judged, name + ", reference");

        SpectralColorValue value(sampled(row.shape, row.layout),
                                 WavelengthRange(row.layout.count, row.layout.first, row.layout.interval), 1);
        LabColorValue lab;
        ASSERT_TRUE(value.convertTo(lab, row.illuminant, row.observer)) << name;
        expectNear(labOf(row.xyz, white), lab.coordinates(), judged, name);
        if (row.shape == perfectWhite) {
            // The white a Lab value of that illuminant and observer stands for.
            XYZColorValue xyz;
            ASSERT_TRUE(LabColorValue(100, 0, 0, row.illuminant, row.observer).convertTo(xyz)) << name;
            expectNear(white, xyz.coordinates(), judged, name + ", white");
        }
    }
}

} // namespace
