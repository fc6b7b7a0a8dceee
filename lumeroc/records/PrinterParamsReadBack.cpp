// Reading the printer profile settings and the viewing illuminant back from a parameter object that the
// engine read from a document or a profile.
#include "PrinterParamsBridge.h"

#include "BridgeLog.h"
#include "ChartColorSpaces.h"
#include "ColorValue.h"
#include "CorvexPrinter.h"
#include "CorvexString.h"
#include "CorvexUtilities.h"
#include "CorvexViewing.h"
#include "EngineHandle.h"
#include "Exception.h"
#include "LightingInfo.h"
#include "ProfileSettingsInfo.h"
#include "SpectralColorValue.h"

#include <cstddef>
#include <memory>
#include <vector>

#define READBACK_LOCATION QStringLiteral("PrinterParamsReadBack.cpp:%1").arg(__LINE__)

namespace {

// Curves longer than this come from a damaged document.
constexpr int kMaximumCurvePoints = 4096;

[[noreturn]] void raiseReadBackError(const QString& location, const QString& message)
{
    throw Exception(QStringLiteral("%1 -> %2").arg(location, message));
}

// Raises "Error calling <function>()" unless the engine call succeeded.
void check(int status, const char* function, const QString& location)
{
    if (status != CX_SUCCESS)
        raiseReadBackError(location, QStringLiteral("Error calling %1()").arg(QLatin1String(function)));
}

// One value of the parameters read by its engine getter (named in the error).
template <class T>
struct ValueRead {
    T (*get)(KvProfileParamsRef, int*);
    T* value;
    const char* name;
};

// Reads each value in turn with status; the first getter that fails raises its error at location.
template <class T, std::size_t N>
void readValues(KvProfileParamsRef params, const ValueRead<T> (&reads)[N], int& status, const QString& location)
{
    for (const ValueRead<T>& read : reads) {
        *read.value = read.get(params, &status);
        check(status, read.name, location);
    }
}

struct BlackRead {
    bool present = false;
    int curveType = -1;
    int start = 0;
    int maximum = 0;
    int width = 0;
    bool useMaximum = false;
    bool useIntelligent = false;
    QList<BlackCoordinate> curve;
};

struct InkRead {
    bool present = false;
    double neutralAmount = 0.0;
    double hueLikeness = 0.0;
    bool preserveGamut = false;
    int curveKind = -1;
};

BlackRead readBlack(KvProfileParamsRef params)
{
    BlackRead black;
    int status = CX_SUCCESS;
    const int has = KvProfilePrinterParamsHasBlackGeneration(params, &status);
    check(status, "KvProfilePrinterParamsHasBlackGeneration", READBACK_LOCATION);
    if (!has)
        return black;
    const auto generation =
        holdHandle(KvProfilePrinterParamsBlackGenerationCopy(params, &status), KvBlackGenerationRelease);
    check(generation ? status : CX_ERROR_GET_BLACKGEN, "KvProfilePrinterParamsBlackGenerationCopy", READBACK_LOCATION);
    KvBlackGenerationRef g = generation.get();
    const int type = fromEngineBlackType(KvBlackGenerationGetBlackType(g, &status));
    check(status, "KvBlackGenerationGetBlackType", READBACK_LOCATION);
    if (type < 0 || type > 2)
        raiseReadBackError(READBACK_LOCATION, QStringLiteral("Unhandled black type"));
    black.useMaximum = KvBlackGenerationGetUseMaximumBlack(g, &status) != 0;
    check(status, "KvBlackGenerationGetUseMaximumBlack", READBACK_LOCATION);
    black.useIntelligent = KvBlackGenerationGetIsIntelligentBlackEnabled(g, &status) != 0;
    check(status, "KvBlackGenerationGetIsIntelligentBlackEnabled", READBACK_LOCATION);
    black.width = int(KvBlackGenerationGetBlackWidth(g, &status));
    check(status, "KvBlackGenerationGetBlackWidth", READBACK_LOCATION);
    black.curveType = fromEngineBlackCurveType(KvBlackGenerationGetCurveType(g, &status));
    check(status, "KvBlackGenerationGetCurveType", READBACK_LOCATION);
    const int count = KvBlackGenerationGetCurveNumberOfPoints(g, &status);
    check(status, "KvBlackGenerationGetCurveNumberOfPoints", READBACK_LOCATION);
    // BlackStart is the curve's second L value and maximum black its last K value: a curve of fewer
    // than two points has neither.
    if (count < 2 || count > kMaximumCurvePoints)
        raiseReadBackError(READBACK_LOCATION, QStringLiteral("Black curve of %1 points").arg(count));
    std::vector<double> k(std::size_t(count), 0.0), l(std::size_t(count), 0.0);
    KvBlackGenerationGetCurvePoints(g, k.data(), l.data(), count, &status);
    check(status, "KvBlackGenerationGetCurvePoints", READBACK_LOCATION);
    for (int i = 0; i < count; ++i)
        black.curve.append(BlackCoordinate(k[std::size_t(i)], l[std::size_t(i)]));
    black.start = int(l[1]);
    black.maximum = int(k[std::size_t(count - 1)]);
    black.present = true;
    return black;
}

InkRead readInk(KvProfileParamsRef params, int index)
{
    InkRead ink;
    int status = CX_SUCCESS;
    const int has = KvProfilePrinterParamsHasExtraColorInkGeneration(params, index, &status);
    check(status, "KvProfilePrinterParamsHasExtraColorInkGeneration", READBACK_LOCATION);
    if (!has)
        return ink;
    const auto generation = holdHandle(KvProfilePrinterParamsExtraColorInkGenerationCopy(params, index, &status),
                                       KvInkGenerationRelease);
    check(generation ? status : CX_ID_NOT_FOUND, "KvProfilePrinterParamsExtraColorInkGenerationCopy",
          READBACK_LOCATION);
    KvInkGenerationRef g = generation.get();
    ink.neutralAmount = KvInkGenerationGetNeutralAmount(g, &status);
    check(status, "KvInkGenerationGetNeutralAmount", READBACK_LOCATION);
    ink.hueLikeness = KvInkGenerationGetHueLikeness(g, &status);
    check(status, "KvInkGenerationGetHueLikeness", READBACK_LOCATION);
    ink.preserveGamut = KvInkGenerationGetPreserveGamut(g, &status) != 0;
    check(status, "KvInkGenerationGetPreserveGamut", READBACK_LOCATION);
    const int count = KvInkGenerationGetCurveNumberOfPoints(g, &status);
    check(status, "KvInkGenerationGetCurveNumberOfPoints", READBACK_LOCATION);
    if (count < 0 || count > kMaximumCurvePoints)
        raiseReadBackError(READBACK_LOCATION, QStringLiteral("Ink curve of %1 points").arg(count));
    if (count > 0) {
        std::vector<double> fractions(std::size_t(count), 0.0), percentages(std::size_t(count), 0.0);
        KvInkGenerationGetCurvePoints(g, fractions.data(), percentages.data(), count, &status);
        check(status, "KvInkGenerationGetCurvePoints", READBACK_LOCATION);
        ink.curveKind = PrinterParamsBridge::extraInkCurveKind(fractions.data(), percentages.data(), count);
    }
    ink.present = true;
    return ink;
}

} // namespace

bool PrinterParamsBridge::populatePrinterProfileSettingsWithProfileParams(KvProfileParamsRef params,
                                                                          ProfileSettingsInfo& settings,
                                                                          bool withWhitePoint)
{
    double inkLimit = -1.0;
    BlackRead black;
    InkRead inks[4];
    double saturation = 0, smoothness = 0, contrast = 0, neutralizeGray = 0, geometry = 0;
    int bitDepth = 0, aToB = 0, bToA = 0, adaptation = 0, version = 0, engineSpace = 0;
    QMap<QString, QString> attributes;
    try {
        int status = CX_SUCCESS;
        const int hasInkLimit = KvProfilePrinterParamsHasInkLimit(params, &status);
        check(status, "KvProfilePrinterParamsHasInkLimit", READBACK_LOCATION);
        if (hasInkLimit) {
            const auto limit = holdHandle(KvProfilePrinterParamsInkLimitCopy(params, &status), KvInkLimitRelease);
            check(limit ? status : CX_ERROR_GET_INK_LIMIT, "KvProfilePrinterParamsInkLimitCopy", READBACK_LOCATION);
            inkLimit = KvInkLimitGetInkValue(limit.get(), &status);
            check(status, "KvInkLimitGetInkValue", READBACK_LOCATION);
        }
        black = readBlack(params);
        for (int n = 1; n <= 4; ++n)
            inks[n - 1] = readInk(params, n);
        const ValueRead<double> numbers[] = {
            {KvProfilePrinterParamsGetSaturation, &saturation, "KvProfilePrinterParamsGetSaturation"},
            {KvProfilePrinterParamsGetSmoothness, &smoothness, "KvProfilePrinterParamsGetSmoothness"},
            {KvProfilePrinterParamsGetContrast, &contrast, "KvProfilePrinterParamsGetContrast"},
            {KvProfilePrinterParamsGetNeutralizeGray, &neutralizeGray, "KvProfilePrinterParamsGetNeutralizeGray"},
        };
        readValues(params, numbers, status, READBACK_LOCATION);
        const ValueRead<int> codes[] = {
            {KvProfilePrinterParamsGetTableBitDepth, &bitDepth, "KvProfilePrinterParamsGetTableBitDepth"},
            {KvProfilePrinterParamsGetTableSizeAToBEnum, &aToB, "KvProfilePrinterParamsGetTableSizeAToBEnum"},
            {KvProfilePrinterParamsGetTableSizeBToAEnum, &bToA, "KvProfilePrinterParamsGetTableSizeBToAEnum"},
            {KvProfilePrinterParamsGetChromaticAdaptation, &adaptation, "KvProfilePrinterParamsGetChromaticAdaptation"},
        };
        readValues(params, codes, status, READBACK_LOCATION);
        geometry = KvProfilePrinterParamsGetGeometry(params, &status);
        check(status, "KvProfilePrinterParamsGetGeometry", READBACK_LOCATION);
        version = KvProfilePrinterParamsGetProfileVersion(params, &status);
        check(status, "KvProfilePrinterParamsGetProfileVersion", READBACK_LOCATION);
        engineSpace = KvProfilePrinterParamsGetColorSpace(params, &status);
        check(engineSpace == KV_CS_UNKNOWN ? CX_BAD_PARAMETER : status, "KvProfilePrinterParamsGetColorSpace",
              READBACK_LOCATION);
        status = CX_SUCCESS;
        const auto map = holdHandle(KvProfilePrinterParamsGetCustomAttributes(params, &status), KvNameValueMapRelease);
        if (map && status == CX_SUCCESS)
            attributes = CorvexUtilities::nameValueMapToQMap(map.get());
    } catch (const Exception& e) {
        BridgeLog::info(BridgeLog::main(), QString::fromUtf8(e.what()));
        return false;
    } catch (...) {
        BridgeLog::error(BridgeLog::main(), READBACK_LOCATION,
                         QStringLiteral("Unknown error in populatePrinterProfileSettingsWithProfileParams()"));
        return false;
    }

    settings.setDefaults(withWhitePoint);
    settings.setColorSpace(engineCodeToColorSpace(engineSpace));
    settings.setInkLimit(inkLimit);
    if (black.present) {
        settings.setBlackCurveType(black.curveType);
        settings.setBlackStart(black.start);
        settings.setMaximumBlack(black.maximum);
        settings.setBlackWidth(black.width);
        settings.setBlackCurve(black.curve);
        settings.setUseMaximumBlack(black.useMaximum);
        settings.setUseIntelligentBlack(black.useIntelligent);
    }
    for (int n = 1; n <= 4; ++n) {
        const InkRead& ink = inks[n - 1];
        if (!ink.present)
            continue;
        PlusNColor color = settings.plusNColor(n);
        color.neutralAmount = ink.neutralAmount;
        color.hueLikeness = ink.hueLikeness;
        color.preserveGamut = ink.preserveGamut;
        color.curveKind = ink.curveKind;
        settings.setPlusNColor(n, color);
    }
    settings.setSaturation(saturation);
    settings.setSmoothness(smoothness);
    settings.setContrast(contrast);
    settings.setNeutralizeGray(neutralizeGray);
    settings.setBitDepth(bitDepth);
    settings.setAToBTableSize(fromEngineTableSizeAToB(aToB));
    settings.setBToATableSize(fromEngineTableSizeBToA(bToA));
    settings.setChromaticAdaptation(fromEngineChromaticAdaptation(adaptation));
    settings.setIccVersion(version);
    settings.setGeometry(geometry);
    settings.fromNameValueMap(attributes, withWhitePoint);
    return true;
}

bool PrinterParamsBridge::populateLightingWithProfileParams(KvProfileParamsRef params, LightingInfo& lighting)
{
    try {
        int status = CX_SUCCESS;
        const int has = KvProfilePrinterParamsHasViewIlluminant(params, &status);
        check(status, "KvProfilePrinterParamsHasViewIlluminant", READBACK_LOCATION);
        if (!has)
            return true;
        const auto environment =
            holdHandle(KvProfilePrinterParamsViewIlluminantCopy(params, &status), KvViewingEnvironmentRelease);
        check(environment ? status : CX_ID_NOT_FOUND, "KvProfilePrinterParamsViewIlluminantCopy", READBACK_LOCATION);
        const auto illuminant = holdHandle(KvViewingEnvironmentCreateIlluminantCopy(environment.get(), &status),
                                           KvIlluminantRelease);
        check(illuminant ? status : CX_ID_NOT_FOUND, "KvViewingEnvironmentCreateIlluminantCopy", READBACK_LOCATION);
        const int type = KvIlluminantGetType(illuminant.get(), &status);
        check(type == -1 ? CX_BAD_PARAMETER : status, "KvIlluminantGetType", READBACK_LOCATION);
        switch (type) {
        case KV_ILLUMINANT_TYPE_SPECTRAL: {
            const auto curve = holdHandle(KvIlluminantGetIlluminantCurve(illuminant.get(), &status), KvColorRelease);
            check(curve ? status : CX_ID_NOT_FOUND, "KvIlluminantGetIlluminantCurve", READBACK_LOCATION);
            std::unique_ptr<KvCT::ColorValue> value(KvCT::ColorValue::colorValueFactory(curve.get()));
            const auto* spectrum = dynamic_cast<const KvCT::SpectralColorValue*>(value.get());
            if (!spectrum)
                raiseReadBackError(READBACK_LOCATION, QStringLiteral("Error calling KvIlluminantGetIlluminantCurve()"));
            const auto name = holdHandle(KvIlluminantGetName(illuminant.get(), &status), KvUniStringRelease);
            LightingInfo read = ViewingIlluminant(*spectrum);
            read.setName(CorvexString(name.get()));
            lighting = read;
            break;
        }
        case KV_ILLUMINANT_TYPE_DAYLIGHT: {
            const double kelvin = KvIlluminantGetCCT(illuminant.get(), &status);
            check(status, "KvIlluminantGetCCT", READBACK_LOCATION);
            lighting = ViewingIlluminant(kelvin);
            break;
        }
        case KV_ILLUMINANT_TYPE_TUNGSTEN_LAMP:
        case KV_ILLUMINANT_TYPE_BLACKBODY:
            raiseReadBackError(READBACK_LOCATION, QStringLiteral("Unsupported illuminant type - %1").arg(type));
        default:
            lighting = ViewingIlluminant(type);
            break;
        }
        return true;
    } catch (const Exception& e) {
        BridgeLog::info(BridgeLog::main(), QString::fromUtf8(e.what()));
    } catch (...) {
        BridgeLog::error(BridgeLog::main(), READBACK_LOCATION,
                         QStringLiteral("Unknown error in populatePrinterProfileSettingsWithProfileParams()"));
    }
    return false;
}
