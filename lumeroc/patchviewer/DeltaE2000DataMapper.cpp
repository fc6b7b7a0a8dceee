/*
 * Supplies the delta E 2000 step of the base column, with all three weights at 1.0; the base
 * fetches Labs and caches.
 */
#include "DeltaE2000DataMapper.h"

#include "CorvexSDKWrapper.h"

DeltaE2000DataMapper::DeltaE2000DataMapper(bool visible, const QString& label, MeasurementDetailModel* model)
    : AbstractDeltaEDataMapper(visible, label, model)
{
}

bool DeltaE2000DataMapper::difference(const QVector<double>& a, const QVector<double>& b, double& out) const
{
    return CorvexSDKWrapper::instance()->calculateDeltaE2000(a, b, 1.0, 1.0, 1.0, out);
}
