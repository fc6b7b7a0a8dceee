#include "LengthUnitNames.h"

#include <QObject>

namespace {

QMap<int, QString> buildPaperOrientationNames()
{
    return {{0, QObject::tr("Portrait")}, {1, QObject::tr("Landscape")}};
}

} // namespace

const QMap<int, QString> paperOrientationNames = buildPaperOrientationNames();

QMap<int, QString> lengthUnitNames()
{
    static const QMap<int, QString> names = {{0, QObject::tr("in")}, {2, QObject::tr("mm")}};
    return names;
}

int lengthUnitFromEngine(int engineCode)
{
    return engineCode == 0 || engineCode == 1 ? engineCode : -1;
}
