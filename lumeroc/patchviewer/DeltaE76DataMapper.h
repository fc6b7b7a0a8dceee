#pragma once

#include "AbstractDeltaEDataMapper.h"

// The colour difference delta E 1976 of a row (through the colour engine).
class DeltaE76DataMapper : public AbstractDeltaEDataMapper
{
public:
    DeltaE76DataMapper(bool visible, const QString& label, MeasurementDetailModel* model);

protected:
    bool difference(const QVector<double>& a, const QVector<double>& b, double& out) const override;
    QString className() const override { return QStringLiteral("DeltaEABDataMapper"); }
};
