/*
 * Builds simulated chart patches from a virtual printer and works out colour values from tabulated
 * data, so that tests have inputs and separate reference figures. The colorimetry runs from CSV
 * columns through 1 nm interpolation into weighted sums over 380-730 nm. Reflectances are vectors
 * of 36 bands, 10 nm apart starting at 380 nm, and the sums index them without checking the
 * length. Both the printer model and the tables are found through one environment variable, which
 * must be set before the first call.
 */
#include "PatchViewerTestSupport.h"

#include "CmykColorValue.h"
#include "MeasuredColorValue.h"
#include "PrinterModel.h"
#include "SpectralColorValue.h"
#include "VirtualLab.h"

#include <QFile>
#include <QTextStream>

#include <cmath>
#include <memory>

namespace pvtest {

namespace {
QString dataFile(const QString& name)
{
    return QString::fromLocal8Bit(qgetenv("LUMEROC_DATA_DIR")) + QStringLiteral("/") + name;
}

// The model is loaded on the first call and shared by later ones. A failed load ends the process
// through qFatal, so the dereference below never meets a null pointer.
const virtuallab::VirtualLab& lab()
{
    static std::unique_ptr<virtuallab::VirtualLab> s_lab = [] {
        QString error;
        auto made = virtuallab::VirtualLab::load(dataFile("virtuallab/default-lab.json"), &error);
        if (!made)
            qFatal("virtual lab: %s", qPrintable(error));
        return made;
    }();
    return *s_lab;
}

// Linear interpolation between the two neighbouring table rows. In a 5 nm table, 562 lies between
// 560 and 565, so t is 0.4. Outside the table's range, or with an empty table, the result is 0 and
// that wavelength adds nothing to a sum.
double at1nm(const QMap<int, double>& table, int nm)
{
    if (table.contains(nm))
        return table.value(nm);
    auto upper = table.lowerBound(nm);
    if (upper == table.end() || upper == table.begin())
        return 0.0;
    auto lower = std::prev(upper);
    const double t = double(nm - lower.key()) / (upper.key() - lower.key());
    return lower.value() + t * (upper.value() - lower.value());
}

// Needs nm of at least 380 and 36 bands. For 433 nm, band is 5.3, which mixes 70% of r[5] with 30%
// of r[6].
double reflectanceAt(const QVector<double>& r, int nm)
{
    const double band = (nm - 380) / 10.0;
    const int i = int(std::floor(band));
    // At 730 nm the index is already 35, and interpolating would read a 37th band.
    if (i >= 35)
        return r.at(35);
    const double t = band - i;
    return r.at(i) + t * (r.at(i + 1) - r.at(i));
}

// The CIE Lab compression: a cube root with a straight segment near black. The branches meet at
// the threshold, where both give 24/116, about 0.207.
double f(double t)
{
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
}
} // namespace

PatchList_t labChart(QVector<QVector<double>>* coverages)
{
    const virtuallab::PrinterModel& printer = lab().printer();
    const virtuallab::Paper* paper = printer.paper(QStringLiteral("Bright white"));
    const QVector<QVector<double>> mixes{{0, 0, 0, 0},       {1, 0, 0, 0},       {0, 1, 0, 0},   {0, 0, 1, 0},
                                         {0, 0, 0, 1},       {0.5, 0.5, 0, 0},   {0.2, 0.4, 0.6, 0.1},
                                         {0.7, 0.1, 0.3, 0}, {0.3, 0.3, 0.3, 0.3}, {0, 0.6, 0.9, 0}};
    // The caller receives fractions from 0 to 1, whereas the patch targets below hold percentages:
    // 0.2 becomes 20.
    if (coverages)
        *coverages = mixes;
    PatchList_t patches;
    const virtuallab::MeasurementCondition conditions[3] = {
        virtuallab::MeasurementCondition::M0, virtuallab::MeasurementCondition::M1, virtuallab::MeasurementCondition::M2};
    for (int i = 0; i < mixes.size(); ++i) {
        KvCT::Patch patch;
        // Index, row and column count from zero, sample id and name from one. The patch at i = 7
        // is P8, in row 1, column 2.
        patch.setIndex(i);
        patch.setSampleId(i + 1);
        patch.setSampleName(QString("P%1").arg(i + 1));
        patch.location().setRow(i / 5);
        patch.location().setColumn(i % 5);
        patch.location().setPage(1);
        QVector<double> percent;
        for (double c : mixes.at(i))
            percent << c * 100.0;
        patch.addTargetColor(new KvCT::CmykColorValue(percent));
        // The position in the conditions array is also the key of the reading, so spectrumOf with
        // condition 1 returns the M1 spectrum.
        for (int k = 0; k < 3; ++k) {
            const virtuallab::Spectrum s =
                printer.reflectance(std::vector<double>(mixes.at(i).begin(), mixes.at(i).end()), *paper, conditions[k]);
            QVector<double> values(s.values().begin(), s.values().end());
            patch.addMeasuredColor(k, new KvCT::SpectralColorValue(values, 0));
        }
        patches << patch;
    }
    return patches;
}

// Neither argument is checked: condition indexes a three-element array, and a negative band would
// wrap to a huge index in the cast.
double paperFluorescence(int band, int condition)
{
    const virtuallab::PrinterModel& printer = lab().printer();
    const virtuallab::MeasurementCondition conditions[3] = {
        virtuallab::MeasurementCondition::M0, virtuallab::MeasurementCondition::M1, virtuallab::MeasurementCondition::M2};
    return printer.fluorescence(*printer.paper(QStringLiteral("Bright white")), conditions[condition])[std::size_t(band)];
}

// The first cell of a row is taken as the wavelength. An unreadable file or an unknown column name
// gives an empty map, not an error; rows whose cell is missing or not a number are skipped, and a
// repeated wavelength keeps the last value.
QMap<int, double> column(const QString& file, const QString& name)
{
    QMap<int, double> out;
    QFile f(dataFile("colorimetry/" + file));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QTextStream in(&f);
    const QStringList header = in.readLine().split(',');
    const int c = header.indexOf(name);
    while (!in.atEnd() && c >= 0) {
        const QStringList cells = in.readLine().split(',');
        bool ok = false;
        const double v = cells.value(c).toDouble(&ok);
        if (ok)
            out.insert(cells.value(0).toInt(), v);
    }
    return out;
}

QVector<double> labOf(const QVector<double>& reflectance, const QString& illuminant, int observer, QVector<double>* xyz)
{
    // Any observer other than 10 selects the 2 degree tables.
    const QString cmf = observer == 10 ? "cie1964_10deg_1nm.csv" : "cie1931_2deg_1nm.csv";
    const QMap<int, double> xbar = column(cmf, "xbar");
    const QMap<int, double> ybar = column(cmf, "ybar");
    const QMap<int, double> zbar = column(cmf, "zbar");
    // The F illuminants share one 5 nm table with a column for each; at1nm fills the steps
    // between.
    const QMap<int, double> power = illuminant.startsWith('F')
                                        ? column("cie_illuminants_F1_F12_5nm.csv", illuminant)
                                        : column(QString("cie_illuminant_%1_1nm.csv").arg(illuminant), illuminant);
    // X, Y, Z sum the light reflected by the sample, Xn, Yn, Zn that of a perfect white under the
    // same illuminant. Only ratios of the two are used, so the scale of the illuminant table and
    // the step width cancel out.
    double X = 0, Y = 0, Z = 0, Xn = 0, Yn = 0, Zn = 0;
    for (int nm = 380; nm <= 730; ++nm) {
        const double s = at1nm(power, nm);
        const double r = reflectanceAt(reflectance, nm);
        X += s * r * at1nm(xbar, nm);
        Y += s * r * at1nm(ybar, nm);
        Z += s * r * at1nm(zbar, nm);
        Xn += s * at1nm(xbar, nm);
        Yn += s * at1nm(ybar, nm);
        Zn += s * at1nm(zbar, nm);
    }
    if (xyz)
        *xyz = {100.0 * X / Yn, 100.0 * Y / Yn, 100.0 * Z / Yn};
    // A flat reflectance of 0.18 makes all three ratios 0.18, which gives L* of about 49.5 and a*
    // = b* = 0.
    const double fx = f(X / Xn), fy = f(Y / Yn), fz = f(Z / Zn);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// Bands absent from the table weigh 0, and dividing by the sum of weights means the column need
// not be normalised. A weighted mean reflectance of 0.1 gives density 1.
double densityOf(const QVector<double>& reflectance, const QString& weightColumn)
{
    const QMap<int, double> w = column("iso5_3_density_10nm.csv", weightColumn);
    double sum = 0, weights = 0;
    for (int band = 0; band < 36; ++band) {
        const double weight = w.value(380 + 10 * band);
        sum += weight * reflectance.at(band);
        weights += weight;
    }
    return -std::log10(sum / weights);
}

QVector<double> spectrumOf(const KvCT::Patch& patch, int condition)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    // The order matters: measured is dereferenced only once the first lookup has succeeded. A
    // missing condition or spectral value yields an empty vector, which labOf and densityOf cannot
    // take.
    if (!patch.measuredColor(condition, measured) || !measured->colorValue(KV_CS_SPECTRAL, value))
        return {};
    return value->coordinates();
}

// The first colour is the reference: its chroma alone sets sC and sH, so swapping the arguments
// can change the result. For (50, 30, 0) against (50, 0, 30), dC is 0, dH2 is 1800 and sH is 1.45,
// giving about 29.3.
double deltaE94(const QVector<double>& a, const QVector<double>& b)
{
    const double c1 = std::hypot(a[1], a[2]), c2 = std::hypot(b[1], b[2]);
    const double dL = a[0] - b[0], dC = c1 - c2;
    const double da = a[1] - b[1], db = a[2] - b[2];
    // Hue difference is what remains after chroma is removed; rounding can push it slightly below
    // zero, hence the clamp.
    const double dH2 = std::max(0.0, da * da + db * db - dC * dC);
    const double sC = 1 + 0.045 * c1, sH = 1 + 0.015 * c1;
    return std::sqrt(dL * dL + (dC / sC) * (dC / sC) + dH2 / (sH * sH));
}

// CMC difference with lightness and chroma weighted 1:1, again with the first colour as reference.
double deltaECMC(const QVector<double>& a, const QVector<double>& b)
{
    const double c1 = std::hypot(a[1], a[2]), c2 = std::hypot(b[1], b[2]);
    const double dL = a[0] - b[0], dC = c1 - c2;
    const double da = a[1] - b[1], db = a[2] - b[2];
    const double dH2 = std::max(0.0, da * da + db * db - dC * dC);
    double h = std::atan2(a[2], a[1]) * 180.0 / M_PI;
    // atan2 gives -180 to 180, but the hue test below expects 0 to 360: -30 becomes 330 and so
    // falls into the 164-345 branch.
    if (h < 0)
        h += 360.0;
    const double sL = a[0] < 16 ? 0.511 : 0.040975 * a[0] / (1 + 0.01765 * a[0]);
    const double sC = 0.0638 * c1 / (1 + 0.0131 * c1) + 0.638;
    const double t = (h >= 164 && h <= 345) ? 0.56 + std::fabs(0.2 * std::cos((h + 168) * M_PI / 180))
                                            : 0.36 + std::fabs(0.4 * std::cos((h + 35) * M_PI / 180));
    // F approaches 0 for near-neutral references, where hue means little, so sH falls back to sC.
    // At zero chroma both are 0.638.
    const double F = std::sqrt(std::pow(c1, 4) / (std::pow(c1, 4) + 1900));
    const double sH = sC * (F * t + 1 - F);
    return std::sqrt((dL / sL) * (dL / sL) + (dC / sC) * (dC / sC) + dH2 / (sH * sH));
}

} // namespace pvtest
