/* Corvex: CxF3 documents and the profile parameter objects.
 *
 * A CxF3 stream holds one document of the CxF3 core format (ISO 17972-1, namespace
 * "http://colorexchangeformat.com/CxF3-core"): the version strings (creator, application, application
 * version), colour groups (the objects of one ObjectType, in document order), document custom
 * attributes, profile parameters and spot-colour names. Streams read real CxF3 written by other programs
 * (any namespace prefix, elements of a colour in any order, unknown elements skipped) and write it with
 * the prefix "cc", UTF-8 without a byte-order mark. What the core schema has no place for (custom
 * attributes, parameters, spot-colour names) goes under CustomResources in the namespace
 * KV_CXF3_ENGINE_NAMESPACE.
 *
 * Colours in documents: XYZ (0) ColorCIEXYZ, Lab (1) ColorCIELab, LCh (17) ColorCIELCh, Yxy (4)
 * ColorCIExyY, Luv (2) ColorCIELuv, RGB (5) device ColorRGB (what a device was driven with or gave,
 * never sRGB colorimetry; whole-number channels up to 32767, the nearest to each value; a value they do
 * not hold exactly is kept, exactly, as a DeviceValue of the engine's resources and read back from
 * there), CMYK (9) ColorCMYK, CMYK with 1-4
 * extra colorants (13-16) ColorCMYKPlusN with one SpotColor (the group's spot-colour name and the
 * percentage) per extra colorant, spectral (12) ReflectanceSpectrum or, for emissive colours,
 * EmissiveSpectrum; a spectrum whose values lie outside the format's range (reflectance 0 to below 3,
 * emissive above 0) is written as CustomSpectrum, one SpectralPoint (WL, value) per wavelength, emissive
 * when its colour specification's measurement type is. Other spaces cannot be written
 * (CX_COLORSPACE_NOTSUPPORTED), nor L* or C* below 0, XYZ, Y or RGB below 0, x or y outside 0-1, CMYK outside 0-100 (CX_BAD_VALUE)
 * or spectra that start below 360 nm or above 1100 nm (CX_SPECTRAL_PARAMS_MISMATCH): the add calls refuse
 * them. Every object carries its creation date; every colour specification its tristimulus part and its
 * measurement description: the measurement type (Spectrum_ or Colorimetric_ Reflectance or Emissive;
 * device values take Colorimetric_Reflectance), the geometry (an annular single angle), the wavelength
 * range, the calibration standard and the device with the measurement condition of its measurement set
 * (DeviceFilter Filter_None, Filter_UVExcluded, Filter_D65 for filter types 1, 2 and 5, then
 * DeviceIllumination M0_Incandescent, M1_Daylight, M2_UVExcluded). The part of M1 (1 or 2) has no place in
 * the format and is kept with the set in the engine's resources. A measurement-set name that is no XML
 * name is written under an identifier made of it. The user maps of a colour travel as the object's tags
 * ("space:map.key") in the tag collection "ColorUserMaps".
 *
 * Reading takes, besides these, the forms of earlier documents (a single angle without its
 * configuration, the measurement type "unknown", the device's elements in any order, the illuminations
 * "M1_Part1" and "M1_Part2", which also give the part of M1, and CustomSpectrum as text with StartWL,
 * Increment and SpectrumType), TransmittanceSpectrum and CustomSpectrum of other writers (spectral; the
 * points at whole nanometres and even steps), ColorEmissiveCIEXYZ (emissive XYZ), ColorRGB on any
 * MaxValue scale, ColorSRGB (earlier documents wrote RGB of whole numbers so) and ColorHTML
 * (RGB 0-255); an object keeps one value per colour space and colour specification, so several
 * measurement sets of one object are all kept. Values of other colour types (ColorAdobeRGB, ColorDensity,
 * ...) are skipped, and an object whose values cannot be read is left out; both are told in the read
 * warnings (KvCxf3GetReadWarnings). Other writers' tag collections become user maps of the object's first
 * colour, named after the collection.
 *
 * Conventions as in Corvex.h: every call ends with int* status; handles are released once.
 */
#ifndef CORVEX_CXF3_H
#define CORVEX_CXF3_H

#include "Corvex.h"

#ifdef __cplusplus
extern "C" {
#endif
/* The engine's interface: visible outside the library, whose own symbols are hidden. */
#pragma GCC visibility push(default)

#define KV_CXF3_NAMESPACE "http://colorexchangeformat.com/CxF3-core"
#define KV_CXF3_ENGINE_NAMESPACE "urn:lumeroc:corvex:cxf3"
/* The creator the engine writes into every document it makes. */
#define KV_CXF3_CREATOR "Torvane - Corvex"

typedef struct KvCxf3Stream* KvStreamHandle;
typedef struct KvProfileParams* KvProfileParamsRef;
typedef struct KvInkLimit* KvInkLimitRef;
typedef struct KvBlackGeneration* KvBlackGenerationRef;
typedef struct KvInkGeneration* KvInkGenerationRef;

/* ---------------------------------------------------------------- streams */

/* A new, empty stream (creator KV_CXF3_CREATOR, no application). */
KvStreamHandle KvCxf3OpenStream(int* status);
void KvCxf3CloseStream(KvStreamHandle stream, int* status);
/* Parses a NUL-terminated UTF-8 CxF3 text into the stream, replacing what it held. A text that is not
 * well-formed XML gives CX_FILE_PARSE_ERROR, another root than CxF in the CxF3 namespace
 * CX_INVALID_FILE_FORMAT, a number outside the objects that cannot be read CX_BAD_VALUE. An object whose
 * values cannot be read (a missing component, a number that is none, a spectrum of one value) is left out
 * with a read warning. On failure the stream keeps its previous content. Returns 1 on success. */
int KvCxf3ReadStream(KvStreamHandle stream, const char* utf8, int* status);
/* What the last successful read left out, one sentence each (objects whose values could not be read,
 * values of colour types the engine has no colour values for): an array of *count new strings (null and 0
 * when nothing was left out); release with KvCxf3StringArrayRelease. */
void KvCxf3GetReadWarnings(KvStreamHandle stream, KvUniStringRef** warnings, int* count, int* status);
/* The stream as CxF3 text: *text receives a new NUL-terminated UTF-8 string (KvUniCStringRelease) and
 * *length its length in bytes. Returns 1 on success; on failure *text receives an error text (also
 * released with KvUniCStringRelease) when text is not null. */
int KvCxf3WriteStream(KvStreamHandle stream, char** text, int* length, int* status);
/* The version strings of a CxF3 text without building a stream. Each out string is a new string (an
 * empty string when the document has none). Returns 1 when the text is a CxF3 document. */
int KvCxf3GetFileVersionOnly(const char* utf8, KvUniStringRef* creator, KvUniStringRef* application,
                             KvUniStringRef* applicationVersion, int* status);
int KvCxf3SetAppVersion(KvStreamHandle stream, KvUniStringRef application, KvUniStringRef version, int* status);

/* The names of the colour groups (object types) in document order: an array of *count new strings;
 * release each with KvUniStringRelease and the array with KvCxf3StringArrayRelease. */
void KvCxf3GetCorvexColorGroupNames(KvStreamHandle stream, KvUniStringRef** names, int* count, int* status);
void KvCxf3StringArrayRelease(KvUniStringRef* names, int count);
/* The colour-space codes present in a group (first appearance order); the array is owned by the stream
 * and valid until the stream changes. CX_COLORGROUP_ID_NOT_FOUND for an unknown group. */
void KvCxf3GetColorSpacesForGroupID(KvStreamHandle stream, KvUniStringRef group, const int** spaces, int* count,
                                    int* status);
/* The colours of a group, one per object in document order: each object's first colour value. An array of
 * *count new colours (KvColorArrayRelease). CX_COLORGROUP_ID_NOT_FOUND for an unknown group,
 * CX_CXF_NO_DATA for a group without colours. */
void KvCxf3GetColors(KvStreamHandle stream, KvUniStringRef group, KvColorRef** colors, int* count, int* status);
/* The same, each object's value in colorSpace; CX_COLORSPACE_MISMATCH when an object has none. */
void KvCxf3GetColorsInSpace(KvStreamHandle stream, KvUniStringRef group, int colorSpace, KvColorRef** colors,
                            int* count, int* status);
/* Adds count colours to a group. A group that does not exist yet gets one object per colour. For an
 * existing group of count objects whose objects have no value in the colours' space, the values join
 * those objects in order; otherwise the objects are appended. params (may be null) are stored as the
 * group's profile parameters. On failure *message (when not null) gets a new string telling why.
 * Returns 1 on success. */
int KvCxf3AddColors(KvStreamHandle stream, KvUniStringRef group, const KvColorRef* colors, int count,
                    KvProfileParamsRef params, KvUniStringRef* message, int* status);
/* Document custom attributes: Get adds the stream's attributes to map; Add merges map into them (a later
 * value for a name replaces the earlier one). */
void KvCxf3GetCustomAttributes(KvStreamHandle stream, KvNameValueMapRef map, int* status);
void KvCxf3AddCustomAttributes(KvStreamHandle stream, KvNameValueMapRef map, int* status);
/* Document profile parameters: Add stores a copy (replacing parameters of the same kind); Get fills
 * params from the stored parameters of params' kind (CX_CXF_NO_DATA when there are none). */
void KvCxf3AddProfileParams(KvStreamHandle stream, KvProfileParamsRef params, int* status);
void KvCxf3GetProfileParams(KvStreamHandle stream, KvProfileParamsRef params, int* status);
void KvCxf3GetDisplayProfileParams(KvStreamHandle stream, KvProfileParamsRef params, int* status);
/* The extra colour names of params stored as the spot-colour names of a group, and read back (an array of
 * new strings; release with KvCxf3StringArrayRelease; an empty list gives a null array and 0). */
void KvCxf3AddSpotColorNames(KvStreamHandle stream, KvUniStringRef group, KvProfileParamsRef params, int* status);
void KvCxf3GetSpotColorNames(KvStreamHandle stream, KvUniStringRef group, KvUniStringRef** names, int* count,
                             int* status);

/* A copy of a profile file with the CxF3 text (UTF-8) in the private KV_TAG_CXF tag, written to output
 * (write-then-rename); input and output may be the same path. Read back with KvProfileGetCxfDataBuffer. */
void KvProfileEmbedCxfData(KvUniStringRef input, KvUniStringRef output, const char* utf8, int* status);

/* ---------------------------------------------------------------- parameter objects */

/* Kinds of parameter objects. */
enum KvProfileParamsKind {
    KV_PARAMS_PRINTER = 1, KV_PARAMS_LINK = 2, KV_PARAMS_OBC = 3, KV_PARAMS_DISPLAY = 4
};

KvProfileParamsRef KvProfilePrinterParamsCreate(int* status);
KvProfileParamsRef KvProfileLinkParamsCreate(int* status);
KvProfileParamsRef KvProfileOBCParamsCreate(int* status);
KvProfileParamsRef KvProfileDisplayParamsCreate(int* status);
KvProfileParamsRef KvProfileParamsCopy(KvProfileParamsRef params, int* status);
void KvProfileParamsRelease(KvProfileParamsRef params);
void KvProfilePrinterParamsRelease(KvProfileParamsRef params);
void KvProfileDisplayParamsRelease(KvProfileParamsRef params);
int KvProfileParamsGetKind(KvProfileParamsRef params, int* status);
/* 1 when nothing has been set on the object. */
int KvProfileParamsIsEmpty(KvProfileParamsRef params, int* status);

/* Numbers and texts by name. Every typed setter below stores under its own name ("ProfileVersion",
 * "Saturation", ...), so any value can also be read by name. CX_ID_NOT_FOUND for a name never set. */
void KvProfileParamsSetNumber(KvProfileParamsRef params, const char* name, double value, int* status);
double KvProfileParamsGetNumber(KvProfileParamsRef params, const char* name, int* status);
void KvProfileParamsSetText(KvProfileParamsRef params, const char* name, KvUniStringRef value, int* status);
KvUniStringRef KvProfileParamsGetText(KvProfileParamsRef params, const char* name, int* status);

void KvProfilePrinterParamsSetProfileVersion(KvProfileParamsRef params, int version, int* status);
void KvProfilePrinterParamsSetColorSpace(KvProfileParamsRef params, int colorSpace, int* status);
void KvProfilePrinterParamsSetSaturation(KvProfileParamsRef params, double value, int* status);
void KvProfilePrinterParamsSetSmoothness(KvProfileParamsRef params, double value, int* status);
void KvProfilePrinterParamsSetContrast(KvProfileParamsRef params, double value, int* status);
void KvProfilePrinterParamsSetNeutralizeGray(KvProfileParamsRef params, double value, int* status);
/* The gamut mapping of the perceptual tables (B2A0, and A2B0 that undoes it), "PerceptualType":
 * - KV_PERCEPTUAL_STANDARD: chroma (scaled by the saturation setting) compressed softly from four
 *   fifths of the gamut boundary on, so that in-gamut colours keep their chroma up to there and
 *   out-of-gamut colours come close to the boundary;
 * - KV_PERCEPTUAL_COLORFUL: chroma raised by a further 15 % and compressed from nine tenths of the
 *   boundary on: colours inside keep more chroma and out-of-gamut colours print nearer the boundary;
 * - KV_PERCEPTUAL_SATURATED: chroma raised by a further 40 % and compressed only in the last
 *   twentieth below the boundary: saturated colours print at the gamut's edge.
 * Lightness, hue and the neutral-grey pull are the same for all three; the colorimetric and saturation
 * tables do not depend on it. CX_BAD_PARAMETER for another value. */
enum KvPerceptualType { KV_PERCEPTUAL_STANDARD = 0, KV_PERCEPTUAL_COLORFUL = 1, KV_PERCEPTUAL_SATURATED = 2 };
void KvProfilePrinterParamsSetPerceptualType(KvProfileParamsRef params, int type, int* status);
void KvProfilePrinterParamsSetTableBitDepth(KvProfileParamsRef params, int bits, int* status);
void KvProfilePrinterParamsSetTableSizeAToBWithEnum(KvProfileParamsRef params, int size, int colorSpace, int* status);
void KvProfilePrinterParamsSetTableSizeBToAWithEnum(KvProfileParamsRef params, int size, int* status);
void KvProfilePrinterParamsSetChromaticAdaptation(KvProfileParamsRef params, int adaptation, int* status);
void KvProfilePrinterParamsSetEnableCxfData(KvProfileParamsRef params, int enable, int* status);
/* Copies of the sub-objects are kept. */
void KvProfilePrinterParamsSetInkLimit(KvProfileParamsRef params, KvInkLimitRef inkLimit, int* status);
KvInkLimitRef KvProfilePrinterParamsGetInkLimit(KvProfileParamsRef params, int* status);
void KvProfilePrinterParamsSetBlackGeneration(KvProfileParamsRef params, KvBlackGenerationRef black, int* status);
KvBlackGenerationRef KvProfilePrinterParamsGetBlackGeneration(KvProfileParamsRef params, int* status);
/* index 1-4: the extra colorant after CMYK. */
void KvProfilePrinterParamsSetExtraColorInkGeneration(KvProfileParamsRef params, KvInkGenerationRef generation,
                                                      int index, int* status);
KvInkGenerationRef KvProfilePrinterParamsGetExtraColorInkGeneration(KvProfileParamsRef params, int index,
                                                                   int* status);
void KvProfilePrinterParamsSetViewIlluminant(KvProfileParamsRef params, KvViewingEnvironmentRef environment,
                                             int* status);
/* The viewing illuminant as a spectral colour (380-730 nm, 10 nm); CX_ID_NOT_FOUND when none is set. */
KvColorRef KvProfileParamsGetViewIlluminantSpectrum(KvProfileParamsRef params, int* status);
/* Names of the extra colorants (0-4 strings; copies are kept) and back (KvCxf3StringArrayRelease). */
void KvProfilePrinterParamsSetExtraColorNames(KvProfileParamsRef params, const KvUniStringRef* names, int count,
                                              int* status);
void KvProfileParamsGetExtraColorNames(KvProfileParamsRef params, KvUniStringRef** names, int* count, int* status);
/* Custom attributes: Get returns a new map (CX_ID_NOT_FOUND when none were set); Set replaces them. */
KvNameValueMapRef KvProfilePrinterParamsGetCustomAttributes(KvProfileParamsRef params, int* status);
void KvProfilePrinterParamsSetCustomAttributes(KvProfileParamsRef params, KvNameValueMapRef map, int* status);
void KvProfileDisplayParamsSetCustomAttributes(KvProfileParamsRef params, KvNameValueMapRef map, int* status);
KvNameValueMapRef KvProfileDisplayParamsGetCustomAttributes(KvProfileParamsRef params, int* status);
/* Named colour lists (copies are kept), for example the grey targets and measurements of OBC
 * parameters. Get returns an array of new colours (KvColorArrayRelease); CX_ID_NOT_FOUND without. */
void KvProfileParamsSetColors(KvProfileParamsRef params, const char* name, const KvColorRef* colors, int count,
                              int* status);
KvColorRef* KvProfileParamsGetColors(KvProfileParamsRef params, const char* name, int* count, int* status);
/* Grey patches of OBC parameters: targets, then M0, then M2 measurements, count colours each, in this
 * order for both calls. */
void KvProfileOBCParamsSetGrayPatches(KvProfileParamsRef params, const KvColorRef* targets, const KvColorRef* m0,
                                      const KvColorRef* m2, int count, int* status);
void KvProfileOBCParamsGetGrayPatches(KvProfileParamsRef params, KvColorRef** targets, KvColorRef** m0,
                                      KvColorRef** m2, int* count, int* status);

/* Ink limit: total area coverage in percent for a colour space. */
KvInkLimitRef KvInkLimitCreate(int colorSpace, int totalCoverage, int* status);
void KvInkLimitGet(KvInkLimitRef inkLimit, int* colorSpace, int* totalCoverage, int* status);
void KvInkLimitRelease(KvInkLimitRef inkLimit);

/* Black generation: count points of a K-L curve (count -1: no points). */
KvBlackGenerationRef KvBlackGenerationCreate(int useMaximumBlack, int useIntelligentBlack, double width,
                                             const double* k, const double* l, int count, int curveType,
                                             int* status);
/* k and l may be null to ask only for the count; otherwise they hold *count values. */
void KvBlackGenerationGet(KvBlackGenerationRef black, int* useMaximumBlack, int* useIntelligentBlack,
                          double* width, int* curveType, double* k, double* l, int* count, int* status);
void KvBlackGenerationRelease(KvBlackGenerationRef black);

/* Ink generation of one extra colorant: a curve of count points (fractions 0-1 over percentages 0-100). */
KvInkGenerationRef KvInkGenerationCreate(double neutralAmount, double hueLikeness, int preserveGamut,
                                         const double* fractions, const double* percentages, int count,
                                         int* status);
void KvInkGenerationGet(KvInkGenerationRef generation, double* neutralAmount, double* hueLikeness,
                        int* preserveGamut, double* fractions, double* percentages, int* count, int* status);
void KvInkGenerationRelease(KvInkGenerationRef generation);

/* ---------------------------------------------------------------- measurement sets */

/* A measurement set is a colour specification that measured colours refer to (the program names them
 * "<object type>_spec"). Declaring one that exists keeps it. */
void KvCxf3AddMeasurementCondition(KvStreamHandle stream, KvUniStringRef id, int* status);
/* Adds count colours to a group, linked to the measurement set id (declared when it is not); the group's
 * colours stay. When the group has count objects without a value of the colours' space in this set, the
 * values join those objects in order (several measurement sets in one object); otherwise the colours
 * become new objects after the others. */
int KvCxf3AddMeasuredColors(KvStreamHandle stream, KvUniStringRef group, KvUniStringRef id, const KvColorRef* colors,
                            int count, KvUniStringRef* message, int* status);
/* Measuring conditions of a set: illumination 0 M0, 1 M1, 2 M2; filter 1 none, 2 UV cut; a type text
 * with its kind. CX_ID_NOT_FOUND for an unknown set. */
void KvCxf3SetMeasurementIllumination(KvStreamHandle stream, KvUniStringRef id, int illumination, int* status);
void KvCxf3SetMeasurementFilterType(KvStreamHandle stream, KvUniStringRef id, int filterType, int* status);
void KvCxf3SetMeasurementType(KvStreamHandle stream, KvUniStringRef id, int kind, KvUniStringRef type, int* status);
/* The part of ISO 13655 M1 an M1 set was measured in: 1 or 2 (0: not stated, the default).
 * CX_BAD_PARAMETER for another value, CX_ID_NOT_FOUND for an unknown set. */
void KvCxf3SetMeasurementM1Part(KvStreamHandle stream, KvUniStringRef id, int part, int* status);
/* Reading: CX_ID_NOT_FOUND when the set or the value is unknown. */
int KvCxf3GetMeasurementM1Part(KvStreamHandle stream, KvUniStringRef id, int* part, int* status);
int KvCxf3GetMeasurementIllumination(KvStreamHandle stream, KvUniStringRef id, int* illumination, int* status);
int KvCxf3GetMeasurementFilterType(KvStreamHandle stream, KvUniStringRef id, int* filterType, int* status);
/* The measurement set (colour specification) of a group's first colour; a new string. */
int KvCxf3GetMeasurementID(KvStreamHandle stream, KvUniStringRef group, KvUniStringRef* id, int* status);
/* The group that holds the colours of a set; a new string. */
int KvCxf3GetColorGroupForMeasurement(KvStreamHandle stream, KvUniStringRef id, KvUniStringRef* group, int* status);
/* The colours linked to a set, in document order; an array of new colours (KvColorArrayRelease). */
int KvCxf3GetColorsByMeasurementID(KvStreamHandle stream, KvUniStringRef id, KvColorRef** colors, int* count,
                                   int* status);
/* The measurement sets of a group's values in the order they first appear (device values have theirs
 * too): an array of *count new strings (KvCxf3StringArrayRelease); values that belong to no set give an
 * empty name. CX_COLORGROUP_ID_NOT_FOUND for an unknown group. */
void KvCxf3GetMeasurementIDs(KvStreamHandle stream, KvUniStringRef group, KvUniStringRef** ids, int* count,
                             int* status);
/* The values in colorSpace of the measurement set id, one per object that holds values of the set, in
 * document order (an object may keep several sets side by side, or a group hold one object per patch
 * and set); an array of *count new colours (KvColorArrayRelease). CX_COLORGROUP_ID_NOT_FOUND for an
 * unknown group, CX_COLORSPACE_MISMATCH when an object of the set has no value in colorSpace,
 * CX_COLORSPEC_ID_NOT_FOUND when no object holds the set, CX_CXF_NO_DATA for a group without objects. */
void KvCxf3GetColorsInSpaceForMeasurement(KvStreamHandle stream, KvUniStringRef group, KvUniStringRef id,
                                          int colorSpace, KvColorRef** colors, int* count, int* status);
/* The same as KvCxf3GetColorsInSpace. */
void KvCxf3GetColorsByColorSpace(KvStreamHandle stream, KvUniStringRef group, int colorSpace, KvColorRef** colors,
                                 int* count, int* status);

/* Calibration standard of a group's measurements: kind 0 none, 1 the engine's own, 2 named (name may
 * be null for other kinds). Get gives a new string: the name, "KVGA" for kind 1, "unknown" for kind 0;
 * CX_ID_NOT_FOUND when none was recorded. Documents carry it as the CalibrationStandard of the colour
 * specifications of the group's measured values (that text as written), and a document of another
 * writer gives its group the standard stated there ("KVGA" kind 1, "unknown" kind 0, any other text
 * kind 2 under that name; the first one when the measured values state several, with a read warning). */
void KvCxf3SetCalibrationStandard(KvStreamHandle stream, KvUniStringRef group, int kind, KvUniStringRef name,
                                  int* status);
void KvCxf3GetCalibrationStandard(KvStreamHandle stream, KvUniStringRef group, KvUniStringRef* name, int* status);

/* ---------------------------------------------------------------- whole documents */

/* Adds count targets as "Target", and, when measurements is not null, count measured colours as
 * "Measurement" (measurement set "Measurement_spec"); params (may be null) are stored with their
 * custom attributes as the document's. flags is reserved (0). On failure *message (when not null) gets
 * a new string. Returns 1 on success. */
int KvCxf3AddData(KvStreamHandle stream, int count, const KvColorRef* measurements, const KvColorRef* targets,
                  KvProfileParamsRef params, KvUniStringRef* message, int flags, int* status);
/* The same with map as the document's custom attributes. */
int KvCxf3AddMeasurementDataWithCustomAttributes(KvStreamHandle stream, int count, const KvColorRef* measurements,
                                                 const KvColorRef* targets, KvProfileParamsRef params,
                                                 KvNameValueMapRef map, KvUniStringRef* message, int* status);
/* Targets as "Target", UV-included measurements as "UVMeasurement" (M0) and UV-excluded ones as
 * "VISMeasurement" (M2). */
int KvCxf3AddUvInclUvExclData(KvStreamHandle stream, int count, const KvColorRef* targets, const KvColorRef* m0,
                              const KvColorRef* m2, KvProfileParamsRef params, KvNameValueMapRef map,
                              KvUniStringRef* message, int* status);
/* The OBC data of a printed chart and its grey chart in one document: count chart targets ("Target") with
 * their UV-included ("UVMeasurement", M0) and UV-excluded ("VISMeasurement", M2) measurements, and
 * grayCount grey targets ("GrayTarget") with theirs ("GrayUVMeasurement", "GrayVISMeasurement"); both
 * counts at least 1. params (may be null) are stored with their custom attributes, then map as the
 * document's custom attributes. On failure *message (when not null) gets a new string and the stream is
 * left as it was. Returns 1 on success. */
int KvCxf3AddOBCData(KvStreamHandle stream, int count, const KvColorRef* targets, const KvColorRef* m0,
                     const KvColorRef* m2, int grayCount, const KvColorRef* grayTargets, const KvColorRef* grayM0,
                     const KvColorRef* grayM2, KvProfileParamsRef params, KvNameValueMapRef map,
                     KvUniStringRef* message, int* status);
/* Parses an OBC document (KvCxf3AddOBCData) into the stream and gives its six colour lists and their
 * counts, with the document's custom attributes added to map (may be null). A missing list gives
 * CX_COLORGROUP_ID_NOT_FOUND, measurements whose count differs from their targets'
 * CX_CXF_MARSHAL_DATA_SIZE_MISMATCH. The arrays belong to the stream and stay valid until it is read
 * again or closed. On failure *message (when not null) gets a new string and nothing is handed out.
 * Returns 1 on success. */
int KvOBCDataUnMarshalFromCxf3(KvStreamHandle stream, const char* utf8, int* count, KvColorRef** targets,
                               KvColorRef** m0, KvColorRef** m2, int* grayCount, KvColorRef** grayTargets,
                               KvColorRef** grayM0, KvColorRef** grayM2, KvNameValueMapRef map,
                               KvUniStringRef* message, int* status);
/* A printer-QA workflow as a CxF3 document of its own (a new string): wedgeCount control-wedge targets
 * ("ControlWedgeTarget") with their UV-excluded measurements ("ControlWedgeMeasurement", M2) and
 * referenceCount reference targets ("ReferenceTarget", "ReferenceMeasurement"); a set of count 0 is left
 * out, and a null measurement list writes the targets alone. map (may be null) gives the document's
 * custom attributes. On failure *message (when not null) gets a new string. */
KvUniStringRef KvPrinterQAWorkflowMarshalToCxf3(int wedgeCount, const KvColorRef* wedgeTargets,
                                               const KvColorRef* wedgeM2, int referenceCount,
                                               const KvColorRef* referenceTargets, const KvColorRef* referenceM2,
                                               KvNameValueMapRef map, KvUniStringRef* message, int* status);
/* Parses a printer-QA workflow document into the stream and gives its lists: the wedge targets are
 * required (CX_COLORGROUP_ID_NOT_FOUND without them); missing reference targets give count 0 and null,
 * missing measurements null; a measurement list of another count than its targets gives
 * CX_CXF_MARSHAL_DATA_SIZE_MISMATCH. The document's custom attributes are added to map (may be null).
 * The arrays belong to the stream and stay valid until it is read again or closed. Returns 1 on
 * success. */
int KvPrinterQAWorkflowUnMarshalFromCxf3(KvStreamHandle stream, const char* utf8, int* wedgeCount,
                                         KvColorRef** wedgeTargets, KvColorRef** wedgeM2, int* referenceCount,
                                         KvColorRef** referenceTargets, KvColorRef** referenceM2,
                                         KvNameValueMapRef map, KvUniStringRef* message, int* status);
/* Parses text into the stream and gives the "Target" colours (and for the second call the
 * "Measurement" colours, as many) with the document's custom attributes added to map. The arrays belong
 * to the stream and stay valid until it is read again or closed. *extra (may be null) gets 0. */
int KvPatchDataWithCustomAttributesUnmarshalFromCxf3(KvStreamHandle stream, const char* utf8, KvColorRef** targets,
                                                     int* count, int* extra, KvNameValueMapRef map,
                                                     KvUniStringRef* message, int* status);
int KvMeasurementDataWithCustomAttributesUnmarshalFromCxf3(KvStreamHandle stream, const char* utf8,
                                                          KvColorRef** measurements, KvColorRef** targets, int* count,
                                                          int flags, KvNameValueMapRef map, KvUniStringRef* message,
                                                          int* status);
/* Profile parameters as a CxF3 document of their own (a new string), and back (new parameters of the
 * kind the document holds; the first kind stored when it holds several). */
KvUniStringRef KvMarshalProfileParamsToCxf3(KvProfileParamsRef params, KvUniStringRef* message, int* status);
KvProfileParamsRef KvUnmarshalProfileParamsFromCxf3(KvStreamHandle stream, const char* utf8, KvUniStringRef* message,
                                                    int* status);
/* A stream on the CxF3 document embedded in a profile (CX_CXF_NO_DATA without one), and its version
 * strings (new strings) and text (a new string). */
KvStreamHandle KvCxf3ProfileOpenStream(KvUniStringRef path, int* status);
int KvCxf3ProfileGetVersionInfo(KvStreamHandle stream, KvUniStringRef* creator, KvUniStringRef* application,
                                KvUniStringRef* applicationVersion, int* status);
KvUniStringRef KvCxf3ProfileGetCxfData(KvStreamHandle stream, int* status);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
