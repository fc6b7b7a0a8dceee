// Facts of display-profile parameters that a display profile carries in its CxF3 data.
#include "CorvexCxf3.h"
#include "EngineObjects.h"

using namespace corvex;

namespace {

// The display parameters of a handle, whose number of that name is read; CX_TYPE_MISMATCH for
// parameters of another kind.
double displayNumber(KvProfileParamsRef params, const char* name)
{
    int status = CX_FAILURE;
    const int kind = KvProfileParamsGetKind(params, &status);
    if (status != CX_SUCCESS)
        fail(status);
    if (kind != KV_PARAMS_DISPLAY)
        fail(CX_TYPE_MISMATCH);
    const double value = KvProfileParamsGetNumber(params, name, &status);
    if (status != CX_SUCCESS)
        fail(status);
    return value;
}

} // namespace

extern "C" {

double KvProfileDisplayParamsGetAmbient(KvProfileParamsRef params, int* status)
{
    return guarded<double>(status, -1.0, [&] {
        const double lux = displayNumber(params, KV_DISPLAY_AMBIENT_LUX);
        if (!(lux >= 0.0))
            fail(CX_BAD_VALUE);
        return lux;
    });
}

int KvProfileDisplayParamsGetUseCIECAM02(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] { return displayNumber(params, KV_DISPLAY_USE_CIECAM02) != 0.0 ? 1 : 0; });
}

} // extern "C"
