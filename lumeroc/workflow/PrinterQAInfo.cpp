#include "PrinterQAInfo.h"

QMap<int, QString>& PrinterQAInfo::controlWedgeTypeNames()
{
    static QMap<int, QString> names;
    return names;
}

QString PrinterQAInfo::controlWedgeTypeName(int type)
{
    return controlWedgeTypeNames().value(type);
}

int PrinterQAInfo::controlWedgeTypeFromName(const QString& name)
{
    const QMap<int, QString>& names = controlWedgeTypeNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return 0;
}
