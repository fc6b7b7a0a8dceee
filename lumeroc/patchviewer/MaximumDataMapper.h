#pragma once

#include "DetailDataMapper.h"

// The largest result of a result column over a table (never below 0; rows without a result are
// left out).
class MaximumDataMapper : public DetailDataMapper
{
public:
    MaximumDataMapper();
    double maxResult(DetailDataMapper* resultMapper, QAbstractItemModel* model);
    double maximum() const { return m_maximum; }

private:
    double m_maximum = 0.0;
};
