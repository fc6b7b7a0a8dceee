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

private:
    QMap<int, QMap<int, QString>> m_names;
};

// One name per code of the list in the given style ("<error>" for a code the style lacks).
QStringList measurementConditionNameList(const QList<int>& conditions, int style);

} // namespace KvCT
