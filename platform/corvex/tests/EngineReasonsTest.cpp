// Every entry point of the engine's C interface, called with bad arguments (a handle that is not live,
// null pointers, counts and codes out of range), reports a failure with a reason of its own; and the
// CxF3 reader's reasons name the line and the element of a malformed document.
#include "Corvex.h"
#include "CorvexChart.h"
#include "CorvexCxf3.h"
#include "CorvexDisplayMatching.h"
#include "CorvexDisplays.h"
#include "CorvexInput.h"
#include "CorvexLink.h"
#include "CorvexPrinter.h"
#include "CorvexViewing.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <unistd.h>

// A namespace of its own: the test programs build in batches, where other files have helpers of the
// same names.
namespace enginereasons {

// A handle the engine never made: what a released handle looks like to the registry.
template <typename Handle>
Handle stale()
{
    // The block is a function-local static in a template, so each handle type gets its own zeroed
    // block, and the address stays the same from call to call. A test can therefore ask for the
    // handle twice and compare like with like.
    alignas(64) static unsigned char block[256];
    // The handle points 64 bytes into the block, which leaves 64 bytes in front of it and 192 from
    // it onward. Code that reads near the handle before refusing it still reads memory this
    // program owns. The cast makes no object there, so the handle is good for being refused and
    // for nothing else.
    return reinterpret_cast<Handle>(block + 64);
}

// A bad argument of any type: a stale handle, a null pointer, a negative count or code, NaN.
struct Bad {
    // T is deduced from the parameter that bad is passed to. For a parameter of type KvColorRef, T
    // is the structure behind the handle and the result is a stale handle. For an array of such
    // handles, T is itself a pointer, is_class is false and the result is null. is_class also
    // works on structures that are declared but not defined, and if constexpr keeps stale from
    // being instantiated for the data types.
    template <typename T>
    operator T*() const
    {
        // The handles are pointers to the engine's (opaque) structures; other pointers are data.
        if constexpr (std::is_class<T>::value)
            return stale<T*>();
        else
            return nullptr;
    }
    // An int parameter matches this operator exactly, so it wins over the other arithmetic ones. A
    // parameter of some further arithmetic type, such as size_t or float, would find int, unsigned
    // and double equally good and would not compile. An entry point with such a parameter needs an
    // operator of its own here.
    operator int() const { return -7; }
    // An unsigned parameter cannot carry a negative value: -7 would arrive as a huge count. Zero
    // is used as the bad value instead.
    operator unsigned() const { return 0; }
    // NaN compares false with every number, so a range check written as "value < low || value >
    // high" lets it through. Passing it here shows whether an entry point tests for a number at
    // all, in cases where no earlier argument is refused first.
    operator double() const { return std::numeric_limits<double>::quiet_NaN(); }
};
// The object has static storage, so the lambdas of the table can name it without capturing it.
// That matters because a lambda converts to the plain function pointer in Entry only when it
// captures nothing.
const Bad bad;

// How an entry point tells a failure: its status out-parameter, its int result (a status), a result of
// 0 (the reason set), or not at all (releases, which take any handle, and a question answered by its
// result). A maker without arguments has no bad one to be given (it is not called).
enum class Reports { Status, Result, Zero, Nothing, NoInput };

// One row of the walk. The row is plain data, with the call wrapped in a function that takes just
// a status, so entry points of very different signatures can stand in a single array and be run by
// one loop.
struct Entry {
    // The name as spelled in the call, made by the macros from the same token as the call itself.
    // It serves as the key when the table is compared with the headers, and as the text that
    // identifies the row in a failure message.
    const char* name;
    // Decides how the walk treats the row: whether it may call it at all, and whether the status
    // and the reason are then checked.
    Reports reports;
    // Null for the NoInput rows, so the kind has to be looked at before the call is made. For the
    // Nothing rows the function leaves the status as it was.
    void (*call)(int* status);
};

// The row writes s into the argument list itself, because the status is not the last parameter
// everywhere: KvGetDisplayList takes it in the middle. The result is discarded, which loses
// nothing as long as the call is refused and makes no object.
#define STATUS(name, ...) {#name, Reports::Status, [](int* s) { (void)name(__VA_ARGS__); }}
// For functions that return their status instead of storing it. The returned value is put where
// the STATUS rows have theirs, so the walk checks both kinds with the same code.
#define RESULT(name, ...) {#name, Reports::Result, [](int* s) { *s = name(__VA_ARGS__); }}
// These functions have no status to read, so one is made up: a result of 0 becomes CX_FAILURE and
// any other result CX_SUCCESS. In the walk, the reason of such a row is therefore compared with
// the name of CX_FAILURE, whatever the cause was inside the engine.
#define ZERO(name, ...) {#name, Reports::Zero, [](int* s) { *s = name(__VA_ARGS__) == 0 ? CX_FAILURE : CX_SUCCESS; }}
// The status parameter is left unnamed because nothing is stored in it. The call is still made, so
// such a row shows that the function returns when it is given a stale handle or a null pointer.
#define NOTHING(name, ...) {#name, Reports::Nothing, [](int*) { (void)name(__VA_ARGS__); }}
// The function is listed by name only, with no call. The row is still needed, since the comparison
// with the headers goes by names and would otherwise report the function as declared but not
// walked.
#define NO_INPUT(name) {#name, Reports::NoInput, nullptr}

// One call per entry point of the public headers with every argument bad (a new function of a header
// is added here: EngineReasons.HeadersHaveNoOtherEntryPoints names any that is missing).
const Entry kEntries[] = {
    NOTHING(KvStatusName, bad),
    NOTHING(KvLastErrorReason),
    STATUS(KvUniStringCreate, bad, s),
    STATUS(KvUniStringCreateFromWide, bad, s),
    STATUS(KvUniStringCreateWithUTF8, bad, s),
    NOTHING(KvUniStringRelease, bad),
    NOTHING(KvUniStringToWide, bad),
    STATUS(KvUniStringCopyCStringData, bad, s),
    NOTHING(KvUniCStringRelease, bad),
    NO_INPUT(KvNameValueMapCreate),
    NOTHING(KvNameValueMapRelease, bad),
    STATUS(KvNameValueMapAddValue, bad, bad, bad, s),
    STATUS(KvNameValueMapGetValue, bad, bad, s),
    STATUS(KvNameValueMapGetNames, bad, bad, s),
    NOTHING(KvColorSpaceCoordinateCount, bad, bad),
    STATUS(KvColorCreate, bad, bad, bad, bad, s),
    STATUS(KvColorCopy, bad, s),
    NOTHING(KvColorRelease, bad),
    STATUS(KvColorGetColorSpace, bad, s),
    STATUS(KvColorGetNumberOfCoordinates, bad, s),
    STATUS(KvColorGetCoordinates, bad, bad, s),
    STATUS(KvColorGetSpectralParams, bad, bad, bad, bad, s),
    STATUS(KvColorSetWhitePoint, bad, bad, s),
    STATUS(KvColorSetEmmisive, bad, bad, s),
    STATUS(KvColorGetEmmisive, bad, s),
    STATUS(KvColorGetUserMap, bad, bad, s),
    STATUS(KvColorAddUserMap, bad, bad, bad, s),
    NOTHING(KvColorArrayRelease, bad, bad),
    NOTHING(KvReleaseChart, bad, bad),
    STATUS(KvColorArrayCopyData, bad, bad, bad, s),
    NOTHING(KvColorDataRelease, bad),
    STATUS(KvColorArrayCreateWithData, bad, bad, bad, s),
    STATUS(KvConvertColor, bad, bad, s),
    STATUS(KvConvertLabToLch, bad, s),
    STATUS(KvConvertSpectralToXyz, bad, bad, bad, bad, s),
    STATUS(KvConvertSpectralToLabWithIlluminant, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvConvertSpectralToLabWithChromaticAdaption, bad, bad, bad, bad, s),
    STATUS(KvConvertSpectralToSrgb, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvConvertDisplayMeasurmentsToD50Lab, bad, bad, bad, bad, s),
    NO_INPUT(KvCreateD502degLabColorSpaceDefinition),
    NO_INPUT(KvCreate_sRGB_ColorSpaceDefinition),
    NO_INPUT(KvCreate_ISO_Density_Visual_ColorSpaceDefinition),
    NO_INPUT(KvCreate_ISO_Density_Type1_ColorSpaceDefinition),
    NO_INPUT(KvCreate_ISO_Density_Type2_ColorSpaceDefinition),
    NO_INPUT(KvCreate_ISO_Density_Status_A_ColorSpaceDefinition),
    NO_INPUT(KvCreate_ISO_Density_Status_M_ColorSpaceDefinition),
    NO_INPUT(KvCreate_ISO_Density_Status_T_ColorSpaceDefinition),
    NO_INPUT(KvCreate_ISO_Density_Status_E_ColorSpaceDefinition),
    NO_INPUT(KvCreate_ISO_Density_Status_I_ColorSpaceDefinition),
    STATUS(KvSetColorSpaceDefinitionIlluminant, bad, bad, s),
    STATUS(KvSetColorSpaceDefinitionObserverCurve, bad, bad, s),
    NOTHING(KvColorSpaceDefinitionRelease, bad),
    STATUS(KvConvertColorWithColorSpaceDefinition, bad, bad, s),
    STATUS(KvConvertColorsWithColorSpaceDefinition, bad, bad, bad, s),
    STATUS(KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation, bad, bad, bad, bad, bad, s),
    STATUS(KvIlluminantCreateForStandard, bad, s),
    STATUS(KvIlluminantCreateForDaylight, bad, s),
    STATUS(KvIlluminantCreateForBlackbody, bad, s),
    STATUS(KvIlluminantCreateForCustom, bad, s),
    STATUS(KvIlluminantSetName, bad, bad, s),
    NOTHING(KvIlluminantRelease, bad),
    STATUS(KvComputeIlluminantCurve, bad, bad, bad, bad, s),
    STATUS(KvComputeIlluminantXYZ, bad, s),
    STATUS(KvViewingEnvironmentCreateWithIlluminant, bad, s),
    NOTHING(KvViewingEnvironmentRelease, bad),
    STATUS(KvCalculateDeltaE, bad, bad, s),
    STATUS(KvCalculateDeltaHab, bad, bad, s),
    STATUS(KvCalculateDeltaE94WithLch, bad, bad, bad, bad, bad, s),
    STATUS(KvCalculateDeltaE94ForApplication, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvCalculateDeltaE2000, bad, bad, bad, bad, bad, s),
    STATUS(KvCalculateDeltaECMC, bad, bad, bad, bad, s),
    STATUS(KvCalculateDeltaE2000ForLabPairs, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvGetColorTempFromXYZ, bad, s),
    STATUS(KvGetColorTempFromSpectralEmissive, bad, s),
    STATUS(KvGetColorTempFromSpectralReflectance, bad, bad, s),
    STATUS(KvGetLUXFromEmissiveSpectral31Or36, bad, bad, bad, s),
    STATUS(KvGetLUXFromSpectral, bad, bad, s),
    STATUS(KvProfileFromPathCreate, bad, s),
    NOTHING(KvProfileRelease, bad),
    STATUS(KvProfileGetColorSpace, bad, s),
    STATUS(KvProfileGetDeviceClass, bad, s),
    STATUS(KvProfileGetVersion, bad, s),
    STATUS(KvProfileGetDescription, bad, s),
    STATUS(KvProfileGetCopyright, bad, s),
    STATUS(KvProfileGetCreator, bad, s),
    STATUS(KvProfileGetMetaDataMap, bad, s),
    STATUS(KvProfileGetChromaticAdaptation, bad, bad, s),
    STATUS(KvProfileGetExtraColorData, bad, bad, bad, bad, s),
    STATUS(KvProfileGetWhiteXYZ, bad, s),
    STATUS(KvProfileGetCreationTime, bad, s),
    STATUS(KvProfileGetContrastRatio, bad, bad, s),
    STATUS(KvIsTagInProfile, bad, bad, s),
    STATUS(KvProfileGetCxfDataBuffer, bad, s),
    STATUS(KvProfileExtractLutData, bad, bad, bad, s),
    STATUS(KvProfileSampleA2B, bad, bad, bad, s),
    STATUS(KvEditableICCProfileFromPathCreate, bad, s),
    NOTHING(KvEditableICCProfileRelease, bad),
    STATUS(KvEditableICCProfileGetXYZTagValues, bad, bad, bad, s),
    STATUS(KvEditableICCProfileSetXYZTagValues, bad, bad, bad, bad, s),
    STATUS(KvEditableICCProfileGetTextTag, bad, bad, s),
    STATUS(KvEditableICCProfileSetTextTag, bad, bad, bad, s),
    STATUS(KvEditableICCProfileSetMetaDataValue, bad, bad, bad, s),
    STATUS(KvEditableICCProfileSaveToPath, bad, bad, s),
    STATUS(KvTransformCreateHandleFromTwoProfiles, bad, bad, bad, s),
    NOTHING(KvTransformRelease, bad),
    STATUS(KvTransformDoTransform, bad, bad, s),
    STATUS(KvTransformDoTransformBuffer, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvTransformCreateProofing, bad, bad, bad, bad, bad, s),
    STATUS(KvTransformDoTransformPixels, bad, bad, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvImageTransform, bad, bad, bad, s),
    STATUS(KvImageEmbedProfile, bad, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetAmbient, bad, s),
    STATUS(KvProfileDisplayParamsGetUseCIECAM02, bad, s),
    STATUS(KvProfileDisplayParamsSetAmbient, bad, bad, s),
    STATUS(KvProfileDisplayParamsSetUseCIECAM02, bad, bad, s),
    STATUS(KvProfileDisplayParamsSetContrastRatio, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetContrastRatio, bad, s),
    STATUS(KvProfileDisplayParamsSetBlackLuminance, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetBlackLuminance, bad, s),
    STATUS(KvProfileDisplayParamsSetNumIterativeGridPoints, bad, bad, s),
    STATUS(KvProfileDisplayParamsSetNumInitialPatchSet, bad, bad, s),
    STATUS(KvProfileDisplayParamsSetProfileVersion, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetProfileVersion, bad, s),
    STATUS(KvProfileDisplayParamsSetChromaticAdaptation, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetChromaticAdaptation, bad, s),
    STATUS(KvProfileDisplayParamsSetProfileType, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetProfileType, bad, s),
    STATUS(KvProfileDisplayParamsSetDisplayType, bad, bad, s),
    STATUS(KvProfileDisplayParamsSetGamma, bad, bad, s),
    STATUS(KvProfileDisplayParamsSetCustomGamma, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvProfileDisplayParamsSetSRGBGamma, bad, s),
    STATUS(KvProfileDisplayParamsSetNativeGamma, bad, s),
    STATUS(KvProfileDisplayParamsGetGammaType, bad, s),
    STATUS(KvProfileDisplayParamsGetGamma, bad, s),
    STATUS(KvProfileDisplayParamsSetWhitePointCIEIlluminant, bad, bad, s),
    STATUS(KvProfileDisplayParamsSetNativeWhitePoint, bad, s),
    STATUS(KvProfileDisplayParamsSetWhiteYxy, bad, bad, bad, bad, bad, s),
    STATUS(KvProfileDisplayParamsSetWhiteYupvp, bad, bad, bad, bad, s),
    STATUS(KvProfileDisplayParamsSetWhitePointDaylightTemp, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetWhitePointType, bad, s),
    STATUS(KvProfileDisplayParamsGetWhiteYxy, bad, bad, bad, bad, s),
    STATUS(KvProfileDisplayParamsSetLuminanceType, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetLuminanceType, bad, s),
    STATUS(KvProfileDisplayParamsSetTargetLuminosity, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetTargetLuminosity, bad, s),
    STATUS(KvProfileDisplayParamsSetHitTargetLuminosity, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetHitTargetLuminosity, bad, s),
    STATUS(KvProfileDisplayParamsSetMeasuredWhitePoint, bad, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetMeasuredWhitePoint, bad, bad, s),
    STATUS(KvProfileDisplayParamsSetMeasuredLuminance, bad, bad, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetMeasuredLuminance, bad, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetCustomGamma, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvProfileDisplayParamsSetHasInternalLUTs, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetHasInternalLUTs, bad, s),
    STATUS(KvProfileDisplayParamsSetApplyLinearVideoLuts, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetApplyLinearVideoLuts, bad, s),
    STATUS(KvProfileDisplayParamsSetDictTagMap, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetDictTagMap, bad, s),
    STATUS(KvDisplayProfileObjectRefCreate, bad, s),
    NOTHING(KvDisplayProfileObjectRefRelease, bad),
    RESULT(KvDisplayProfileObjectModifyParameters, bad, bad),
    STATUS(KvDisplayProfileObjectGetTargetPreview, bad, bad, bad, s),
    RESULT(KvDiplayProfileObjectSetPatches, bad, bad, bad, bad),
    RESULT(KvDiplayProfileObjectAddFlareMeasurements, bad, bad, bad, bad, bad),
    RESULT(KvDiplayProfileObjectBuildProfile, bad),
    STATUS(KvDisplayProfileObjectGetTargetForColors, bad, bad, bad, s),
    RESULT(KvDisplayProfileObjectSaveProfile, bad, bad, bad),
    STATUS(KvDisplayProfileObjectCopyFitNote, bad, s),
    STATUS(KvDisplayProfileObjectGetVideoLuts, bad, bad, bad, s),
    STATUS(KvDisplayProfileMatchDisplaysCreate, bad, bad, bad, bad, s),
    NOTHING(KvDisplayProfileMatchRelease, bad),
    STATUS(KvDisplayProfileMatchGetTarget, bad, bad, bad, bad, s),
    STATUS(KvDisplayProfileMatchGetVideoLuts, bad, bad, bad, bad, s),
    STATUS(KvExtractGamutBoundary3DFromProfile, bad, bad, bad, s),
    NOTHING(KvGamutBoundary3DRelease, bad),
    ZERO(KvGetNumberOfGamutBoundaryVertices, bad),
    ZERO(KvGetNumberOfGamutBoundaryFaces, bad),
    ZERO(KvGetGamutBoundaryVertex, bad, bad, bad),
    ZERO(KvGetGamutBoundaryFaceIDs, bad, bad, bad),
    ZERO(KvColorInGamut, bad, bad),
    STATUS(KvTestChartGeneratorCreate, bad, bad, s),
    NOTHING(KvTestChartGeneratorRelease, bad),
    STATUS(KvTestChartGeneratorSetTestChartName, bad, bad, s),
    STATUS(KvTestChartGeneratorSetInfoFormat, bad, bad, s),
    STATUS(KvTestChartGeneratorSetCopyrightString, bad, bad, s),
    STATUS(KvTestChartGeneratorSetInstrumentLayoutType, bad, bad, s),
    STATUS(KvTestChartGeneratorSetPaperOrientation, bad, bad, s),
    STATUS(KvTestChartGeneratorSetPaperFormat, bad, bad, s),
    STATUS(KvTestChartGeneratorSetPageDimensions, bad, bad, bad, s),
    STATUS(KvTestChartGeneratorSetPrintMargins, bad, bad, bad, bad, bad, s),
    STATUS(KvTestChartGeneratorSetTableReach, bad, bad, bad, s),
    STATUS(KvTestChartGeneratorSetDSCATightMargins, bad, bad, s),
    STATUS(KvTestChartGeneratorSetDSCABarcode, bad, bad, s),
    STATUS(KvTestChartGeneratorSetPatchWidthPercent, bad, bad, s),
    STATUS(KvTestChartGeneratorSetPatchHeightPercent, bad, bad, s),
    STATUS(KvChartGeneratorSetHeaderEdgePercent, bad, bad, s),
    STATUS(KvChartGenerationSetNChannelsColorValues, bad, bad, bad, bad, s),
    STATUS(KvChartGeneratorSetGamutWarning, bad, bad, bad, s),
    STATUS(KvTestChartGeneratorSetImageCompression, bad, bad, s),
    STATUS(KvTestChartGeneratorGetPatchWidthAbsolute, bad, s),
    STATUS(KvTestChartGeneratorGetPatchHeightAbsolute, bad, s),
    STATUS(KvTestChartGeneratorGetPatchWidthPercent, bad, s),
    STATUS(KvTestChartGeneratorGetPatchHeightPercent, bad, s),
    STATUS(KvTestChartGeneratorGetMinimalPatchWidth, bad, s),
    STATUS(KvTestChartGeneratorGetMaximumPatchWidth, bad, s),
    STATUS(KvTestChartGeneratorGetMinimalPatchHeight, bad, s),
    STATUS(KvTestChartGeneratorGetMaximumPatchHeight, bad, s),
    STATUS(KvChartGeneratorGetHeaderEdgePercent, bad, s),
    STATUS(KvTestChartGeneratorGetHeaderEdgeAbsolute, bad, s),
    STATUS(KvTestChartGeneratorGetMinimumHeaderEdgeSize, bad, s),
    STATUS(KvTestChartGeneratorGetMaximumHeaderEdgeSize, bad, s),
    STATUS(KvTestChartGeneratorGetNumberOfPages, bad, s),
    STATUS(KvTestChartGeneratorGetStripCount, bad, s),
    STATUS(KvTestChartGeneratorGetPrintablePaperWidth, bad, s),
    STATUS(KvTestChartGeneratorGetPrintablePaperHeight, bad, s),
    STATUS(KvTestChartGeneratorGetAbsolutePaperWidth, bad, s),
    STATUS(KvTestChartGeneratorGetAbsolutePaperHeight, bad, s),
    STATUS(KvTestChartGeneratorGetPaperOrientation, bad, s),
    STATUS(KvTestChartGeneratorGetDimensionsUnit, bad, s),
    STATUS(KvTestChartGeneratorGetPrintMargins, bad, bad, bad, bad, bad, s),
    STATUS(KvTestChartGeneratorGetNumberPatchRows, bad, s),
    STATUS(KvTestChartGeneratorGetNumberPatchColumns, bad, s),
    STATUS(KvTestChartGeneratorGetMaximumNumberPatchRows, bad, s),
    STATUS(KvTestChartGeneratorGetPatchPlacement, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvTestChartGeneratorGetPatchCell, bad, bad, bad, bad, bad, s),
    STATUS(KvChartGenerationGetTabroTestChartInfo, bad, s),
    STATUS(KvTestChartImageCreate, bad, bad, bad, bad, s),
    NOTHING(KvTestChartImageRelease, bad),
    STATUS(KvTestChartImageGetPixels, bad, bad, bad, bad, s),
    STATUS(KvTestChartSaveBitmapFilesAs, bad, bad, bad, s),
    STATUS(KvChartCreate, bad, bad, bad, s),
    STATUS(KvChartCreateAdv, bad, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvChartCreateAdvWithLinearization, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvLinearizationPatchesCreate, bad, bad, bad, s),
    STATUS(KvOpticalBrightenerValuesCreate, bad, bad, bad, bad, bad, bad, bad, bad, s),
    NO_INPUT(KvCxf3OpenStream),
    STATUS(KvCxf3CloseStream, bad, s),
    STATUS(KvCxf3ReadStream, bad, bad, s),
    STATUS(KvCxf3GetReadWarnings, bad, bad, bad, s),
    STATUS(KvCxf3WriteStream, bad, bad, bad, s),
    STATUS(KvCxf3GetFileVersionOnly, bad, bad, bad, bad, s),
    STATUS(KvCxf3SetAppVersion, bad, bad, bad, s),
    STATUS(KvCxf3GetCorvexColorGroupNames, bad, bad, bad, s),
    NOTHING(KvCxf3StringArrayRelease, bad, bad),
    STATUS(KvCxf3GetColorSpacesForGroupID, bad, bad, bad, bad, s),
    STATUS(KvCxf3GetColors, bad, bad, bad, bad, s),
    STATUS(KvCxf3GetColorsInSpace, bad, bad, bad, bad, bad, s),
    STATUS(KvCxf3AddColors, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvCxf3GetCustomAttributes, bad, bad, s),
    STATUS(KvCxf3AddCustomAttributes, bad, bad, s),
    STATUS(KvCxf3AddProfileParams, bad, bad, s),
    STATUS(KvCxf3GetProfileParams, bad, bad, s),
    STATUS(KvCxf3GetDisplayProfileParams, bad, bad, s),
    STATUS(KvCxf3AddSpotColorNames, bad, bad, bad, s),
    STATUS(KvCxf3GetSpotColorNames, bad, bad, bad, bad, s),
    STATUS(KvProfileEmbedCxfData, bad, bad, bad, s),
    NO_INPUT(KvProfilePrinterParamsCreate),
    NO_INPUT(KvProfileLinkParamsCreate),
    NO_INPUT(KvProfileOBCParamsCreate),
    NO_INPUT(KvProfileDisplayParamsCreate),
    STATUS(KvProfileParamsCopy, bad, s),
    NOTHING(KvProfileParamsRelease, bad),
    NOTHING(KvProfilePrinterParamsRelease, bad),
    NOTHING(KvProfileDisplayParamsRelease, bad),
    STATUS(KvProfileParamsGetKind, bad, s),
    STATUS(KvProfileParamsIsEmpty, bad, s),
    STATUS(KvProfileParamsSetNumber, bad, bad, bad, s),
    STATUS(KvProfileParamsGetNumber, bad, bad, s),
    STATUS(KvProfileParamsSetText, bad, bad, bad, s),
    STATUS(KvProfileParamsGetText, bad, bad, s),
    STATUS(KvProfilePrinterParamsSetProfileVersion, bad, bad, s),
    STATUS(KvProfilePrinterParamsSetColorSpace, bad, bad, s),
    STATUS(KvProfilePrinterParamsSetSaturation, bad, bad, s),
    STATUS(KvProfilePrinterParamsSetSmoothness, bad, bad, s),
    STATUS(KvProfilePrinterParamsSetContrast, bad, bad, s),
    STATUS(KvProfilePrinterParamsSetNeutralizeGray, bad, bad, s),
    STATUS(KvProfilePrinterParamsSetPerceptualType, bad, bad, s),
    STATUS(KvProfilePrinterParamsSetTableBitDepth, bad, bad, s),
    STATUS(KvProfilePrinterParamsSetTableSizeAToBWithEnum, bad, bad, bad, s),
    STATUS(KvProfilePrinterParamsSetTableSizeBToAWithEnum, bad, bad, s),
    STATUS(KvProfilePrinterParamsSetChromaticAdaptation, bad, bad, s),
    STATUS(KvProfilePrinterParamsSetEnableCxfData, bad, bad, s),
    STATUS(KvProfilePrinterParamsSetInkLimit, bad, bad, s),
    STATUS(KvProfilePrinterParamsGetInkLimit, bad, s),
    STATUS(KvProfilePrinterParamsSetBlackGeneration, bad, bad, s),
    STATUS(KvProfilePrinterParamsGetBlackGeneration, bad, s),
    STATUS(KvProfilePrinterParamsSetExtraColorInkGeneration, bad, bad, bad, s),
    STATUS(KvProfilePrinterParamsGetExtraColorInkGeneration, bad, bad, s),
    STATUS(KvProfilePrinterParamsSetViewIlluminant, bad, bad, s),
    STATUS(KvProfileParamsGetViewIlluminantSpectrum, bad, s),
    STATUS(KvProfilePrinterParamsSetExtraColorNames, bad, bad, bad, s),
    STATUS(KvProfileParamsGetExtraColorNames, bad, bad, bad, s),
    STATUS(KvProfilePrinterParamsGetCustomAttributes, bad, s),
    STATUS(KvProfilePrinterParamsSetCustomAttributes, bad, bad, s),
    STATUS(KvProfileDisplayParamsSetCustomAttributes, bad, bad, s),
    STATUS(KvProfileDisplayParamsGetCustomAttributes, bad, s),
    STATUS(KvProfileParamsSetColors, bad, bad, bad, bad, s),
    STATUS(KvProfileParamsGetColors, bad, bad, bad, s),
    STATUS(KvProfileOBCParamsSetGrayPatches, bad, bad, bad, bad, bad, s),
    STATUS(KvProfileOBCParamsGetGrayPatches, bad, bad, bad, bad, bad, s),
    STATUS(KvInkLimitCreate, bad, bad, s),
    STATUS(KvInkLimitGet, bad, bad, bad, s),
    NOTHING(KvInkLimitRelease, bad),
    STATUS(KvBlackGenerationCreate, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvBlackGenerationGet, bad, bad, bad, bad, bad, bad, bad, bad, s),
    NOTHING(KvBlackGenerationRelease, bad),
    STATUS(KvInkGenerationCreate, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvInkGenerationGet, bad, bad, bad, bad, bad, bad, bad, s),
    NOTHING(KvInkGenerationRelease, bad),
    STATUS(KvCxf3AddMeasurementCondition, bad, bad, s),
    STATUS(KvCxf3AddMeasuredColors, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvCxf3SetMeasurementIllumination, bad, bad, bad, s),
    STATUS(KvCxf3SetMeasurementFilterType, bad, bad, bad, s),
    STATUS(KvCxf3SetMeasurementType, bad, bad, bad, bad, s),
    STATUS(KvCxf3SetMeasurementM1Part, bad, bad, bad, s),
    STATUS(KvCxf3GetMeasurementM1Part, bad, bad, bad, s),
    STATUS(KvCxf3GetMeasurementIllumination, bad, bad, bad, s),
    STATUS(KvCxf3GetMeasurementFilterType, bad, bad, bad, s),
    STATUS(KvCxf3GetMeasurementID, bad, bad, bad, s),
    STATUS(KvCxf3GetColorGroupForMeasurement, bad, bad, bad, s),
    STATUS(KvCxf3GetColorsByMeasurementID, bad, bad, bad, bad, s),
    STATUS(KvCxf3GetMeasurementIDs, bad, bad, bad, bad, s),
    STATUS(KvCxf3GetColorsInSpaceForMeasurement, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvCxf3GetColorsByColorSpace, bad, bad, bad, bad, bad, s),
    STATUS(KvCxf3SetCalibrationStandard, bad, bad, bad, bad, s),
    STATUS(KvCxf3GetCalibrationStandard, bad, bad, bad, s),
    STATUS(KvCxf3AddData, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvCxf3AddMeasurementDataWithCustomAttributes, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvCxf3AddUvInclUvExclData, bad, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvCxf3AddOBCData, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvOBCDataUnMarshalFromCxf3, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvPrinterQAWorkflowMarshalToCxf3, bad, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvPrinterQAWorkflowUnMarshalFromCxf3, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvPatchDataWithCustomAttributesUnmarshalFromCxf3, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvMeasurementDataWithCustomAttributesUnmarshalFromCxf3, bad, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvMarshalProfileParamsToCxf3, bad, bad, s),
    STATUS(KvUnmarshalProfileParamsFromCxf3, bad, bad, bad, s),
    STATUS(KvCxf3ProfileOpenStream, bad, s),
    STATUS(KvCxf3ProfileGetVersionInfo, bad, bad, bad, bad, s),
    STATUS(KvCxf3ProfileGetCxfData, bad, s),
    NO_INPUT(KvDisplayMatchingParamsCreate),
    NOTHING(KvDisplayMatchingParamsRelease, bad),
    STATUS(KvDisplayMatchingParamsSetNumberOfPreLutSteps, bad, bad, s),
    STATUS(KvDisplayMatchingParamsSetNumberOfPostLutSteps, bad, bad, s),
    STATUS(KvDisplayMatchingParamsSetRedChromaticity, bad, bad, s),
    STATUS(KvDisplayMatchingParamsSetGreenChromaticity, bad, bad, s),
    STATUS(KvDisplayMatchingParamsSetBlueChromaticity, bad, bad, s),
    STATUS(KvDisplayMatchingParamsSetRGBColorSpace, bad, bad, s),
    STATUS(KvDisplayMatchingParamsSetSRGBGamma, bad, s),
    STATUS(KvDisplayMatchingParamsSetGamma, bad, bad, s),
    STATUS(KvDisplayMatchingParamsSetWhiteChromaticity, bad, bad, s),
    STATUS(KvDisplayMatchingParamsSetWhiteChromaticityToStandard, bad, bad, s),
    STATUS(KvDisplayMatchingParamsSetWhiteChromaticityToNative, bad, bad, s),
    STATUS(KvDisplayMatchingParamsSetBlackPointToMinimumNeutral, bad, s),
    STATUS(KvDisplayMatchingParamsSetContrastRatio, bad, bad, s),
    STATUS(KvDisplayMatchingParamsSetMinimumMatrixDiagonalValue, bad, bad, s),
    STATUS(KvDisplayMatchingParamsSetMaximumMatrixDiagonalValue, bad, bad, s),
    STATUS(KvDisplayMatchingParamsSetMinimumMatrixNonDiagonalValue, bad, bad, s),
    STATUS(KvDisplayMatchingParamsSetMaximumMatrixNonDiagonalValue, bad, bad, s),
    STATUS(KvDisplayMatchingParamsGetRedChromaticity, bad, s),
    STATUS(KvDisplayMatchingParamsGetGreenChromaticity, bad, s),
    STATUS(KvDisplayMatchingParamsGetBlueChromaticity, bad, s),
    STATUS(KvDisplayMatchingParamsGetWhiteChromaticity, bad, s),
    STATUS(KvDisplayMatchingParamsGetWhiteChromaticityIlluminantType, bad, s),
    STATUS(KvDisplayMatchingParamsGetWhiteChromaticityToNative, bad, s),
    STATUS(KvDisplayMatchingObjectRefCreate, bad, s),
    NOTHING(KvDisplayMatchingObjectRefRelease, bad),
    STATUS(KvDisplayMatchingObjectGetNextTarget, bad, bad, s),
    RESULT(KvDisplayMatchingObjectSetPatches, bad, bad, bad, bad),
    RESULT(KvDisplayMatchingObjectBuildMatchingTransforms, bad),
    RESULT(KvDisplayMatchingGetPreLuts, bad, bad, bad, bad, bad),
    RESULT(KvDisplayMatchingGetPostLuts, bad, bad, bad, bad, bad),
    RESULT(KvDisplayMatchingGetMatrix, bad, bad),
    NO_INPUT(KvDisplayUniformObjectRefCreate),
    NOTHING(KvDisplayUniformObjectRefRelease, bad),
    STATUS(KvDisplayUniformityObjectSetWhitePointType, bad, bad, s),
    STATUS(KvDisplayUniformityObjectSetWhiteChromaticity, bad, bad, s),
    STATUS(KvDisplayUniformityObjectSetWhiteChromaticityToStandard, bad, bad, s),
    STATUS(KvDisplayUniformityObjectSetPrimaryTarget, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvDisplayUniformityObjectSetSecondaryPatches, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvDisplayUniformityGetPrimaryTarget, bad, bad, bad, s),
    STATUS(KvDisplayUniformityObjectGetScalingValues, bad, bad, bad, s),
    STATUS(KvIlluminantCreateForTungsten, bad, s),
    STATUS(KvComputeIlluminantYxy, bad, s),
    STATUS(KvGetDisplayList, bad, s, bad),
    NOTHING(KvDisplayInfoListRelease, bad, bad),
    STATUS(KvDisplayInfoGetDisplayName, bad, s),
    STATUS(KvDisplayInfoGetDeviceName, bad, s),
    STATUS(KvDisplayInfoGetDisplayHardwareId, bad, s),
    STATUS(KvDisplayInfoGetManufacturerId, bad, s),
    STATUS(KvDisplayInfoGetSerialNumberCopy, bad, s),
    STATUS(KvDisplayInfoGetDisplayId, bad, s),
    STATUS(KvDisplayInfoGetIsPrimary, bad, s),
    STATUS(KvDisplayInfoGetIsAppleDisplay, bad, s),
    STATUS(KvDisplayInfoGetIsiMac4kOrAbove, bad, s),
    STATUS(KvDisplayInfoGetFrequency, bad, s),
    STATUS(KvDisplayInfoGetEdid, bad, bad, bad, s),
    STATUS(KvInstallActivateDisplayProfile, bad, bad, s),
    STATUS(KvUninstallDisplayProfile, bad, s),
    STATUS(KvDisplayProfileGetPathWithMonitorIndex, bad, s),
    STATUS(KvProfileExtractDisplayLutData, bad, bad, bad, s),
    STATUS(KvSetLUTs, bad, bad, bad, s),
    STATUS(KvSetLinearLUTs, bad, s),
    STATUS(KvGetCurrentLUTs, bad, bad, bad, s),
    STATUS(KvAmbientDataMarshalToCxf3, bad, bad, bad, bad, s),
    STATUS(KvAmbientDataUnmarshalFromCxf3, bad, bad, bad, bad, bad, bad, s),
    NO_INPUT(KvProfileInputParamsCreate),
    NOTHING(KvProfileInputParamsRelease, bad),
    STATUS(KvProfileInputParamsSetProfileVersion, bad, bad, s),
    STATUS(KvProfileInputParamsGetProfileVersion, bad, s),
    STATUS(KvProfileInputParamsSetProgressControl, bad, bad, s),
    STATUS(KvProfileInputParamsGetHighlightClipPercent, bad, s),
    STATUS(KvProfileInputParamsGetShadowClipPercent, bad, s),
    STATUS(KvProfileInputParamsGetNeutralRampBumps, bad, s),
    STATUS(KvProfileInputParamsGetInitialDeltaE, bad, s),
    STATUS(KvProfileInputParamsGetMaximumInitialDeltaE, bad, s),
    STATUS(KvProfileInputParamsGetMissingPatches, bad, bad, bad, s),
    STATUS(KvProfileScannerCreate, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvProfileScannerGenericCreate, bad, bad, bad, bad, bad, bad, bad, bad, s),
    NOTHING(KvInputProfileRelease, bad),
    STATUS(KvInputProfileGetAverageDeltaEAll, bad, bad, s),
    STATUS(KvInputProfileGetAverageDeltaECMC, bad, bad, s),
    STATUS(KvInputProfileGetAverageDeltaEInGamut, bad, bad, s),
    STATUS(KvInputProfileGetAverageDeltaECMCInGamut, bad, bad, s),
    STATUS(KvInputProfileGetPercentInAndOutGamut, bad, bad, bad, s),
    STATUS(KvLinkProfileParamsCreate, bad, bad, s),
    NOTHING(KvLinkProfileParamsRelease, bad),
    STATUS(KvLinkProfileParamsSetProfileVersion, bad, bad, s),
    STATUS(KvLinkProfileParamsSetGamutMapping, bad, bad, s),
    STATUS(KvLinkProfileParamsSetSourcePerceptualSaturation, bad, bad, s),
    STATUS(KvLinkProfileParamsSetSourcePerceptualContrast, bad, bad, s),
    STATUS(KvLinkProfileParamsSetTargetPerceptualSaturation, bad, bad, s),
    STATUS(KvLinkProfileParamsSetTargetPerceptualContrast, bad, bad, s),
    STATUS(KvLinkProfileParamsSetInkLimit, bad, bad, s),
    STATUS(KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings, bad, bad, bad, bad, bad, s),
    STATUS(KvLinkProfileParamsSetSourceSmoothing, bad, bad, s),
    STATUS(KvLinkProfileParamsSetTargetSmoothing, bad, bad, s),
    STATUS(KvLinkProfileParamsSetTableDimensions, bad, bad, s),
    STATUS(KvLinkProfileParamsSetLinkType, bad, bad, s),
    STATUS(KvLinkProfileParamsSetBlackGeneration, bad, bad, s),
    STATUS(KvLinkProfileParamsSetSourceData, bad, bad, bad, bad, s),
    STATUS(KvLinkProfileParamsSetTargetData, bad, bad, bad, bad, s),
    STATUS(KvLinkProfileCreateAdv, bad, bad, bad, bad, s),
    STATUS(KvLinkOpen, bad, s),
    STATUS(KvLinkClose, bad, s),
    STATUS(KvGetLinkInputColorSpace, bad, s),
    STATUS(KvGetLinkOutputColorSpace, bad, s),
    STATUS(KvGetLinkInputCurve, bad, bad, bad, s),
    STATUS(KvGetLinkRenderedData, bad, bad, bad, bad, s),
    STATUS(KvProgressControlObjectCreate, bad, s),
    NOTHING(KvProgressControlObjectRelease, bad),
    STATUS(KvProgressControlGetCurrentValue, bad, s),
    STATUS(KvProgressControlStopProcess, bad, s),
    STATUS(KvProgressControlIsStopped, bad, s),
    STATUS(KvProfilePrinterParamsGetProfileVersion, bad, s),
    STATUS(KvProfilePrinterParamsGetColorSpace, bad, s),
    STATUS(KvProfilePrinterParamsGetSaturation, bad, s),
    STATUS(KvProfilePrinterParamsGetSmoothness, bad, s),
    STATUS(KvProfilePrinterParamsGetContrast, bad, s),
    STATUS(KvProfilePrinterParamsGetNeutralizeGray, bad, s),
    STATUS(KvProfilePrinterParamsGetPerceptualType, bad, s),
    STATUS(KvProfilePrinterParamsGetTableBitDepth, bad, s),
    STATUS(KvProfilePrinterParamsGetTableSizeAToBEnum, bad, s),
    STATUS(KvProfilePrinterParamsGetTableSizeBToAEnum, bad, s),
    STATUS(KvProfilePrinterParamsGetChromaticAdaptation, bad, s),
    STATUS(KvProfilePrinterParamsGetGeometry, bad, s),
    STATUS(KvProfilePrinterParamsSetGeometry, bad, bad, s),
    STATUS(KvProfilePrinterParamsHasInkLimit, bad, s),
    STATUS(KvProfilePrinterParamsInkLimitCopy, bad, s),
    STATUS(KvInkLimitGetInkValue, bad, s),
    STATUS(KvProfilePrinterParamsHasBlackGeneration, bad, s),
    STATUS(KvProfilePrinterParamsBlackGenerationCopy, bad, s),
    STATUS(KvBlackGenerationGetBlackType, bad, s),
    STATUS(KvBlackGenerationGetUseMaximumBlack, bad, s),
    STATUS(KvBlackGenerationGetIsIntelligentBlackEnabled, bad, s),
    STATUS(KvBlackGenerationGetBlackWidth, bad, s),
    STATUS(KvBlackGenerationGetCurveType, bad, s),
    STATUS(KvBlackGenerationGetCurveNumberOfPoints, bad, s),
    STATUS(KvBlackGenerationGetCurvePoints, bad, bad, bad, bad, s),
    STATUS(KvProfilePrinterParamsHasExtraColorInkGeneration, bad, bad, s),
    STATUS(KvProfilePrinterParamsExtraColorInkGenerationCopy, bad, bad, s),
    STATUS(KvInkGenerationGetNeutralAmount, bad, s),
    STATUS(KvInkGenerationGetHueLikeness, bad, s),
    STATUS(KvInkGenerationGetPreserveGamut, bad, s),
    STATUS(KvInkGenerationGetCurveNumberOfPoints, bad, s),
    STATUS(KvInkGenerationGetCurvePoints, bad, bad, bad, bad, s),
    RESULT(KvBlackGenerationGetPresetBlackCurve, bad, bad, bad, bad, bad, bad),
    RESULT(KvBlackGenerationGetCurveInterpolation, bad, bad, bad, bad, bad, bad),
    STATUS(KvPrinterProfileCreate, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvCxf3CreateProfileAdv, bad, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvProfileCmykPlusNCreate, bad, bad, bad, s),
    STATUS(KvProfileCreateOptimizedAdv, bad, bad, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvOptimizedTargetCreateFromProfile, bad, bad, s),
    STATUS(KvColorCorrectionValuesLabCreate, bad, s),
    STATUS(KvOptimizedTargetCreate, bad, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvProfileGetColorDataFromAtoB, bad, bad, bad, bad, s),
    NO_INPUT(KvCxf3ProcessFileParamsCreate),
    NOTHING(KvCxf3ProcessFileParamsRelease, bad),
    STATUS(KvCxf3ProcessFileParamsSetColorGroupNames, bad, bad, s),
    STATUS(KvCxf3ProcessFileParamsSetSelectedColorGroupName, bad, bad, s),
    STATUS(KvCxf3ProcessFileParamsSetSelectedColorSpecName, bad, bad, s),
    STATUS(KvDataUnmarshalFromCxf3, bad, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvProfileOBCParamsSetMeasuredUVSpectrals, bad, bad, bad, bad, s),
    STATUS(KvProfileOBCParamsGetMeasuredUVSpectrals, bad, bad, bad, bad, s),
    STATUS(KvProfileOBCParamsSetOBCCustomAttributes, bad, bad, s),
    STATUS(KvProfilePrinterParamsSetOBCParams, bad, bad, s),
    STATUS(KvProfilePrinterParamsGetOBCParams, bad, s),
    STATUS(KvOpticalBrightenerSpectralValuesCreate, bad, bad, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvCorvexImageCreateAndSetup, bad, bad, bad, bad, bad, s),
    NOTHING(KvCorvexImageRelease, bad),
    STATUS(KvCorvexImageGetWidth, bad, s),
    STATUS(KvCorvexImageGetHeight, bad, s),
    STATUS(KvCorvexImageGetSamplesPerPixel, bad, s),
    STATUS(KvCorvexImageGetColorSpace, bad, s),
    STATUS(KvCorvexImageGetData, bad, s),
    STATUS(KvCorvexImageSetICCProfile, bad, bad, bad, s),
    STATUS(KvCorvexImageGetICCProfileSize, bad, s),
    STATUS(KvCorvexImageClear, bad, s),
    STATUS(KvCorvexImageCreateFromFile, bad, bad, s),
    STATUS(KvCorvexImageResize, bad, bad, bad, bad, s),
    STATUS(KvCorvexImageSaveAsTiff, bad, bad, s),
    RESULT(KvSetMaximumColorCountForImageExtraction, bad),
    STATUS(KvExtractColorsFromImage, bad, bad, s),
    STATUS(KvSpotClusterCreateSpecifiedCount, bad, bad, bad, bad, bad, bad, s),
    STATUS(KvGetPrintPreviewTransformPerceptualLabWithCorvexImage, bad, bad, s),
    STATUS(KvGetPrintPreviewTransformPerceptualCMYKWithCorvexImage, bad, bad, bad, s),
    STATUS(KvApplyPrintPreviewWithCorvexImage, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, bad, s),
    NOTHING(KvPrintPreviewTransformRelease, bad),
    STATUS(KvIlluminantGetType, bad, s),
    STATUS(KvIlluminantGetCCT, bad, s),
    STATUS(KvIlluminantGetIlluminantCurve, bad, s),
    STATUS(KvIlluminantGetName, bad, s),
    STATUS(KvViewingEnvironmentCreateIlluminantCopy, bad, s),
    STATUS(KvProfilePrinterParamsHasViewIlluminant, bad, s),
    STATUS(KvProfilePrinterParamsViewIlluminantCopy, bad, s),
};

#undef STATUS
#undef RESULT
#undef ZERO
#undef NOTHING
#undef NO_INPUT

// Entry points whose refusal of these arguments still comes from code without a sentence of its own:
// their reason is the status name.
const std::set<std::string> kBareReasons = {};

// Returns the whole file as one string. A file that cannot be opened gives an empty string and no
// error, so a caller has to treat empty text as a failure, as the header test does.
std::string textOf(const std::string& path)
{
    // The stream is not checked here. Reading from one that failed to open ends at once, which is
    // what makes the result empty.
    std::ifstream in(path);
    // The istreambuf iterators hand over the raw characters, white space and line ends included.
    // The header scanner depends on the line ends to know where a preprocessor line starts and
    // stops.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The functions a header declares: the names "Kv..." that stand before a "(" outside any parentheses,
// comments and preprocessor lines (a macro's or a typedef's name stands elsewhere).
std::set<std::string> declaredFunctions(const std::string& text)
{
    // A set, so a function that is declared twice, or a name met again later in the text, counts
    // once.
    std::set<std::string> names;
    // Counts open parentheses only. Braces are left out on purpose of the scan, so declarations
    // inside an extern "C" block are still at depth 0 and are found.
    int depth = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // True while nothing but blanks has been seen on the current line. It starts as true because
    // the first character of the text also starts a line.
    bool lineStart = true;
    while (i < n) {
        const char c = text[i];
        // Comments are dealt with before words and parentheses, so that a function named in prose,
        // or a lone parenthesis in a comment, can neither add a name nor upset the depth. At the
        // last character compare sees one character only and reports a difference, so no check for
        // the end is needed.
        if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
            continue;
        }
        // A # begins a preprocessor line only when blanks alone stand before it. Skipping the
        // whole line keeps the names and parentheses of macros out of the result. The inner loop
        // looks at the character before a line end, and that is within the text even at i = 0,
        // because the first character here is / or # and the test stops before looking back.
        if (text.compare(i, 2, "//") == 0 || (lineStart && c == '#')) {
            // A preprocessor line goes on after a backslash.
            while (i < n && !(text[i] == '\n' && text[i - 1] != '\\'))
                ++i;
            // The index now rests on the line end itself, not after it. The next turn of the loop
            // reads that character in the normal way and sets lineStart again, so two preprocessor
            // lines in a row are both recognised.
            continue;
        }
        // A line end turns the flag on, blanks and tabs leave it as it is, and any other character
        // turns it off. With "  #define" the flag survives the two blanks and the # is taken as a
        // directive.
        lineStart = c == '\n' || (lineStart && (c == ' ' || c == '\t'));
        // From here to the matching parenthesis the words are parameter types and names, or the
        // name of a function pointer type as in "(*KvSomething)". They are stepped over one
        // character at a time and are not looked at as candidates.
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // The closing parenthesis brings the scan back to depth 0, where the next declaration
            // can start. The parentheses outside comments and preprocessor lines have to balance,
            // or the names that follow would be missed.
            --depth;
        } else if (depth == 0 && (std::isalpha(static_cast<unsigned char>(c)) || c == '_') &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
            // Takes the identifier as a whole, so the test of its first two letters applies to its
            // real beginning. The condition above also requires that no letter, digit or
            // underscore stands before it, which keeps the x of 0x10 from being read as a word.
            std::size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_'))
                ++j;
            const std::string word = text.substr(i, j - i);
            // Blanks and line ends between the name and its parenthesis are passed over, so a
            // declaration that is broken before the parenthesis is still found.
            std::size_t k = j;
            while (k < n && std::isspace(static_cast<unsigned char>(text[k])))
                ++k;
            // In a text such as "KvColorRef KvColorCopy(KvColorRef c)", the first word is followed
            // by a K and is taken for a type, the second is followed by a parenthesis and is
            // added, and the third stands at depth 1 and is not examined. Macro names that start
            // with KV do not match, since the comparison respects case.
            if (word.compare(0, 2, "Kv") == 0 && k < n && text[k] == '(')
                names.insert(word);
            // Goes on right behind the word and not at k, so the parenthesis found by looking
            // ahead is read again by the main loop and counted in the depth.
            i = j;
            continue;
        }
        // Digits, braces, semicolons, line ends and the parentheses counted above all end up here
        // and move the scan on by one character.
        ++i;
    }
    return names;
}

// Finds the public headers from the place of this source file, so the test does not depend on the
// folder it is started from. The result ends in a slash, ready for a file name to be appended.
std::string includeFolder()
{
    // __FILE__ holds the path as it was given to the compiler. It may be absolute or relative, and
    // only the absolute form can be used as it stands.
    std::string here = __FILE__;
    if (!here.empty() && here[0] != '/') {
        // A path relative to the build's top folder, whose bin/ holds this program.
        char exe[4096] = {0};
        // readlink does not put a zero at the end and returns the length, so the string is made
        // from that length. If the link cannot be read the result is -1, the top folder stays
        // empty and the path below starts at the root; a header that is not found there then shows
        // up as empty text in the test.
        const ssize_t got = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
        std::string top = got > 0 ? std::string(exe, std::size_t(got)) : std::string();
        // Removes two path parts, the program's name and the folder that holds it: /work/bin/tests
        // becomes /work/bin and then /work. The second condition ends the loop early when no slash
        // is left, so erase is not called with npos.
        for (int up = 0; up < 2 && top.rfind('/') != std::string::npos; ++up)
            top.erase(top.rfind('/'));
        // For the top folder /work and a compile path of
        // platform/corvex/tests/EngineReasonsTest.cpp this gives the absolute path of the source
        // file, in the same form as the other case.
        here = top + "/" + here;
    }
    // Cuts off the file name and steps to the sibling folder:
    // /work/platform/corvex/tests/EngineReasonsTest.cpp gives
    // /work/platform/corvex/tests/../include/. The slash looked for exists in both cases, because
    // the path is absolute by now.
    return here.substr(0, here.rfind('/')) + "/../include/";
}

// Compares the table with the headers in both directions, so neither can change alone. A function
// added to a header fails here until it has a row, and a row whose function has left the headers
// fails too. A header that is new altogether has to be added to the list below before its
// functions are seen.
TEST(EngineReasons, HeadersHaveNoOtherEntryPoints)
{
    // The printer finder's functions live in a library of their own, which this program does not link.
    const char* headers[] = {"Corvex.h",        "CorvexChart.h",   "CorvexCxf3.h",      "CorvexDisplayMatching.h",
                             "CorvexDisplays.h", "CorvexInput.h",   "CorvexLink.h",      "CorvexObcGrayRows.h",
                             "CorvexPrinter.h",  "CorvexStatus.h",  "CorvexViewing.h"};
    // The names of all the listed headers in one set. It does not matter which header a function
    // is declared in, and moving one between listed headers changes nothing.
    std::set<std::string> declared;
    for (const char* h : headers) {
        // The headers are read as text when the test runs. The folder with the headers therefore
        // has to be present beside the tests at that time, not only when the program is compiled.
        const std::string text = textOf(includeFolder() + h);
        // Stops the test at the first header that cannot be read. Going on would report each of
        // that header's functions as declared nowhere and bury the real cause, so the path is
        // given instead.
        ASSERT_FALSE(text.empty()) << includeFolder() + h;
        const std::set<std::string> names = declaredFunctions(text);
        declared.insert(names.begin(), names.end());
    }
    // Filled by the loop that also looks for duplicates, and complete before the two comparisons
    // use it.
    std::set<std::string> walked;
    // insert tells through second whether the name was new, so a function that has two rows is
    // reported at the second one. Without this check a copied row with a forgotten change of name
    // would go unnoticed, as the set would hold the name once either way.
    for (const Entry& e : kEntries)
        EXPECT_TRUE(walked.insert(e.name).second) << e.name << " is walked twice";
    // These loops use EXPECT, not ASSERT, so a single run lists every name that is out of step and
    // not just the first.
    for (const std::string& name : declared)
        EXPECT_TRUE(walked.count(name)) << name << " is declared but not walked";
    // The opposite direction. It also catches a scanner that misses declarations, since the names
    // it failed to find are then walked but not declared.
    for (const std::string& name : walked)
        EXPECT_TRUE(declared.count(name)) << name << " is walked but declared nowhere";
    // The two comparisons are satisfied by any pair of equal sets, even by small ones. The lower
    // bound adds that the interface as a whole was seen. It is a floor and not the exact count, so
    // new entry points do not require a change here.
    EXPECT_GT(declared.size(), 500u);
}

// Runs the table row by row. Before each call the engine is given a known failure, then the row's
// call is made, and the status and the reason it leaves are compared with what that known failure
// left. The rows do not depend on one another, because each starts from the same known reason.
TEST(EngineReasons, EveryEntryPointGivesAReasonForBadArguments)
{
    // Used for the printed summary only; no expectation rests on them.
    int reporting = 0, sentences = 0;
    for (const Entry& e : kEntries) {
        // A failure of its own first, so that a reason left from it shows the call gave none.
        int marker = CX_SUCCESS;
        // A null text is refused, so this call leaves a reason that is known to come from here. If
        // a row's call fails without setting a reason, this one is still in place and is
        // recognised below.
        KvUniStringCreateWithUTF8(nullptr, &marker);
        // If the known failure did not happen, the comparison with the reason it leaves would mean
        // nothing for any row, so the whole test ends here.
        ASSERT_NE(CX_SUCCESS, marker);
        // Kept as a string of its own, because the row's call is about to set a new reason.
        const std::string before = KvLastErrorReason();
        // These rows hold a null function pointer, so they must be left before the call below.
        if (e.reports == Reports::NoInput)
            continue;
        // Starts as a success, so an entry point that returns without storing any status at all is
        // caught as well: the value is unchanged and the expectation below fails.
        int status = CX_SUCCESS;
        e.call(&status);
        // For these rows the call itself is the test, since there is no status or reason to judge.
        // They are left out of the count of reporting entry points.
        if (e.reports == Reports::Nothing)
            continue;
        ++reporting;
        // Taken straight after the call and copied, before any other function of the engine runs
        // and could replace it. The checks below work on the copy.
        const std::string reason = KvLastErrorReason();
        EXPECT_NE(CX_SUCCESS, status) << e.name << " took bad arguments";
        // When the call succeeded there is no failure to explain, and the checks of the reason
        // would only add misleading messages to the one already given.
        if (status == CX_SUCCESS)
            continue;
        // An empty reason would pass several of the comparisons below, as it differs both from the
        // known reason and from the status name. It has to be ruled out separately.
        EXPECT_FALSE(reason.empty()) << e.name;
        // A reason about the call's arguments starts with the entry point's name, not a helper's.
        const std::size_t colon = reason.find(": ");
        // When there is no colon, find returns npos and head is the whole reason. That is
        // harmless, because the condition below asks for a colon first.
        const std::string head = reason.substr(0, colon);
        if (colon != std::string::npos && !head.empty() &&
            head.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") ==
                std::string::npos) {
            // rfind with position 0 can match at the very start only, so this asks whether the
            // head begins with Kv. The name of an internal helper, say readTag, fails it, and the
            // whole reason is printed so the place can be found.
            EXPECT_EQ(0u, head.rfind("Kv", 0)) << e.name << ": " << reason;
        }
        // This row makes the same call as the known failure, with a null text again, so the same
        // reason is the right answer. For the other rows an unchanged reason means that the call
        // failed without saying why.
        if (std::string(e.name) != "KvUniStringCreateWithUTF8") {
            EXPECT_NE(before, reason) << e.name << " left the reason of the call before it";
        }
        // The list works in both directions. A function on it must give exactly its status name,
        // so once it gets a sentence of its own the test fails until the name is taken off. That
        // keeps the list from holding entries that are no longer true. With the list empty, the
        // other branch applies to all rows.
        if (kBareReasons.count(e.name)) {
            EXPECT_EQ(KvStatusName(status), reason) << e.name << " now has a reason of its own: take it off the list";
        } else {
            // The reason is compared with the name of the status this very call reported. A reason
            // that merely repeats that name tells the caller nothing beyond the status.
            EXPECT_NE(KvStatusName(status), reason) << e.name << " gives only its status name";
            // The comparison yields 0 or 1, so the sum counts the rows that really gave more than
            // the status name, even when the expectation above has failed for some of them.
            sentences += reason != KvStatusName(status);
        }
    }
    // The first number is the length of the whole table, including the rows that are not called
    // and those that report nothing, so it is larger than the second by the number of those rows.
    std::cout << "[ walk     ] " << std::size(kEntries) << " entry points, " << reporting << " report a failure, "
              << sentences << " with a sentence, " << kBareReasons.size() << " with the status name only\n";
}

// A few of the reasons in full, as a caller reads them.
TEST(EngineReasons, ReasonsNameTheEntryPointTheArgumentAndWhy)
{
    // One variable serves all the calls of this test. It is not set back in between, so the checks
    // of the status stand directly after the call they belong to.
    int status = CX_SUCCESS;
    // A stale handle and a null one are told apart: this call has to say that the handle is not
    // live, while the call with nullptr further down has to say that it is null.
    KvColorGetColorSpace(stale<KvColorRef>(), &status);
    EXPECT_EQ(CX_INVALID_HANDLE, status);
    // Compared as a whole text, so a change in the engine's wording has to be made here too. Both
    // sides are strings, which makes this a comparison of characters and not of pointers.
    EXPECT_EQ("KvColorGetColorSpace: the colour handle is not live (released, or never one of that kind)",
              std::string(KvLastErrorReason()));
    KvProfileGetVersion(nullptr, &status);
    EXPECT_EQ("KvProfileGetVersion: the profile handle is null", std::string(KvLastErrorReason()));
    // Valid values stand for the first and the last pointer argument, which leaves the null second
    // one as the only thing to refuse. The reason must therefore name that argument.
    double lab[3] = {50, 0, 0};
    KvCalculateDeltaE2000ForLabPairs(lab, nullptr, 1, 1, 1, 1, lab, &status);
    EXPECT_EQ(CX_INVALID_PTR, status);
    EXPECT_EQ("KvCalculateDeltaE2000ForLabPairs: sampleLabs is a null pointer", std::string(KvLastErrorReason()));
    // 2000 K is a sensible temperature for a lamp but lies below the 4000 K at which the daylight
    // range begins. The reason has to repeat the value given as well as the range, and no
    // illuminant is returned, so there is nothing to release.
    KvIlluminantRef daylight = KvIlluminantCreateForDaylight(2000, &status);
    EXPECT_EQ(nullptr, daylight);
    EXPECT_EQ("KvIlluminantCreateForDaylight: daylight of 2000 K is outside the CIE daylight range (4000-25000 K)",
              std::string(KvLastErrorReason()));
}

// Arguments that pass the checks of the walk but that the work below them cannot use: each refusal is a
// sentence that names the argument (or the data) and why.
TEST(EngineReasons, UnusableArgumentsAreRefusedWithASentence)
{
    using corvextest::color;
    // A valid colour in a space that does not fit: it is used both where an extra ink has to be
    // given in Lab and where a linearisation target has to be CMYK.
    const corvextest::Color rgb = color(KV_CS_RGB, {10, 20, 30});
    // It has the right space for an extra ink, so the check of the space passes and the check of
    // the value is reached. Its L of 150 is outside the range 0-100.
    const corvextest::Color tooLight = color(KV_CS_LAB, {150, 0, 0});
    // A full cyan solid. It does for a chart of one patch, and as a linearisation target of the
    // right space that is not the paper, since it carries ink.
    const corvextest::Color solid = color(KV_CS_CMYK, {100, 0, 0, 0});
    // 31 equal values of 0.5, a flat spectrum. It is the measurement that goes with a
    // linearisation target, and being valid itself it leaves the target as the cause of the
    // refusal.
    const corvextest::Color spectrum = color(KV_CS_SPECTRAL, std::vector<double>(31, 0.5));
    int made = CX_SUCCESS;
    // A limit of 50 % is accepted when the object is made and refused only by the chart, where a
    // single solid already needs 100 %. The assertion that follows holds on to the first half of
    // that.
    corvextest::Owned<KvInkLimit, KvInkLimitRelease> halfLimit(KvInkLimitCreate(KV_CS_CMYK, 50, &made));
    ASSERT_EQ(CX_SUCCESS, made);
    // The calls below take arrays of handles, and the address of one of these variables is an
    // array of length one. The handles are borrowed: the colour objects above own them and have to
    // live as long as the cases are run.
    KvColorRef rgbRef = rgb.get(), tooLightRef = tooLight.get(), solidRef = solid.get(), spectrumRef = spectrum.get();

    // The status of a chart call; the chart is released.
    auto chart = [](const std::function<KvColorRef*(int* count, int* status)>& create) {
        // The status starts as a success, so a case passes only if the engine has stored its own
        // refusal.
        int count = 0, status = CX_SUCCESS;
        KvColorArrayRelease(create(&count, &status), count);
        return status;
    };
    // Shortens the variable chart call to the arguments the cases vary. The call with type 17, no
    // limit, no inks, quality 3, darkLight 50 and 100 patches is the common starting point, and
    // most cases change one of these values, so the refusal can be put down to that value.
    auto adv = [&](int type, KvInkLimitRef limit, const KvColorRef* inks, int inkCount, int quality, int darkLight,
                   int requested) {
        // The inner lambda copies its arguments. It is run before adv returns, and the pointers
        // among them refer to variables of the test body, which are still alive at that time.
        return chart([=](int* count, int* status) {
            return KvChartCreateAdv(type, limit, inks, inkCount, quality, darkLight, requested, count, status);
        });
    };
    // Here the arguments of the chart are fixed and only the linearisation set varies. The same
    // count n applies to the targets and to the spectra, so each array needs at least n handles;
    // the cases use arrays of one with n of 1 or 0.
    auto linearized = [&](const KvColorRef* targets, const KvColorRef* spectra, int n) {
        return chart([=](int* count, int* status) {
            return KvChartCreateAdvWithLinearization(17, nullptr, nullptr, 0, 50, 100, count, targets, spectra, n, status);
        });
    };
    auto blackCurve = [](double start, double maximum, int type) {
        // The call needs somewhere to store its curve. Only the returned status is used, and the
        // pointers are not read afterwards.
        const double *k = nullptr, *l = nullptr;
        int count = 0;
        return KvBlackGenerationGetPresetBlackCurve(start, maximum, type, &k, &l, &count);
    };
    // The page count of a chart of one CMYK patch laid out for an instrument on a page.
    auto pages = [&](int layout, int paperFormat, double topMargin) {
        // The settings are made step by step on one generator and share this status. The
        // combination is judged when the pages are counted, since a margin or a layout can be fine
        // alone and impossible together with the paper.
        int status = CX_SUCCESS;
        corvextest::Owned<KvTestChartGenerator, KvTestChartGeneratorRelease> generator(KvTestChartGeneratorCreate(&solidRef, 1, &status));
        // The layout, the paper and the margins are all in place before the page count is asked
        // for, because that question is what brings them together.
        KvTestChartGeneratorSetInstrumentLayoutType(generator.get(), layout, &status);
        KvTestChartGeneratorSetPaperFormat(generator.get(), paperFormat, &status);
        // Only the top margin varies. The case that passes 4.0 expects a reason that speaks of 40
        // mm, so the values are centimetres, and the other three margins are 5 mm each.
        KvTestChartGeneratorSetPrintMargins(generator.get(), topMargin, 0.5, 0.5, 0.5, &status);
        // Shows that the settings were taken, so the refusal a case expects comes from the page
        // count and not from one of the setters. It does not end the helper, and the reason is
        // printed to tell which setting was at fault.
        EXPECT_EQ(CX_SUCCESS, status) << KvLastErrorReason();
        // The count itself is dropped, as the cases are about the refusal. The generator is
        // released when the helper returns, which is before the caller reads the reason, so the
        // release has to leave the reason in place.
        KvTestChartGeneratorGetNumberOfPages(generator.get(), &status);
        return status;
    };
    // The status of a printer profile of twenty CMYK patches (target(i)), measured as neutral greys of
    // lightness lightness(i).
    auto printer = [&](const std::function<std::vector<double>(int)>& target, const std::function<double(int)>& lightness) {
        // Owns the colours of both lists, while targets and measured hold bare handles into it. It
        // is declared first and so is destroyed last of the three, after the profile call has
        // finished with the handles.
        std::vector<corvextest::Color> owned;
        std::vector<KvColorRef> targets, measured;
        // Twenty patches, the same number as is passed to the profile call below. The two lists
        // are filled in step, so that entry i of measured belongs to entry i of targets.
        for (int i = 0; i < 20; ++i) {
            owned.push_back(color(KV_CS_CMYK, target(i)));
            targets.push_back(owned.back().get());
            // With a and b at 0 the measurement is a neutral grey, and the lightness function
            // alone decides whether the data can be used.
            owned.push_back(color(KV_CS_LAB, {lightness(i), 0, 0}));
            measured.push_back(owned.back().get());
        }
        int status = CX_SUCCESS;
        corvextest::Owned<KvProfileParams, KvProfileParamsRelease> params(KvProfilePrinterParamsCreate(&status));
        // The process number in the name keeps test programs that run at the same time from
        // meeting in one file. Within one program the cases share the name, which works because a
        // refused profile is expected to leave no file behind.
        const std::string file = ::testing::TempDir() + "enginereasons-printer-" + std::to_string(::getpid()) + ".icc";
        const corvextest::String path = corvextest::string(file);
        // The arguments are in order and the patches themselves are the problem, so the refusal
        // comes from the computation and not from the checks at the entry. On a refusal the status
        // carries the result.
        corvextest::Owned<KvProfile, KvProfileRelease> profile(KvPrinterProfileCreate(
            targets.data(), measured.data(), 20, path.get(), params.get(), nullptr, nullptr, &status));
        // access returns 0 when the file exists, so anything else is the wanted outcome. It is a
        // system call and not one of the engine's, and so the engine's reason is still there for
        // the caller.
        EXPECT_NE(0, ::access(file.c_str(), F_OK)) << "a refused profile leaves no file";
        return status;
    };
    // A ramp of the first ink from 0 to 95 % in steps of 5. Patch 0 has no ink at all and is
    // therefore the paper. Together with a lightness of 0 for every patch, this gives the case in
    // which the paper itself measures black.
    auto wedge = [](int i) { return std::vector<double>{i * 5.0, 0, 0, 0}; };

    struct Case {
        const char* name;
        // A std::function, because the lambdas capture the helpers and colours above and so cannot
        // be plain function pointers as in the table of entry points.
        std::function<int()> call;
        // Compared exactly, next to the text, since different refusals of one entry point have
        // different codes: the ink cases alone use CX_OUT_OF_RANGE, CX_WRONG_NUM_COMP,
        // CX_COLORSPACE_MISMATCH and CX_BAD_VALUE.
        int status;
        const char* told;   // the reason starts with it
    };
    // The calls are stored here and run by the loop below. Chart type 17 is CMYK without extra
    // inks, so one extra ink is too many, while type 13 gets as far as looking at the ink, which
    // is what the two cases about its colour need. The last four texts start without an entry
    // point's name, because they come from the work behind the call. "no patch of " stops where
    // the computed sizes would begin.
    const Case cases[] = {
        {"an ink limit below one solid", [&] { return adv(17, halfLimit.get(), nullptr, 0, 3, 50, 100); }, CX_OUT_OF_RANGE,
         "KvChartCreateAdv: the ink limit of 50 % is below 100 %"},
        {"extra inks the chart has not", [&] { return adv(17, nullptr, &rgbRef, 1, 3, 50, 100); }, CX_WRONG_NUM_COMP,
         "KvChartCreateAdv: extraCount is 1, but the chart's colour space (CMYK) has 0 extra inks"},
        {"an extra ink that is no Lab colour", [&] { return adv(13, nullptr, &rgbRef, 1, 3, 50, 100); },
         CX_COLORSPACE_MISMATCH, "KvChartCreateAdv: extra ink 0 is a colour in RGB, not Lab"},
        {"an extra ink lighter than white", [&] { return adv(13, nullptr, &tooLightRef, 1, 3, 50, 100); }, CX_BAD_VALUE,
         "KvChartCreateAdv: the solid of extra ink 0 (Lab 150, 0, 0) is not finite or its L is outside 0-100"},
        {"no variable chart", [&] { return adv(12, nullptr, nullptr, 0, 3, 50, 100); }, CX_INVALID_TARGET_TYPE,
         "KvChartCreateAdv: chart type 12 is no variable chart"},
        {"too many patches", [&] { return adv(17, nullptr, nullptr, 0, 3, 50, 20000); }, CX_OUT_OF_RANGE,
         "KvChartCreateAdv: requested 20000 is outside 20-10000 patches"},
        {"a dark-to-light ratio over 100", [&] { return adv(17, nullptr, nullptr, 0, 3, 101, 100); }, CX_OUT_OF_RANGE,
         "KvChartCreateAdv: darkLight 101 is outside 0-100"},
        {"no quality", [&] { return adv(17, nullptr, nullptr, 0, 0, 50, 100); }, CX_OUT_OF_RANGE,
         "KvChartCreateAdv: quality 0 is outside 1-3"},
        {"no linearisation patches", [&] { return linearized(&solidRef, &spectrumRef, 0); }, CX_BAD_PARAMETER,
         "KvChartCreateAdvWithLinearization: linearCount 0 is outside 1-100000 patches"},
        {"linearisation targets of another space", [&] { return linearized(&rgbRef, &spectrumRef, 1); },
         CX_COLORSPACE_MISMATCH,
         "KvChartCreateAdvWithLinearization: linearisation patch 0 is a target in RGB measured in spectral"},
        {"a linearisation set without the paper", [&] { return linearized(&solidRef, &spectrumRef, 1); },
         CX_TARGET_INVALID_DATA,
         "KvChartCreateAdvWithLinearization: none of the 1 linearisation patches is the paper"},
        {"no predefined chart", [&] { return chart([](int* n, int* st) { return KvChartCreate(20, nullptr, n, st); }); },
         CX_INVALID_TARGET_TYPE, "KvChartCreate: chart type 20 is none of the predefined charts (0-12)"},
        {"wedges of Lab", [&] { return chart([](int* n, int* st) { return KvLinearizationPatchesCreate(KV_CS_LAB, 10, n, st); }); },
         CX_COLORSPACE_NOTSUPPORTED, "KvLinearizationPatchesCreate: Lab is no device space of linearisation wedges"},
        {"wedges of too many steps",
         [&] { return chart([](int* n, int* st) { return KvLinearizationPatchesCreate(KV_CS_CMYK, 101, n, st); }); },
         CX_OUT_OF_RANGE, "KvLinearizationPatchesCreate: steps 101 is outside 2-100"},
        {"a black curve of no type", [&] { return blackCurve(30, 100, 9); }, CX_BAD_PARAMETER,
         "KvBlackGenerationGetPresetBlackCurve: black curve type 9 is outside 0-8"},
        {"black that starts at the darkest tone", [&] { return blackCurve(100, 100, 4); }, CX_BAD_PARAMETER,
         "KvBlackGenerationGetPresetBlackCurve: the black start 100 % is outside 0-100 %"},
        {"more black than there is", [&] { return blackCurve(30, 120, 4); }, CX_BAD_PARAMETER,
         "KvBlackGenerationGetPresetBlackCurve: the maximum black 120 % is outside 0-100 %"},
        {"a chart reader's header under a deep top margin", [&] { return pages(KV_CHART_LAYOUT_CHART_READER, 2, 4.0); },
         CX_OUT_OF_RANGE, "the top margin of 40 mm leaves no room for the chart reader's header above its bar"},
        {"a grid wider than the page", [&] { return pages(KV_CHART_LAYOUT_TINTGRID, 1, 0.5); }, CX_OUT_OF_RANGE,
         "no patch of "},
        {"a printer chart of one device value", [&] { return printer([](int) { return std::vector<double>{50, 50, 50, 0}; },
                                                                     [](int i) { return 50.0 + i; }); },
         CX_SINGULAR, "the smoothed fit of the patches has no unique solution"},
        {"a printer without a paper white", [&] { return printer(wedge, [](int) { return 0.0; }); }, CX_BAD_VALUE,
         "the paper (the patches without ink) measures XYZ 0, 0, 0"},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to the messages of the checks in this turn, including those
        // inside the helpers, which otherwise could not be told apart as many cases share them.
        SCOPED_TRACE(c.name);
        // By the time this returns, the helper has also released its charts, generators or
        // colours.
        const int status = c.call();
        // Read before anything else is asked of the engine, and copied, as the messages below call
        // it again for the status name.
        const std::string reason = KvLastErrorReason();
        EXPECT_EQ(c.status, status) << KvStatusName(status) << ": " << reason;
        // A match at position 0 only, so the expected text has to be the beginning of the reason.
        // What follows it, such as further figures, is free to change.
        EXPECT_EQ(0u, reason.rfind(c.told, 0)) << reason;
    }
}

// The document below, with one line changed: the reason names the line and the element.
std::string document(const std::string& specification, const std::string& object)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"                                   // 1
           "<cc:CxF xmlns:cc=\"" KV_CXF3_NAMESPACE "\">\n"                                  // 2
           "  <cc:FileInformation><cc:Creator>A test</cc:Creator></cc:FileInformation>\n"  // 3
           "  <cc:Resources>\n"                                                             // 4
           "    <cc:ColorSpecificationCollection>\n"                                        // 5
           "      <cc:ColorSpecification Id=\"Spectral\">\n"                                // 6
           "        <cc:MeasurementSpec>\n"                                                 // 7
           "          " + specification + "\n"                                              // 8
           "        </cc:MeasurementSpec>\n"                                                // 9
           "      </cc:ColorSpecification>\n"                                               // 10
           "    </cc:ColorSpecificationCollection>\n"                                       // 11
           "    <cc:ObjectCollection>\n"                                                    // 12
           "      <cc:Object ObjectType=\"Target\" Name=\"P1\" Id=\"1\">\n"                 // 13
           "        <cc:ColorValues>\n"                                                     // 14
           "          " + object + "\n"                                                     // 15
           "        </cc:ColorValues>\n"                                                    // 16
           "      </cc:Object>\n"                                                           // 17
           "    </cc:ObjectCollection>\n"                                                   // 18
           "  </cc:Resources>\n"                                                            // 19
           "</cc:CxF>\n";                                                                   // 20
}

// Reads one good document and then a row of faulty ones, and looks for the line number and the
// element in each reason. The numbers follow from the layout of document(), so a line added there
// has to be followed up in the cases.
TEST(EngineReasons, CxfReasonsGiveTheLineAndTheElement)
{
    const std::string range = "<cc:WavelengthRange StartWL=\"400\" Increment=\"10\"/>";
    const std::string lab = "<cc:ColorCIELab><cc:L>50</cc:L><cc:A>0</cc:A><cc:B>0</cc:B></cc:ColorCIELab>";
    // It must be readable, which the test checks before the cases, because the cut-off document is
    // made from it and should fail only for being cut.
    const std::string good = document(range, lab);
    // Markup that is no element start (a document type with an entity, a comment, a CDATA section, a
    // processing instruction) before the fault: the line is still the element's.
    std::string hidden = document("<cc:WavelengthRange StartWL=\"4O0\" Increment=\"10\"/>", lab);
    // Must be spelled exactly as in document(), since the text is looked up there and then
    // replaced.
    const std::string creator = "<cc:Creator>A test</cc:Creator>";
    hidden.replace(hidden.find(creator), creator.size(),
                   "<!-- <cc:Old> --><?note <cc:Older>?><cc:Creator><![CDATA[<b>\n]]></cc:Creator>");
    // Put in front of the root element on the same line, so it adds no line of its own. Its entity
    // value contains a tag and the declaration has angle brackets within brackets, which makes its
    // end harder to find than that of a normal tag.
    hidden.insert(hidden.find("<cc:CxF"), "<!DOCTYPE cc:CxF [ <!ENTITY old \"<cc:Oldest>\"> ]>");
    struct Case {
        const char* name;
        // The whole document is held as a string, as some cases are not made by document() at all.
        std::string text;
        int status;
        std::vector<std::string> told; // every one of these is in the reason
    };
    const Case cases[] = {
        {"a bad number", document("<cc:WavelengthRange StartWL=\"4O0\" Increment=\"10\"/>", lab), CX_BAD_VALUE,
         {"line 8, <WavelengthRange>: ", "\"4O0\" is not a finite number"}},
        {"a bad number after a document type, comments and CDATA", hidden, CX_BAD_VALUE, {"line 9, <WavelengthRange>: "}},
        {"an element left open", document(range, "<cc:ColorCIELab><cc:L>50</cc:L>"), CX_FILE_PARSE_ERROR,
         {"line 16: ", "ColorCIELab line 15"}},
        {"a cut-off document", good.substr(0, good.find("<cc:A>")), CX_FILE_PARSE_ERROR,
         {"line 15: ", "<ColorCIELab> of line 15 is not closed"}},
        {"another root", "<?xml version=\"1.0\"?>\n\n<html/>", CX_INVALID_FILE_FORMAT,
         {"line 3, <html>: the root element is not <CxF>"}},
    };
    int status = CX_SUCCESS;
    // One stream is used for the good document and for all the faulty ones, so a refused document
    // must leave it able to read the next.
    KvStreamHandle stream = KvCxf3OpenStream(&status);
    ASSERT_EQ(CX_SUCCESS, status);
    // Proves that the unchanged text is accepted. Without this, a mistake in document() itself
    // could make the cases fail to read for a reason that has nothing to do with their fault.
    ASSERT_TRUE(KvCxf3ReadStream(stream, good.c_str(), &status)) << KvLastErrorReason();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result and the status are two separate signs of the failure, and both are checked:
        // the call returns false, and the status tells which kind it was.
        EXPECT_FALSE(KvCxf3ReadStream(stream, c.text.c_str(), &status));
        EXPECT_EQ(c.status, status) << KvStatusName(status);
        // Copied before the next document is read, since each refused read sets a reason of its
        // own.
        const std::string reason = KvLastErrorReason();
        // The parts may stand anywhere and in any order, so the wording between them is not tied
        // down. What is fixed is the place and the core of the explanation.
        for (const std::string& part : c.told)
            EXPECT_NE(std::string::npos, reason.find(part)) << reason;
        // Prints each reason even when the test passes, so that the full sentences can be read in
        // the log; the checks themselves only look at parts of them.
        std::cout << "[ reason   ] " << c.name << ": " << reason << "\n";
    }
    // Closed once, after the last document. The cases use EXPECT and not ASSERT, so a failing one
    // does not leave the function before this line.
    KvCxf3CloseStream(stream, &status);
}

} // namespace enginereasons
