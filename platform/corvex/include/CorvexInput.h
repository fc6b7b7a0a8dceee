/* Corvex: input profiles of scanners and cameras.
 *
 * From the patches of a photographed or scanned target (the device RGB of each patch, 0-255) and their
 * reference colours (Lab D50, LCh, XYZ or reflectance spectra seen under D50 with the 2 degree observer)
 * the engine builds an ICC input profile: input class, RGB data, Lab PCS, version 2 or 4, one A2B0 table.
 *
 * The model has three stages:
 *   1. a monotone shaper per channel, fitted on the neutral patches (reference C*ab below
 *      KV_INPUT_NEUTRAL_CHROMA) from the channel's value to the reference luminance Y, the neutrals'
 *      noise first smoothed away by a cubic of the channel value in cbrt(Y) (at least 8 neutrals,
 *      and only when the cubic follows them within 0.02 in cbrt(Y));
 *   2. a 3x3 matrix from the shaped channels to XYZ D50, least squares over every patch;
 *   3. a smoothed residual (reference Lab minus the Lab of stages 1-2) fitted over the shaped channels,
 *      faded out away from the patches, and evaluated onto the A2B grid.
 * The A curves of the profile hold the cube root of the normalised shapers, the CLUT the model over them.
 *
 * Statistics of a build (read from the parameter object after KvProfileScanner*Create; -1 before):
 *   highlight clip percent  100 x (patches with a channel at or above 254.5) / patches used;
 *   shadow clip percent     100 x (patches with a channel at or below 0.5) / patches used;
 *   neutral ramp bumps      the neutral patches ordered by reference L* (ties in input order): the number
 *                           of successive pairs whose mean channel value (R + G + B) / 3 falls;
 *   initial delta E         the mean CIE 1976 delta E of stages 1-2 against the references;
 *   maximum initial delta E the largest of these.
 * Statistics of the profile (KvInputProfile*), the profile's A2B0 evaluated by Little CMS at the patches:
 *   average delta E all     mean CIEDE2000 over every patch used;
 *   average delta E CMC     mean CMC(2:1) over every patch used;
 *   ... in gamut            the same means over the patches in gamut only;
 *   in gamut                the reference Lab carried back through the inverse of stages 1-2 (the shapers
 *                           extended linearly beyond their ends) gives RGB with every channel in [0, 1].
 *
 * The fit is judged before the profile is made: a scan that does not fit its reference is refused with
 * CX_TARGET_DOES_NOT_FIT and no file. Patches whose stages 1-2 error stands apart from the model of the
 * others (above 25 and three times the median, the model fitted again without them) are missing from the
 * scan (covered, cut off, torn): the build is refused and KvProfileInputParamsGetMissingPatches names
 * them. Without them, a mean error above 20, more than a quarter of the patches apart, or more than 6
 * and more than a quarter of the neutral ramp's steps reversed is a scan of another target or a turned
 * one: refused, no patches named.
 *
 * Status: 0 success; KV_INPUT_PAPER_WHITE_CLIPPED (79) when the lightest neutral patch (the paper white)
 * has a channel at or above 254.5: the profile is made and written all the same. A stopped build
 * (KvProfileInputParamsSetProgressControl, KvProgressControlStopProcess) ends with CX_ABORTED; a build
 * that fails or stops writes no file (the profile goes through a temporary file and a rename).
 *
 * Conventions as in Corvex.h: every call ends with int* status; handles are released once.
 */
#ifndef CORVEX_INPUT_H
#define CORVEX_INPUT_H

#include "Corvex.h"
#include "CorvexPrinter.h"

#ifdef __cplusplus
extern "C" {
#endif
/* The engine's interface: visible outside the library, whose own symbols are hidden. */
#pragma GCC visibility push(default)

typedef struct KvProfileInputParams* KvProfileInputParamsRef;
typedef struct KvInputProfile* KvInputProfileRef;

/* A successful build whose paper white is clipped in the scan. */
#define KV_INPUT_PAPER_WHITE_CLIPPED 79
/* The most patches one build takes (more: CX_OUT_OF_RANGE). */
#define KV_INPUT_MAXIMUM_PATCHES 3000
/* Reference chroma (C*ab) below which a patch counts as neutral. */
#define KV_INPUT_NEUTRAL_CHROMA 6.0

/* ---------------------------------------------------------------- parameters */

/* Defaults: ICC version 4, no progress control, the statistics at -1. */
KvProfileInputParamsRef KvProfileInputParamsCreate(int* status);
void KvProfileInputParamsRelease(KvProfileInputParamsRef params);
/* 2 or 4 (CX_INVALID_VERSION otherwise). */
void KvProfileInputParamsSetProfileVersion(KvProfileInputParamsRef params, int version, int* status);
int KvProfileInputParamsGetProfileVersion(KvProfileInputParamsRef params, int* status);
/* A control (may be null) through which another thread follows and stops the builds with these
 * parameters; the caller keeps it alive while a build runs (a build with a control released since is
 * CX_INVALID_HANDLE). */
void KvProfileInputParamsSetProgressControl(KvProfileInputParamsRef params, KvProgressControlRef control,
                                            int* status);

double KvProfileInputParamsGetHighlightClipPercent(KvProfileInputParamsRef params, int* status);
double KvProfileInputParamsGetShadowClipPercent(KvProfileInputParamsRef params, int* status);
double KvProfileInputParamsGetNeutralRampBumps(KvProfileInputParamsRef params, int* status);
double KvProfileInputParamsGetInitialDeltaE(KvProfileInputParamsRef params, int* status);
double KvProfileInputParamsGetMaximumInitialDeltaE(KvProfileInputParamsRef params, int* status);
/* After a build refused with CX_TARGET_DOES_NOT_FIT: the patches missing from the scan, as indices into
 * its scan list in increasing order; returns their count (0 when the whole scan does not fit, and after
 * any other build) and writes at most capacity of them. -1 on error. */
int KvProfileInputParamsGetMissingPatches(KvProfileInputParamsRef params, int* indices, int capacity, int* status);

/* ---------------------------------------------------------------- building */

/* Target codes of KvProfileScannerCreate: the lists pair by index. */
enum KvInputTargetCode {
    KV_INPUT_TARGET_TINTGRID = 0, KV_INPUT_TARGET_TINTGRID_CAMERA = 1, KV_INPUT_TARGET_IT8_REFLECTIVE = 7,
    KV_INPUT_TARGET_IT8_TRANSMISSIVE = 10
};

/* Builds the input profile of referenceCount reference colours and scanCount RGB colours (0-255, paired by
 * index; the counts must agree: CX_NUM_COORDS_MISMATCH) and writes it to path. It needs at least 9 patches,
 * 3 of them neutral with distinct channel values (CX_BAD_VALUE otherwise), and takes at most
 * KV_INPUT_MAXIMUM_PATCHES (CX_OUT_OF_RANGE); an unknown target code is
 * CX_UNSUPPORTED_INPUT_TARGET_TYPE, a reference colour of another space CX_COLORSPACE_NOTSUPPORTED, a scan
 * colour that is not RGB within 0-255 CX_BAD_COLOR_ENCODING.
 * Each build first sets the parameters' statistics back to -1; they are written once the data passed its
 * checks, also when the build fails later.
 * Returns the profile's statistics object (KvInputProfileRelease), also with status 79; null otherwise. */
KvInputProfileRef KvProfileScannerCreate(int targetCode, const KvColorRef* references, const KvColorRef* scans,
                                         int referenceCount, int scanCount, KvProfileInputParamsRef params,
                                         KvUniStringRef path, int* status);
/* The same for targets whose two lists need not run in the same order: referencePositions and
 * scanPositions hold a (row, column) pair per colour; a scan patch pairs with the reference patch of the
 * same position, patches without a partner are left out, a position twice in one list is
 * CX_DUPLICATE_ID. */
KvInputProfileRef KvProfileScannerGenericCreate(const KvColorRef* references, const KvColorRef* scans,
                                                int referenceCount, int scanCount, const int* referencePositions,
                                                const int* scanPositions, KvProfileInputParamsRef params,
                                                KvUniStringRef path, int* status);
void KvInputProfileRelease(KvInputProfileRef profile);

/* ---------------------------------------------------------------- profile statistics */

/* Each returns 1 and the value on success, 0 and a status otherwise (CX_NOT_PRESENT for the in-gamut
 * means when no patch is in gamut). */
int KvInputProfileGetAverageDeltaEAll(KvInputProfileRef profile, double* value, int* status);
int KvInputProfileGetAverageDeltaECMC(KvInputProfileRef profile, double* value, int* status);
int KvInputProfileGetAverageDeltaEInGamut(KvInputProfileRef profile, double* value, int* status);
int KvInputProfileGetAverageDeltaECMCInGamut(KvInputProfileRef profile, double* value, int* status);
/* The number of patches used in gamut and out of it. */
int KvInputProfileGetPercentInAndOutGamut(KvInputProfileRef profile, int* inCount, int* outCount, int* status);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
