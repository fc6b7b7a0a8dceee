#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace KvCT {

// Names of the measurement conditions by style: 1 long, 2 short, 3 file form.
class MeasurementConditionNames
{
public:
    static MeasurementConditionNames* instance();
    // The names of one style, built once; other styles give an empty map.
    const QMap<int, QString>& names(int style);
    // The text of a condition in a style, or the fallback when the style has none for it.
    QString name(int condition, int style, const QString& fallback = QString());
    // The lowest code whose text in the style is exactly `text`; -1 when none is.
    int conditionForName(const QString& text, int style);
    // The conditions measured data can carry, in the order readers look for them: M0, M1, M2,
    // ambient, emissive (custom is not one of them).
    const QList<int>& selectableConditions();
    // The engine's CxF3 illumination codes (0, 1, 2) to conditions; look others up with -1.
    const QMap<int, int>& illuminationConditions();

private:
    QMap<int, QMap<int, QString>> m_names;
    QList<int> m_selectable;
    QMap<int, int> m_illumination;
};

// One name per code of the list in the given style ("<error>" for a code the style lacks).
QStringList measurementConditionNameList(const QList<int>& conditions, int style);

} // namespace KvCT
