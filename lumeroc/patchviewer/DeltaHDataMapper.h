#pragma once

#include "DetailDataMapper.h"
#include "DetailRowCache.h"

class DeltaEDataMapper;

// The hue difference of a row: sqrt(dE76^2 - dL^2 - dC^2), all three from the same pair of Labs that
// the data sets' converters give (0 where rounding leaves the root negative). Cached per row; a row
// without Labs gives the no-value marker.
class DeltaHDataMapper : public DetailDataMapper
{
public:
    DeltaHDataMapper(bool visible, MeasurementDetailModel* model);
    ~DeltaHDataMapper() override;

    double result(int row, QAbstractItemModel* model) override;
    void setDataAnalysisModel(ILabConverterSource* source) override;
    ILabConverterSource* dataAnalysisModel() const override;
    void setSize(int rows) { m_rowCache.resize(rows); }
    void clearCache();
    int cacheSize() const { return m_rowCache.size(); }
    DeltaEDataMapper* inner() const { return m_inner; }

private:
    DetailRowCache m_rowCache;
    DeltaEDataMapper* m_inner;
    int m_innerGeneration = -1;
};
