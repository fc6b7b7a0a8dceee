#pragma once

#include "AbstractDeltaEDataMapper.h"

// A colour-difference column by one of the engine's delta E formulas: 2000 and 1994 with unit
// weights, CMC with l:c = 1:1, or 1976.
class DeltaEDataMapper : public AbstractDeltaEDataMapper
{
public:
    enum class Formula { CIE2000, CIE94, CMC, CIE76 };

    DeltaEDataMapper(Formula formula, bool visible, const QString& label, MeasurementDetailModel* model);

protected:
    bool difference(const QVector<double>& a, const QVector<double>& b, double& out) const override;
    // The name the column's log lines carry.
    QString className() const override;

private:
    Formula m_formula;
};
