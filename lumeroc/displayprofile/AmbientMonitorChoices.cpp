/*
 * Builds each label table on its first request and returns a copy, so a caller may change its map
 * freely. The tables sit in function statics, which exist from the first use on.
 */
#include "AmbientMonitorChoices.h"

#include <QObject>

namespace {

QMap<int, QString>& intervalList()
{
    static QMap<int, QString> list;
    return list;
}

QMap<int, QString>& modeList()
{
    static QMap<int, QString> list;
    return list;
}

} // namespace

QMap<int, QString> ambientMonitorIntervals()
{
    QMap<int, QString>& list = intervalList();
    // The labels are translated at this first fill, so a language chosen later does not change
    // them.
    if (list.isEmpty()) {
        qRegisterMetaType<AmbientMonitorIntervals>("AmbientMonitorIntervals");
        QMap<int, QString> filled;
        filled.insert(k10Minutes, QObject::tr("10 minutes"));
        filled.insert(k30Minutes, QObject::tr("30 minutes"));
        filled.insert(k60Minutes, QObject::tr("60 minutes"));
        list = filled;
    }
    return list;
}

QMap<int, QString> ambientMonitorModes()
{
    QMap<int, QString>& list = modeList();
    if (list.isEmpty()) {
        QMap<int, QString> filled;
        filled.insert(0, QObject::tr("Off"));
        filled.insert(1, QObject::tr("On (automatic)"));
        filled.insert(2, QObject::tr("On (user notify)"));
        list = filled;
    }
    return list;
}
