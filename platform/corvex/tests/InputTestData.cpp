/*
 * Makes repeatable reference colours and simulated scans of them, and has outside colour tools
 * judge profiles built from such data. References come from random linear RGB or from smooth
 * spectra integrated against the CIE tables; scanOf sends Lab values through the scanner model and
 * pairs the results by index. writeTi3 puts a target on disk for runColprof and runProfcheck,
 * while profileLab and deltaE2000 work in-process through Little CMS.
 */
#include "InputTestData.h"

#include "LabTransforms.h"

#include <lcms2.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>

namespace inputtest {

namespace {

using Mat3 = std::array<Vec3, 3>;

const Vec3 kWhite{{0.9642, 1.0, 0.8249}};

Vec3 mul(const Mat3& m, const Vec3& v)
{
    return Vec3{{m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
                 m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]}};
}

Vec3 xyzToLab(const Vec3& xyz)
{
    // The cube root gives way to a straight line near black, and the two meet without a step: at t
    // = 216/24389 both give 24/116 = 6/29.
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f(xyz[0] / kWhite[0]), fy = f(xyz[1] / kWhite[1]), fz = f(xyz[2] / kWhite[2]);
    return Vec3{{116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)}};
}

Vec3 labToXyz(const Vec3& lab)
{
    const double fy = (lab[0] + 16.0) / 116.0, fx = fy + lab[1] / 500.0, fz = fy - lab[2] / 200.0;
    // Undoes the two-part curve of xyzToLab, so the switch sits at that curve's output value,
    // 6/29, where the line and the cube both give 216/24389.
    auto g = [](double t) { return t > 6.0 / 29.0 ? t * t * t : (116.0 * t - 16.0) * 27.0 / 24389.0; };
    return Vec3{{g(fx) * kWhite[0], g(fy) * kWhite[1], g(fz) * kWhite[2]}};
}

// Object colours: linear RGB of sRGB primaries (adapted to D50) to XYZ.
const Mat3 kObjectPrimaries{{{{0.4360747, 0.3850649, 0.1430804}},
                             {{0.2225045, 0.7168786, 0.0606169}},
                             {{0.0139322, 0.0971045, 0.7141733}}}};
// The scanner's sensors: XYZ to the channels of wide primaries (D50 white to 1, 1, 1), then crosstalk.
const Mat3 kSensorFromXyz{{{{1.9624274, -0.6105343, -0.3413404}},
                           {{-0.9787684, 1.9161415, 0.0334540}},
                           {{0.0286869, -0.1406752, 1.3487655}}}};
// Each row sums to 1, so equal channels stay equal and white stays at 1, 1, 1 through the
// crosstalk.
const Mat3 kCrosstalk{{{{0.90, 0.08, 0.02}}, {{0.06, 0.88, 0.06}}, {{0.02, 0.10, 0.88}}}};
const Vec3 kGamma{{2.05, 2.2, 2.4}};

// Fills the map from one comma-separated column, keyed by the whole-number first field. The first
// line is skipped, and a file that cannot be opened leaves the map as it was.
void column(const QString& file, int column, std::map<int, double>* byWavelength)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QTextStream in(&f);
    in.readLine();
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(',');
        if (parts.size() <= column)
            continue;
        (*byWavelength)[parts[0].toInt()] = parts[column].toDouble();
    }
}

} // namespace

Vec3 Scanner::scan(const Vec3& lab, unsigned& state) const
{
    // The first draw seeds the next patch and the later ones make this patch's noise, so a chain
    // of scans repeats from one starting state.
    std::mt19937 random(state);
    state = unsigned(random());
    std::normal_distribution<double> noiseOf(0.0, noise);
    Vec3 c = mul(kCrosstalk, mul(kSensorFromXyz, labToXyz(lab)));
    const double gain = 1.02 * std::pow(2.0, stops);
    Vec3 rgb;
    for (int k = 0; k < 3; ++k) {
        const double own = std::max(0.0, c[std::size_t(k)]);
        const double next = std::max(0.0, c[std::size_t((k + 1) % 3)]), last = std::max(0.0, c[std::size_t((k + 2) % 3)]);
        // The other two channels, taken in cyclic order, push this one by their difference. With
        // next 0.4 and last 0.2 the factor is 1.012; when they are equal it is 1.
        const double mixed = own * (1.0 + 0.06 * (next - last)) * gain;
        // The 0.003 lifts black off zero: no light at all still reads about 18 in the second
        // channel before noise (0.00299 to the power 1/2.2, times 255). Light past full scale
        // clips at 1.
        const double v = std::pow(std::min(1.0, (mixed + 0.003) / 1.003), 1.0 / kGamma[std::size_t(k)]);
        rgb[std::size_t(k)] = std::min(255.0, std::max(0.0, std::round(255.0 * v + noiseOf(random))));
    }
    return rgb;
}

std::vector<Vec3> scannerReferences(int rows, int columns, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> t(0.12, 0.86);
    std::vector<Vec3> lab;
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Vec3 linear;
            for (double& v : linear)
                v = std::pow(t(random), 2.2);
            lab.push_back(xyzToLab(mul(kObjectPrimaries, linear)));
        }
    for (int c = 0; c < columns; ++c) {
        // Needs at least two columns, since the step divides by columns - 1. With 12 columns the
        // ramp runs 4, 12, 20 and so on up to 92.
        const double L = 4.0 + (92.0 - 4.0) * c / (columns - 1);
        lab.push_back(Vec3{{L, 0.4, -0.8}});
    }
    return lab;
}

std::vector<std::vector<double>> cameraSpectra(int rows, int columns, unsigned seed, std::vector<Vec3>& lab)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::vector<double>> spectra;
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const double base = 0.03 + 0.15 * unit(random);
            const double centre = 420 + 260 * unit(random), width = 30 + 60 * unit(random), height = 0.2 + 0.6 * unit(random);
            std::vector<double> s;
            for (int w = 380; w <= 730; w += 10)
                s.push_back(std::min(0.92, base + height * std::exp(-0.5 * std::pow((w - centre) / width, 2))));
            spectra.push_back(s);
        }
    // Flat spectra with the same 36 bands as the loop above, from 0.03 to 0.90; squaring the
    // position crowds the steps towards the dark end.
    for (int c = 0; c < columns; ++c)
        spectra.push_back(std::vector<double>(36, 0.03 + 0.87 * std::pow(double(c) / (columns - 1), 2.0)));

    // D50 Lab from the CIE tables: 1 nm, the bands linear between and held beyond their ends.
    const QString dir = QString::fromLocal8Bit(qgetenv("LUMEROC_DATA_DIR")) + "/colorimetry/";
    std::map<int, double> d50, x, y, z;
    column(dir + "cie_illuminant_D50_1nm.csv", 1, &d50);
    column(dir + "cie1931_2deg_1nm.csv", 1, &x);
    column(dir + "cie1931_2deg_1nm.csv", 2, &y);
    column(dir + "cie1931_2deg_1nm.csv", 3, &z);
    lab.clear();
    // Band value at a whole wavelength. At 554 nm k is 17 and f is 0.4, giving 60% of the 550 nm
    // band and 40% of the 560 nm one.
    auto reflectance = [](const std::vector<double>& s, int w) {
        if (w <= 380)
            return s.front();
        if (w >= 730)
            return s.back();
        const int k = (w - 380) / 10;
        const double f = (w - 380 - 10 * k) / 10.0;
        return k + 1 < int(s.size()) ? s[std::size_t(k)] * (1 - f) + s[std::size_t(k + 1)] * f : s.back();
    };
    // Sums for a perfect reflector under the same illuminant. Dividing by them cancels the scale
    // of the tables, so no normalising factor is needed.
    Vec3 white{{0, 0, 0}};
    for (int w = 360; w <= 830; ++w) {
        white[0] += d50[w] * x[w];
        white[1] += d50[w] * y[w];
        white[2] += d50[w] * z[w];
    }
    for (const auto& s : spectra) {
        Vec3 xyz{{0, 0, 0}};
        for (int w = 360; w <= 830; ++w) {
            const double e = d50[w] * reflectance(s, w);
            xyz[0] += e * x[w];
            xyz[1] += e * y[w];
            xyz[2] += e * z[w];
        }
        // fy is the plain ratio Y/Yn here and fY its value on the Lab curve; only fY enters the
        // Lab formula.
        const double fy = xyz[1] / white[1];
        auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
        const double fx = f(xyz[0] / white[0]), fY = f(fy), fz = f(xyz[2] / white[2]);
        lab.push_back(Vec3{{116.0 * fY - 16.0, 500.0 * (fx - fY), 200.0 * (fY - fz)}});
    }
    return spectra;
}

Target scanOf(const std::vector<Vec3>& lab, const Scanner& scanner)
{
    Target t;
    t.lab = lab;
    // A local copy that runs on from patch to patch: the same list and scanner give the same
    // codes, but reordering the patches changes their noise.
    unsigned state = scanner.seed;
    for (const Vec3& l : lab)
        t.rgb.push_back(scanner.scan(l, state));
    return t;
}

std::vector<Vec3> profileLab(const std::string& profile, const std::vector<Vec3>& rgb)
{
    std::vector<Vec3> out;
    // NOOPTIMIZE keeps Little CMS from replacing the profile's pipeline with a resampled one,
    // which would add its own error to the figures.
    cmsHTRANSFORM t = corvextest::labTransformOf(profile, false, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                                 cmsFLAGS_NOOPTIMIZE);
    if (t) {
        for (const Vec3& v : rgb) {
            const double in[3] = {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0};
            cmsCIELab o{};
            cmsDoTransform(t, in, &o, 1);
            out.push_back(Vec3{{o.L, o.a, o.b}});
        }
        cmsDeleteTransform(t);
    }
    return out;
}

double deltaE2000(const Vec3& a, const Vec3& b)
{
    const cmsCIELab la{a[0], a[1], a[2]}, lb{b[0], b[1], b[2]};
    return cmsCIE2000DeltaE(&la, &lb, 1, 1, 1);
}

void writeTi3(const std::string& base, const Target& target)
{
    std::ofstream out(base + ".ti3");
    out << "CTI3\n\nDESCRIPTOR \"Argyll Calibration Target chart information 3\"\n"
        << "DEVICE_CLASS \"INPUT\"\nCOLOR_REP \"LAB_RGB\"\n\nNUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\n"
        << "SAMPLE_ID LAB_L LAB_A LAB_B RGB_R RGB_G RGB_B\nEND_DATA_FORMAT\n\n"
        << "NUMBER_OF_SETS " << target.lab.size() << "\nBEGIN_DATA\n";
    out.precision(8);
    // Lab and RGB are paired by index, so target.rgb must be at least as long as target.lab. RGB
    // goes out as 0-100: code 51 is written as 20.
    for (std::size_t i = 0; i < target.lab.size(); ++i)
        out << (i + 1) << ' ' << target.lab[i][0] << ' ' << target.lab[i][1] << ' ' << target.lab[i][2] << ' '
            << target.rgb[i][0] * 100.0 / 255.0 << ' ' << target.rgb[i][1] * 100.0 / 255.0 << ' '
            << target.rgb[i][2] * 100.0 / 255.0 << '\n';
    out << "END_DATA\n";
}

bool runColprof(const std::string& base, const std::string& profile)
{
    QProcess p;
    // colprof takes the base name without extension and reads base.ti3 itself, so writeTi3 must
    // have run with the same base.
    p.start("colprof", {"-qm", "-al", "-O", QString::fromStdString(profile), QString::fromStdString(base)});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool runProfcheck(const std::string& ti3, const std::string& profile, double& mean, double& maximum)
{
    QProcess p;
    p.start("profcheck", {"-k", QString::fromStdString(ti3), QString::fromStdString(profile)});
    if (!p.waitForFinished(60000))
        return false;
    const QString text = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    if (p.exitCode() != 0)
        std::fprintf(stderr, "profcheck: %s\n", qPrintable(text));
    // The maximum comes first in the text: "max. = 2.31, avg. = 0.74" sets maximum to 2.31 and
    // mean to 0.74. Without a match neither output is touched.
    const QRegularExpression re("max\\.\\s*=\\s*([0-9.]+),\\s*avg\\.\\s*=\\s*([0-9.]+)");
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    maximum = m.captured(1).toDouble();
    mean = m.captured(2).toDouble();
    return true;
}

} // namespace inputtest
