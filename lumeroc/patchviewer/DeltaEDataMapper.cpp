/*
 * Picks the engine call for a colour-difference column from the formula fixed at construction; the
 * base class fetches the Labs, caches the result and logs failures.
 */
#include "DeltaEDataMapper.h"

#include "CorvexSDKWrapper.h"

DeltaEDataMapper::DeltaEDataMapper(Formula formula, bool visible, const QString& label,
                                   MeasurementDetailModel* model)
    : AbstractDeltaEDataMapper(visible, label, model)
    , m_formula(formula)
{
}

bool DeltaEDataMapper::difference(const QVector<double>& a, const QVector<double>& b, double& out) const
{
    CorvexSDKWrapper* engine = CorvexSDKWrapper::instance();
    switch (m_formula) {
    case Formula::CIE2000:
        return engine->calculateDeltaE2000(a, b, 1.0, 1.0, 1.0, out);
    case Formula::CIE94:
        return engine->calculateDeltaE94(a, b, 1.0, 1.0, 1.0, out);
    case Formula::CMC:
        return engine->calculateDeltaECMC(a, b, 1.0, 1.0, out);
    case Formula::CIE76:
        return engine->calculateDeltaE76(a, b, out);
    }
    // Reached only when m_formula holds none of the enumerators; the base then logs the failure
    // and returns NoValue.
    return false;
}

// CIE76 goes by DeltaEABDataMapper in the log, so search for that name rather than for 76.
QString DeltaEDataMapper::className() const
{
    switch (m_formula) {
    case Formula::CIE2000:
        return QStringLiteral("DeltaE2000DataMapper");
    case Formula::CIE94:
        return QStringLiteral("DeltaE94DataMapper");
    case Formula::CMC:
        return QStringLiteral("DeltaECMCDataMapper");
    case Formula::CIE76:
        return QStringLiteral("DeltaEABDataMapper");
    }
    return QString();
}
