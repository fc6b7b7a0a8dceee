/*
 * Turns small fixed tables of codes and English names into the lists a user interface shows, and
 * reads stored texts back into codes. Each table holds untranslated names; the first request for a
 * list translates them through build() and keeps the result in a map that later requests reuse.
 * Writing to documents bypasses those maps and takes the English name straight from the table, so
 * a stored text does not depend on the language. Reading accepts a code, a shown name or an
 * English name. The file-level maps and the two maps in the PrinterTypes object are the only
 * state.
 */
#include "ProfileSettingsChoices.h"

#include <QCoreApplication>

namespace {
// One table row. The name stays a plain literal because the tables are built before a translator
// need be installed; the translation is looked up later, in build().
struct Choice {
    int index;
    const char* name;
};

// Translates in the context "QObject", the same one the QT_TRANSLATE_NOOP marks name; if the two
// differed, the lookup would miss and the English text would be shown. QMap orders the result by
// code, whatever the order of the rows.
QMap<int, QString> build(const Choice* begin, const Choice* end)
{
    QMap<int, QString> names;
    for (const Choice* c = begin; c != end; ++c)
        names.insert(c->index, QObject::tr(c->name));
    return names;
}

// Here -1 is a real entry, "None", so an entry's position is not its code: "Small" has code 0 but
// stands second.
const Choice kTableSizes[] = {{-1, QT_TRANSLATE_NOOP("QObject", "None")},
                              {0, QT_TRANSLATE_NOOP("QObject", "Small")},
                              {1, QT_TRANSLATE_NOOP("QObject", "Medium")},
                              {2, QT_TRANSLATE_NOOP("QObject", "Large")}};
// Codes start at 0 in this table and in the other tables read through codeOf(), which leaves -1
// free to mean that nothing matched.
const Choice kTableTypes[] = {{0, QT_TRANSLATE_NOOP("QObject", "Custom")},
                              {1, QT_TRANSLATE_NOOP("QObject", "Optimize Quality")},
                              {2, QT_TRANSLATE_NOOP("QObject", "Optimize Size")}};
const Choice kPerceptualTypes[] = {{0, QT_TRANSLATE_NOOP("QObject", "Custom")},
                                   {1, QT_TRANSLATE_NOOP("QObject", "Colorful")},
                                   {2, QT_TRANSLATE_NOOP("QObject", "Saturation")}};
const Choice kAdaptations[] = {{0, QT_TRANSLATE_NOOP("QObject", "Bradford (default)")},
                               {1, QT_TRANSLATE_NOOP("QObject", "CIECAT02")},
                               {2, QT_TRANSLATE_NOOP("QObject", "Sharp")},
                               {3, QT_TRANSLATE_NOOP("QObject", "CMCCAT2000")}};
const Choice kPrinterTypes[] = {{0, QT_TRANSLATE_NOOP("QObject", "Not specified (default)")},
                                {1, QT_TRANSLATE_NOOP("QObject", "Laser")},
                                {2, QT_TRANSLATE_NOOP("QObject", "Solvent inkjet")},
                                {3, QT_TRANSLATE_NOOP("QObject", "UV inkjet")},
                                {4, QT_TRANSLATE_NOOP("QObject", "Thermo transfer")},
                                {5, QT_TRANSLATE_NOOP("QObject", "Sheet-offset printing")},
                                {6, QT_TRANSLATE_NOOP("QObject", "Coldset-offset printing")},
                                {7, QT_TRANSLATE_NOOP("QObject", "Heatset-offset printing")},
                                {8, QT_TRANSLATE_NOOP("QObject", "Gravure")},
                                {9, QT_TRANSLATE_NOOP("QObject", "Screen Printing")},
                                {10, QT_TRANSLATE_NOOP("QObject", "Pad printing")},
                                {11, QT_TRANSLATE_NOOP("QObject", "Flexographic printing")}};
// The English texts are also what storedPaperTypeName() hands out for documents, including the bar
// and the spaces around it. Rewording one would make codeOfPaperType() return -1 for documents
// holding the old text.
const Choice kPaperTypes[] = {{0, QT_TRANSLATE_NOOP("QObject", "Not Specified (default)")},
                              {1, QT_TRANSLATE_NOOP("QObject", "Photo paper | glossy")},
                              {2, QT_TRANSLATE_NOOP("QObject", "Photo paper | semi-gloss")},
                              {3, QT_TRANSLATE_NOOP("QObject", "Photo paper | semi-matte")},
                              {4, QT_TRANSLATE_NOOP("QObject", "Photo paper | matte")},
                              {5, QT_TRANSLATE_NOOP("QObject", "Coated offset paper | glossy")},
                              {6, QT_TRANSLATE_NOOP("QObject", "Coated offset paper | matte")},
                              {7, QT_TRANSLATE_NOOP("QObject", "Copy paper | matte")},
                              {8, QT_TRANSLATE_NOOP("QObject", "Uncoated offset paper | matte")},
                              {9, QT_TRANSLATE_NOOP("QObject", "Light weight coated(LWC) | matte")},
                              {10, QT_TRANSLATE_NOOP("QObject", "Light weight coated(LWC) | glossy")},
                              {11, QT_TRANSLATE_NOOP("QObject", "Newsprint | uncoated")},
                              {12, QT_TRANSLATE_NOOP("QObject", "Improved newsprint | uncoated")},
                              {13, QT_TRANSLATE_NOOP("QObject", "Machine finished coated(MFC)")},
                              {14, QT_TRANSLATE_NOOP("QObject", "Super calandered(SC) | uncoated")}};

// Fills the map on the first call and returns the same map afterwards. Emptiness is the mark for
// "not built yet", which works because a table has at least one row. A language change after the
// first call does not alter the names.
template <size_t N>
const QMap<int, QString>& cached(QMap<int, QString>& list, const Choice (&choices)[N])
{
    if (list.isEmpty())
        list = build(choices, choices + N);
    return list;
}

// The English name of a shown one, for reading what earlier versions stored.
template <size_t N>
QString englishName(const Choice (&choices)[N], int index)
{
    // Searches by code rather than using it as an array position, so tables may start at -1 or
    // have gaps. An unknown code gives a null string.
    for (const Choice& c : choices)
        if (c.index == index)
            return QString::fromLatin1(c.name);
    return QString();
}

// Reads a stored value as a number first and as a name second. For table types " 2 " gives 2, "7"
// gives -1 and "optimize size" gives 2 in any interface language.
template <size_t N>
int codeOf(const QMap<int, QString>& names, const Choice (&choices)[N], const QString& stored)
{
    const QString text = stored.trimmed();
    bool ok = false;
    const int code = text.toInt(&ok);
    // A text that parses as a number is settled here; it is never tried as a name.
    if (ok)
        return names.contains(code) ? code : -1;
    // Both the shown and the English name are compared, so a document written under one language
    // can be read under another.
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (it.value().compare(text, Qt::CaseInsensitive) == 0 ||
            englishName(choices, it.key()).compare(text, Qt::CaseInsensitive) == 0)
            return it.key();
    return -1;
}

// Both directions have a map of their own, though they are built from the same table.
QMap<int, QString> s_aToB, s_bToA, s_tableTypes, s_perceptual, s_adaptations;
} // namespace

namespace ProfileSettingsChoices {
// These functions return the map by value. QMap shares its data until one side changes it, so the
// copy is cheap and a caller cannot alter the kept list.
QMap<int, QString> aToBTableSizeNames() { return cached(s_aToB, kTableSizes); }
QMap<int, QString> bToATableSizeNames() { return cached(s_bToA, kTableSizes); }
QMap<int, QString> tableTypeNames() { return cached(s_tableTypes, kTableTypes); }
QMap<int, QString> perceptualTypeNames() { return cached(s_perceptual, kPerceptualTypes); }
QMap<int, QString> chromaticAdaptationNames() { return cached(s_adaptations, kAdaptations); }

int indexOf(const QMap<int, QString>& names, const QString& text, int fallback)
{
    // The exact pass runs over the whole list first, so an exact name wins over an earlier entry
    // that differs only in letter case.
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (it.value() == text)
            return it.key();
    // Earlier versions stored the English name; the lists' English names are their keys' names.
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return fallback;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (it.value().compare(wanted, Qt::CaseInsensitive) == 0)
            return it.key();
    return fallback;
}

QString storedTableTypeName(int code) { return englishName(kTableTypes, code); }
QString storedPerceptualTypeName(int code) { return englishName(kPerceptualTypes, code); }
int tableTypeCodeOf(const QString& stored) { return codeOf(tableTypeNames(), kTableTypes, stored); }
int perceptualTypeCodeOf(const QString& stored) { return codeOf(perceptualTypeNames(), kPerceptualTypes, stored); }

// "None" (-1) becomes 5, and 5 comes back as -1 below, while "Medium" goes 1 to 2 and back to 1.
// An index outside the range, such as 7, also becomes 5 and so returns as -1.
int tableSizeToEngineCode(int index) { return index >= 0 && index <= 3 ? index + 1 : 5; }
int engineCodeToTableSize(int code) { return code >= 1 && code <= 4 ? code - 1 : -1; }
} // namespace ProfileSettingsChoices

PrinterTypes* PrinterTypes::instance()
{
    // Created on the first call and never deleted, so the pointer and the map references handed
    // out below stay valid until the process ends.
    static PrinterTypes* types = new PrinterTypes;
    return types;
}

const QMap<int, QString>& PrinterTypes::printerTypeMap() { return cached(m_printerTypes, kPrinterTypes); }
const QMap<int, QString>& PrinterTypes::paperTypeMap() { return cached(m_paperTypes, kPaperTypes); }

// Going through printerTypeMap() makes sure the translated names exist before codeOf() compares
// with them.
int PrinterTypes::codeOfPrinterType(const QString& stored) { return codeOf(printerTypeMap(), kPrinterTypes, stored); }
int PrinterTypes::codeOfPaperType(const QString& stored) { return codeOf(paperTypeMap(), kPaperTypes, stored); }

// Needs neither the object nor its maps: the name comes directly from the constant table.
QString PrinterTypes::storedPrinterTypeName(int code) { return englishName(kPrinterTypes, code); }
QString PrinterTypes::storedPaperTypeName(int code) { return englishName(kPaperTypes, code); }
