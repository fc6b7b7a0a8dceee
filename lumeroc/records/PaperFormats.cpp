/*
 * Turns the integer codes of a chart's paper, orientation and size unit into texts for display,
 * and answers for a paper code what the chart generator is given and whether landscape suits it.
 * The codes are plain ints that callers pass between these functions. The paper names come from
 * one table, while the orientation and unit names are small maps built on first use.
 */
#include "PaperFormats.h"

#include <QCoreApplication>

namespace {

// A row carries its own code because the codes have gaps: the row after code 10 holds code 13. The
// position in the table means nothing.
struct PaperRow {
    int code;
    const char* metric;
    const char* inch;
};

// The names are kept exactly as users know them, blanks included.
const PaperRow kPapers[] = {
    {0, QT_TRANSLATE_NOOP("TestChart", "Custom Paper Size"), QT_TRANSLATE_NOOP("TestChart", "Custom Paper Size")},
    {1, QT_TRANSLATE_NOOP("TestChart", "Paper Size A5  148 x 210 mm"),
     QT_TRANSLATE_NOOP("TestChart", "Paper Size A5  5.8 x 8.3 in")},
    {2, QT_TRANSLATE_NOOP("TestChart", "Paper Size A4  210 x 297 mm"),
     QT_TRANSLATE_NOOP("TestChart", "Paper Size A4  8.3 x 11.7 in")},
    {3, QT_TRANSLATE_NOOP("TestChart", "Paper Size A3  297 x 420 mm"),
     QT_TRANSLATE_NOOP("TestChart", "Paper Size A3  11.7 x 16.5 in")},
    {4, QT_TRANSLATE_NOOP("TestChart", "Paper Size A2  420 x 594 mm"),
     QT_TRANSLATE_NOOP("TestChart", "Paper Size A2  16.5 x 23.4 in")},
    {5, QT_TRANSLATE_NOOP("TestChart", "Paper Size Tabloid  279 x 432 mm"),
     QT_TRANSLATE_NOOP("TestChart", "Paper Size Tabloid  11 x 17 in")},
    {6, QT_TRANSLATE_NOOP("TestChart", "Paper Size Super-B  330 x 483 mm"),
     QT_TRANSLATE_NOOP("TestChart", "Paper Size Super-B  13 x 19 in")},
    {7, QT_TRANSLATE_NOOP("TestChart", "Paper Size B4  250 x 353 mm"),
     QT_TRANSLATE_NOOP("TestChart", "Paper Size B4  9.8 x 13.9 in")},
    {8, QT_TRANSLATE_NOOP("TestChart", "Paper Size B5_JIS  182 x 257 mm"),
     QT_TRANSLATE_NOOP("TestChart", "Paper Size  B5_JIS 7.2 x 10.1 in")},
    {9, QT_TRANSLATE_NOOP("TestChart", "Paper Size B5_ISO  176 x 250 mm"),
     QT_TRANSLATE_NOOP("TestChart", "Paper Size  B5_ISO 6.9 x 9.8 in")},
    {10, QT_TRANSLATE_NOOP("TestChart", "Paper Size C5  162 x 229 mm"),
     QT_TRANSLATE_NOOP("TestChart", "Paper Size C5  6.4 x 9.0 in")},
    {13, QT_TRANSLATE_NOOP("TestChart", "Paper Size Executive  184 x 267 mm"),
     QT_TRANSLATE_NOOP("TestChart", "Paper Size Executive  7.2 x 10.9 in")},
    {15, QT_TRANSLATE_NOOP("TestChart", "Paper Size Legal  216 x 356 mm"),
     QT_TRANSLATE_NOOP("TestChart", "Paper Size Legal  8.5 x 14 in")},
    {16, QT_TRANSLATE_NOOP("TestChart", "Paper Size Letter  216 x 279 mm"),
     QT_TRANSLATE_NOOP("TestChart", "Paper Size Letter  8.5 x 11 in")},
    {17, QT_TRANSLATE_NOOP("TestChart", "Paper Size Photo 203 x 254 mm"),
     QT_TRANSLATE_NOOP("TestChart", "Paper Size Photo 8 x 10 in")},
    {18, QT_TRANSLATE_NOOP("TestChart", "Paper Size Photo 203 x 305 mm"),
     QT_TRANSLATE_NOOP("TestChart", "Paper Size Photo 8 x 12 in")},
};

} // namespace

QMap<int, QString> paperFormatNames(bool metric)
{
    QMap<int, QString> names;
    // The macro in the table only marks the literals, so the translation is looked up here with
    // the literal itself as key. Changing even one blank in a literal loses its translation. The
    // map sorts by code.
    for (const PaperRow& row : kPapers)
        names.insert(row.code, QCoreApplication::translate("TestChart", metric ? row.metric : row.inch));
    return names;
}

const QMap<int, QString>& paperOrientationNames()
{
    // The static map lives until the program ends, which keeps the returned reference valid.
    static const QMap<int, QString> names = {{PaperPortrait, QStringLiteral("Portrait")},
                                             {PaperLandscape, QStringLiteral("Landscape")}};
    return names;
}

QMap<int, QString> dimensionUnitNames()
{
    static const QMap<int, QString> names = {
        {DimensionInches, QCoreApplication::translate("TestChart", "in")},
        {DimensionMillimetres, QCoreApplication::translate("TestChart", "mm")}};
    return names;
}

int paperFormatToEngineCode(int code)
{
    // Codes without a name pass as well: 14 gives 14, while 20 and -3 give -1.
    return code >= 0 && code <= 19 ? code : -1;
}

bool paperFormatPrefersLandscape(int code)
{
    // The custom size (0) and unknown codes fall through to false, as do larger sheets: A4 (2)
    // gives true, A3 (3) false.
    switch (code) {
    case 1: case 2: case 8: case 9: case 10: case 13: case 16: case 17: case 18:
        return true;
    default:
        return false;
    }
}
