/*
 * Supplies the delta E 1976 step of the base column, which takes no weights; the base fetches Labs
 * and caches.
 */
#include "DeltaE76DataMapper.h"

#include "CorvexSDKWrapper.h"

DeltaE76DataMapper::DeltaE76DataMapper(bool visible, const QString& label, MeasurementDetailModel* model)
    : AbstractDeltaEDataMapper(visible, label, model)
{
}

bool DeltaE76DataMapper::difference(const QVector<double>& a, const QVector<double>& b, double& out) const
{
    return CorvexSDKWrapper::instance()->calculateDeltaE76(a, b, out);
}
