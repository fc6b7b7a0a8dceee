/*
 * Loads the CIE observer and illuminant tables and integrates spectra over the bands into XYZ and
 * Lab. instance() runs load() once per process and shares the result; load() reads each file
 * through readTable() and returns an object only when all tables are complete. After that the
 * tables are only read. absoluteXyz() serves light sources, reflectiveXyz() serves surfaces under
 * a lamp, and lab() takes the XYZ of a sample and of its white.
 */
#include "Colorimetry.h"

#include "LabPaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <cmath>
#include <mutex>

namespace virtuallab {

namespace {

// Wavelength of the first element in each stored illuminant, so the value for 560 nm is at index
// 260.
constexpr int kIlluminantFirst = 300;
constexpr double kLuminousEfficacy = 683.0;

// Reads a CSV table of one header line and rows "wavelength,value,..."; returns the rows by
// wavelength with the requested number of value columns. Every process that loads the lab reads
// the tables (the lab's command once a button press): the file is taken whole and its bytes split,
// without a string a line.
bool readTable(const QString& path, int columns, std::map<int, std::vector<double>>& rows, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    int lineNumber = 1;     // the header
    for (int l = 1; l < lines.size(); ++l) {
        ++lineNumber;
        const QByteArray line = lines[l].trimmed();
        if (line.isEmpty())
            continue;
        const QList<QByteArray> cells = line.split(',');
        // Too few cells fail the row before any is indexed; cells beyond the requested columns are
        // ignored.
        bool ok = cells.size() >= columns + 1;
        const int nm = ok ? cells[0].toInt(&ok) : 0;
        std::vector<double> values;
        // An empty cell counts as 0, while text that is not a number clears ok, which ends the
        // loop.
        for (int c = 1; ok && c <= columns; ++c)
            values.push_back(cells[c].isEmpty() ? 0.0 : cells[c].toDouble(&ok));
        if (!ok) {
            *error = QStringLiteral("%1:%2: malformed row").arg(path).arg(lineNumber);
            return false;
        }
        // A wavelength that occurs twice keeps its last row.
        rows[nm] = values;
    }
    return true;
}

const char* const kIlluminantFiles[][2] = {
    {"A", "cie_illuminant_A_1nm.csv"},
    {"D50", "cie_illuminant_D50_1nm.csv"},
    {"D65", "cie_illuminant_D65_1nm.csv"},
};

} // namespace

const Colorimetry* Colorimetry::instance(QString* error)
{
    static std::once_flag once;
    static std::unique_ptr<Colorimetry> tables;
    static QString loadError;
    // Threads that arrive during the load wait for it. A failed load is remembered as well: later
    // calls return null with the same message and do not try again. The static pointer keeps
    // ownership, so callers must not delete the result.
    std::call_once(once, [] { tables = load(QDir(LabPaths::dataFolder()).filePath(QStringLiteral("colorimetry")), &loadError); });
    if (!tables && error)
        *error = loadError;
    return tables.get();
}

std::unique_ptr<Colorimetry> Colorimetry::load(const QString& folder, QString* error)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Colorimetry> result(new Colorimetry);
    // Ties each observer file to the three members that its value columns fill, in the order x, y,
    // z.
    const struct
    {
        const char* file;
        Spectrum* functions[3];
    } observers[] = {
        {"cie1931_2deg_1nm.csv", {&result->m_xbar, &result->m_ybar, &result->m_zbar}},
        {"cie1964_10deg_1nm.csv", {&result->m_xbar10, &result->m_ybar10, &result->m_zbar10}},
    };
    for (const auto& o : observers) {
        std::map<int, std::vector<double>> observer;
        if (!readTable(QDir(folder).filePath(QLatin1String(o.file)), 3, observer, error))
            return nullptr;
        for (std::size_t band = 0; band < Spectrum::kBands; ++band) {
            // Only the rows at the band wavelengths are used, and one that is absent fails the
            // load instead of leaving a zero.
            const auto row = observer.find(Spectrum::wavelength(band));
            if (row == observer.end()) {
                *error = QStringLiteral("the observer table %1 lacks %2 nm").arg(QLatin1String(o.file)).arg(Spectrum::wavelength(band));
                return nullptr;
            }
            for (std::size_t c = 0; c < 3; ++c)
                (*o.functions[c])[band] = row->second[c];
        }
    }
    for (const auto& entry : kIlluminantFiles) {
        std::map<int, std::vector<double>> rows;
        if (!readTable(QDir(folder).filePath(QLatin1String(entry[1])), 1, rows, error))
            return nullptr;
        // Sized for 300 nm to the last band with both ends included, hence the + 1. Rows outside
        // this range are ignored, but a gap inside it fails the load.
        std::vector<double> values(Spectrum::kLastWavelength - kIlluminantFirst + 1, 0.0);
        for (int nm = kIlluminantFirst; nm <= Spectrum::kLastWavelength; ++nm) {
            const auto row = rows.find(nm);
            if (row == rows.end()) {
                *error = QStringLiteral("the table %1 lacks %2 nm").arg(QLatin1String(entry[1])).arg(nm);
                return nullptr;
            }
            values[std::size_t(nm - kIlluminantFirst)] = row->second[0];
        }
        result->m_illuminants[QLatin1String(entry[0])] = values;
    }
    return result;
}

bool Colorimetry::isKnownIlluminant(const QString& name)
{
    // Needs no loaded tables, so a name can be checked even when instance() returns null. The
    // match is exact and case-sensitive.
    for (const auto& entry : kIlluminantFiles) {
        if (name == QLatin1String(entry[0]))
            return true;
    }
    return false;
}

double Colorimetry::illuminantAt(const QString& name, int nm) const
{
    const auto it = m_illuminants.find(name);
    // The range test must precede the index below. An unknown name also gives 0, so illuminant()
    // returns an all-zero spectrum for it.
    if (it == m_illuminants.end() || nm < kIlluminantFirst || nm > Spectrum::kLastWavelength)
        return 0.0;
    return it->second[std::size_t(nm - kIlluminantFirst)];
}

Spectrum Colorimetry::illuminant(const QString& name) const
{
    Spectrum s;
    for (std::size_t band = 0; band < Spectrum::kBands; ++band)
        s[band] = illuminantAt(name, Spectrum::wavelength(band));
    return s;
}

Xyz Colorimetry::absoluteXyz(const Spectrum& radiance) const
{
    Xyz xyz;
    for (std::size_t i = 0; i < Spectrum::kBands; ++i) {
        xyz.X += radiance[i] * m_xbar[i];
        xyz.Y += radiance[i] * m_ybar[i];
        xyz.Z += radiance[i] * m_zbar[i];
    }
    const double k = kLuminousEfficacy * Spectrum::kStep;
    return {xyz.X * k, xyz.Y * k, xyz.Z * k};
}

Xyz Colorimetry::reflectiveXyz(const Spectrum& reflectance, const Spectrum& illuminant, Observer observer) const
{
    const bool ten = observer == Observer::TenDegree;
    const Spectrum& xbar = ten ? m_xbar10 : m_xbar;
    const Spectrum& ybar = ten ? m_ybar10 : m_ybar;
    const Spectrum& zbar = ten ? m_zbar10 : m_zbar;
    Xyz xyz;
    double norm = 0.0;
    for (std::size_t i = 0; i < Spectrum::kBands; ++i) {
        const double e = reflectance[i] * illuminant[i];
        xyz.X += e * xbar[i];
        xyz.Y += e * ybar[i];
        xyz.Z += e * zbar[i];
        norm += illuminant[i] * ybar[i];
    }
    // A perfect white makes the Y sum equal to norm, so its Y is 100, and a reflectance of 0.5 at
    // all bands gives 50 whatever the lamp's level. A lamp without light gives zeros instead of a
    // division by zero.
    const double k = norm > 0.0 ? 100.0 / norm : 0.0;
    return {xyz.X * k, xyz.Y * k, xyz.Z * k};
}

Lab Colorimetry::lab(const Xyz& xyz, const Xyz& white)
{
    const auto f = [](double t) {
        constexpr double e = 216.0 / 24389.0;
        constexpr double k = 24389.0 / 27.0;
        // The two branches meet at t = e: the cube root is 6/29, and (8 + 16) / 116 is the same.
        // The straight line gives 16/116 at t = 0, so black comes out as L = 0. For a Y ratio of
        // 0.5, f is about 0.794 and L about 76.
        return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
    };
    const double fx = f(white.X > 0 ? xyz.X / white.X : 0.0);
    const double fy = f(white.Y > 0 ? xyz.Y / white.Y : 0.0);
    const double fz = f(white.Z > 0 ? xyz.Z / white.Z : 0.0);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

} // namespace virtuallab
