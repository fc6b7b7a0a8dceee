/* Corvex: reading viewing illuminants back, from illuminants, viewing environments and printer
 * parameters. Conventions as in Corvex.h: every call ends with int* status; handles are released once.
 */
#ifndef CORVEX_VIEWING_H
#define CORVEX_VIEWING_H

#include "Corvex.h"
#include "CorvexCxf3.h"

#ifdef __cplusplus
extern "C" {
#endif
/* The engine's interface: visible outside the library, whose own symbols are hidden. */
#pragma GCC visibility push(default)

/* How an illuminant was made: 0 from a spectrum (KvIlluminantCreateForCustom), 5 CIE daylight, 6 a
 * tungsten lamp of a colour temperature, 8 a blackbody, otherwise the standard illuminant code (the
 * incandescent lamp KV_ILLUMINANT_TUNGSTEN is CIE A and answers KV_ILLUMINANT_A). */
enum KvIlluminantType {
    KV_ILLUMINANT_TYPE_SPECTRAL = 0, KV_ILLUMINANT_TYPE_DAYLIGHT = 5, KV_ILLUMINANT_TYPE_TUNGSTEN_LAMP = 6,
    KV_ILLUMINANT_TYPE_BLACKBODY = 8
};
int KvIlluminantGetType(KvIlluminantRef illuminant, int* status);
/* The correlated colour temperature of a daylight, blackbody or tungsten-lamp illuminant; CX_BAD_PARAMETER
 * for another type. */
double KvIlluminantGetCCT(KvIlluminantRef illuminant, int* status);
/* The spectrum, 380-730 nm by 10 nm, as a new spectral colour (KvColorRelease). */
KvColorRef KvIlluminantGetIlluminantCurve(KvIlluminantRef illuminant, int* status);
/* The name, as a new string (KvUniStringRelease). */
KvUniStringRef KvIlluminantGetName(KvIlluminantRef illuminant, int* status);

/* A new copy of a viewing environment's illuminant (KvIlluminantRelease). */
KvIlluminantRef KvViewingEnvironmentCreateIlluminantCopy(KvViewingEnvironmentRef environment, int* status);

/* Whether printer parameters carry a viewing illuminant, and a new viewing environment of it
 * (KvViewingEnvironmentRelease; CX_ID_NOT_FOUND without): standard, daylight and blackbody illuminants are
 * made again from their definition, others from the spectrum kept (380-730 nm), each with its type and
 * name. */
int KvProfilePrinterParamsHasViewIlluminant(KvProfileParamsRef params, int* status);
KvViewingEnvironmentRef KvProfilePrinterParamsViewIlluminantCopy(KvProfileParamsRef params, int* status);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
