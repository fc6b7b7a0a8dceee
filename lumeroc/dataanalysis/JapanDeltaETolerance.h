#pragma once

#include "DeltaETolerance.h"

// As DeltaETolerance for a whole-number limit; otherwise both compared in tenths, the measured value
// rounded half up to one decimal.
class JapanDeltaETolerance : public DeltaETolerance
{
public:
    using DeltaETolerance::DeltaETolerance;
    bool passes() const override;
};
