#pragma once

#include "DetailDataMapper.h"

// L, C, h of a patch: a measured LCh, else the LCh of its Lab (D50, 2 degree where it is made from
// the spectrum).
class LchDataMapper : public DetailDataMapper
{
public:
    explicit LchDataMapper(bool visible);
    double value(int index, const KvCT::Patch& patch) override;
};
