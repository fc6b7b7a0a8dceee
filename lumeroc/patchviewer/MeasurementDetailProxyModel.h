#pragma once

#include <QSortFilterProxyModel>

// A sort/filter proxy for the measurement-detail table (every row and column passes).
class MeasurementDetailProxyModel : public QSortFilterProxyModel
{
public:
    MeasurementDetailProxyModel() = default;
    ~MeasurementDetailProxyModel() override = default;
};
