/*
 * Turns the field names of a CGATS table into column numbers, so that the values of a row can be
 * picked by position. formatNames() collects the names from the header lines with tokens(), and
 * assign() looks up each group of them through a NameIndex built once per call. A single column
 * that is not found is -1 and a group an empty vector. A spectrum that cannot be used leaves its
 * reason in spectralProblem and no columns.
 */
#include "CGATSColumns.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {
// The most bands one spectrum may have (the colour value library's own limit).
const int kMaxBands = 4096;

// The columns by name, found in one pass over the names: a first index for each name as written
// and for each name in lower case (files of many fields made a scan of all names per lookup).
class NameIndex
{
public:
    explicit NameIndex(const QStringList& names)
    {
        exact_.reserve(names.size());
        folded_.reserve(names.size());
        // Walked from the end, so that the first column of a name is the one kept.
        for (int i = names.size() - 1; i >= 0; --i) {
            exact_[names.at(i)] = i;
            folded_[names.at(i).toCaseFolded()] = i;
        }
    }

    int find(const QString& name, Qt::CaseSensitivity cs) const
    {
        return cs == Qt::CaseSensitive ? exact_.value(name, -1) : folded_.value(name.toCaseFolded(), -1);
    }

    // The order of the candidates decides, not that of the columns: with SAMPLE_NAME in column 1
    // and SAMPLE_LOC in column 5, a list that starts with SAMPLE_LOC gives 5.
    int indexOf(std::initializer_list<const char*> candidates) const
    {
        for (const char* candidate : candidates) {
            const int i = find(QLatin1String(candidate), Qt::CaseInsensitive);
            if (i >= 0)
                return i;
        }
        return -1;
    }

    // All named columns, or none: a group with a missing member is not read at all.
    QVector<int> group(const QStringList& members, Qt::CaseSensitivity cs) const
    {
        // The result follows the order of the members, not of the file: for "RGB_B RGB_R RGB_G"
        // the group R, G, B gives 1, 2, 0.
        QVector<int> columns;
        for (const QString& member : members) {
            const int found = find(member, cs);
            if (found < 0)
                return {};
            columns.append(found);
        }
        return columns;
    }

private:
    QHash<QString, int> exact_;
    QHash<QString, int> folded_;
};

bool isAsciiLetter(QChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isAsciiDigit(QChar c)
{
    return c >= '0' && c <= '9';
}

// The set of a colorant-letter name ("CMYKOG" of "CMYKOG_O"), empty when name is none.
QString colorantSet(const QString& name)
{
    const int n = name.size();
    // CMYK, one to four further letters, an underscore and one letter make 7 to 10 characters.
    // Plain "CMYK_C" has 6 and is left to the fixed group.
    if (n < 7 || n > 10 || !name.startsWith(QLatin1String("CMYK")) || name.at(n - 2) != '_' || !isAsciiLetter(name.at(n - 1)))
        return {};
    for (int i = 4; i < n - 2; ++i)
        if (!isAsciiLetter(name.at(i)))
            return {};
    return name.left(n - 2);
}

// The first line with the keyword and a value decides, even if that value is no number. The 0
// returned for a failure looks like a real value, so callers have to check ok.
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
QVector<int> deviceColumns(const QStringList& names, const NameIndex& index)
{
    // The first complete group wins, so a file with both RGB and CMYK columns is read as RGB.
    QVector<int> columns = index.group({"RGB_R", "RGB_G", "RGB_B"}, Qt::CaseSensitive);
    if (!columns.isEmpty())
        return columns;
    columns = index.group({"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"}, Qt::CaseSensitive);
    if (!columns.isEmpty())
        return columns;
    for (int n = 5; n <= 8; ++n) {
        // For five channels this tries 5CLR_1 to 5CLR_5, then PC5_1 to PC5_5.
        for (const QString& prefix : {QString("%1CLR_").arg(n), QString("PC%1_").arg(n)}) {
            QStringList members;
            for (int i = 1; i <= n; ++i)
                members << prefix + QString::number(i);
            columns = index.group(members, Qt::CaseSensitive);
            if (!columns.isEmpty())
                return columns;
        }
    }
    // Each column of a set leads to the same set name; this keeps an incomplete set from being
    // looked up again for each of them.
    QSet<QString> tried;
    for (const QString& name : names) {
        const QString set = colorantSet(name);
        if (set.isEmpty() || tried.contains(set))
            continue;
        tried.insert(set);
        QStringList members;
        for (const QChar letter : set)
            members << set + "_" + letter;
        // Case has to count here: in "CMYKcm" the columns CMYKcm_C and CMYKcm_c are two different
        // inks.
        columns = index.group(members, Qt::CaseSensitive);
        if (!columns.isEmpty())
            return columns;
    }
    return {};
}
} // namespace

// Splits at white space, with quoted text as one token without its quotes, which may be empty. A
// quote inside a word is an ordinary character.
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
            // A quote that is never closed takes the rest of the line.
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

// Reads the first format block. The begin marker must start its line, and names may follow it
// there; the end marker may be indented. Without an end marker, all lines to the last count as
// names.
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

// Accepts "SPECTRAL_NM_380.5" and "nm400"; refuses "NM_40" for its two digits and "NM_400." for
// the empty fraction. nm is left alone when no name fits.
bool CGATSColumns::spectralWavelength(const QString& name, double& nm)
{
    // A prefix (any case) and then 3 or 4 digits with an optional fraction; read by hand, as one
    // regular expression run per field name was what a file of a million names cost.
    static const char* const prefixes[] = {"SPECTRAL_NM_", "SPECTRAL_NM", "SPECTRAL_", "SPECTRA_", "SPEC_", "NM_", "NM"};
    // All prefixes start with S or N, so other names are dismissed without trying the list.
    if (name.isEmpty() || (name.at(0).toUpper() != 'S' && name.at(0).toUpper() != 'N'))
        return false;
    for (const char* prefix : prefixes) {
        const int p = int(qstrlen(prefix));
        if (!name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            continue;
        int i = p, digits = 0;
        while (i < name.size() && isAsciiDigit(name.at(i)))
            ++i, ++digits;
        if (digits < 3 || digits > 4)
            continue;
        if (i < name.size()) {
            if (name.at(i) != '.' || i + 1 == name.size())
                continue;
            int j = i + 1;
            while (j < name.size() && isAsciiDigit(name.at(j)))
                ++j;
            if (j != name.size())
                continue;
        }
        bool ok = false;
        nm = name.mid(p).toDouble(&ok);
        return ok;
    }
    return false;
}

void CGATSColumns::assign(const QStringList& fieldNames, const QStringList& headerLines)
{
    *this = CGATSColumns();
    names = fieldNames;
    const NameIndex index(names);
    sampleId = index.indexOf({"SAMPLE_ID", "SampleID"});
    sampleName = index.indexOf({"SAMPLE_LOC", "SAMPLE-LOC", "SAMPLE_NAME", "SampleName"});
    // Falls back to the first column whose name starts with SAMPLE_N in any case.
    if (sampleName < 0) {
        for (int i = 0; i < names.size() && sampleName < 0; ++i)
            if (names.at(i).startsWith("SAMPLE_N", Qt::CaseInsensitive))
                sampleName = i;
    }
    device = deviceColumns(names, index);
    xyz = index.group({"XYZ_X", "XYZ_Y", "XYZ_Z"}, Qt::CaseSensitive);
    xyY = index.group({"XYY_X", "XYY_Y", "XYY_CAPY"}, Qt::CaseSensitive);
    labL = index.indexOf({"LAB_L"});
    if (labL >= 0) {
        lab = index.group({"LAB_A", "LAB_B"}, Qt::CaseInsensitive);
        lch = index.group({"LAB_C", "LAB_H"}, Qt::CaseInsensitive);
        // Lightness is shared by Lab and LCh; with neither pair complete it is of no use and is
        // dropped.
        if (lab.isEmpty() && lch.isEmpty())
            labL = -1;
    }
    density = index.group({"D_VIS", "D_RED", "D_GREEN", "D_BLUE"}, Qt::CaseSensitive);
    for (int i = 0; i < names.size() && densityType < 0; ++i)
        if (names.at(i).startsWith("D_TYPE"))
            densityType = i;

    QVector<QPair<double, int>> bands;
    for (int i = 0; i < names.size(); ++i) {
        double nm = 0;
        if (spectralWavelength(names.at(i), nm))
            bands.append({nm, i});
    }
    // Sorts by wavelength, so the columns may stand in any order: 410 nm in column 3 and 400 nm in
    // column 7 give 7, 3.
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
        // The keywords count just when they describe the same bands: an equal number, and both
        // ends less than 1 nm from the names.
        if (okBands && okStart && okEnd && int(declared) == n && std::abs(start - first) < 1 && std::abs(end - last) < 1) {
            first = start;
            last = end;
        }
        // 31 bands from 400 to 700 give 300 / 30 = 10 nm. A single band gets step 0, which avoids
        // dividing by zero and is refused below.
        const double step = n > 1 ? (last - first) / (n - 1) : 0;
        bool even = n >= 2 && n <= kMaxBands && step > 0;
        // Rounding to whole nanometres moves a name by up to 0.5, and the rest allows for
        // floating-point error. With a step of 3.3 from 380, the name 383 for 383.3 passes. A
        // wavelength listed twice breaks the spacing and is refused.
        for (int i = 0; even && i < n; ++i)
            even = std::abs(bands.at(i).first - (first + i * step)) <= 0.51;
        if (!even) {
            spectralProblem = QString("spectral bands %1 to %2 nm are not evenly spaced").arg(first).arg(last);
        } else if (first > 400 || last < 700) {
            spectralProblem = QString("spectral bands %1 to %2 nm do not cover 400 to 700 nm").arg(first).arg(last);
        } else {
            // Same order as the wavelengths of the range set below, so the n-th column belongs to
            // the n-th band.
            for (const auto& b : bands)
                spectral.append(b.second);
            spectralRange = KvCT::WavelengthRange(n, first, step);
        }
    }

    // Finds the highest column in use, so a row must have at least lastUsed + 1 values. Columns
    // that were not found are -1 and do not raise it.
    for (int i : {sampleId, sampleName, labL, densityType})
        lastUsed = std::max(lastUsed, i);
    // A refused spectrum has no columns here, so its fields do not lengthen the row that is
    // needed.
    for (const QVector<int>* columns : {&device, &xyz, &xyY, &lab, &lch, &spectral, &density})
        for (int i : *columns)
            lastUsed = std::max(lastUsed, i);
}
