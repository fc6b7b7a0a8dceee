/*
 * Translates measurement condition codes to display or file texts and back, for three styles. Each
 * table is built when first asked for and kept in the one shared instance, so its texts stay in
 * the language active at that moment. Searches by text compare with those translated texts.
 */
#include "MeasurementConditionNames.h"

#include <QObject>

namespace KvCT {

MeasurementConditionNames* MeasurementConditionNames::instance()
{
    // The local static is initialised once, even with concurrent first calls. The object is not
    // deleted, so it remains usable during static destruction at exit.
    static MeasurementConditionNames* names = new MeasurementConditionNames;
    return names;
}

const QMap<int, QString>& MeasurementConditionNames::names(int style)
{
    // The reference points into m_names, so filling it below stores the table for later calls.
    QMap<int, QString>& names = m_names[style];
    if (!names.isEmpty())
        return names;
    switch (style) {
    case 1:
        names = {{-1, QObject::tr("?")},
                 {0, QObject::tr("M0 (UV Included)")},
                 {1, QObject::tr("M1 (D50)")},
                 {2, QObject::tr("M2 (UV Excluded)")},
                 {3, QObject::tr("Custom")},
                 {4, QObject::tr("Ambient Measurements")},
                 {5, QObject::tr("Emissive Measurements")}};
        break;
    case 2:
        names = {{-1, QObject::tr("?")}, {0, QObject::tr("M0")},  {1, QObject::tr("M1")},  {2, QObject::tr("M2")},
                 {3, QObject::tr("Cus")}, {4, QObject::tr("Amb")}, {5, QObject::tr("Esv")}};
        break;
    case 3:
        // This style has no entries for 4 and 5: name(4, 3, "x") returns "x".
        names = {{-1, QObject::tr("Unknown")},
                 {0, QObject::tr("UV included [M0]")},
                 {1, QObject::tr("[M1]")},
                 {2, QObject::tr("UV excluded [M2]")},
                 {3, QObject::tr("Custom")}};
        break;
    default: break;
    }
    return names;
}

QString MeasurementConditionNames::name(int condition, int style, const QString& fallback)
{
    return names(style).value(condition, fallback);
}

int MeasurementConditionNames::conditionForName(const QString& text, int style)
{
    const QMap<int, QString>& table = names(style);
    // QMap iterates by ascending key, which is why the lowest code wins. A result of -1 can also
    // be a real hit, as for "?" in styles 1 and 2.
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        if (it.value() == text)
            return it.key();
    }
    return -1;
}

const QList<int>& MeasurementConditionNames::selectableConditions()
{
    if (m_selectable.isEmpty())
        m_selectable = {0, 1, 2, 4, 5};
    return m_selectable;
}

const QMap<int, int>& MeasurementConditionNames::illuminationConditions()
{
    if (m_illumination.isEmpty())
        m_illumination = {{0, 0}, {1, 1}, {2, 2}};
    return m_illumination;
}

QStringList measurementConditionNameList(const QList<int>& conditions, int style)
{
    const QMap<int, QString>& names = MeasurementConditionNames::instance()->names(style);
    QStringList result;
    // Keeps the order and any repeats of the input: {0, 2, 5} in style 2 gives M0, M2, Esv, while
    // 5 in style 3 gives "<error>".
    for (int condition : conditions)
        result << names.value(condition, QObject::tr("<error>"));
    return result;
}

} // namespace KvCT
