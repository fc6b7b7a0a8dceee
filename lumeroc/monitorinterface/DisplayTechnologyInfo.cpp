/*
 * Turns technology type keys into numeric codes and codes into translated names, and converts
 * chromatic adaptation choices to and from the colour engine's codes. setTechnologyType passes its
 * key through cmfCode and looks the result up in technologyNames. Both name tables are
 * function-local statics filled on first use, so they keep the language that was active then.
 */
#include "DisplayTechnologyInfo.h"

#include <QObject>
#include <QRegularExpression>

DisplayTechnologyInfo::DisplayTechnologyInfo(const QString& description1, const QString& description2,
                                             const QString& description3, const QString& technologyName,
                                             const QString& technologyType)
    : m_description1(description1)
    , m_description2(description2)
    , m_description3(description3)
    , m_technologyName(technologyName)
    , m_technologyType(technologyType)
{
}

// A key without a code sets the code to 0 but leaves the previous technology name in place.
void DisplayTechnologyInfo::setTechnologyType(const QString& key)
{
    m_technologyType = key;
    m_code = cmfCode(key);
    if (m_code != 0)
        m_technologyName = technologyNames().value(m_code);
}

int indexOfTechnologyType(const QList<DisplayTechnologyInfo>& list, const QString& key)
{
    for (int i = 0; i < list.size(); ++i) {
        // This is a substring match, so list order matters: "Generic Type 1" also matches a record
        // "Generic Type 12" that comes earlier.
        if (list[i].technologyType().contains(key, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int cmfCode(const QString& key)
{
    if (key == QLatin1String("__Generic CMF__"))
        return 23;
    // The pattern admits 1 to 99 without a leading zero; the range is narrowed further down.
    static const QRegularExpression generic(QStringLiteral("^Generic Type ([1-9][0-9]?)$"));
    const QRegularExpressionMatch m = generic.match(key);
    if (!m.hasMatch())
        return 0;
    const int n = m.captured(1).toInt();
    // 23 already belongs to "__Generic CMF__", so "Generic Type 23" moves to 24, and "Generic Type
    // 24" and above get 0.
    if (n == 23)
        return 24;
    return n <= 22 ? n : 0;
}

namespace {

QMap<int, QString>& technologyMap()
{
    static QMap<int, QString> map;
    return map;
}

QMap<int, QString>& adaptationMap()
{
    static QMap<int, QString> map;
    return map;
}

} // namespace

QMap<int, QString> technologyNames()
{
    QMap<int, QString>& map = technologyMap();
    if (map.isEmpty()) {
        // The position sets the code: names[22], "Generic", is code 23. The macro only marks the
        // texts for translation; tr() translates them during the fill.
        static const char* const names[] = {
            QT_TRANSLATE_NOOP("QObject", "Custom"), QT_TRANSLATE_NOOP("QObject", "CRT"),
            QT_TRANSLATE_NOOP("QObject", "CCFL"), QT_TRANSLATE_NOOP("QObject", "CCFL Type2"),
            QT_TRANSLATE_NOOP("QObject", "CCFL Type3"), QT_TRANSLATE_NOOP("QObject", "Wide Gamut CCFL"),
            QT_TRANSLATE_NOOP("QObject", "Wide Gamut CCFL Type2"), QT_TRANSLATE_NOOP("QObject", "Wide Gamut CCFL Type3"),
            QT_TRANSLATE_NOOP("QObject", "White LED"), QT_TRANSLATE_NOOP("QObject", "White LED Type2"),
            QT_TRANSLATE_NOOP("QObject", "White LED Type3"), QT_TRANSLATE_NOOP("QObject", "RGB LED"),
            QT_TRANSLATE_NOOP("QObject", "RGB LED Type2"), QT_TRANSLATE_NOOP("QObject", "RGB LED Type3"),
            QT_TRANSLATE_NOOP("QObject", "OLED"), QT_TRANSLATE_NOOP("QObject", "AMOLED"),
            QT_TRANSLATE_NOOP("QObject", "Plasma"), QT_TRANSLATE_NOOP("QObject", "GB-LED"),
            QT_TRANSLATE_NOOP("QObject", "Projector (RGB Filter Wheel)"),
            QT_TRANSLATE_NOOP("QObject", "Projector (RGBW Filter Wheel"),
            QT_TRANSLATE_NOOP("QObject", "Projector (RGBCMY Filter Wheel)"), QT_TRANSLATE_NOOP("QObject", "Projector"),
            QT_TRANSLATE_NOOP("QObject", "Generic"), QT_TRANSLATE_NOOP("QObject", "Panasonic VVX17P051J00"),
        };
        // Filled aside and assigned once complete, because a non-empty map counts as finished.
        QMap<int, QString> filled;
        for (int code = 1; code <= 24; ++code)
            filled.insert(code, QObject::tr(names[code - 1]));
        map = filled;
    }
    return map;
}

int toEngineChromaticAdaptation(int choice)
{
    switch (choice) {
    case 0: return 2;
    case 1: return 5;
    case 2: return 3;
    case 3: return 4;
    default: return -1;
    }
}

int fromEngineChromaticAdaptation(int engineCode)
{
    // Searches the forward mapping, so the pairs are kept in one place: engine code 5 fails for
    // choice 0, matches choice 1 and returns 1. A further choice needs this bound raised too.
    for (int choice = 0; choice < 4; ++choice) {
        if (toEngineChromaticAdaptation(choice) == engineCode)
            return choice;
    }
    return -1;
}

const QMap<int, QString>& chromaticAdaptationChoices()
{
    QMap<int, QString>& map = adaptationMap();
    if (map.isEmpty()) {
        QMap<int, QString> filled;
        // QMap orders by key, so Bradford (0) still comes first when iterating.
        filled.insert(1, QObject::tr("CIECAT02"));
        filled.insert(0, QObject::tr("Bradford (default)"));
        filled.insert(2, QObject::tr("Sharp"));
        filled.insert(3, QStringLiteral("CMCCAT2000"));
        map = filled;
    }
    return map;
}
