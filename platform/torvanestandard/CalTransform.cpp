#include "TorvaneStandard.h"

#include <cmath>

namespace {

bool knownStandard(int code)
{
    return code == KV_CAL_KVDI || code == KV_CAL_HKDI || code == KV_CAL_KVGA;
}

// Per-band correction factor from one standard to another. No published correction exists for any
// pair, so every factor is 1; a correction, once known, goes here.
double correction(int /*from*/, int /*to*/, int /*band*/, int /*count*/)
{
    return 1.0;
}

} // namespace

extern "C" int KvCalTransform(const double* in, int count, int from, int to, int flags, double* out)
{
    if (!in || !out || count < 1 || count > 4096 || flags != 0 || !knownStandard(from) || !knownStandard(to))
        return 0;
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(in[i]))
            return 0;
    for (int i = 0; i < count; ++i)
        out[i] = in[i] * correction(from, to, i, count);
    return 1;
}
