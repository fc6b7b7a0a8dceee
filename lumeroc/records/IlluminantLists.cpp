/*
 * Builds the lists that turn illuminant codes into names. The type names and the long standard
 * names each come from one table of codes and source texts, which namesOf turns into a translated
 * or an English map, so both versions hold the same codes. The short names are a separate fixed
 * list with its own set of codes. LightingInfo uses the type and long name lists to write and read
 * its text form.
 */
#include "IlluminantLists.h"

#include <QCoreApplication>

#include <cstddef>

namespace {

struct NamedCode {
    int code;
    const char* text;
};

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves it in English. Its
// context must equal the one namesOf passes to translate, or no translation is found.
const NamedCode kTypeNames[] = {
    {IlluminantTypeStandard, QT_TRANSLATE_NOOP("IlluminantLists", "Standard Illuminants")},
    {IlluminantTypeDaylight, QT_TRANSLATE_NOOP("IlluminantLists", "Daylight Temperature...")},
    {IlluminantTypeSaved, QT_TRANSLATE_NOOP("IlluminantLists", "Saved Measurements...")},
    {IlluminantTypeMeasure, QT_TRANSLATE_NOOP("IlluminantLists", "Measure...")},
    {IlluminantTypeFromMeasurement, QT_TRANSLATE_NOOP("IlluminantLists", "From Measurement")}};

// Codes have gaps, so look entries up by code and never by position: 7 is the fifth entry.
const NamedCode kStandardNames[] = {
    {1, QT_TRANSLATE_NOOP("IlluminantLists", "CIE Illuminant D50")},
    {2, QT_TRANSLATE_NOOP("IlluminantLists", "CIE Illuminant D55")},
    {3, QT_TRANSLATE_NOOP("IlluminantLists", "CIE Illuminant D65")},
    {4, QT_TRANSLATE_NOOP("IlluminantLists", "CIE Illuminant D75")},
    {7, QT_TRANSLATE_NOOP("IlluminantLists", "CIE Illuminant A")},
    {9, QT_TRANSLATE_NOOP("IlluminantLists", "CIE Illuminant E")},
    {10, QT_TRANSLATE_NOOP("IlluminantLists", "CIE Illuminant F1")},
    {11, QT_TRANSLATE_NOOP("IlluminantLists", "CIE Illuminant F2")},
    {12, QT_TRANSLATE_NOOP("IlluminantLists", "CIE Illuminant F3")},
    {13, QT_TRANSLATE_NOOP("IlluminantLists", "CIE Illuminant F7")},
    {14, QT_TRANSLATE_NOOP("IlluminantLists", "CIE Illuminant F8")},
    {15, QT_TRANSLATE_NOOP("IlluminantLists", "CIE Illuminant F9")},
    {16, QT_TRANSLATE_NOOP("IlluminantLists", "CIE Illuminant F10")},
    {17, QT_TRANSLATE_NOOP("IlluminantLists", "CIE Illuminant F11")},
    {18, QT_TRANSLATE_NOOP("IlluminantLists", "CIE Illuminant F12")}};

// N is deduced from the array, so a new table row needs no count. If a code appeared twice, the
// later row would replace the earlier one.
template <std::size_t N>
QMap<int, QString> namesOf(const NamedCode (&table)[N], bool translated)
{
    QMap<int, QString> names;
    for (const NamedCode& entry : table)
        names.insert(entry.code, translated ? QCoreApplication::translate("IlluminantLists", entry.text)
                                            : QString::fromLatin1(entry.text));
    return names;
}

} // namespace

QMap<int, QString> illuminantTypeNames()
{
    // Filled once, so the names keep the language of the first call; call it only after the
    // translators are installed.
    static QMap<int, QString> names;
    if (names.isEmpty())
        names = namesOf(kTypeNames, true);
    return names;
}

QMap<int, QString> standardIlluminantNames()
{
    static QMap<int, QString> names;
    if (names.isEmpty())
        names = namesOf(kStandardNames, true);
    return names;
}

const QMap<int, QString>& englishIlluminantTypeNames()
{
    static const QMap<int, QString> names = namesOf(kTypeNames, false);
    return names;
}

const QMap<int, QString>& englishStandardIlluminantNames()
{
    static const QMap<int, QString> names = namesOf(kStandardNames, false);
    return names;
}

// Not the same codes as the long names: 6 is only here, while 2 and 4 are only there.
QMap<int, QString> illuminantShortNames()
{
    // Fixed texts: the engine reads them.
    static const QMap<int, QString> names{
        {1, QStringLiteral("D50")}, {3, QStringLiteral("D65")},  {6, QStringLiteral("Tungsten")},
        {7, QStringLiteral("A")},   {9, QStringLiteral("E")},    {10, QStringLiteral("F1")},
        {11, QStringLiteral("F2")}, {12, QStringLiteral("F3")},  {13, QStringLiteral("F7")},
        {14, QStringLiteral("F8")}, {15, QStringLiteral("F9")},  {16, QStringLiteral("F10")},
        {17, QStringLiteral("F11")}, {18, QStringLiteral("F12")}};
    return names;
}
