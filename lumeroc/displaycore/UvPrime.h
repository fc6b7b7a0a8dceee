#pragma once

#include "UVPrimeColorValue.h"

// u', v' of x, y; false (nothing changed) when the denominator is 0. The chromaticity diagram and
// the primaries panel both place xy points in u'v' with it.
inline bool uvPrimeFromXy(double x, double y, double& u, double& v)
{
    KvCT::UVPrimeColorValue value;
    if (!value.setFromxy(x, y))
        return false;
    u = value.uPrime();
    v = value.vPrime();
    return true;
}
