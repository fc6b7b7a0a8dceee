// Reading the printer profile settings and the viewing illuminant back from a parameter object that the
// engine read from a document or a profile.
#include "PrinterParamsBridge.h"
#include "LogLocation.h"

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


namespace {

// Curves longer than this come from a damaged document.
constexpr int kMaximumCurvePoints = 4096;

// Throws an Exception whose text is the given location, " -> " and the message. The catch blocks
// of the two populate methods turn it into an info line and a false result, so it must be raised
// only from code running inside their try blocks.
[[noreturn]] void raiseReadBackError(const QMessageLogContext& location, const QString& message)
{
    throw Exception(QStringLiteral("%1 -> %2").arg(logLocation(location), message));
}

// Raises "Error calling <function>()" unless the engine call succeeded.
void check(int status, const char* function, const QMessageLogContext& location)
{
    // The location comes in as an argument so that LOG_HERE names the line of the engine call and
    // not this helper.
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
void readValues(KvProfileParamsRef params, const ValueRead<T> (&reads)[N], int& status, const QMessageLogContext& location)
{
    // The result is stored before its status is checked, so a failing getter may still have
    // changed its target. Point the reads at local variables, as the settings read-back does, and
    // not at a record that must stay whole.
    for (const ValueRead<T>& read : reads) {
        *read.value = read.get(params, &status);
        check(status, read.name, location);
    }
}

// Plain values taken out of an engine black generation, so that the engine handle can be released
// before the settings are touched. The other fields count only when present is true.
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

// One extra ink's values, held like those of BlackRead. A curveKind of -1 means that the ink has
// no curve points or that they match no known kind.
struct InkRead {
    bool present = false;
    double neutralAmount = 0.0;
    double hueLikeness = 0.0;
    bool preserveGamut = false;
    int curveKind = -1;
};

// Returns a record with present false when the parameters hold no black generation, which is not
// an error. A failed engine call, an unhandled black type or a curve of unusable length raises
// instead, so the caller gets no half-read record.
BlackRead readBlack(KvProfileParamsRef params)
{
    BlackRead black;
    int status = CX_SUCCESS;
    const int has = KvProfilePrinterParamsHasBlackGeneration(params, &status);
    check(status, "KvProfilePrinterParamsHasBlackGeneration", LOG_HERE);
    if (!has)
        return black;
    // The holder releases the copy on every way out, including the raises below.
    const auto generation =
        holdHandle(KvProfilePrinterParamsBlackGenerationCopy(params, &status), KvBlackGenerationRelease);
    // A null copy counts as a failure even if the status reports success; the substitute code
    // makes check raise before g is used.
    check(generation ? status : CX_ERROR_GET_BLACKGEN, "KvProfilePrinterParamsBlackGenerationCopy", LOG_HERE);
    KvBlackGenerationRef g = generation.get();
    const int type = fromEngineBlackType(KvBlackGenerationGetBlackType(g, &status));
    check(status, "KvBlackGenerationGetBlackType", LOG_HERE);
    if (type < 0 || type > 2)
        raiseReadBackError(LOG_HERE, QStringLiteral("Unhandled black type"));
    black.useMaximum = KvBlackGenerationGetUseMaximumBlack(g, &status) != 0;
    check(status, "KvBlackGenerationGetUseMaximumBlack", LOG_HERE);
    black.useIntelligent = KvBlackGenerationGetIsIntelligentBlackEnabled(g, &status) != 0;
    check(status, "KvBlackGenerationGetIsIntelligentBlackEnabled", LOG_HERE);
    black.width = int(KvBlackGenerationGetBlackWidth(g, &status));
    check(status, "KvBlackGenerationGetBlackWidth", LOG_HERE);
    black.curveType = fromEngineBlackCurveType(KvBlackGenerationGetCurveType(g, &status));
    check(status, "KvBlackGenerationGetCurveType", LOG_HERE);
    const int count = KvBlackGenerationGetCurveNumberOfPoints(g, &status);
    check(status, "KvBlackGenerationGetCurveNumberOfPoints", LOG_HERE);
    // BlackStart is the curve's second L value and maximum black its last K value: a curve of fewer
    // than two points has neither.
    if (count < 2 || count > kMaximumCurvePoints)
        raiseReadBackError(LOG_HERE, QStringLiteral("Black curve of %1 points").arg(count));
    // The count is known to be between 2 and kMaximumCurvePoints here, so the cast to size_t
    // cannot wrap a negative number and a damaged count cannot cause a huge allocation.
    std::vector<double> k(std::size_t(count), 0.0), l(std::size_t(count), 0.0);
    KvBlackGenerationGetCurvePoints(g, k.data(), l.data(), count, &status);
    check(status, "KvBlackGenerationGetCurvePoints", LOG_HERE);
    for (int i = 0; i < count; ++i)
        black.curve.append(BlackCoordinate(k[std::size_t(i)], l[std::size_t(i)]));
    // Both values are cut to whole numbers, not rounded. With the (K, L) points (0, 100), (0,
    // 62.7), (94.5, 8), start becomes 62 and maximum 94. With just two points, both come from the
    // second one.
    black.start = int(l[1]);
    black.maximum = int(k[std::size_t(count - 1)]);
    // Set last, once every read above has succeeded.
    black.present = true;
    return black;
}

// Reads the extra ink with the engine's index, which the caller counts from 1. As with black, an
// ink without a generation gives present false and is no error.
InkRead readInk(KvProfileParamsRef params, int index)
{
    InkRead ink;
    int status = CX_SUCCESS;
    const int has = KvProfilePrinterParamsHasExtraColorInkGeneration(params, index, &status);
    check(status, "KvProfilePrinterParamsHasExtraColorInkGeneration", LOG_HERE);
    if (!has)
        return ink;
    const auto generation = holdHandle(KvProfilePrinterParamsExtraColorInkGenerationCopy(params, index, &status),
                                       KvInkGenerationRelease);
    check(generation ? status : CX_ID_NOT_FOUND, "KvProfilePrinterParamsExtraColorInkGenerationCopy",
          LOG_HERE);
    KvInkGenerationRef g = generation.get();
    ink.neutralAmount = KvInkGenerationGetNeutralAmount(g, &status);
    check(status, "KvInkGenerationGetNeutralAmount", LOG_HERE);
    ink.hueLikeness = KvInkGenerationGetHueLikeness(g, &status);
    check(status, "KvInkGenerationGetHueLikeness", LOG_HERE);
    ink.preserveGamut = KvInkGenerationGetPreserveGamut(g, &status) != 0;
    check(status, "KvInkGenerationGetPreserveGamut", LOG_HERE);
    const int count = KvInkGenerationGetCurveNumberOfPoints(g, &status);
    check(status, "KvInkGenerationGetCurveNumberOfPoints", LOG_HERE);
    // Zero points are accepted here, unlike for the black curve, since no single point is picked
    // out of an ink curve; curveKind then stays -1.
    if (count < 0 || count > kMaximumCurvePoints)
        raiseReadBackError(LOG_HERE, QStringLiteral("Ink curve of %1 points").arg(count));
    if (count > 0) {
        std::vector<double> fractions(std::size_t(count), 0.0), percentages(std::size_t(count), 0.0);
        KvInkGenerationGetCurvePoints(g, fractions.data(), percentages.data(), count, &status);
        check(status, "KvInkGenerationGetCurvePoints", LOG_HERE);
        // Only the kind is kept: the points are matched against the known curve kinds and then
        // dropped with the vectors.
        ink.curveKind = PrinterParamsBridge::extraInkCurveKind(fractions.data(), percentages.data(), count);
    }
    ink.present = true;
    return ink;
}

} // namespace

// Works in two phases: the try block reads into locals, and the setters after it run only if
// nothing was raised. A new engine read belongs in the try block, with its setter after
// setDefaults; otherwise a later failure could leave the settings half changed.
bool PrinterParamsBridge::populatePrinterProfileSettingsWithProfileParams(KvProfileParamsRef params,
                                                                          ProfileSettingsInfo& settings,
                                                                          bool withWhitePoint)
{
    // Stays -1 when the parameters carry no ink limit, and is passed to setInkLimit like that.
    double inkLimit = -1.0;
    BlackRead black;
    InkRead inks[4];
    double saturation = 0, smoothness = 0, contrast = 0, neutralizeGray = 0, geometry = 0;
    int bitDepth = 0, aToB = 0, bToA = 0, adaptation = 0, version = 0, engineSpace = 0;
    QMap<QString, QString> attributes;
    try {
        int status = CX_SUCCESS;
        const int hasInkLimit = KvProfilePrinterParamsHasInkLimit(params, &status);
        check(status, "KvProfilePrinterParamsHasInkLimit", LOG_HERE);
        if (hasInkLimit) {
            const auto limit = holdHandle(KvProfilePrinterParamsInkLimitCopy(params, &status), KvInkLimitRelease);
            check(limit ? status : CX_ERROR_GET_INK_LIMIT, "KvProfilePrinterParamsInkLimitCopy", LOG_HERE);
            inkLimit = KvInkLimitGetInkValue(limit.get(), &status);
            check(status, "KvInkLimitGetInkValue", LOG_HERE);
        }
        black = readBlack(params);
        // The engine and the settings count extra inks from 1, the array from 0: ink 3 lands in
        // inks[2].
        for (int n = 1; n <= 4; ++n)
            inks[n - 1] = readInk(params, n);
        const ValueRead<double> numbers[] = {
            {KvProfilePrinterParamsGetSaturation, &saturation, "KvProfilePrinterParamsGetSaturation"},
            {KvProfilePrinterParamsGetSmoothness, &smoothness, "KvProfilePrinterParamsGetSmoothness"},
            {KvProfilePrinterParamsGetContrast, &contrast, "KvProfilePrinterParamsGetContrast"},
            {KvProfilePrinterParamsGetNeutralizeGray, &neutralizeGray, "KvProfilePrinterParamsGetNeutralizeGray"},
        };
        // The four reads share this one location in the log; the getter's name in the message
        // tells which of them failed.
        readValues(params, numbers, status, LOG_HERE);
        const ValueRead<int> codes[] = {
            {KvProfilePrinterParamsGetTableBitDepth, &bitDepth, "KvProfilePrinterParamsGetTableBitDepth"},
            {KvProfilePrinterParamsGetTableSizeAToBEnum, &aToB, "KvProfilePrinterParamsGetTableSizeAToBEnum"},
            {KvProfilePrinterParamsGetTableSizeBToAEnum, &bToA, "KvProfilePrinterParamsGetTableSizeBToAEnum"},
            {KvProfilePrinterParamsGetChromaticAdaptation, &adaptation, "KvProfilePrinterParamsGetChromaticAdaptation"},
        };
        readValues(params, codes, status, LOG_HERE);
        geometry = KvProfilePrinterParamsGetGeometry(params, &status);
        check(status, "KvProfilePrinterParamsGetGeometry", LOG_HERE);
        version = KvProfilePrinterParamsGetProfileVersion(params, &status);
        check(status, "KvProfilePrinterParamsGetProfileVersion", LOG_HERE);
        engineSpace = KvProfilePrinterParamsGetColorSpace(params, &status);
        // An unknown colour space is refused even when the call itself succeeded, because the
        // settings cannot be filled without one.
        check(engineSpace == KV_CS_UNKNOWN ? CX_BAD_PARAMETER : status, "KvProfilePrinterParamsGetColorSpace",
              LOG_HERE);
        // The custom attributes are optional, so their status is not passed to check: a null map
        // or a failed call leaves the attributes empty and the read-back goes on.
        status = CX_SUCCESS;
        const auto map = holdHandle(KvProfilePrinterParamsGetCustomAttributes(params, &status), KvNameValueMapRelease);
        if (map && status == CX_SUCCESS)
            attributes = CorvexUtilities::nameValueMapToQMap(map.get());
    } catch (const Exception& e) {
        // Errors raised by the reads are logged as info, since a document may simply lack usable
        // parameters; other exceptions, such as std::bad_alloc, are logged as errors below. Either
        // way the settings have not been touched yet.
        BridgeLog::info(BridgeLog::main(), QString::fromUtf8(e.what()));
        return false;
    } catch (...) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Unknown error in populatePrinterProfileSettingsWithProfileParams()"));
        return false;
    }

    // Must come before the other setters, as it would overwrite what they store. It also supplies
    // the values for whatever the parameters did not hold, such as the black settings or an absent
    // extra ink.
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
        // The colour is fetched, changed and written back, so the fields that are not read here
        // keep the values they had.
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
    // Engine codes differ from the settings' choices: code 5 is stored as choice 1, code 2 as
    // choice 0.
    settings.setChromaticAdaptation(fromEngineChromaticAdaptation(adaptation));
    // No translation is needed, because ICC versions 2 and 4 have the same numbers in the engine.
    settings.setIccVersion(version);
    settings.setGeometry(geometry);
    // Applied last, so whatever setting the attributes carry replaces the value stored by the
    // setters above.
    settings.fromNameValueMap(attributes, withWhitePoint);
    return true;
}

// Each branch that succeeds assigns lighting once, after its engine reads, so a raise on the way
// leaves the caller's record as it was.
bool PrinterParamsBridge::populateLightingWithProfileParams(KvProfileParamsRef params, LightingInfo& lighting)
{
    try {
        int status = CX_SUCCESS;
        const int has = KvProfilePrinterParamsHasViewIlluminant(params, &status);
        check(status, "KvProfilePrinterParamsHasViewIlluminant", LOG_HERE);
        if (!has)
            return true;
        const auto environment =
            holdHandle(KvProfilePrinterParamsViewIlluminantCopy(params, &status), KvViewingEnvironmentRelease);
        check(environment ? status : CX_ID_NOT_FOUND, "KvProfilePrinterParamsViewIlluminantCopy", LOG_HERE);
        // The illuminant is reached in two steps, by copying the environment and then the
        // illuminant out of it. Both are held, and they are released in reverse order.
        const auto illuminant = holdHandle(KvViewingEnvironmentCreateIlluminantCopy(environment.get(), &status),
                                           KvIlluminantRelease);
        check(illuminant ? status : CX_ID_NOT_FOUND, "KvViewingEnvironmentCreateIlluminantCopy", LOG_HERE);
        const int type = KvIlluminantGetType(illuminant.get(), &status);
        // A type of -1 is refused here; otherwise it would reach the default case and be taken for
        // a standard illuminant code.
        check(type == -1 ? CX_BAD_PARAMETER : status, "KvIlluminantGetType", LOG_HERE);
        switch (type) {
        case KV_ILLUMINANT_TYPE_SPECTRAL: {
            const auto curve = holdHandle(KvIlluminantGetIlluminantCurve(illuminant.get(), &status), KvColorRelease);
            check(curve ? status : CX_ID_NOT_FOUND, "KvIlluminantGetIlluminantCurve", LOG_HERE);
            std::unique_ptr<KvCT::ColorValue> value(KvCT::ColorValue::colorValueFactory(curve.get()));
            // The cast gives null both for a missing value and for a colour that is not spectral,
            // so the one test below covers both.
            const auto* spectrum = dynamic_cast<const KvCT::SpectralColorValue*>(value.get());
            if (!spectrum)
                raiseReadBackError(LOG_HERE, QStringLiteral("Error calling KvIlluminantGetIlluminantCurve()"));
            // The status is not checked, so a failed name call alone does not refuse the
            // illuminant.
            const auto name = holdHandle(KvIlluminantGetName(illuminant.get(), &status), KvUniStringRelease);
            // Built and named in a local first, so that lighting changes in a single assignment.
            LightingInfo read = ViewingIlluminant(*spectrum);
            read.setName(CorvexString(name.get()));
            lighting = read;
            break;
        }
        case KV_ILLUMINANT_TYPE_DAYLIGHT: {
            const double kelvin = KvIlluminantGetCCT(illuminant.get(), &status);
            check(status, "KvIlluminantGetCCT", LOG_HERE);
            lighting = ViewingIlluminant(kelvin);
            break;
        }
        case KV_ILLUMINANT_TYPE_TUNGSTEN_LAMP:
        case KV_ILLUMINANT_TYPE_BLACKBODY:
            // Does not fall into the default case, since raiseReadBackError never returns.
            raiseReadBackError(LOG_HERE, QStringLiteral("Unsupported illuminant type - %1").arg(type));
        default:
            // The remaining types are handed over by their engine code alone, with no further
            // reads.
            lighting = ViewingIlluminant(type);
            break;
        }
        return true;
    } catch (const Exception& e) {
        BridgeLog::info(BridgeLog::main(), QString::fromUtf8(e.what()));
    } catch (...) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Unknown error in populatePrinterProfileSettingsWithProfileParams()"));
    }
    return false;
}
