#pragma once

#include "DetailDataMapper.h"

// Mean of a column over every row whose cell holds a number; cells without a value (the no-value
// marker or no data) are left out. 0 when no cell has a value.
class MeanDataMapper : public DetailDataMapper
{
public:
    MeanDataMapper();
    double statistic(QAbstractItemModel* model, int column) override;
    // The numbers of the column that carry a value.
    static QVector<double> columnValues(QAbstractItemModel* model, int column);
};
