#pragma once

#include "AbstractDeltaEDataMapper.h"

// The colour difference delta E 1994 of a row (through the colour engine).
class DeltaE94DataMapper : public AbstractDeltaEDataMapper
{
public:
    DeltaE94DataMapper(bool visible, const QString& label, MeasurementDetailModel* model);

protected:
    bool difference(const QVector<double>& a, const QVector<double>& b, double& out) const override;
    QString className() const override { return QStringLiteral("DeltaE94DataMapper"); }
};
