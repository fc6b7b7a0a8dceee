#pragma once

#include "DetailDataMapper.h"

// The device values of the patch's target colour; the measurement condition plays no part.
class RgbDataMapper : public DetailDataMapper
{
public:
    RgbDataMapper(bool visible, int columnCount, const QStringList& labels);
    double value(int index, const KvCT::Patch& patch) override;
};
