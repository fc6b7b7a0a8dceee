#pragma once

#include "Tolerance.h"

// A colour-difference limit checked against the measured value rounded half up to a whole number.
class DeltaETolerance : public Tolerance
{
public:
    using Tolerance::Tolerance;
    bool passes() const override;
};
