/* Corvex: printer profiling.
 *
 * From the measured patches of a printed test chart the engine builds an ICC output profile for an RGB,
 * CMYK or CMYK+N printer: a forward model (device values to Lab D50, a smoothed scattered-data fit over the
 * patches, evaluated onto the A2B tables of the three intents) and its constrained inverse (the B2A
 * tables: Lab to device values under the ink limit and the black generation of the printer parameters,
 * with a gamut mapping toward the printer's gamut for the perceptual and saturation intents), the gamut
 * tag, and, when the parameters ask for it, the CxF3 document it was built from in the KV_TAG_CXF tag.
 *
 * Long calls take a progress control (may be null): another thread reads its value (0-100) and may stop
 * the call; a stopped call returns CX_ABORTED and leaves no file behind. The build uses every core of
 * the machine through a thread pool of its own; the engine keeps no state between builds.
 *
 * Conventions as in Corvex.h: every call ends with int* status; handles are released once.
 */
#ifndef CORVEX_PRINTER_H
#define CORVEX_PRINTER_H

#include "Corvex.h"
#include "CorvexCxf3.h"

#ifdef __cplusplus
extern "C" {
#endif
/* The engine's interface: visible outside the library, whose own symbols are hidden. */
#pragma GCC visibility push(default)

typedef struct KvProgressControl* KvProgressControlRef;
/* The object types (colour groups) of a program's CxF3 document that hold which measurements. */
typedef struct KvCxf3ProcessFileParams* KvCxf3ProcessFileParamsRef;

/* ---------------------------------------------------------------- progress */

/* A control whose value runs from 0 to maximum (at least 1). */
KvProgressControlRef KvProgressControlObjectCreate(int maximum, int* status);
void KvProgressControlObjectRelease(KvProgressControlRef control);
/* The current value, 0 to the maximum; it never decreases during one call. */
int KvProgressControlGetCurrentValue(KvProgressControlRef control, int* status);
/* Asks the call that uses the control to stop; it returns CX_ABORTED within a second. */
void KvProgressControlStopProcess(KvProgressControlRef control, int* status);
/* 1 once a stop was asked. */
int KvProgressControlIsStopped(KvProgressControlRef control, int* status);

/* ---------------------------------------------------------------- parameter read-back */

/* Printer parameter values as stored by the setters of CorvexCxf3.h; the Get calls give the default
 * (ProfileVersion 4, ColorSpace KV_CS_CMYK, Saturation/Smoothness/Contrast 50, NeutralizeGray 0,
 * TableBitDepth 16, table sizes 2, ChromaticAdaptation 2, Geometry 45, PerceptualType
 * KV_PERCEPTUAL_STANDARD) for a value never set. */
int KvProfilePrinterParamsGetProfileVersion(KvProfileParamsRef params, int* status);
int KvProfilePrinterParamsGetColorSpace(KvProfileParamsRef params, int* status);
double KvProfilePrinterParamsGetSaturation(KvProfileParamsRef params, int* status);
double KvProfilePrinterParamsGetSmoothness(KvProfileParamsRef params, int* status);
double KvProfilePrinterParamsGetContrast(KvProfileParamsRef params, int* status);
double KvProfilePrinterParamsGetNeutralizeGray(KvProfileParamsRef params, int* status);
int KvProfilePrinterParamsGetPerceptualType(KvProfileParamsRef params, int* status);
int KvProfilePrinterParamsGetTableBitDepth(KvProfileParamsRef params, int* status);
int KvProfilePrinterParamsGetTableSizeAToBEnum(KvProfileParamsRef params, int* status);
int KvProfilePrinterParamsGetTableSizeBToAEnum(KvProfileParamsRef params, int* status);
int KvProfilePrinterParamsGetChromaticAdaptation(KvProfileParamsRef params, int* status);
double KvProfilePrinterParamsGetGeometry(KvProfileParamsRef params, int* status);
void KvProfilePrinterParamsSetGeometry(KvProfileParamsRef params, double degrees, int* status);

int KvProfilePrinterParamsHasInkLimit(KvProfileParamsRef params, int* status);
/* A new ink limit (KvInkLimitRelease); CX_ERROR_GET_INK_LIMIT without one. */
KvInkLimitRef KvProfilePrinterParamsInkLimitCopy(KvProfileParamsRef params, int* status);
/* The total area coverage in percent. */
double KvInkLimitGetInkValue(KvInkLimitRef inkLimit, int* status);

int KvProfilePrinterParamsHasBlackGeneration(KvProfileParamsRef params, int* status);
/* A new black generation (KvBlackGenerationRelease); CX_ERROR_GET_BLACKGEN without one. */
KvBlackGenerationRef KvProfilePrinterParamsBlackGenerationCopy(KvProfileParamsRef params, int* status);
/* Black type: 0 maximum black, 1 intelligent black, 2 the curve (UseMaximumBlack, then
 * UseIntelligentBlack decide; neither: 2). */
int KvBlackGenerationGetBlackType(KvBlackGenerationRef black, int* status);
int KvBlackGenerationGetUseMaximumBlack(KvBlackGenerationRef black, int* status);
int KvBlackGenerationGetIsIntelligentBlackEnabled(KvBlackGenerationRef black, int* status);
double KvBlackGenerationGetBlackWidth(KvBlackGenerationRef black, int* status);
int KvBlackGenerationGetCurveType(KvBlackGenerationRef black, int* status);
/* The number of curve points (0 without a curve). */
int KvBlackGenerationGetCurveNumberOfPoints(KvBlackGenerationRef black, int* status);
/* Copies count points (count must be the number of points) into k and l. */
void KvBlackGenerationGetCurvePoints(KvBlackGenerationRef black, double* k, double* l, int count, int* status);

int KvProfilePrinterParamsHasExtraColorInkGeneration(KvProfileParamsRef params, int index, int* status);
KvInkGenerationRef KvProfilePrinterParamsExtraColorInkGenerationCopy(KvProfileParamsRef params, int index,
                                                                    int* status);
double KvInkGenerationGetNeutralAmount(KvInkGenerationRef generation, int* status);
double KvInkGenerationGetHueLikeness(KvInkGenerationRef generation, int* status);
int KvInkGenerationGetPreserveGamut(KvInkGenerationRef generation, int* status);
int KvInkGenerationGetCurveNumberOfPoints(KvInkGenerationRef generation, int* status);
void KvInkGenerationGetCurvePoints(KvInkGenerationRef generation, double* fractions, double* percentages, int count,
                                   int* status);

/* ---------------------------------------------------------------- black curves */

/* The preset black curve curveType (0-8) from blackStart (the L position, 0-100, where black begins) to
 * maximumBlack (percent at the darkest end): *count points (K, L) in arrays that stay with the engine
 * (the same arrays for the same arguments, valid until the process ends). Returns CX_SUCCESS or a status. */
int KvBlackGenerationGetPresetBlackCurve(double blackStart, double maximumBlack, int curveType, const double** k,
                                         const double** l, int* count);
/* The black curve (k over l, count points, at least two, l rising) at positions (L, 0-100): results
 * receive K for each of positionCount positions. Returns CX_SUCCESS or a status. */
int KvBlackGenerationGetCurveInterpolation(const double* k, const double* l, int count, const double* positions,
                                           double* results, int positionCount);

/* ---------------------------------------------------------------- profile building */

/* Builds a printer profile from count patches: targets hold the device values (RGB 0-255, CMYK or
 * CMYK+N in percent, the colour space of params or of the first target), measurements their Lab D50 or
 * reflectance spectra (seen under the viewing illuminant of params when one is set, carried to D50 by the
 * chromatic adaptation of params, Bradford unless set; else seen under D50). The
 * profile is written to path (write-then-rename; nothing is left on failure or stop) and returned
 * opened (KvProfileRelease). metadata (may be null) becomes the profile's metadata. The black generation's
 * maximum black replaces its curve by K rising from the paper to 100 % at the darkest neutral (as the print
 * preview shows it); the parameters' neutral grey (0-100) pulls near-greys (C* below 10) toward the press's
 * grey in the perceptual and saturation tables, as in the print preview. */
KvProfileRef KvPrinterProfileCreate(const KvColorRef* targets, const KvColorRef* measurements, int count,
                                    KvUniStringRef path, KvProfileParamsRef params, KvNameValueMapRef metadata,
                                    KvProgressControlRef progress, int* status);
/* The same with the stream's CxF3 document embedded in the profile (when the parameters' EnableCxfData is
 * not 0, the default). */
KvProfileRef KvCxf3CreateProfileAdv(KvStreamHandle stream, const KvColorRef* targets, const KvColorRef* measurements,
                                    KvUniStringRef path, int count, KvProfileParamsRef params,
                                    KvNameValueMapRef metadata, KvProgressControlRef progress, int* status);

/* The auxiliary profile of a CMYK printer with extra inks, from count (6-9) Lab colours: the paper, the
 * solids of cyan, magenta, yellow and black, then one solid per extra ink. The inks act as filters
 * on the paper (XYZ of a mixture: the paper times each solid's ratio to the paper to the power of its
 * coverage); the profile is built from that model as from measured patches, with default parameters
 * (version 4, ink limit 100 % per channel plus 300 %), and written to path. */
void KvProfileCmykPlusNCreate(const KvColorRef* labs, int count, KvUniStringRef path, int* status);

/* ---------------------------------------------------------------- optimisation */

/* The printer profile at inputProfile (an output profile of the targets' colour space) corrected by
 * count patches of a verification chart printed and measured on the printer (targets and measurements
 * as for KvPrinterProfileCreate): the difference between the measurements and what the profile
 * predicts for them, smoothed over the device space, is added to the profile's prediction, and the
 * profile is built anew from that with the settings of params and written to outputPath (nothing is
 * left on failure or stop). The input's embedded CxF3 document goes with it when the parameters'
 * EnableCxfData is not 0. processParams may be null. Returns the new profile opened (KvProfileRelease). */
KvProfileRef KvProfileCreateOptimizedAdv(KvUniStringRef inputProfile, const KvColorRef* targets,
                                         const KvColorRef* measurements, KvUniStringRef outputPath, int count,
                                         KvProfileParamsRef params, KvProgressControlRef progress,
                                         KvNameValueMapRef metadata, KvCxf3ProcessFileParamsRef processParams,
                                         int* status);
/* count (1-10000) device colours for a verification chart of the printer profile at profile (in its
 * colour space, engine units): the paper first, then each next colour the one farthest in Lab from
 * those before, of the colours the profile's colorimetric inverse prints (so within its ink limit and
 * black generation). The same profile gives the same chart. Release with KvReleaseChart. */
KvColorRef* KvOptimizedTargetCreateFromProfile(KvUniStringRef profile, int count, int* status);
/* The engine's colour-correction aims: *count Lab D50 colours (a grey ramp and rings of moderate
 * chroma that any printer prints), the same on every call. Release with KvReleaseChart. */
KvColorRef* KvColorCorrectionValuesLabCreate(int* count, int* status);
/* The optimized target of a measured predefined chart: for each of correctionCount aims (Lab, or
 * anything KvConvertColor takes to Lab) the device colour that prints it, by a smoothed fit of the
 * chart's count targets (kind 0: CMYK in percent, kind 1: RGB 0-255) to their measurements (spectral
 * D50 2 degree, or Lab), inverted per aim; CMYK takes its black from the black generation (required,
 * CX_ERROR_GET_BLACKGEN without one) at the aim's place on the grey axis, more only where the aim is
 * darker than the colour inks reach. count 10-10000 and correctionCount 1-10000 (CX_OUT_OF_RANGE),
 * CX_COLORSPACE_MISMATCH for a target of another colour space. *optimizedCount receives
 * correctionCount. Release with KvReleaseChart. */
KvColorRef* KvOptimizedTargetCreate(int kind, const KvColorRef* corrections, int correctionCount,
                                    const KvColorRef* targets, const KvColorRef* measurements, int count,
                                    int* optimizedCount, KvBlackGenerationRef black, int* status);
/* The colours a device profile's colorimetric A2B table describes: a regular grid over the device
 * space (engine units) in *targets and the Lab D50 each prints as in *measurements, *count of each
 * (release both with KvColorArrayRelease). CX_PROFILE_NOT_VALID for a profile without A2B1 or of a
 * PCS colour space. */
void KvProfileGetColorDataFromAtoB(KvUniStringRef path, KvColorRef** targets, KvColorRef** measurements, int* count,
                                   int* status);

KvCxf3ProcessFileParamsRef KvCxf3ProcessFileParamsCreate(int* status);
void KvCxf3ProcessFileParamsRelease(KvCxf3ProcessFileParamsRef params);
/* The object-type names by key ("M2MeasurementsObjectType", ...); the map is copied. */
void KvCxf3ProcessFileParamsSetColorGroupNames(KvCxf3ProcessFileParamsRef params, KvNameValueMapRef map, int* status);
/* The keys of the colour group and the colour specification to take the measurements from. */
void KvCxf3ProcessFileParamsSetSelectedColorGroupName(KvCxf3ProcessFileParamsRef params, KvUniStringRef key,
                                                      int* status);
void KvCxf3ProcessFileParamsSetSelectedColorSpecName(KvCxf3ProcessFileParamsRef params, KvUniStringRef key,
                                                     int* status);

/* Parses a workflow document (KvCxf3AddData, or the one embedded in a printer profile) into the stream
 * and gives what it holds: the measured colours ("Measurement", or the colour group processParams
 * selects), the ink colours ("Target"), their count, and new printer parameters of the document
 * (KvProfileParamsRelease), with their OBC data and the document's custom attributes. A part the document
 * lacks comes back null (count 0 without ink colours and measurements); measurements and ink colours of
 * different counts give CX_CXF_MARSHAL_DATA_SIZE_MISMATCH. The colour arrays belong to the stream and stay
 * valid until it is read again or closed. processParams may be null. On failure *message (when not null)
 * gets a new string and nothing is handed out. Returns 1 on success. */
int KvDataUnmarshalFromCxf3(KvStreamHandle stream, const char* utf8, KvColorRef** measurements, KvColorRef** inks,
                            int* count, KvProfileParamsRef* params, KvUniStringRef* message,
                            KvCxf3ProcessFileParamsRef processParams, int* status);

/* ---------------------------------------------------------------- OBC data in the parameters */

/* The chart's measurements with (M0) and without (M2) ultraviolet, count each, of OBC parameters
 * (KvProfileOBCParamsCreate); colour spaces and sizes pair up. Get hands out new arrays
 * (KvColorArrayRelease each); CX_ID_NOT_FOUND without. */
void KvProfileOBCParamsSetMeasuredUVSpectrals(KvProfileParamsRef params, const KvColorRef* m0, const KvColorRef* m2,
                                              int count, int* status);
void KvProfileOBCParamsGetMeasuredUVSpectrals(KvProfileParamsRef params, KvColorRef** m0, KvColorRef** m2, int* count,
                                              int* status);
/* The OBC record's attributes (copied). */
void KvProfileOBCParamsSetOBCCustomAttributes(KvProfileParamsRef params, KvNameValueMapRef map, int* status);
/* Attaches a copy of OBC parameters to printer parameters (replacing earlier ones); their attributes join
 * the printer parameters' custom attributes. They travel with the printer parameters, also through a
 * CxF3 document and the profile it is embedded in. */
void KvProfilePrinterParamsSetOBCParams(KvProfileParamsRef params, KvProfileParamsRef obcParams, int* status);
/* New OBC parameters (KvProfileParamsRelease) from those attached; CX_ID_NOT_FOUND without. */
KvProfileParamsRef KvProfilePrinterParamsGetOBCParams(KvProfileParamsRef params, int* status);

/* ---------------------------------------------------------------- optical brighteners */

/* Measurements corrected for the optical brightener: for each of count patches, its UV-excluded value
 * m2[i] plus the fraction f of the brightener's part (m0[i] - m2[i]). grayIndices holds indexCount (1-4)
 * rows of the grey chart (0 A .. 18 S, CorvexObcGrayRows.h), the one matched in each column in the order
 * N8, N6.5, N5, N3.5, -1 for a column not matched. gray holds grayCount grey-chart patches, two colours
 * each (M0, then M2), laid out column by column. f is the mean over the matched columns of the share at
 * which the matched patch's own reading M2 + f (M0 - M2) is neutral (least chroma, 0..1) when gray holds
 * the whole chart, else of the share the matched row was printed for. m0 and m2 are both
 * spectral (same bands) or both colorimetric (the result is then Lab, mixed in XYZ). Returns count new
 * colours (KvColorArrayRelease) and *resultCount = count. */
KvColorRef* KvOpticalBrightenerSpectralValuesCreate(const KvColorRef* m0, const KvColorRef* m2, int count, int grayCount,
                                                    const KvColorRef* gray, int* resultCount, const int* grayIndices,
                                                    int indexCount, int* status);

/* ---------------------------------------------------------------- print preview */

/* An 8-bit engine image: height rows of width pixels in the colour space KV_CS_RGB (3 samples a pixel),
 * KV_CS_CMYK (4) or KV_CS_GRAY (1), with the ICC profile it is encoded in. At most 64 Mi pixels. */
typedef struct KvCorvexImage* KvCorvexImageRef;
/* A picture as a printer would print it, for the printer profile settings page. */
typedef struct KvPrintPreviewTransform* KvPrintPreviewTransformRef;

/* A new image, every sample 0; width and height 1-65535, flags 0. */
KvCorvexImageRef KvCorvexImageCreateAndSetup(unsigned width, unsigned height, unsigned samples, int colorSpace,
                                             int flags, int* status);
void KvCorvexImageRelease(KvCorvexImageRef image);
unsigned KvCorvexImageGetWidth(KvCorvexImageRef image, int* status);
unsigned KvCorvexImageGetHeight(KvCorvexImageRef image, int* status);
unsigned KvCorvexImageGetSamplesPerPixel(KvCorvexImageRef image, int* status);
int KvCorvexImageGetColorSpace(KvCorvexImageRef image, int* status);
/* The pixels, row after row without padding; valid while the image lives. */
unsigned char* KvCorvexImageGetData(KvCorvexImageRef image, int* status);
/* Embeds a copy of an ICC profile (size bytes); CX_IMAGE_PROFILE_ERROR when lcms2 cannot read it or its
 * colour space differs from the image's. */
void KvCorvexImageSetICCProfile(KvCorvexImageRef image, const void* data, unsigned size, int* status);
/* The size of the embedded profile, 0 without one. */
unsigned KvCorvexImageGetICCProfileSize(KvCorvexImageRef image, int* status);
/* Drops the pixels and the embedded profile (width and height become 0). */
void KvCorvexImageClear(KvCorvexImageRef image, int* status);

/* An image read from a TIFF (8 or 16 bits a sample, RGB, CMYK or grey, the samples of a pixel together,
 * in strips; further samples dropped) or JPEG file, with the ICC profile it embeds (none: size 0).
 * flags 0. CX_INVALID_FILE_FORMAT for another kind of file or layout, CX_ERROR_READING_IMAGE for a
 * damaged one or one larger than KvCorvexImageCreateAndSetup allows, CX_IMAGE_PROFILE_ERROR for an
 * embedded profile that cannot be read or does not fit the pixels. */
KvCorvexImageRef KvCorvexImageCreateFromFile(KvUniStringRef path, int flags, int* status);
/* Scales the image to width x height (each new pixel the mean of the old pixels it covers); flags 0. */
void KvCorvexImageResize(KvCorvexImageRef image, int flags, unsigned height, unsigned width, int* status);
/* Writes the image as an LZW-compressed 8-bit TIFF with its embedded profile (write-then-rename). */
void KvCorvexImageSaveAsTiff(KvCorvexImageRef image, KvUniStringRef path, int* status);

/* ---------------------------------------------------------------- colours of images and spot colours */

/* The number of colours KvExtractColorsFromImage gives (1-1000, 8 until set); returns CX_SUCCESS or
 * CX_BAD_PARAMETER (the number is then unchanged). The number is the process's. */
int KvSetMaximumColorCountForImageExtraction(int count);
/* The dominant colours of the picture at path (KvCorvexImageCreateFromFile's files; an RGB or grey
 * picture without a profile is taken as sRGB, a CMYK one needs its profile): labs receives 3 values (Lab
 * D50, relative colorimetric) for each of the number of colours set, the most frequent colour first. The
 * same picture gives the same colours. A picture with fewer distinct colours repeats them. */
void KvExtractColorsFromImage(KvUniStringRef path, double* labs, int* status);
/* Correction patches for count spot colours (Lab) printed through the printer profile at profile, the
 * Lab colours entering from the Lab profile at labProfile: for each spot colour the device values
 * (profile's colour space, engine units; relative colorimetric) of a cluster around it in Lab. countCode
 * 0 gives the spot colour alone, 1 adds a step of 2 either way along L, a and b, 2 adds the corners of
 * that cube, 3 adds steps of 4 along the axes; -1 is 1. Steps that print alike give one patch. Returns
 * *resultCount colours (KvReleaseChart). */
KvColorRef* KvSpotClusterCreateSpecifiedCount(KvUniStringRef profile, KvUniStringRef labProfile, const KvColorRef* labs,
                                              int count, int* resultCount, int countCode, int* status);

/* The composite preview: the image's pixels (in its embedded profile) through the printer profile at
 * path printerProfile, perceptual, then from the printer's device values back to sRGB, relative
 * colorimetric (the paper white maps to display white). Output images are RGB, 3 samples. */
KvPrintPreviewTransformRef KvGetPrintPreviewTransformPerceptualLabWithCorvexImage(KvUniStringRef printerProfile,
                                                                                  KvCorvexImageRef image,
                                                                                  int* status);
/* The ink preview: the image's pixels through the CMYK profile at cmykProfile, perceptual; output images
 * hold the ink coverage (0-255) of C, M, Y and K, 4 samples. labProfile is the composite preview's
 * printer profile and must open. */
KvPrintPreviewTransformRef KvGetPrintPreviewTransformPerceptualCMYKWithCorvexImage(KvUniStringRef labProfile,
                                                                                   KvUniStringRef cmykProfile,
                                                                                   KvCorvexImageRef image,
                                                                                   int* status);
/* Renders input (same colour space as the transform was made for) into output (same size) with the
 * printer settings:
 * - saturation, contrast (50: as the profile prints) and neutral grey (0: none) change the picture's
 *   look in Lab before it is separated: chroma times 1 + (saturation - 50) / 100; the tones between the
 *   printer's darkest neutral and the paper bent by (contrast - 50) / 50 as the profile build's
 *   perceptual tables bend them; colours below C* 10 pulled toward grey, fully at 100;
 * - black type 0 (maximum black: K rising from the paper to 100 % at the darkest neutral), 1
 *   (intelligent black: the default curve) and 2 (the black curve: curveCount points K over L, L the
 *   position from the paper (0) to the darkest neutral (100) as in the preset curves and the profile
 *   build, or else the preset curve blackCurveType 0-8) re-separate a CMYK printer's colours with that
 *   black, faded with chroma by the black width (C* at which black halves), C, M and Y solved to keep
 *   the colour;
 *   type 3, and type 2 without a curve or preset, keep the profile's own black;
 * - the ink limit (total coverage in percent, 100-400, or 0 for none) caps C+M+Y+K, taking the excess
 *   from C, M and Y alike.
 * curveCount is 0 or at least 2; channelCount is 4. A settings change that alters the separation makes
 * a Lab table anew (17 points an axis); one render at a time uses a transform. */
void KvApplyPrintPreviewWithCorvexImage(KvPrintPreviewTransformRef transform, KvCorvexImageRef input,
                                        KvCorvexImageRef output, int blackType, int blackCurveType, int channelCount,
                                        double inkLimit, double saturation, double contrast, double neutralizeGray,
                                        double blackWidth, int curveCount, const double* k, const double* l,
                                        int* status);
void KvPrintPreviewTransformRelease(KvPrintPreviewTransformRef transform);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
