/*
 * Supplies the delta E 1994 step of the base column, all three weights 1.0; the base fetches Labs
 * and caches.
 */
#include "DeltaE94DataMapper.h"

#include "CorvexSDKWrapper.h"

DeltaE94DataMapper::DeltaE94DataMapper(bool visible, const QString& label, MeasurementDetailModel* model)
    : AbstractDeltaEDataMapper(visible, label, model)
{
}

bool DeltaE94DataMapper::difference(const QVector<double>& a, const QVector<double>& b, double& out) const
{
    return CorvexSDKWrapper::instance()->calculateDeltaE94(a, b, 1.0, 1.0, 1.0, out);
}
