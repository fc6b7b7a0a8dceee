#include "DeltaETolerance.h"

#include <cmath>

bool DeltaETolerance::passes() const
{
    // Rounding a value that is not a number (or beyond any whole number) has no meaning: fail.
    if (!std::isfinite(m_measured))
        return false;
    return m_value >= std::trunc(m_measured + 0.5);
}
