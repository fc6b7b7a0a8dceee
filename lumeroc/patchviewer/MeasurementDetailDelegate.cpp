/*
 * Turns a cell into text: invalid data stays blank, something that is not a number or is the
 * no-value marker becomes a dash, and 12.3456 reads 12.3.
 */
#include "MeasurementDetailDelegate.h"

#include "DetailDataMapper.h"

#include <QLocale>

QString MeasurementDetailDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    if (!value.isValid())
        return {};
    bool ok = false;
    const double x = value.toDouble(&ok);
    if (!ok || DetailDataMapper::isNoValue(x))
        return QStringLiteral("-");
    return locale.toString(x, 'g', 3);
}
