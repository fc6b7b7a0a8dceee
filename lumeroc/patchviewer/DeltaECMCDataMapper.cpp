/*
 * Supplies the CMC step of the base column, passing 1.0 for both weights; the base fetches Labs
 * and caches.
 */
#include "DeltaECMCDataMapper.h"

#include "CorvexSDKWrapper.h"

DeltaECMCDataMapper::DeltaECMCDataMapper(bool visible, const QString& label, MeasurementDetailModel* model)
    : AbstractDeltaEDataMapper(visible, label, model)
{
}

bool DeltaECMCDataMapper::difference(const QVector<double>& a, const QVector<double>& b, double& out) const
{
    return CorvexSDKWrapper::instance()->calculateDeltaECMC(a, b, 1.0, 1.0, out);
}
