/*
 * Two constant tables, one of chart colour spaces and one of file formats, feed the lookups here,
 * so a new entry is made in one place. Most lookups turn a table into a map on their first call
 * and keep it in a function-local static. Texts marked for translation are translated while such a
 * map is built, so the translator has to be installed before the first call.
 */
#include "ChartColorSpaces.h"

#include <QCoreApplication>

#include <cstddef>

namespace {

// A null printerName keeps a row out of the printer names, as for the "Please select..." entry,
// which also has 0 channels.
struct ColorSpaceRow {
    int colorSpace;
    const char* name;
    int channels;
    const char* printerName;
};

const ColorSpaceRow kColorSpaces[] = {
    {ChartColorSpaceNone, QT_TRANSLATE_NOOP("TestChart", "Please select..."), 0, nullptr},
    {ChartColorSpaceRGB, "RGB", 3, QT_TRANSLATE_NOOP("TestChart", "RGB Printer")},
    {ChartColorSpaceCMYK, "CMYK", 4, QT_TRANSLATE_NOOP("TestChart", "CMYK Printer")},
    {ChartColorSpaceCMYK1, "CMYK + 1", 5, QT_TRANSLATE_NOOP("TestChart", "CMYK+1 Printer")},
    {ChartColorSpaceCMYK2, "CMYK + 2", 6, QT_TRANSLATE_NOOP("TestChart", "CMYK+2 Printer")},
    {ChartColorSpaceCMYK3, "CMYK + 3", 7, QT_TRANSLATE_NOOP("TestChart", "CMYK+3 Printer")},
    {ChartColorSpaceCMYK4, "CMYK + 4", 8, QT_TRANSLATE_NOOP("TestChart", "CMYK+4 Printer")},
};

// Returns null for a value that has no row; the caller has to test for it.
const ColorSpaceRow* colorSpaceRow(int colorSpace)
{
    for (const ColorSpaceRow& row : kColorSpaces)
        if (row.colorSpace == colorSpace)
            return &row;
    return nullptr;
}

struct FormatRow {
    int format;
    const char* filter;
    const char* extension;
};

const FormatRow kFormats[] = {
    {SaveAsTiff, QT_TRANSLATE_NOOP("TestChart", "TIFF Files (*.tif)"), "tif"},
    {SaveAsPdf, QT_TRANSLATE_NOOP("TestChart", "Adobe PDF Files (*.pdf)"), "pdf"},
    {SaveAsEps, QT_TRANSLATE_NOOP("TestChart", "EPS Files (*.eps)"), "eps"},
};

// The context must be the same "TestChart" as in the tables' markers, or no translation is found.
QString translated(const char* text)
{
    return QCoreApplication::translate("TestChart", text);
}

// A map of the rows of a table, each row's entry added by add (which may skip it).
template <class Row, std::size_t N, class Add>
QMap<int, QString> mapOfRows(const Row (&rows)[N], Add add)
{
    QMap<int, QString> m;
    for (const Row& row : rows)
        add(m, row);
    return m;
}

} // namespace

const QMap<int, QString>& chartColorSpaceNames()
{
    static const QMap<int, QString> names = mapOfRows(kColorSpaces, [](QMap<int, QString>& m, const ColorSpaceRow& row) {
        // The name is stored as written in the table, without translation, unlike the printer
        // names.
        m.insert(row.colorSpace, QString::fromLatin1(row.name));
    });
    return names;
}

int colorSpaceChannelCount(TestChartColorSpace colorSpace)
{
    const ColorSpaceRow* row = colorSpaceRow(colorSpace);
    // An unknown colour space counts as 0 channels, the same as none chosen.
    return row ? row->channels : 0;
}

QMap<int, QString> printerColorSpaceNames()
{
    static const QMap<int, QString> names = mapOfRows(kColorSpaces, [](QMap<int, QString>& m, const ColorSpaceRow& row) {
        if (row.printerName)
            m.insert(row.colorSpace, translated(row.printerName));
    });
    return names;
}

QMap<int, QString> saveAsFilterNames()
{
    static const QMap<int, QString> names = mapOfRows(kFormats, [](QMap<int, QString>& m, const FormatRow& row) {
        m.insert(row.format, translated(row.filter));
    });
    return names;
}

const QMap<int, QString>& saveAsExtensions()
{
    static const QMap<int, QString> extensions = mapOfRows(kFormats, [](QMap<int, QString>& m, const FormatRow& row) {
        m.insert(row.format, QString::fromLatin1(row.extension));
    });
    return extensions;
}

int saveFormatToEngineCode(int format)
{
    // A known format is its own engine code; a value without a row in the format table gives -1.
    return saveAsExtensions().contains(format) ? format : -1;
}

QStringList saveAsFilters(TestChartColorSpace colorSpace)
{
    const QMap<int, QString> filters = saveAsFilterNames();
    // RGB and CMYK charts can be saved in three formats. Every other value, such as CMYK + 1 or
    // none chosen, is left with EPS alone.
    if (colorSpace == ChartColorSpaceRGB || colorSpace == ChartColorSpaceCMYK)
        return {filters.value(SaveAsTiff), filters.value(SaveAsPdf), filters.value(SaveAsEps)};
    return {filters.value(SaveAsEps)};
}

const QMap<int, QString>& colorCorrectionPatchCountNames()
{
    // The keys are positions in the choice, not numbers of patches: key 2 means 17 patches.
    static const QMap<int, QString> names = {
        {0, QStringLiteral("None")},
        {1, QStringLiteral("5 Patches")},
        {2, QStringLiteral("17 Patches")},
        {3, QStringLiteral("25 Patches")},
    };
    return names;
}
