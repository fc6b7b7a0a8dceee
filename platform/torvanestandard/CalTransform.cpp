#include "TorvaneStandard.h"

#include <cmath>

namespace {

bool knownStandard(int code)
{
    return code == KV_CAL_KVDI || code == KV_CAL_HKDI || code == KV_CAL_KVGA;
}

// Whether a correction from one standard to another is known. No published correction exists for
// any pair of two different standards; a correction, once known, goes here and in correction().
bool correctionKnown(int from, int to)
{
    return from == to;
}

// Per-band correction factor of a known pair.
double correction(int /*from*/, int /*to*/, int /*band*/, int /*count*/)
{
    return 1.0;
}

} // namespace

extern "C" int KvCalTransformIsAvailable(int from, int to)
{
    return knownStandard(from) && knownStandard(to) && correctionKnown(from, to) ? 1 : 0;
}

extern "C" int KvCalTransform(const double* in, int count, int from, int to, int flags, double* out)
{
    if (!in || !out || count < 1 || count > 4096 || flags != 0 || !KvCalTransformIsAvailable(from, to))
        return 0;
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(in[i]))
            return 0;
    for (int i = 0; i < count; ++i)
        out[i] = in[i] * correction(from, to, i, count);
    return 1;
}
