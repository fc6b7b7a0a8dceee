#pragma once

#include "AbstractDeltaEDataMapper.h"

// The colour difference delta E CMC (l:c = 1:1) of a row (through the colour engine).
class DeltaECMCDataMapper : public AbstractDeltaEDataMapper
{
public:
    DeltaECMCDataMapper(bool visible, const QString& label, MeasurementDetailModel* model);

protected:
    bool difference(const QVector<double>& a, const QVector<double>& b, double& out) const override;
    QString className() const override { return QStringLiteral("DeltaECMCDataMapper"); }
};
