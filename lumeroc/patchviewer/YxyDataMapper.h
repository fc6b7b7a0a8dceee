#pragma once

#include "DetailDataMapper.h"

// Measured Yxy, else Yxy of the XYZ made from the measured spectrum (only the Yxy is kept).
class YxyDataMapper : public DetailDataMapper
{
public:
    using DetailDataMapper::DetailDataMapper;
    double value(int index, const KvCT::Patch& patch) override;
};
