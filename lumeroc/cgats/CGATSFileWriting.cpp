// The writer services of CGATSFile that the dialects share: numbers, names and the leading values of
// data rows, the field names and the data format.
#include "CGATSFile.h"
#include "LogLocation.h"

#include "CGATSLog.h"

#include "ColorValue.h"
#include "Exception.h"
#include "LabColorValue.h"
#include "LchColorValue.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include <QRegularExpression>

// Expects text already formatted with a period, trailing tab included. The replacement edits a
// copy because QString::replace works in place, and it turns each period in the text into a comma,
// so names must not be passed through here.
void CGATSFile::writeNumber(QTextStream& stream, const QString& text, bool usePeriodSeparator)
{
    if (usePeriodSeparator) {
        stream << text;
    } else {
        QString copy = text;
        stream << copy.replace('.', ',');
    }
}

// Builds a code of column letter and 1-based row from 0-based locations. With 20 rows per page,
// row 4 of page 3 in column 0 counts as (3 - 1) * 20 + 4 = 44 and is named "A45".
QString CGATSFile::sampleNameText(const KvCT::Patch& patch, int rowsPerPage, int columnsPerPage, bool useLocationCode)
{
    const KvCT::PatchLocation& loc = patch.location();
    // The rows of a chart run on from page to page, as the measurement pages count them: a patch on
    // a later page is named by its row on the whole chart, so that no two pages share a name.
    const bool onFirstPage = loc.page() <= 1;
    // A zero column count would make the modulo below divide by zero. The rows per page matter
    // only from the second page on, so a first page gets its code without them.
    if (useLocationCode && loc.isComplete() && columnsPerPage > 0 && (onFirstPage || rowsPerPage > 0)) {
        const int c = loc.column() % columnsPerPage;
        const int row = onFirstPage ? loc.row() : (loc.page() - 1) * rowsPerPage + loc.row();
        // Past the 26 letters a number goes in front: column 25 gives "Z", column 26 "2A" and
        // column 52 "3A".
        const QString prefix = c < 26 ? QString() : QString::number(c / 26 + 1);
        return prefix + QChar('A' + c % 26) + QString::number(row + 1);
    }
    const QString name = loc.sampleName();
    // A dash stands in for a blank name, so the column still holds a visible value.
    return name.isEmpty() || name == " " ? QString("-") : name;
}

// Beyond RGB and CMYK the names are numbered from 1: n = 6 gives "6CLR_1" to "6CLR_6".
QStringList CGATSFile::deviceFieldNames(int n)
{
    if (n == 3)
        return {"RGB_R", "RGB_G", "RGB_B"};
    if (n == 4)
        return {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
    QStringList names;
    for (int i = 1; i <= n; ++i)
        names << QString("%1CLR_%2").arg(n).arg(i);
    return names;
}

// Pads with spaces on the left and ends with the column's tab: number(12.3456, 8, 2) gives three
// spaces, "12.35" and a tab. A plain %1 ignores the locale, so the separator is the period that
// writeNumber looks for.
QString CGATSFile::number(double value, int width, int decimals)
{
    return QString("%1\t").arg(value, width, 'f', decimals, ' ');
}

// The order of the names is a contract with the code that writes the values: id, name and ink
// values come from writeRowStart, the rest from the dialect's row callback. A new group has to be
// added at the same place on both sides. On false, names may be partly filled.
bool CGATSFile::writtenFieldNames(const CGATSOptionsInfo& o, const KvCT::Patch& first, const QString& sampleIdField,
                                  const QString& spectralPrefix, QStringList& names)
{
    if (o.writeSampleId)
        names << sampleIdField;
    if (o.writeSampleName)
        names << "SAMPLE_NAME";
    if (o.writeInkColorValues) {
        // The first patch decides the number of ink columns for the whole chart, so the other
        // patches need the same number of channels for their rows to fit the format.
        KvCT::ColorValue* target = nullptr;
        if (!first.targetColor(target))
            return false;
        const int n = target->coordinates().size();
        if (n < 3 || n > 8)
            return false;
        names << deviceFieldNames(n);
    }
    if (o.writeXyz)
        names << "XYZ_X" << "XYZ_Y" << "XYZ_Z";
    if (o.writeXyY)
        names << "XYY_X" << "XYY_Y" << "XYY_CAPY";
    if (o.writeLab)
        names << "LAB_L" << "LAB_A" << "LAB_B";
    if (o.writeLch) {
        // L is shared by both groups and named once; writeLch makes the same test before it writes
        // the value.
        if (!o.writeLab)
            names << "LAB_L";
        names << "LAB_C" << "LAB_H";
    }
    if (o.writeSpectrum) {
        // Both ends are included: 380 to 730 gives 36 bands, 400 to 700 gives 31. writeSpectrum
        // does not count, so the patches' spectra must have as many values.
        const int firstBand = o.use380To730Range ? 380 : 400;
        const int lastBand = o.use380To730Range ? 730 : 700;
        for (int nm = firstBand; nm <= lastBand; nm += 10)
            names << spectralPrefix + QString::number(nm);
    }
    return true;
}

void CGATSFile::writeDataFormat(QTextStream& stream, const QStringList& names)
{
    stream << "\nNUMBER_OF_FIELDS\t" << names.size() << "\n";
    stream << "BEGIN_DATA_FORMAT\n";
    for (const QString& name : names)
        stream << name << "\t";
    stream << "\nEND_DATA_FORMAT\n\n";
}

void CGATSFile::writeXyz(QTextStream& stream, const QVector<double>& xyz, const CGATSOptionsInfo& o)
{
    // The input is on the 0-100 scale. Two more decimals after the division keep the resolution:
    // 95.047 becomes 0.95047.
    for (double v : xyz)
        writeNumber(stream, o.use0To1Scale ? number(v / 100, 8, 5) : number(v, 8, 3), o.usePeriodSeparator);
}

QString CGATSFile::sampleNameToken(const QString& name)
{
    // "A12" passes as it is, while "2B1" and "-" do not start with a letter and are put in quotes.
    static const QRegularExpression plain("^[A-Za-z][A-Za-z0-9_]*$");
    if (plain.match(name).hasMatch())
        return name;
    // A CGATS string has no escape for its quote character.
    QString text = name;
    return "\"" + text.replace('"', '\'') + "\"";
}

// Each row opens with its line break instead of ending with one, which is why BEGIN_DATA is
// written without a break and END_DATA starts with one.
bool CGATSFile::writeRowStart(QTextStream& stream, const KvCT::Patch& patch, int index, const TestChartInfo& chart,
                              const CGATSOptionsInfo& o)
{
    stream << "\n";
    if (o.writeSampleId) {
        const int id = patch.location().sampleId();
        // Patches without a positive id are numbered by position, from 1.
        stream << (id > 0 ? id : index + 1) << "\t";
    }
    if (o.writeSampleName)
        stream << sampleNameToken(sampleNameText(patch, chart.numberPatchRows(), chart.numberPatchColumns(),
                                                 o.writeSampleNameLocationCode))
               << "\t";
    if (o.writeInkColorValues) {
        KvCT::ColorValue* target = nullptr;
        if (!patch.targetColor(target))
            return false;
        for (double v : target->coordinates())
            writeNumber(stream, number(v, 8, 2), o.usePeriodSeparator);
    }
    return true;
}

// The names are complete before anything is written, so a false result leaves the stream
// untouched. The columns in after come last, and the row callback must write their values last
// too.
bool CGATSFile::writeFieldHeader(QTextStream& stream, const TestChartInfo& chart, const CGATSOptionsInfo& o,
                                 const QString& sampleIdField, const QString& spectralPrefix, const QStringList& after,
                                 const QMessageLogContext& location)
{
    const QList<KvCT::Patch> patches = chart.patchList();
    if (patches.isEmpty()) {
        CGATSLog::info(QString("%1 -> Error: getTestChartPatches() <= 0 in writeCGATSFieldHeader()").arg(logLocation(location)));
        return false;
    }
    QStringList names;
    if (!writtenFieldNames(o, patches.first(), sampleIdField, spectralPrefix, names))
        return false;
    writeDataFormat(stream, names << after);
    return true;
}

// The result of values is not looked at, so a row callback can report failure only by throwing;
// guarded logs that and returns false. Rows written before the failure stay in the stream.
bool CGATSFile::writeDataBlock(QTextStream& stream, const TestChartInfo& chart, const CGATSOptionsInfo& o,
                               const QMessageLogContext& location, const RowValues& values)
{
    return CGATSLog::guarded(location, "Unknown error in writeCGATSFieldData(", [&] {
        const QList<KvCT::Patch> patches = chart.patchList();
        if (patches.isEmpty()) {
            CGATSLog::info(QString("%1 -> Error: getTestChartPatches() <= 0 in writeCGATSFieldData()").arg(logLocation(location)));
            return false;
        }
        stream << "NUMBER_OF_SETS\t" << patches.size() << "\n";
        stream << "BEGIN_DATA";
        for (int i = 0; i < patches.size(); ++i) {
            const KvCT::Patch& patch = patches.at(i);
            if (!writeRowStart(stream, patch, i, chart, o))
                return false;
            values(patch, i);
        }
        stream << "\nEND_DATA\n";
        return true;
    });
}

void CGATSFile::writeValue(QTextStream& stream, double value, int width, int decimals, const CGATSOptionsInfo& o)
{
    writeNumber(stream, number(value, width, decimals), o.usePeriodSeparator);
}

// The xyY values keep five decimals whatever scale the options choose; the scale applies to XYZ
// alone.
bool CGATSFile::writeXyzFields(QTextStream& stream, KvCT::XYZColorValue& xyz, const CGATSOptionsInfo& o)
{
    if (o.writeXyz)
        writeXyz(stream, xyz.coordinates(), o);
    if (!o.writeXyY)
        return true;
    KvCT::YxyColorValue yxy;
    if (!xyz.toYxy(yxy))
        return false;
    writeValue(stream, yxy.x(), 8, 5, o);
    writeValue(stream, yxy.y(), 8, 5, o);
    writeValue(stream, yxy.Y(), 8, 5, o);
    return true;
}

bool CGATSFile::writeLch(QTextStream& stream, KvCT::LabColorValue& lab, const CGATSOptionsInfo& o)
{
    KvCT::LchColorValue lch;
    // Converting before the first write keeps a failed conversion from leaving half a group in the
    // row.
    if (!lab.convertTo(lch))
        return false;
    // This L uses the default number format, up to six significant digits without padding: 53.2 is
    // written as "53.2".
    if (!o.writeLab)
        writeNumber(stream, QString("%1\t").arg(lab.L()), o.usePeriodSeparator);
    writeValue(stream, lch.C(), 8, 2, o);
    writeValue(stream, lch.h(), 8, 2, o);
    return true;
}

void CGATSFile::writeSpectrum(QTextStream& stream, const QVector<double>& values, const CGATSOptionsInfo& o)
{
    // Spectra are held on the 0-1 scale, the reverse of XYZ, so here the 0-100 output is the one
    // that is scaled: 0.4512 becomes 45.1200.
    for (double v : values)
        writeValue(stream, o.use0To1Scale ? v : v * 100, 10, 4, o);
}
