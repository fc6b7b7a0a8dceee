/*
 * Passes or fails a measured colour difference: with a limit of 2.5, 2.54 passes and 2.56 fails.
 */
#include "JapanDeltaETolerance.h"

#include <cmath>

bool JapanDeltaETolerance::passes() const
{
    if (!std::isfinite(m_measured))
        return false;
    if (std::trunc(m_value * 10.0) == std::trunc(m_value) * 10.0)
        return DeltaETolerance::passes();
    return std::trunc(m_measured * 10.0 + 0.5) <= std::trunc(m_value * 10.0);
}
