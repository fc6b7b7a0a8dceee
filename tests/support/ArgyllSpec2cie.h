// ArgyllCMS's spec2cie as an outside judge of spectra: L*a*b* under an illuminant and observer.
// Header only.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <cmath>

namespace lumeroc::test {

// ArgyllCMS's spec2cie of 380-730 nm, 10 nm reflectances (0..1): the spectra written as a .ti3 (in
// percent) with a perfect white after them, spec2cie run on it under the illuminant and observer
// named as it names them ("D65", "1964_10") in folder, and each XYZ it gives turned into L*a*b* on
// that white's XYZ. Empty, with the reason in error, when spec2cie fails.
inline QVector<QVector<double>> spec2cieLabs(const QVector<QVector<double>>& reflectances, const QString& illuminant,
                                             const QString& observer, const QString& folder, QString* error)
{
    const QString in = QDir(folder).filePath(QStringLiteral("spectra.ti3"));
    const QString out = QDir(folder).filePath(QStringLiteral("spectra-xyz.ti3"));
    {
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot write ") + in;
            return {};
        }
        QTextStream s(&f);
        s << "CTI3\n\nDESCRIPTOR \"t\"\nORIGINATOR \"t\"\nDEVICE_CLASS \"OUTPUT\"\nCOLOR_REP \"CMYK_XYZ\"\n"
             "SPECTRAL_BANDS \"36\"\nSPECTRAL_START_NM \"380.000000\"\nSPECTRAL_END_NM \"730.000000\"\n"
             "SPECTRAL_NORM \"100.000000\"\n\nNUMBER_OF_FIELDS 44\nBEGIN_DATA_FORMAT\n"
             "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K XYZ_X XYZ_Y XYZ_Z";
        for (int nm = 380; nm <= 730; nm += 10)
            s << " SPEC_" << nm;
        s << "\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS " << reflectances.size() + 1 << "\nBEGIN_DATA\n";
        for (int p = 0; p <= reflectances.size(); ++p) {
            const QVector<double> r = p < reflectances.size() ? reflectances.at(p) : QVector<double>(36, 1.0);
            if (r.size() != 36) {
                *error = QStringLiteral("spectrum %1 has %2 bands").arg(p).arg(r.size());
                return {};
            }
            s << p + 1 << " 0 0 0 0 0 0 0";
            for (double v : r)
                s << ' ' << QString::number(v * 100.0, 'f', 6);
            s << '\n';
        }
        s << "END_DATA\n";
    }
    QProcess p;
    p.start(QStringLiteral("spec2cie"), {QStringLiteral("-i"), illuminant, QStringLiteral("-o"), observer, in, out});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("spec2cie: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("spec2cie wrote no ") + out;
        return {};
    }
    QVector<QVector<double>> xyz;
    bool inData = false;
    for (const QString& line : QString::fromLocal8Bit(f.readAll()).split('\n')) {
        if (line.startsWith("BEGIN_DATA") && !line.startsWith("BEGIN_DATA_FORMAT")) {
            inData = true;
            continue;
        }
        if (line.startsWith("END_DATA"))
            inData = false;
        const QStringList cells = line.split(' ', Qt::SkipEmptyParts);
        if (inData && cells.size() > 8)
            xyz << QVector<double>{cells[5].toDouble(), cells[6].toDouble(), cells[7].toDouble()};
    }
    if (xyz.size() != reflectances.size() + 1) {
        *error = QStringLiteral("spec2cie gave %1 rows for %2").arg(xyz.size()).arg(reflectances.size() + 1);
        return {};
    }
    const QVector<double> white = xyz.takeLast();
    auto fn = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    QVector<QVector<double>> labs;
    for (const QVector<double>& v : xyz) {
        const double fx = fn(v[0] / white[0]), fy = fn(v[1] / white[1]), fz = fn(v[2] / white[2]);
        labs << QVector<double>{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
    }
    return labs;
}

} // namespace lumeroc::test
