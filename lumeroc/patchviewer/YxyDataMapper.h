#pragma once

#include "DetailDataMapper.h"

// Measured Yxy, else Yxy of the XYZ made from the measured spectrum (only the Yxy is kept).
class YxyDataMapper : public DetailDataMapper
{
public:
    YxyDataMapper(bool visible, int columnCount, const QStringList& labels);
    double value(int index, const KvCT::Patch& patch) override;
};
