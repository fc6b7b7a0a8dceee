#include "CGATSColumns.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {
// The most bands one spectrum may have (the colour value library's own limit).
const int kMaxBands = 4096;

int indexOf(const QStringList& names, std::initializer_list<const char*> candidates)
{
    for (const char* candidate : candidates) {
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
                return i;
    }
    return -1;
}

// All named columns, or none: a group with a missing member is not read at all.
QVector<int> group(const QStringList& names, const QStringList& members, Qt::CaseSensitivity cs)
{
    QVector<int> columns;
    for (const QString& member : members) {
        int found = -1;
        for (int i = 0; i < names.size() && found < 0; ++i)
            if (names.at(i).compare(member, cs) == 0)
                found = i;
        if (found < 0)
            return {};
        columns.append(found);
    }
    return columns;
}

double keywordNumber(const QStringList& headerLines, const QString& keyword, bool& ok)
{
    ok = false;
    for (const QString& line : headerLines) {
        const QStringList parts = CGATSColumns::tokens(line);
        if (parts.size() >= 2 && parts.first() == keyword)
            return parts.at(1).toDouble(&ok);
    }
    return 0;
}

// Device channels: RGB, CMYK, the numbered five- to eight-colour names and the colorant-letter names
// of multi-colour sets ("CMYKOG_O", "CMYKcm_c": the set's letters are its channels, in order).
QVector<int> deviceColumns(const QStringList& names)
{
    QVector<int> columns = group(names, {"RGB_R", "RGB_G", "RGB_B"}, Qt::CaseSensitive);
    if (!columns.isEmpty())
        return columns;
    columns = group(names, {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"}, Qt::CaseSensitive);
    if (!columns.isEmpty())
        return columns;
    for (int n = 5; n <= 8; ++n) {
        for (const QString& prefix : {QString("%1CLR_").arg(n), QString("PC%1_").arg(n)}) {
            QStringList members;
            for (int i = 1; i <= n; ++i)
                members << prefix + QString::number(i);
            columns = group(names, members, Qt::CaseSensitive);
            if (!columns.isEmpty())
                return columns;
        }
    }
    static const QRegularExpression colorantSet("^(CMYK[A-Za-z]{1,4})_([A-Za-z])$");
    for (const QString& name : names) {
        const QRegularExpressionMatch match = colorantSet.match(name);
        if (!match.hasMatch())
            continue;
        const QString set = match.captured(1);
        QStringList members;
        for (const QChar letter : set)
            members << set + "_" + letter;
        columns = group(names, members, Qt::CaseSensitive);
        if (!columns.isEmpty())
            return columns;
    }
    return {};
}
} // namespace

QStringList CGATSColumns::tokens(const QString& line)
{
    QStringList parts;
    const int n = line.size();
    int i = 0;
    while (i < n) {
        while (i < n && line.at(i).isSpace())
            ++i;
        if (i == n)
            break;
        if (line.at(i) == '"') {
            const int close = line.indexOf('"', i + 1);
            const int end = close < 0 ? n : close;
            parts.append(line.mid(i + 1, end - i - 1));
            i = close < 0 ? n : close + 1;
            continue;
        }
        const int start = i;
        while (i < n && !line.at(i).isSpace())
            ++i;
        parts.append(line.mid(start, i - start));
    }
    return parts;
}

QStringList CGATSColumns::formatNames(const QStringList& headerLines)
{
    QStringList found;
    bool inside = false;
    for (const QString& line : headerLines) {
        if (!inside) {
            if (line.startsWith("BEGIN_DATA_FORMAT")) {
                inside = true;
                found << tokens(line.mid(int(qstrlen("BEGIN_DATA_FORMAT"))));
            }
            continue;
        }
        if (line.trimmed().startsWith("END_DATA_FORMAT"))
            break;
        found << tokens(line);
    }
    return found;
}

bool CGATSColumns::spectralWavelength(const QString& name, double& nm)
{
    static const QRegularExpression band("^(?:SPECTRAL_NM_?|SPECTRAL_|SPECTRA_|SPEC_|NM_?)(\\d{3,4}(?:\\.\\d+)?)$",
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = band.match(name);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    nm = match.captured(1).toDouble(&ok);
    return ok;
}

void CGATSColumns::assign(const QStringList& fieldNames, const QStringList& headerLines)
{
    *this = CGATSColumns();
    names = fieldNames;
    sampleId = indexOf(names, {"SAMPLE_ID", "SampleID"});
    sampleName = indexOf(names, {"SAMPLE_LOC", "SAMPLE-LOC", "SAMPLE_NAME", "SampleName"});
    if (sampleName < 0) {
        for (int i = 0; i < names.size() && sampleName < 0; ++i)
            if (names.at(i).startsWith("SAMPLE_N", Qt::CaseInsensitive))
                sampleName = i;
    }
    device = deviceColumns(names);
    xyz = group(names, {"XYZ_X", "XYZ_Y", "XYZ_Z"}, Qt::CaseSensitive);
    xyY = group(names, {"XYY_X", "XYY_Y", "XYY_CAPY"}, Qt::CaseSensitive);
    labL = indexOf(names, {"LAB_L"});
    if (labL >= 0) {
        lab = group(names, {"LAB_A", "LAB_B"}, Qt::CaseInsensitive);
        lch = group(names, {"LAB_C", "LAB_H"}, Qt::CaseInsensitive);
        if (lab.isEmpty() && lch.isEmpty())
            labL = -1;
    }
    density = group(names, {"D_VIS", "D_RED", "D_GREEN", "D_BLUE"}, Qt::CaseSensitive);
    for (int i = 0; i < names.size() && densityType < 0; ++i)
        if (names.at(i).startsWith("D_TYPE"))
            densityType = i;

    QVector<QPair<double, int>> bands;
    for (int i = 0; i < names.size(); ++i) {
        double nm = 0;
        if (spectralWavelength(names.at(i), nm))
            bands.append({nm, i});
    }
    std::sort(bands.begin(), bands.end());
    if (!bands.isEmpty()) {
        const int n = bands.size();
        double first = bands.first().first;
        double last = bands.last().first;
        // Band names may round the wavelengths of an odd interval; the keywords give them exactly.
        bool okBands = false, okStart = false, okEnd = false;
        const double declared = keywordNumber(headerLines, "SPECTRAL_BANDS", okBands);
        const double start = keywordNumber(headerLines, "SPECTRAL_START_NM", okStart);
        const double end = keywordNumber(headerLines, "SPECTRAL_END_NM", okEnd);
        if (okBands && okStart && okEnd && int(declared) == n && std::abs(start - first) < 1 && std::abs(end - last) < 1) {
            first = start;
            last = end;
        }
        const double step = n > 1 ? (last - first) / (n - 1) : 0;
        bool even = n >= 2 && n <= kMaxBands && step > 0;
        for (int i = 0; even && i < n; ++i)
            even = std::abs(bands.at(i).first - (first + i * step)) <= 0.51;
        if (!even) {
            spectralProblem = QString("spectral bands %1 to %2 nm are not evenly spaced").arg(first).arg(last);
        } else if (first > 400 || last < 700) {
            spectralProblem = QString("spectral bands %1 to %2 nm do not cover 400 to 700 nm").arg(first).arg(last);
        } else {
            for (const auto& b : bands)
                spectral.append(b.second);
            spectralRange = KvCT::WavelengthRange(n, first, step);
        }
    }

    for (int i : {sampleId, sampleName, labL, densityType})
        lastUsed = std::max(lastUsed, i);
    for (const QVector<int>* columns : {&device, &xyz, &xyY, &lab, &lch, &spectral, &density})
        for (int i : *columns)
            lastUsed = std::max(lastUsed, i);
}
