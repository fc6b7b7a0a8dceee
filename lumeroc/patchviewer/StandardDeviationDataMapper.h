#pragma once

#include "DetailDataMapper.h"

// Population standard deviation of a column about the mean given by setMean, over the cells that
// hold a value (as MeanDataMapper counts them). 0 when no cell has a value.
class StandardDeviationDataMapper : public DetailDataMapper
{
public:
    StandardDeviationDataMapper();
    double statistic(QAbstractItemModel* model, int column) override;
    void setMean(double mean) { m_mean = mean; }
    double mean() const { return m_mean; }

private:
    double m_mean = 0.0;
};
