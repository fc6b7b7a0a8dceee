#pragma once

#include "DetailDataMapper.h"

// The device values of the patch's target colour (the CMYK+N and the RGB columns alike); the
// measurement condition plays no part.
class DeviceValueDataMapper : public DetailDataMapper
{
public:
    using DetailDataMapper::DetailDataMapper;
    double value(int index, const KvCT::Patch& patch) override;
};
