#pragma once

#include "DetailDataMapper.h"

// The device values of the patch's target colour (the CMYK+N and the RGB columns alike); the
// measurement condition plays no part.
class DeviceValueDataMapper : public DetailDataMapper
{
public:
    DeviceValueDataMapper(bool visible, int columnCount, const QStringList& labels);
    double value(int index, const KvCT::Patch& patch) override;
};
