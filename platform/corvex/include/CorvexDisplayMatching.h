/* Corvex: display matching, display uniformity and illuminant helpers for display calibration.
 *
 * Display matching turns measurements of a monitor's native panel into what a monitor with a
 * calibration pipeline takes: pre-LUTs (code to the target's linear signal: the target tone curve,
 * with a lifted black for a contrast ratio), a 3x3 matrix (target primaries and white in the panel's
 * linear channels, bounded) and post-LUTs (the inverse of each measured panel curve). The object
 * asks for targets in two rounds (black, white and channel ramps, then finer ramps and greys);
 * measurements are Yxy (Y in cd/m2) or XYZ colours. Conventions as in Corvex.h: handles, int* status
 * (0 success), calls that return an int return the status. */
#ifndef CORVEX_DISPLAY_MATCHING_H
#define CORVEX_DISPLAY_MATCHING_H

#include "Corvex.h"

#ifdef __cplusplus
extern "C" {
#endif
/* The engine's interface: visible outside the library, whose own symbols are hidden. */
#pragma GCC visibility push(default)

/* ---------------------------------------------------------------- display calibration (Caldrake) */

typedef struct KvDisplayMatchingParams* KvDisplayMatchingParamsRef;
typedef struct KvDisplayMatchingObject* KvDisplayMatchingObjectRef;
typedef struct KvDisplayUniformObject* KvDisplayUniformObjectRef;

/* RGB colour-space codes of KvDisplayMatchingParamsSetRGBColorSpace, each with its white:
 * 0 sRGB (D65), 1 Adobe RGB (D65), 2 Rec. 709 (D65), 3 Rec. 601 (D65), 4 SMPTE-C (D65),
 * 5 DCI-P3 (DCI white x 0.314, y 0.351), 6 native (the panel's primaries and white). */
enum KvDisplayRgbSpace {
    KV_DISPLAY_SRGB = 0, KV_DISPLAY_ADOBE_RGB = 1, KV_DISPLAY_REC709 = 2, KV_DISPLAY_REC601 = 3,
    KV_DISPLAY_SMPTE_C = 4, KV_DISPLAY_DCI_P3 = 5, KV_DISPLAY_NATIVE = 6
};

/* Parameters. Defaults: 1024-step LUTs, native primaries and white, gamma 2.2, black at the
 * panel's minimum, matrix diagonal 0..1 and off-diagonal -1..1. */
KvDisplayMatchingParamsRef KvDisplayMatchingParamsCreate(int* status);
void KvDisplayMatchingParamsRelease(KvDisplayMatchingParamsRef params);
void KvDisplayMatchingParamsSetNumberOfPreLutSteps(KvDisplayMatchingParamsRef params, int steps, int* status);
void KvDisplayMatchingParamsSetNumberOfPostLutSteps(KvDisplayMatchingParamsRef params, int steps, int* status);
/* Primaries as xy (or Yxy, XYZ) colours. */
void KvDisplayMatchingParamsSetRedChromaticity(KvDisplayMatchingParamsRef params, KvColorRef xy, int* status);
void KvDisplayMatchingParamsSetGreenChromaticity(KvDisplayMatchingParamsRef params, KvColorRef xy, int* status);
void KvDisplayMatchingParamsSetBlueChromaticity(KvDisplayMatchingParamsRef params, KvColorRef xy, int* status);
/* Primaries and white of a KvDisplayRgbSpace; a white set afterwards replaces the space's. */
void KvDisplayMatchingParamsSetRGBColorSpace(KvDisplayMatchingParamsRef params, int code, int* status);
void KvDisplayMatchingParamsSetSRGBGamma(KvDisplayMatchingParamsRef params, int* status);
void KvDisplayMatchingParamsSetGamma(KvDisplayMatchingParamsRef params, double gamma, int* status);
void KvDisplayMatchingParamsSetWhiteChromaticity(KvDisplayMatchingParamsRef params, KvColorRef xy, int* status);
/* 1 D50, 2 D55, 3 D65, 4 D75. */
void KvDisplayMatchingParamsSetWhiteChromaticityToStandard(KvDisplayMatchingParamsRef params, int illuminant,
                                                           int* status);
void KvDisplayMatchingParamsSetWhiteChromaticityToNative(KvDisplayMatchingParamsRef params, int native, int* status);
void KvDisplayMatchingParamsSetBlackPointToMinimumNeutral(KvDisplayMatchingParamsRef params, int* status);
void KvDisplayMatchingParamsSetContrastRatio(KvDisplayMatchingParamsRef params, double ratio, int* status);
void KvDisplayMatchingParamsSetMinimumMatrixDiagonalValue(KvDisplayMatchingParamsRef params, double v, int* status);
void KvDisplayMatchingParamsSetMaximumMatrixDiagonalValue(KvDisplayMatchingParamsRef params, double v, int* status);
void KvDisplayMatchingParamsSetMinimumMatrixNonDiagonalValue(KvDisplayMatchingParamsRef params, double v,
                                                             int* status);
void KvDisplayMatchingParamsSetMaximumMatrixNonDiagonalValue(KvDisplayMatchingParamsRef params, double v,
                                                             int* status);
/* xy colours (KV_CS_XY); native primaries and white read (0, 0) until a matching object measured them. */
KvColorRef KvDisplayMatchingParamsGetRedChromaticity(KvDisplayMatchingParamsRef params, int* status);
KvColorRef KvDisplayMatchingParamsGetGreenChromaticity(KvDisplayMatchingParamsRef params, int* status);
KvColorRef KvDisplayMatchingParamsGetBlueChromaticity(KvDisplayMatchingParamsRef params, int* status);
KvColorRef KvDisplayMatchingParamsGetWhiteChromaticity(KvDisplayMatchingParamsRef params, int* status);
/* 0 custom, 1 D50, 2 D55, 3 D65, 4 D75, 5 native. */
int KvDisplayMatchingParamsGetWhiteChromaticityIlluminantType(KvDisplayMatchingParamsRef params, int* status);
int KvDisplayMatchingParamsGetWhiteChromaticityToNative(KvDisplayMatchingParamsRef params, int* status);

/* The matching object (a copy of the parameters). */
KvDisplayMatchingObjectRef KvDisplayMatchingObjectRefCreate(KvDisplayMatchingParamsRef params, int* status);
void KvDisplayMatchingObjectRefRelease(KvDisplayMatchingObjectRef object);
/* The next round of RGB targets (0-255); count 0 and null when no round is left. Free with
 * KvReleaseChart. */
KvColorRef* KvDisplayMatchingObjectGetNextTarget(KvDisplayMatchingObjectRef object, int* count, int* status);
/* All patches measured so far (targets RGB, measurements Yxy or XYZ); replaces earlier ones. */
int KvDisplayMatchingObjectSetPatches(KvDisplayMatchingObjectRef object, const KvColorRef* targets,
                                      const KvColorRef* measurements, int count);
int KvDisplayMatchingObjectBuildMatchingTransforms(KvDisplayMatchingObjectRef object);
/* Values 0..1, `entries` per channel (the parameters' step counts). */
int KvDisplayMatchingGetPreLuts(KvDisplayMatchingObjectRef object, double* red, double* green, double* blue,
                                int entries);
int KvDisplayMatchingGetPostLuts(KvDisplayMatchingObjectRef object, double* red, double* green, double* blue,
                                 int entries);
/* Nine coefficients, row by row: panel linear RGB = matrix x target linear RGB. */
int KvDisplayMatchingGetMatrix(KvDisplayMatchingObjectRef object, double* matrix);

/* Display uniformity: the centre's and the grid cells' measurements (targets RGB, measurements
 * XYZ or Yxy) give per-channel scalings (0..1) that make every point match the centre; the
 * brightest point is scaled down to the dimmest. Positions are 0..1 from the top-left. */
KvDisplayUniformObjectRef KvDisplayUniformObjectRefCreate(int* status);
void KvDisplayUniformObjectRefRelease(KvDisplayUniformObjectRef object);
void KvDisplayUniformityObjectSetWhitePointType(KvDisplayUniformObjectRef object, int custom, int* status);
void KvDisplayUniformityObjectSetWhiteChromaticity(KvDisplayUniformObjectRef object, KvColorRef xy, int* status);
void KvDisplayUniformityObjectSetWhiteChromaticityToStandard(KvDisplayUniformObjectRef object, int illuminant,
                                                             int* status);
void KvDisplayUniformityObjectSetPrimaryTarget(KvDisplayUniformObjectRef object, const KvColorRef* targets,
                                               const KvColorRef* measurements, int count, double rowHalf,
                                               double columnHalf, int* status);
void KvDisplayUniformityObjectSetSecondaryPatches(KvDisplayUniformObjectRef object, const KvColorRef* targets,
                                                  const KvColorRef* measurements, int count, double column,
                                                  double row, int* status);
/* The primary targets of a uniformity run, measured at the centre before the grid: count targets
 * in the colour space KV_CS_RGB (0-255; no other space is offered, CX_BAD_PARAMETER): white, red,
 * green, blue and black, then count - 5 greys evenly between them, lightest first (count 5..64,
 * else CX_BAD_PARAMETER). The four full channels give the per-channel correction of
 * KvDisplayUniformityObjectSetPrimaryTarget; the greys show how the panel's tone follows. An array
 * of *number new colours (KvColorArrayRelease). */
KvColorRef* KvDisplayUniformityGetPrimaryTarget(int count, int colorSpace, int* number, int* status);
/* An RGB colour of three factors 0..1 for the point. */
KvColorRef KvDisplayUniformityObjectGetScalingValues(KvDisplayUniformObjectRef object, double column, double row,
                                                     int* status);

/* A tungsten lamp: a Planckian radiator of that temperature (1000-25000 K). */
KvIlluminantRef KvIlluminantCreateForTungsten(double kelvin, int* status);
/* The illuminant's Yxy colour (Y = 100), 2 degree observer. */
KvColorRef KvComputeIlluminantYxy(KvIlluminantRef illuminant, int* status);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
