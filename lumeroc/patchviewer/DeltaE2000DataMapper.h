#pragma once

#include "AbstractDeltaEDataMapper.h"

// The colour difference delta E 2000 of a row (through the colour engine).
class DeltaE2000DataMapper : public AbstractDeltaEDataMapper
{
public:
    DeltaE2000DataMapper(bool visible, const QString& label, MeasurementDetailModel* model);

protected:
    bool difference(const QVector<double>& a, const QVector<double>& b, double& out) const override;
    QString className() const override { return QStringLiteral("DeltaE2000DataMapper"); }
};
