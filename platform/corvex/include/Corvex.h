/* Corvex: the colour engine of Lumeroc.
 *
 * A C interface on opaque handles. The engine is written in C++ on Little CMS 2; the colorimetry
 * (observers, illuminants, daylight, chromatic adaptation, colour differences, densities) is its own.
 *
 * Conventions
 * - Every handle is an opaque pointer; a null handle means none. Whoever creates a handle, or receives
 *   a new one from a call, releases it exactly once with the release function of its kind. Releasing
 *   a null, unknown or already released handle does nothing. Handles are checked on every call: a null
 *   or unknown handle, or a handle of another kind, gives CX_INVALID_HANDLE and never a crash.
 * - Calls that can fail end with `int* status`; it receives 0 (CX_SUCCESS) or a code of CorvexStatus.h.
 *   A null status pointer is allowed (the status is then not reported). On failure a call returns a
 *   null handle, 0, false or -1 as stated and leaves its other out-parameters untouched.
 * - Text crosses as UniString handles (UTF-16 inside). Paths are file-system paths in UTF-8 or UTF-16.
 * - Colour-space codes: 0 XYZ, 1 Lab, 2 Luv, 3 YCbCr, 4 Yxy, 5 RGB, 6 Grayscale, 7 HSV, 8 HLS, 9 CMYK,
 *   10 CMY, 12 spectral, 13-16 CMYK with 1-4 extra colorants, 17 LCh, 18 xy, 19 u'v', 21-28 ISO 5-3
 *   densities (Visual, Type 1, Type 2, Status A, M, T, E, I), 29 unknown. 11 and 20 are not used.
 * - Units: XYZ with Y = 100 for the white (absolute cd/m^2 for emissive spectra converted without a
 *   white), Lab/LCh/Luv as CIE, RGB 0-255, CMYK and n-colour inks 0-100 percent, Grayscale 0-100,
 *   densities as three values in the order blue, green, red (the single-channel densities Visual,
 *   Type 1 and Type 2 give the same value three times), spectra as factors (reflectance 0-1) or as
 *   spectral radiance/irradiance for emissive data.
 * - Spectra carry a band layout (first, last, interval in nm). A spectral colour made without a layout
 *   is 380-730 nm in 10 nm steps when it has 36 values, 400-700 nm in 10 nm steps when it has 31 values,
 *   and otherwise starts at 380 nm in 10 nm steps. Spectra are integrated at 1 nm over 360-830 nm:
 *   values are interpolated linearly between bands and held at the end values outside the measured
 *   range, so a 31-band spectrum is resampled, never shifted.
 * - Illuminant and observer: colorimetry without an explicit choice is D50 with the 2 degree observer.
 * - D50 white: the engine has one, the white of its CIE D50 table with the 2 degree observer,
 *   X 96.4241, Y 100, Z 82.5128 (the 1 nm table summed over 360-830 nm). Lab without a white point set
 *   on the colour, the D50 Lab definition, spectra under D50 and display measurements converted to D50
 *   all use it, so a perfect reflector is Lab (100, 0, 0) on every path. Inside ICC profiles the ICC
 *   PCS white (X 96.42, Y 100, Z 82.49) stays what the profile format defines; Lab crosses between
 *   the two unchanged, as relative values.
 * - Standard tables (CIE observers, illuminants, daylight basis, ISO 5-3 density weights) are compiled
 *   into the engine at build time from data/colorimetry/ of the source tree; the engine reads no table
 *   at run time, so it needs no data folder.
 * - Threads: every call may be made from any thread; calls on different handles do not interfere, one
 *   handle must not be changed by two threads at once.
 */
#ifndef CORVEX_H
#define CORVEX_H

#include "CorvexStatus.h"

#include <stdint.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif
/* The engine's interface: visible outside the library, whose own symbols are hidden. */
#pragma GCC visibility push(default)

typedef struct KvUniString* KvUniStringRef;
typedef struct KvNameValueMap* KvNameValueMapRef;
typedef struct KvColor* KvColorRef;
typedef struct KvColorSpaceDefinition* KvColorSpaceDefinitionRef;
typedef struct KvIlluminant* KvIlluminantRef;
typedef struct KvViewingEnvironment* KvViewingEnvironmentRef;
typedef struct KvProfile* KvProfileRef;
typedef struct KvEditableICCProfile* KvEditableICCProfileRef;
typedef struct KvTransform* KvTransformRef;
typedef struct KvGamutBoundary3D* KvGamutBoundary3DRef;

typedef uint16_t KvUniChar; /* one UTF-16 code unit */

/* Colour-space codes (the same integers the program stores). */
enum KvColorSpaceCode {
    KV_CS_XYZ = 0, KV_CS_LAB = 1, KV_CS_LUV = 2, KV_CS_YCB = 3, KV_CS_YXY = 4, KV_CS_RGB = 5,
    KV_CS_GRAY = 6, KV_CS_HSV = 7, KV_CS_HLS = 8, KV_CS_CMYK = 9, KV_CS_CMY = 10, KV_CS_SPECTRAL = 12,
    KV_CS_CMYK1 = 13, KV_CS_CMYK2 = 14, KV_CS_CMYK3 = 15, KV_CS_CMYK4 = 16, KV_CS_LCH = 17, KV_CS_XY = 18,
    KV_CS_UVPRIME = 19, KV_CS_DENSITY_VISUAL = 21, KV_CS_DENSITY_TYPE1 = 22, KV_CS_DENSITY_TYPE2 = 23,
    KV_CS_DENSITY_STATUS_A = 24, KV_CS_DENSITY_STATUS_M = 25, KV_CS_DENSITY_STATUS_T = 26,
    KV_CS_DENSITY_STATUS_E = 27, KV_CS_DENSITY_STATUS_I = 28, KV_CS_UNKNOWN = 29
};

/* Standard illuminant codes of KvIlluminantCreateForStandard. */
enum KvStandardIlluminant {
    KV_ILLUMINANT_D50 = 1, KV_ILLUMINANT_D55 = 2, KV_ILLUMINANT_D65 = 3, KV_ILLUMINANT_D75 = 4,
    KV_ILLUMINANT_TUNGSTEN = 6, /* incandescent lamp: CIE A */
    KV_ILLUMINANT_A = 7, KV_ILLUMINANT_E = 9, KV_ILLUMINANT_F1 = 10, KV_ILLUMINANT_F2 = 11,
    KV_ILLUMINANT_F3 = 12, KV_ILLUMINANT_F7 = 13, KV_ILLUMINANT_F8 = 14, KV_ILLUMINANT_F9 = 15,
    KV_ILLUMINANT_F10 = 16, KV_ILLUMINANT_F11 = 17, KV_ILLUMINANT_F12 = 18
};

/* Chromatic adaptation codes, the one table of them: the program's adaptation choices map onto these
 * (0 Bradford, the default, to 2; 1 CIECAT02 to 5; 2 Sharp to 3; 3 CMCCAT2000 to 4) and profile
 * parameters store them. All are complete (D = 1) von Kries adaptations in the cone space of the
 * named transform. */
enum KvChromaticAdaptation {
    KV_CAT_NONE = 0, KV_CAT_XYZ_SCALING = 1, KV_CAT_BRADFORD = 2, KV_CAT_SHARP = 3, KV_CAT_CMCCAT2000 = 4,
    KV_CAT_CAT02 = 5
};

/* Observer codes of KvSetColorSpaceDefinitionObserverCurve. Calls that take "degrees" take 2 or 10. */
enum KvObserver { KV_OBSERVER_2_DEGREE = 0, KV_OBSERVER_10_DEGREE = 1 };

/* ICC tag signatures used by the program, as 32-bit big-endian character codes. */
#define KV_SIG(a, b, c, d) \
    ((uint32_t)(((uint32_t)(a) << 24) | ((uint32_t)(b) << 16) | ((uint32_t)(c) << 8) | (uint32_t)(d)))
#define KV_TAG_WTPT KV_SIG('w', 't', 'p', 't')
#define KV_TAG_LUMI KV_SIG('l', 'u', 'm', 'i')
#define KV_TAG_CHAD KV_SIG('c', 'h', 'a', 'd')
#define KV_TAG_DESC KV_SIG('d', 'e', 's', 'c')
#define KV_TAG_CPRT KV_SIG('c', 'p', 'r', 't')
#define KV_TAG_DMND KV_SIG('d', 'm', 'n', 'd')
#define KV_TAG_DMDD KV_SIG('d', 'm', 'd', 'd')
/* Private tag that holds a CxF3 document (UTF-8 XML) inside a profile. */
#define KV_TAG_CXF KV_SIG('C', 'x', 'F', '3')

/* ---------------------------------------------------------------- status */

/* The name of a status code ("CX_SUCCESS", ...), "Unknown Error" for a number without a name.
 * The text is static. */
const char* KvStatusName(int status);

/* Why the last call of this thread that reported a failure failed: a sentence in English naming what
 * failed, on which input and why. A bad argument of the call is told after the entry point's name
 * ("KvColorCreate: values is a null pointer", "KvProfileGetVersion: the profile handle is null"); a
 * file by its path ("/tmp/a.icc: 12 bytes, a profile has 132 to ... bytes"); a CxF3 document's fault
 * by its line and element ("line 8, <WavelengthRange>: \"4O0\" is not a finite number", "line 16:
 * Opening and ending tag mismatch: ..."); a damaged profile by Little CMS's explanation. The status
 * name when the call has no sentence of its own. A call that succeeds leaves it as it was, so it is
 * read right after a failure. Empty before the thread's first failure; valid until the thread's next
 * failing call. */
const char* KvLastErrorReason(void);

/* ---------------------------------------------------------------- strings */

/* A string from NUL-terminated UTF-16. */
KvUniStringRef KvUniStringCreate(const KvUniChar* utf16, int* status);
/* A string from a NUL-terminated wchar_t string (UTF-32 on Linux). */
KvUniStringRef KvUniStringCreateFromWide(const wchar_t* text, int* status);
/* A string from NUL-terminated UTF-8. */
KvUniStringRef KvUniStringCreateWithUTF8(const char* utf8, int* status);
void KvUniStringRelease(KvUniStringRef string);
/* The string's NUL-terminated UTF-16, owned by the string and valid until it is released; null for a
 * bad handle. */
const KvUniChar* KvUniStringToWide(KvUniStringRef string);
/* A new NUL-terminated UTF-8 copy of the string; the caller frees it with KvUniCStringRelease. */
char* KvUniStringCopyCStringData(KvUniStringRef string, int* status);
void KvUniCStringRelease(char* text);

/* ---------------------------------------------------------------- name-value maps */

KvNameValueMapRef KvNameValueMapCreate(int* status);
void KvNameValueMapRelease(KvNameValueMapRef map);
/* Sets name to value (a later value for the same name replaces the earlier one). The strings stay the
 * caller's. */
void KvNameValueMapAddValue(KvNameValueMapRef map, KvUniStringRef name, KvUniStringRef value, int* status);
/* A new string with the value of name; CX_ID_NOT_FOUND when the map has no such name. */
KvUniStringRef KvNameValueMapGetValue(KvNameValueMapRef map, KvUniStringRef name, int* status);
/* The names in the order they were first added, as an array of *count new strings. The caller releases
 * each string; the array itself belongs to the map and stays valid until the next call of this function
 * on the same map or the map's release. An empty map gives a null array and a count of 0. */
KvUniStringRef* KvNameValueMapGetNames(KvNameValueMapRef map, int* count, int* status);

/* ---------------------------------------------------------------- colours */

/* Band layout of a spectrum. */
typedef struct KvSpectralRange {
    int first;    /* nm */
    int last;     /* nm */
    int interval; /* nm */
} KvSpectralRange;

/* Number of coordinates of a colour-space code (spectral: 36, the default layout). Returns 1 and sets
 * *count for a known code; returns 0 for an unknown one (*count is then left as it was). */
int KvColorSpaceCoordinateCount(int colorSpace, int* count);

/* A colour from count coordinates in colorSpace. range gives the band layout of a spectral colour and
 * may be null (see Conventions); it must agree with count. Fails with CX_COLORSPACE_NOTSUPPORTED for an
 * unknown code, CX_NUM_COORDS_MISMATCH for a count other than the space's (spectral: 2 to 4096 values),
 * CX_BAD_VALUE for a value that is not finite, CX_SPECTRAL_PARAMS_MISMATCH for a bad layout. */
KvColorRef KvColorCreate(const double* values, int count, int colorSpace, const KvSpectralRange* range,
                         int* status);
/* A copy with coordinates, layout, white point, emissive flag and user maps. */
KvColorRef KvColorCopy(KvColorRef color, int* status);
void KvColorRelease(KvColorRef color);
int KvColorGetColorSpace(KvColorRef color, int* status);
int KvColorGetNumberOfCoordinates(KvColorRef color, int* status);
/* Copies the coordinates into out, which must hold KvColorGetNumberOfCoordinates values. */
void KvColorGetCoordinates(KvColorRef color, double* out, int* status);
/* Band layout of a spectral colour; CX_COLORSPACE_MISMATCH for any other colour. */
void KvColorGetSpectralParams(KvColorRef color, int* first, int* last, int* interval, int* status);
/* Sets the white the colour's values are relative to (XYZ, any scale); used by XYZ-Lab conversions
 * and by the conversion of XYZ to sRGB. */
void KvColorSetWhitePoint(KvColorRef color, const double xyz[3], int* status);
/* Marks the colour as emissive (1) or reflective (0). */
void KvColorSetEmmisive(KvColorRef color, int emissive, int* status);
/* 1 when the colour is emissive (a light source or display), 0 when it is a reflectance. */
int KvColorGetEmmisive(KvColorRef color, int* status);
/* A new copy of the user map called name; CX_ID_NOT_FOUND when the colour has none. */
KvNameValueMapRef KvColorGetUserMap(KvColorRef color, KvUniStringRef name, int* status);
/* Attaches map to the colour under name, replacing a map of that name. The colour takes the map over:
 * on success the map handle is consumed (released by the engine) and must not be used again. */
void KvColorAddUserMap(KvColorRef color, KvUniStringRef name, KvNameValueMapRef map, int* status);
/* Releases count colours of an array returned by the engine, then the array. */
void KvColorArrayRelease(KvColorRef* colors, int count);
/* The same as KvColorArrayRelease, for the colours of a profile's extra colorants. */
void KvReleaseChart(KvColorRef* colors, int count);

/* Colour bytes: a versioned, self-contained form of a list of colours for handing them between
 * programs and panes (drag and drop). Little-endian throughout:
 *   header  "KVCA" (4 bytes), version u16 (1), reserved u16 (0), colour count u32
 *   colour  space i32, value count u32, flags u8 (1 emissive, 2 white point follows),
 *           spectral first nm i32, interval nm i32 (0 and 0 for other spaces),
 *           [white X, Y, Z as 3 doubles], value count doubles
 * User maps are not carried. At most KV_COLOR_DATA_MAX_COLORS colours. */
#define KV_COLOR_DATA_VERSION 1
#define KV_COLOR_DATA_MAX_COLORS 100000
/* The bytes of count colours; *size receives their number. Free them with KvColorDataRelease.
 * CX_INVALID_HANDLE for a bad colour, CX_BAD_PARAMETER for a count below 0 or above the maximum. */
unsigned char* KvColorArrayCopyData(const KvColorRef* colors, int count, int* size, int* status);
void KvColorDataRelease(unsigned char* data);
/* New colours from size bytes of colour data; *count receives their number (release the array with
 * KvColorArrayRelease, also when *count is 0). Every length is checked against the buffer:
 * CX_INVALID_FILE_FORMAT when the bytes are no colour data, CX_INVALID_VERSION for another version,
 * CX_FILE_DATA_ERROR for data that is cut, too long or names more colours than it holds, and the
 * statuses of KvColorCreate for a colour it would refuse. Nothing is made on failure. */
KvColorRef* KvColorArrayCreateWithData(const void* data, int size, int* count, int* status);

/* ---------------------------------------------------------------- conversions */

/* Conversion among XYZ (0), Lab (1), Luv (2), Yxy (4), LCh (17), xy (18) and u'v' (19), and from
 * spectral (12, D50 and 2 degrees) to any of them. Lab, LCh and Luv use the colour's white point, D50
 * without one. xy and u'v' carry no luminance: they convert only to each other (CX_COLORSPACE_NOTSUPPORTED
 * otherwise). */
KvColorRef KvConvertColor(KvColorRef color, int colorSpace, int* status);
KvColorRef KvConvertLabToLch(KvColorRef lab, int* status);

/* XYZ of a spectrum of count values in the default layout for count (see Conventions). definition
 * selects illuminant and observer (null: D50, 2 degrees). mode 1: reflective, Y = 100 for a perfect
 * white; mode 0: emissive, X, Y, Z = 683 * sum(S * cmf) (cd/m^2 for radiance in W/(sr m^2 nm)). */
KvColorRef KvConvertSpectralToXyz(const double* values, KvColorSpaceDefinitionRef definition, int mode,
                                  int count, int* status);
/* Lab of a reflectance spectrum laid out first..last by interval, under the named illuminant ("D50",
 * "D55", "D65", "D75", "A", "Tungsten", "E", "F1".."F12") and observer (2 or 10 degrees), relative to
 * that illuminant's white. */
KvColorRef KvConvertSpectralToLabWithIlluminant(const double* values, const char* illuminant, int degrees,
                                                int first, int last, int interval, int* status);
/* Lab of count reflectance spectra (spectral colours, any band layout) seen under an illuminant by the
 * 2 degree observer: XYZ and the illuminant's white are both taken through the chromatic adaptation
 * matrix (row by row, as KvProfileGetChromaticAdaptation gives it; null for none), and Lab is relative
 * to the adapted white. A new array of count Lab colours in the same order (KvReleaseChart);
 * CX_COLORSPACE_MISMATCH for a colour that is not spectral, CX_BAD_PARAMETER for a count below 1. */
KvColorRef* KvConvertSpectralToLabWithChromaticAdaption(const KvColorRef* spectra, int count,
                                                        KvIlluminantRef illuminant, const double* adaptation,
                                                        int* status);
/* sRGB (0-255, clipped) of a reflectance spectrum seen under the named illuminant and observer,
 * adapted to D65 with Bradford. */
KvColorRef KvConvertSpectralToSrgb(const double* values, const char* illuminant, int degrees, int first,
                                   int last, int interval, int* status);

/* Display measurements (XYZ, or emissive spectra) to Lab D50: each colour is taken relative to white
 * (XYZ or emissive spectrum of the display white), adapted from that white to D50 with Bradford and
 * converted to Lab. parameters is reserved and may be null. Returns an array of count new colours
 * (release with KvColorArrayRelease). */
KvColorRef* KvConvertDisplayMeasurmentsToD50Lab(const KvColorRef* colors, int count, KvColorRef white,
                                               const double* parameters, int* status);

/* ---------------------------------------------------------------- colour-space definitions */

/* Lab relative to the definition's illuminant (D50 unless set) and observer (2 degrees unless set). */
KvColorSpaceDefinitionRef KvCreateD502degLabColorSpaceDefinition(int* status);
/* sRGB (IEC 61966-2-1), 0-255. XYZ is taken relative to the colour's white point (D50 without one) and
 * adapted to D65 with Bradford. */
KvColorSpaceDefinitionRef KvCreate_sRGB_ColorSpaceDefinition(int* status);
/* ISO 5-3 densities of reflectance or transmittance spectra (colour-space codes 21-28). */
KvColorSpaceDefinitionRef KvCreate_ISO_Density_Visual_ColorSpaceDefinition(int* status);
KvColorSpaceDefinitionRef KvCreate_ISO_Density_Type1_ColorSpaceDefinition(int* status);
KvColorSpaceDefinitionRef KvCreate_ISO_Density_Type2_ColorSpaceDefinition(int* status);
KvColorSpaceDefinitionRef KvCreate_ISO_Density_Status_A_ColorSpaceDefinition(int* status);
KvColorSpaceDefinitionRef KvCreate_ISO_Density_Status_M_ColorSpaceDefinition(int* status);
KvColorSpaceDefinitionRef KvCreate_ISO_Density_Status_T_ColorSpaceDefinition(int* status);
KvColorSpaceDefinitionRef KvCreate_ISO_Density_Status_E_ColorSpaceDefinition(int* status);
KvColorSpaceDefinitionRef KvCreate_ISO_Density_Status_I_ColorSpaceDefinition(int* status);
/* The definition's illuminant (a copy of the illuminant's spectrum is kept). */
void KvSetColorSpaceDefinitionIlluminant(KvColorSpaceDefinitionRef definition, KvIlluminantRef illuminant,
                                         int* status);
/* 0: CIE 1931 2 degree observer, 1: CIE 1964 10 degree observer. */
void KvSetColorSpaceDefinitionObserverCurve(KvColorSpaceDefinitionRef definition, int observer, int* status);
void KvColorSpaceDefinitionRelease(KvColorSpaceDefinitionRef definition);

/* One colour into the definition: spectral, XYZ, Lab or LCh into a Lab or sRGB definition; spectral
 * into a density definition. A new colour. */
KvColorRef KvConvertColorWithColorSpaceDefinition(KvColorRef color, KvColorSpaceDefinitionRef definition,
                                                  int* status);
/* The same for count colours; an array of count new colours (release with KvColorArrayRelease). */
KvColorRef* KvConvertColorsWithColorSpaceDefinition(const KvColorRef* colors, int count,
                                                    KvColorSpaceDefinitionRef definition, int* status);
/* Colours seen under source (spectra are integrated under it; XYZ is taken relative to its white) are
 * adapted with the given KvChromaticAdaptation code to the definition's illuminant and converted. */
KvColorRef* KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation(
    const KvColorRef* colors, int count, KvIlluminantRef source, KvColorSpaceDefinitionRef definition,
    int adaptation, int* status);

/* ---------------------------------------------------------------- illuminants */

/* A standard illuminant (KvStandardIlluminant); CX_WRONG_ILLUMINANT for another code. */
KvIlluminantRef KvIlluminantCreateForStandard(int code, int* status);
/* CIE daylight of a correlated colour temperature (4000-25000 K) from S0, S1 and S2. */
KvIlluminantRef KvIlluminantCreateForDaylight(double kelvin, int* status);
/* Planckian radiator (1000-100000 K), 100 at 560 nm. */
KvIlluminantRef KvIlluminantCreateForBlackbody(double kelvin, int* status);
/* An illuminant from a spectral colour (copied). */
KvIlluminantRef KvIlluminantCreateForCustom(KvColorRef spectrum, int* status);
void KvIlluminantSetName(KvIlluminantRef illuminant, KvUniStringRef name, int* status);
void KvIlluminantRelease(KvIlluminantRef illuminant);
/* The illuminant's spectrum on first..last by step nm, as a new spectral colour. */
KvColorRef KvComputeIlluminantCurve(KvIlluminantRef illuminant, double first, double last, double step,
                                    int* status);
/* White point of the illuminant for the 2 degree observer, XYZ with Y = 100, as a new colour. */
KvColorRef KvComputeIlluminantXYZ(KvIlluminantRef illuminant, int* status);

/* A viewing environment: the illuminant under which colours are judged (a copy is kept). */
KvViewingEnvironmentRef KvViewingEnvironmentCreateWithIlluminant(KvIlluminantRef illuminant, int* status);
void KvViewingEnvironmentRelease(KvViewingEnvironmentRef environment);

/* ---------------------------------------------------------------- numbers */

/* Application constants of CIE94: K1 and K2 of the chroma and hue weights SC = 1 + K1 C*, SH = 1 + K2 C*. */
enum KvDeltaE94Application {
    KV_DE94_GRAPHIC_ARTS = 0, /* K1 0.045, K2 0.015 */
    KV_DE94_TEXTILES = 1      /* K1 0.048, K2 0.014; textile practice also takes kL = 2 */
};

/* Colour differences of two Lab (or LCh) colours. CIE94 and CMC take the first colour as the
 * reference. kL, kC, kH, l and c must be positive (CX_BAD_PARAMETER otherwise). */
double KvCalculateDeltaE(KvColorRef reference, KvColorRef sample, int* status);
/* The CIELAB hue difference |dH*ab| = sqrt(dE76^2 - dL*^2 - dC*^2), computed without cancellation
 * as 2 sqrt(C1 C2) sin(dh / 2); never negative, 0 when either colour is neutral. */
double KvCalculateDeltaHab(KvColorRef reference, KvColorRef sample, int* status);
/* CIE94 with the graphic-arts constants. */
double KvCalculateDeltaE94WithLch(KvColorRef reference, KvColorRef sample, double kL, double kC, double kH,
                                  int* status);
/* CIE94 with the constants of a KvDeltaE94Application (CX_BAD_PARAMETER for another code). */
double KvCalculateDeltaE94ForApplication(KvColorRef reference, KvColorRef sample, double kL, double kC, double kH,
                                         int application, int* status);
double KvCalculateDeltaE2000(KvColorRef reference, KvColorRef sample, double kL, double kC, double kH,
                             int* status);
double KvCalculateDeltaECMC(KvColorRef reference, KvColorRef sample, double l, double c, int* status);
/* CIEDE2000 of count pairs of Lab values given as arrays: referenceLabs and sampleLabs hold count
 * triples (L, a, b, one triple after the other) and deltaEs receives count values, deltaEs[i] the
 * difference of triple i of each array. The result of a pair is the same number
 * KvCalculateDeltaE2000 gives for the two colours. For the many pairs of a chart or a patch list:
 * far faster than one call per pair. count must be at least 1 and kL, kC, kH positive
 * (CX_BAD_PARAMETER), the pointers not null (CX_INVALID_PTR); a value that is not finite gives
 * CX_BAD_VALUE, a difference that is not (values beyond any colour) CX_MATH_ERROR. On failure
 * deltaEs is left as it was. */
void KvCalculateDeltaE2000ForLabPairs(const double* referenceLabs, const double* sampleLabs, int count, double kL,
                                      double kC, double kH, double* deltaEs, int* status);

/* Correlated colour temperature (K) of a colour (XYZ, Yxy, xy, u'v' or emissive spectrum) by the
 * nearest point of the Planckian locus in CIE 1960 uv. A spectrum without the emissive flag
 * (KvColorSetEmmisive) is a reflectance and gives CX_COLORSPACE_MISMATCH; the ...SpectralEmissive
 * form takes any spectrum as emissive. A colour whose nearest locus point lies outside
 * 1000-100000 K, or more than 0.05 from the locus, gives CX_OUT_OF_RANGE. The number is returned even
 * on failure (0 then). */
double KvGetColorTempFromXYZ(KvColorRef color, int* status);
double KvGetColorTempFromSpectralEmissive(KvColorRef spectrum, int* status);
/* Correlated colour temperature (K) of a spectral reflectance of count values (the default layout
 * for count): of the light it reflects of CIE illuminant D50, 2 degree observer. The same range
 * rules as KvGetColorTempFromXYZ; 0 on failure. */
double KvGetColorTempFromSpectralReflectance(const double* values, int count, int* status);
/* Illuminance (lux) of a spectral irradiance (W/m^2/nm) of 31 (400-700 nm) or 36 (380-730 nm) values.
 * photopic must be 1. Returns 0 on failure. */
double KvGetLUXFromEmissiveSpectral31Or36(const double* values, int photopic, int count, int* status);
/* Illuminance of a spectral irradiance of count values in the default layout for count. */
double KvGetLUXFromSpectral(const double* values, int count, int* status);

/* ---------------------------------------------------------------- ICC profiles */

/* Opens an ICC profile file (at most 64 MiB). Missing files give CX_FILE_OPEN_ERROR, files that are
 * not ICC profiles or are damaged give CX_NOT_VALID_ICC. */
KvProfileRef KvProfileFromPathCreate(KvUniStringRef path, int* status);
void KvProfileRelease(KvProfileRef profile);
/* Colour-space code of the profile's data colour space. */
int KvProfileGetColorSpace(KvProfileRef profile, int* status);
/* A new string with the device class: "mntr", "prtr", "scnr", "link", "spac", "abst" or "nmcl". */
KvUniStringRef KvProfileGetDeviceClass(KvProfileRef profile, int* status);
/* The version field of the header (for example 0x04300000 for 4.3). */
uint32_t KvProfileGetVersion(KvProfileRef profile, int* status);
/* A new string with the profile description. */
KvUniStringRef KvProfileGetDescription(KvProfileRef profile, int* status);
/* A new string with the copyright text ('cprt'); CX_ICC_MISS_TAG when absent. */
KvUniStringRef KvProfileGetCopyright(KvProfileRef profile, int* status);
/* The creator signature of the header (0 when the profile names none). */
uint32_t KvProfileGetCreator(KvProfileRef profile, int* status);
/* A new map with the entries of the metadata dictionary ('meta'); empty when there is none. */
KvNameValueMapRef KvProfileGetMetaDataMap(KvProfileRef profile, int* status);
/* The chromatic adaptation matrix ('chad'), row by row; CX_ICC_MISS_TAG when absent. */
void KvProfileGetChromaticAdaptation(KvProfileRef profile, double values[9], int* status);
/* Extra colorants of an n-colour profile: the colorant table entries after the first four (CMYK), as
 * Lab colours. *other receives the number of all colorants. Release with KvReleaseChart. */
void KvProfileGetExtraColorData(KvProfileRef profile, int* other, KvColorRef** colors, int* count,
                                int* status);

typedef struct KvXYZ { double X, Y, Z; } KvXYZ;
typedef struct KvDateTime { int year, month, day, hour, minute, second; } KvDateTime;

/* White of the profile's device (Y = 100): the media white point adapted back through 'chad' when the
 * profile has one, else the media white point. */
KvXYZ KvProfileGetWhiteXYZ(KvUniStringRef path, int* status);
/* Creation date and time of the header. */
KvDateTime KvProfileGetCreationTime(KvUniStringRef path, int* status);
/* Contrast ratio white : black of a display profile (device white and black through the profile,
 * absolute colorimetric). Returns 1 on success. */
int KvProfileGetContrastRatio(KvUniStringRef path, double* ratio, int* status);
/* 1 when the profile file has the tag, 0 otherwise (also for an unreadable file, with its status). */
int KvIsTagInProfile(KvUniStringRef path, uint32_t signature, int* status);
/* A new string with the CxF3 document kept in the profile's KV_TAG_CXF tag; CX_CXF_NO_DATA without. */
KvUniStringRef KvProfileGetCxfDataBuffer(KvUniStringRef path, int* status);
/* Video card gamma of the profile ('vcgt') as 768 16-bit entries: red 0-255, green 256-511, blue
 * 512-767, each indexed by the 8-bit input level. A profile without 'vcgt' gives the identity ramp.
 * buffer must hold 768 entries; *count gets 768. */
void KvProfileExtractLutData(KvUniStringRef path, uint16_t buffer[768], int* count, int* status);

/* Samples the profile's device-to-PCS table (A2B, intent 0 or the first present) at gridPoints per
 * channel (2-33, at most 2^20 samples): for every device value, in order with the last channel running
 * fastest, the Lab D50 result. Returns an array of *count new Lab colours (KvColorArrayRelease). */
KvColorRef* KvProfileSampleA2B(KvProfileRef profile, int gridPoints, int* count, int* status);

/* ---------------------------------------------------------------- editable profiles */

KvEditableICCProfileRef KvEditableICCProfileFromPathCreate(KvUniStringRef path, int* status);
void KvEditableICCProfileRelease(KvEditableICCProfileRef profile);
/* The XYZ tag as an array of *count new XYZ colours (Y = 100 scale); release with KvColorArrayRelease. */
KvColorRef* KvEditableICCProfileGetXYZTagValues(KvEditableICCProfileRef profile, uint32_t signature,
                                               int* count, int* status);
/* Writes count XYZ colours (Y = 100 scale) into the XYZ tag. */
void KvEditableICCProfileSetXYZTagValues(KvEditableICCProfileRef profile, uint32_t signature,
                                         const KvColorRef* colors, int count, int* status);
/* Text of a text tag: KV_TAG_DESC, KV_TAG_CPRT, KV_TAG_DMND or KV_TAG_DMDD (CX_BAD_PARAMETER for
 * another signature), in English or the first language the tag has; CX_ICC_MISS_TAG when absent. */
KvUniStringRef KvEditableICCProfileGetTextTag(KvEditableICCProfileRef profile, uint32_t signature, int* status);
/* Replaces one of those text tags (every language) with the text in English. The text must have at
 * most 4096 code units and no NUL (CX_BAD_VALUE). Version 2 profiles keep ASCII in their plain text
 * tags: other characters there become '?'. */
void KvEditableICCProfileSetTextTag(KvEditableICCProfileRef profile, uint32_t signature, KvUniStringRef text,
                                    int* status);
/* Sets name to value in the metadata dictionary ('meta'), made when the profile has none; the other
 * entries stay in their order. name must not be empty (at most 1024 code units), value at most 4096
 * (CX_BAD_VALUE). The strings stay the caller's. */
void KvEditableICCProfileSetMetaDataValue(KvEditableICCProfileRef profile, KvUniStringRef name, KvUniStringRef value,
                                          int* status);
/* Saves the profile (write to a temporary file beside it, then rename); the previous file survives a
 * failed save. */
void KvEditableICCProfileSaveToPath(KvEditableICCProfileRef profile, KvUniStringRef path, int* status);

/* ---------------------------------------------------------------- transforms */

/* Every transform gives Little CMS's answers for the same profiles, intent and sample encodings:
 * integer samples to the bit, doubles to the rounding of Little CMS's floats (then clipped as said
 * below), absolute colorimetric with the paper where Little CMS puts it. The engine differs from it
 * nowhere on purpose; where a profile's table jumps by more than a sixth of its range between
 * neighbouring nodes, Little CMS's integer interpolation overflows its int, and the engine's gives the
 * two's-complement answer there. */

/* A transform from the source profile's colour space to the destination profile's, with the ICC
 * rendering intent 0-3 (0 perceptual, 1 relative colorimetric, 2 saturation, 3 absolute
 * colorimetric). */
KvTransformRef KvTransformCreateHandleFromTwoProfiles(KvUniStringRef source, KvUniStringRef destination,
                                                      int intent, int* status);
void KvTransformRelease(KvTransformRef transform);
/* A new colour in the destination's colour space; the colour must be in the source's colour space
 * (CX_COLORSPACE_MISMATCH otherwise). Device values are clipped channel by channel to their encoding
 * range, RGB 0-255 and grey, CMY, CMYK and n-colour inks 0-100, as a CMM with integer encodings does:
 * a colour outside the destination's gamut gets the nearest encodable value of each channel, never a
 * value outside the range. Lab and XYZ (a PCS destination) are not clipped. */
KvColorRef KvTransformDoTransform(KvTransformRef transform, KvColorRef color, int* status);

/* Sample encodings of KvTransformDoTransformBuffer: those of Little CMS, which gets the buffers as
 * they are. */
enum KvBufferEncoding {
    /* One byte a sample: device channels 0-255 (inks: 255 is 100 %); Lab L* 0-255 for 0-100, a* and
     * b* 0-255 for -128 to 127. XYZ has no 8-bit encoding (CX_NOT_IMPLEMENTED). */
    KV_BUFFER_8BIT = 1,
    /* Two bytes a sample in the machine's byte order: device channels 0-65535; Lab as ICC version 4
     * encodes it (L* 0-65535 for 0-100, a* and b* 0-65535 for -128 to 127, 0 at 32896); XYZ 1.15
     * fixed point (32768 is 1.0). */
    KV_BUFFER_16BIT = 2,
    /* A double a sample: RGB and grey 0-1, CMY, CMYK and n-colour inks 0-100, Lab as CIE, XYZ with
     * Y = 1 for the white. */
    KV_BUFFER_DOUBLE = 3
};

/* Transforms count colours in one call, for images, previews, patch lists and gamut views: far
 * faster than one KvTransformDoTransform a colour. input holds count colours in the source profile's
 * colour space, each its channels one after the other (R G B, C M Y K, L a b, ...) without padding
 * or alpha, in inputEncoding; output receives count colours in the destination's colour space in
 * outputEncoding. The encodings may differ. Input in doubles must be finite (CX_BAD_VALUE). Device
 * output in doubles is clipped channel by channel to its encoding range as KvTransformDoTransform
 * clips it (RGB and grey 0-1, inks 0-100); Lab and XYZ are not clipped. Each pair of encodings other
 * than double to double is made into a transform of its own on first use (with Little CMS's
 * optimisations for integer samples, so its numbers differ from the double path by the precision of
 * those). count must be at least 1 and the encodings KvBufferEncoding codes (CX_BAD_PARAMETER);
 * input and output must not overlap. Calls on several threads may use one transform at once. */
void KvTransformDoTransformBuffer(KvTransformRef transform, const void* input, int inputEncoding, void* output,
                                  int outputEncoding, int count, int* status);

/* A soft-proofing transform: colours of source are shown on destination (a display) as they would
 * come out of the proof profile's device (a printer): source to proof with intent, proof to
 * destination with proofIntent (0-3 each; CX_BAD_PARAMETER otherwise). The proof must be a device
 * profile (CX_NOT_IMPLEMENTED for a link, abstract or named-colour profile). Used with every call
 * that takes a transform. */
KvTransformRef KvTransformCreateProofing(KvUniStringRef source, KvUniStringRef destination, KvUniStringRef proof,
                                         int intent, int proofIntent, int* status);

/* Pixel layouts of KvTransformDoTransformPixels, with the sample encodings of KvBufferEncoding's
 * integer forms. A fourth channel of RGBA and ARGB layouts is alpha: copied from input to output
 * when both layouts have one, left as it is in the output otherwise. */
enum KvPixelLayout {
    KV_PIXELS_RGB_8 = 1,    /* bytes R G B */
    KV_PIXELS_RGBA_8 = 2,   /* bytes R G B A */
    KV_PIXELS_ARGB_32 = 3,  /* one 32-bit word a pixel, 0xAARRGGBB in the machine's byte order */
    KV_PIXELS_RGB_16 = 4,   /* 16-bit R G B, machine byte order */
    KV_PIXELS_RGBA_16 = 5,  /* 16-bit R G B A, machine byte order */
    KV_PIXELS_GRAY_8 = 6,
    KV_PIXELS_GRAY_16 = 7,
    KV_PIXELS_CMYK_8 = 8,   /* 255 is 100 % ink */
    KV_PIXELS_CMYK_16 = 9,
    KV_PIXELS_LAB_8 = 10,   /* as KV_BUFFER_8BIT encodes Lab */
    KV_PIXELS_LAB_16 = 11   /* as KV_BUFFER_16BIT encodes Lab */
};

/* Transforms an image of width x height pixels (rows stride bytes apart, at least one row's pixels;
 * CX_BUFFER_TOO_SMALL otherwise) from input to output in one call. The layouts must fit the
 * transform's colour spaces (CX_COLORSPACE_MISMATCH) and be KvPixelLayout codes (CX_BAD_PARAMETER).
 * Each pair of layouts is made into a transform of its own on first use, as for
 * KvTransformDoTransformBuffer. Input and output must not overlap unless they are the same buffer
 * with the same layout and stride. */
void KvTransformDoTransformPixels(KvTransformRef transform, const void* input, int inputLayout, int inputStride,
                                  void* output, int outputLayout, int outputStride, int width, int height, int* status);

/* Converts an 8-bit TIFF image (RGB, CMYK or grey, contiguous) from its embedded profile into the
 * given profile and writes an 8-bit TIFF with that profile embedded (write-then-rename).
 * CX_NOT_IMPLEMENTED for other bit depths, CX_IMAGE_PROFILE_ERROR when the image has no embedded
 * profile, CX_NOT_TIFF_FILE for files that are not TIFF. */
void KvImageTransform(KvUniStringRef image, KvUniStringRef profile, KvUniStringRef output, int* status);
/* Writes output (which may be the image itself; write-then-rename) as the 8-bit TIFF image with its
 * pixels unchanged and the profile file's bytes embedded. CX_NOT_TIFF_FILE, CX_NOT_IMPLEMENTED as
 * above, CX_IMAGE_PROFILE_ERROR for a profile of another colour space than the image's. */
void KvImageEmbedProfile(KvUniStringRef image, KvUniStringRef profile, KvUniStringRef output, int* status);

/* ---------------------------------------------------------------- display profile parameters */

typedef struct KvProfileParams* KvProfileParamsRef; /* as in CorvexCxf3.h */

/* Number names of display-profile parameters (KvProfileParamsSetNumber) that a display profile keeps
 * in its CxF3 data: the ambient illuminance in lux the profile was made for, and 1 when it models
 * the viewing conditions with CIECAM02. */
#define KV_DISPLAY_AMBIENT_LUX "AmbientLux"
#define KV_DISPLAY_USE_CIECAM02 "UseCIECAM02"

/* The ambient illuminance of display parameters (lux, not negative); -1 with CX_ID_NOT_FOUND when
 * they hold none, CX_TYPE_MISMATCH for parameters of another kind. */
double KvProfileDisplayParamsGetAmbient(KvProfileParamsRef params, int* status);
/* 1 when display parameters model the viewing conditions with CIECAM02, else 0; CX_ID_NOT_FOUND when
 * they do not say. */
int KvProfileDisplayParamsGetUseCIECAM02(KvProfileParamsRef params, int* status);

/* Typed display-profile parameters. Each setter stores its value under the number name in quotes
 * ("Gamma", "WhitePointType", ...), so CxF3 documents carry it and KvProfileParamsGetNumber reads it.
 * Setters fail with CX_TYPE_MISMATCH for parameters of another kind and CX_BAD_VALUE or
 * CX_OUT_OF_RANGE for a value outside its range; getters fail with CX_ID_NOT_FOUND when unset. */
void KvProfileDisplayParamsSetAmbient(KvProfileParamsRef params, double lux, int* status);
void KvProfileDisplayParamsSetUseCIECAM02(KvProfileParamsRef params, int use, int* status);
/* "ContrastRatio": 0 keeps the native black; "BlackLuminance" in cd/m2, 0 keeps the native black. */
void KvProfileDisplayParamsSetContrastRatio(KvProfileParamsRef params, double ratio, int* status);
double KvProfileDisplayParamsGetContrastRatio(KvProfileParamsRef params, int* status);
void KvProfileDisplayParamsSetBlackLuminance(KvProfileParamsRef params, double luminance, int* status);
double KvProfileDisplayParamsGetBlackLuminance(KvProfileParamsRef params, int* status);
/* "NumIterativeGridPoints" (2-17 per channel) and "NumInitialPatchSet" (11, 19 or 27 patches). */
void KvProfileDisplayParamsSetNumIterativeGridPoints(KvProfileParamsRef params, int points, int* status);
void KvProfileDisplayParamsSetNumInitialPatchSet(KvProfileParamsRef params, int patches, int* status);
/* "ProfileVersion" 2 or 4; "ChromaticAdaptation" a KvChromaticAdaptation code other than none;
 * "ProfileType" 1 matrix/shaper, 0 table; "DisplayType" 1 display, 0 projector. */
void KvProfileDisplayParamsSetProfileVersion(KvProfileParamsRef params, int version, int* status);
int KvProfileDisplayParamsGetProfileVersion(KvProfileParamsRef params, int* status);
void KvProfileDisplayParamsSetChromaticAdaptation(KvProfileParamsRef params, int adaptation, int* status);
int KvProfileDisplayParamsGetChromaticAdaptation(KvProfileParamsRef params, int* status);
void KvProfileDisplayParamsSetProfileType(KvProfileParamsRef params, int type, int* status);
int KvProfileDisplayParamsGetProfileType(KvProfileParamsRef params, int* status);
void KvProfileDisplayParamsSetDisplayType(KvProfileParamsRef params, int type, int* status);
/* Tone response, "GammaType": 0 a gamma ("Gamma"), 1 a custom curve of a gamma ("Gamma" and the
 * four further terms, kept), 2 the sRGB curve, 3 the display's native curve. */
enum KvDisplayGammaType {
    KV_DISPLAY_GAMMA = 0, KV_DISPLAY_GAMMA_CUSTOM = 1, KV_DISPLAY_GAMMA_SRGB = 2, KV_DISPLAY_GAMMA_NATIVE = 3
};
void KvProfileDisplayParamsSetGamma(KvProfileParamsRef params, double gamma, int* status);
void KvProfileDisplayParamsSetCustomGamma(KvProfileParamsRef params, double gamma, double a, double b, double c,
                                          double d, int* status);
void KvProfileDisplayParamsSetSRGBGamma(KvProfileParamsRef params, int* status);
void KvProfileDisplayParamsSetNativeGamma(KvProfileParamsRef params, int* status);
int KvProfileDisplayParamsGetGammaType(KvProfileParamsRef params, int* status);
double KvProfileDisplayParamsGetGamma(KvProfileParamsRef params, int* status);
/* Target white, "WhitePointType": 0 a CIE daylight illuminant ("WhitePointIlluminant" 0 D50, 1 D55,
 * 2 D65, 3 D75), 1 native, 3 Y x y ("WhiteY", "WhiteX", "WhiteYy"), 4 Y u' v' (kept as Y x y),
 * 5 daylight of a colour temperature ("WhitePointTemperature", 4000-25000 K), 7 Y x y of a
 * measurement; the type of KvProfileDisplayParamsSetWhiteYxy is 3 or 7. */
void KvProfileDisplayParamsSetWhitePointCIEIlluminant(KvProfileParamsRef params, int illuminant, int* status);
void KvProfileDisplayParamsSetNativeWhitePoint(KvProfileParamsRef params, int* status);
void KvProfileDisplayParamsSetWhiteYxy(KvProfileParamsRef params, double Y, double x, double y, int type,
                                       int* status);
void KvProfileDisplayParamsSetWhiteYupvp(KvProfileParamsRef params, double Y, double up, double vp, int* status);
void KvProfileDisplayParamsSetWhitePointDaylightTemp(KvProfileParamsRef params, double kelvin, int* status);
int KvProfileDisplayParamsGetWhitePointType(KvProfileParamsRef params, int* status);
void KvProfileDisplayParamsGetWhiteYxy(KvProfileParamsRef params, double* Y, double* x, double* y, int* status);
/* Target luminance: "LuminanceType" 0 standard, 1 custom, 2 native, 4 with ambient, 5 matched to a
 * measurement; "TargetLuminosity" in cd/m2; "HitTargetLuminosity" 1 to reach it when the display can
 * (luminance is only ever scaled down), 0 to keep the display's maximum at the target white. */
void KvProfileDisplayParamsSetLuminanceType(KvProfileParamsRef params, int type, int* status);
int KvProfileDisplayParamsGetLuminanceType(KvProfileParamsRef params, int* status);
void KvProfileDisplayParamsSetTargetLuminosity(KvProfileParamsRef params, double luminance, int* status);
double KvProfileDisplayParamsGetTargetLuminosity(KvProfileParamsRef params, int* status);
void KvProfileDisplayParamsSetHitTargetLuminosity(KvProfileParamsRef params, int hit, int* status);
int KvProfileDisplayParamsGetHitTargetLuminosity(KvProfileParamsRef params, int* status);

/* Measured targets, the custom curve's terms, the display's own calibration and the profile's
 * metadata. A measured white ("WhitePointType" 6) is the chromaticity of a measured light: an emissive
 * spectrum (KV_CS_SPECTRAL), an XYZ or a Y x y colour, named after the measurement; a copy is kept. Get
 * returns a new colour and, when name is not null, a new string; CX_ID_NOT_FOUND without one. */
void KvProfileDisplayParamsSetMeasuredWhitePoint(KvProfileParamsRef params, KvUniStringRef name, KvColorRef white,
                                                 int* status);
KvColorRef KvProfileDisplayParamsGetMeasuredWhitePoint(KvProfileParamsRef params, KvUniStringRef* name,
                                                       int* status);
/* A luminance taken from a measurement ("LuminanceType" 3): the measured colour (as for the white)
 * and the luminance in cd/m2 it gives, which becomes "TargetLuminosity". Get returns the luminance and,
 * for the pointers that are not null, a new string and a new colour. */
void KvProfileDisplayParamsSetMeasuredLuminance(KvProfileParamsRef params, KvUniStringRef name, KvColorRef color,
                                                double luminance, int* status);
double KvProfileDisplayParamsGetMeasuredLuminance(KvProfileParamsRef params, KvUniStringRef* name,
                                                  KvColorRef* color, int* status);
/* The gamma and four terms of KvProfileDisplayParamsSetCustomGamma (pointers may be null). */
void KvProfileDisplayParamsGetCustomGamma(KvProfileParamsRef params, double* gamma, double* a, double* b, double* c,
                                          double* d, int* status);
/* "HasInternalLUTs": the display holds look-up tables of its own. "ApplyLinearVideoLuts": the video LUT
 * stays linear and the profile describes the display as it is (its own white, tone and luminance),
 * for a display calibrated in its own tables. Both read 0 when never set. */
void KvProfileDisplayParamsSetHasInternalLUTs(KvProfileParamsRef params, int has, int* status);
int KvProfileDisplayParamsGetHasInternalLUTs(KvProfileParamsRef params, int* status);
void KvProfileDisplayParamsSetApplyLinearVideoLuts(KvProfileParamsRef params, int apply, int* status);
int KvProfileDisplayParamsGetApplyLinearVideoLuts(KvProfileParamsRef params, int* status);
/* The entries of the built profile's metadata dictionary (its 'meta' tag, in version 2 and 4 alike):
 * a copy of the map replaces the entries set before. Get returns a new map in name order;
 * CX_ID_NOT_FOUND when none was set. */
void KvProfileDisplayParamsSetDictTagMap(KvProfileParamsRef params, KvNameValueMapRef map, int* status);
KvNameValueMapRef KvProfileDisplayParamsGetDictTagMap(KvProfileParamsRef params, int* status);

/* ---------------------------------------------------------------- display profile object */

/* A display profiling run: made from display-profile parameters, it proposes the RGB patches to
 * show, takes the measured patches (measured with linear video LUTs), builds a calibrated display
 * profile (the display as seen through its video LUT, which the profile carries in its vcgt tag) and
 * saves it. The int results are statuses (0 success). */
typedef struct KvDisplayProfileObject* KvDisplayProfileObjectRef;
KvDisplayProfileObjectRef KvDisplayProfileObjectRefCreate(KvProfileParamsRef params, int* status);
void KvDisplayProfileObjectRefRelease(KvDisplayProfileObjectRef object);
/* Replaces the parameters (a copy is kept); a built profile is dropped, patches stay. */
int KvDisplayProfileObjectModifyParameters(KvDisplayProfileObjectRef object, KvProfileParamsRef params);
/* RGB colours (0-255) to show: which 0 the initial patch set (black, white, primaries, greys with
 * near-black steps, then per-channel ramps), which 1 the iterative grid (points per channel cubed).
 * An array of *count new colours (KvColorArrayRelease). */
KvColorRef* KvDisplayProfileObjectGetTargetPreview(KvDisplayProfileObjectRef object, int* count, int which,
                                                   int* status);
/* Adds count patches: the RGB colours shown (0-255) and the XYZ measured (cd/m2). Any set of patches
 * defines a profile that holds white (255, 255, 255) and at least three other distinct colours, not all
 * on one line of the RGB cube: what was not measured (black, a primary, a secondary, a ramp) is what the
 * display model fitted to all patches gives there. */
int KvDiplayProfileObjectSetPatches(KvDisplayProfileObjectRef object, const KvColorRef* rgb,
                                    const KvColorRef* measured, int count);
/* Flare: count measurements (XYZ cd/m2 or emissive spectra) of the light the screen reflects with
 * the display dark, taken under the ambient illuminance (lux) of the run. Their mean is subtracted
 * from every measured patch, so the profile describes the display without the room's light. second
 * is reserved and must be null. Adding flare again replaces it. */
int KvDiplayProfileObjectAddFlareMeasurements(KvDisplayProfileObjectRef object, const KvColorRef* flare,
                                              const KvColorRef* second, int count, double ambient);
/* Fits the display model to every patch (the measured white and black are the profile's; a table
 * profile corrects the matrix/shaper model by a smoothed fit of all patches) and builds the video LUT
 * and the profile. CX_TARGET_INVALID_DATA when the patches cannot define a profile: no white, fewer
 * than four distinct patches, all patches on one line of the RGB cube, or primaries that do not span
 * a colour space; CX_BAD_VALUE when the calibration target cannot be met. */
int KvDiplayProfileObjectBuildProfile(KvDisplayProfileObjectRef object);
/* RGB colours (0-255) to show for count Lab D50 colours: through the profile the measured patches
 * give so far (relative colorimetric, clipped to the display), or through sRGB before the patches
 * allow a model. *count is the number of colours in and out; an array of new colours
 * (KvColorArrayRelease). */
KvColorRef* KvDisplayProfileObjectGetTargetForColors(KvDisplayProfileObjectRef object, const KvColorRef* colors,
                                                     int* count, int* status);
/* Writes the built profile (write-then-rename) with name as its description. */
int KvDisplayProfileObjectSaveProfile(KvDisplayProfileObjectRef object, KvUniStringRef name, KvUniStringRef path);
/* What the built profile cannot follow, for the user, as a new string (empty when nothing): the
 * darkest levels of a channel that no measured patch shows, which the profile then only estimates.
 * Null with CX_FAILURE before a build. */
KvUniStringRef KvDisplayProfileObjectCopyFitNote(KvDisplayProfileObjectRef object, int* status);
/* The video LUT of the built profile: entries values per channel (R, then G, then B), 0-1. */
void KvDisplayProfileObjectGetVideoLuts(KvDisplayProfileObjectRef object, double* out, int entries, int* status);

/* Display matching: one white and luminance for several displays. reference names the display
 * profile whose calibrated white every display is to show; profiles the count (1-16) display profiles
 * of the displays to match (matrix/shaper display profiles with their video LUT, as this engine
 * writes them; the reference may be among them). The common luminance is the most that every display
 * reaches at that white through its present calibration. For each display a matched profile (its
 * video LUT brought to the common target, matrix/shaper; the tables of a table profile are dropped)
 * is written into the existing folder under the file name of its input (write-then-rename); two
 * inputs of the same file name, or an input in that folder, are refused (CX_BAD_PARAMETER) before
 * anything is written; CX_FILE_CREATE_ERROR when the folder does not exist. CX_BAD_VALUE when a display
 * cannot show the reference's white. */
typedef struct KvDisplayProfileMatch* KvDisplayProfileMatchRef;
KvDisplayProfileMatchRef KvDisplayProfileMatchDisplaysCreate(KvUniStringRef reference, const KvUniStringRef* profiles,
                                                            int count, KvUniStringRef folder, int* status);
void KvDisplayProfileMatchRelease(KvDisplayProfileMatchRef match);
/* The common target: luminance Y in cd/m2 and chromaticity x, y. */
void KvDisplayProfileMatchGetTarget(KvDisplayProfileMatchRef match, double* Y, double* x, double* y, int* status);
/* The video LUT of display index (in the order of profiles): entries values per channel (R, then G,
 * then B), 0-1. */
void KvDisplayProfileMatchGetVideoLuts(KvDisplayProfileMatchRef match, int index, double* out, int entries,
                                       int* status);

/* ---------------------------------------------------------------- gamut */

/* The gamut boundary of a device profile as a closed, consistently wound (outward) triangle mesh of
 * Lab D50 vertices. intent is the rendering intent used to reach the PCS (0-3); detail 0 gives a
 * coarse mesh (for gamut tests), 1 a fine one (for display). */
KvGamutBoundary3DRef KvExtractGamutBoundary3DFromProfile(KvUniStringRef path, int intent, int detail,
                                                         int* status);
void KvGamutBoundary3DRelease(KvGamutBoundary3DRef boundary);
int KvGetNumberOfGamutBoundaryVertices(KvGamutBoundary3DRef boundary);
int KvGetNumberOfGamutBoundaryFaces(KvGamutBoundary3DRef boundary);
/* A new Lab colour for the vertex; 0 for a bad handle or index. */
int KvGetGamutBoundaryVertex(KvGamutBoundary3DRef boundary, int index, KvColorRef* vertex);
/* The three 0-based vertex indices of a face, counter-clockwise seen from outside; 0 on bad input. */
int KvGetGamutBoundaryFaceIDs(KvGamutBoundary3DRef boundary, int index, int ids[3]);
/* 1 when the colour (Lab, LCh, XYZ or spectral) lies inside the boundary or on it, else 0 (also for
 * bad input). */
int KvColorInGamut(KvGamutBoundary3DRef boundary, KvColorRef color);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
