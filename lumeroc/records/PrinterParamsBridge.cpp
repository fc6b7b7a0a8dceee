#include "PrinterParamsBridge.h"

#include "BridgeLog.h"
#include "CorvexSDKWrapper.h"
#include "CorvexString.h"
#include "CorvexUtilities.h"
#include "EngineCodes.h"
#include "EngineHandle.h"
#include "LightingInfo.h"
#include "ProfileSettingsInfo.h"
#include "SpectralColorValue.h"

#include <cmath>
#include <vector>

#define BRIDGE_LOCATION QStringLiteral("PrinterParamsBridge.cpp:%1").arg(__LINE__)

namespace {

// The extra-ink generation curves by kind: percentages 0-100 and the ink fraction at each.
struct InkCurve {
    int count;
    double percentages[4];
    double fractions[4];
};
const InkCurve kInkCurves[5] = {
    {4, {0, 24, 64, 100}, {0, 0, 1, 1}},
    {4, {0, 11, 56, 100}, {0, 0, 1, 1}},
    {3, {0, 56, 100}, {0, 1, 1}},
    {3, {0, 56, 100}, {0.5, 1, 1}},
    {2, {0, 100}, {1, 1}},
};

bool matches(const double* values, const double* expected, int count, double tolerance)
{
    for (int i = 0; i < count; ++i)
        if (!(std::fabs(values[i] - expected[i]) < tolerance))
            return false;
    return true;
}

bool fail(const QString& location, const QString& message)
{
    BridgeLog::error(BridgeLog::main(), location, message);
    return false;
}

// Adds entries to the parameter object's custom attributes (entries of the same name replaced).
bool mergeCustomAttributes(KvProfileParamsRef params, const QMap<QString, QString>& entries)
{
    int status = CX_SUCCESS;
    const auto existing =
        holdHandle(KvProfilePrinterParamsGetCustomAttributes(params, &status), KvNameValueMapRelease);
    QMap<QString, QString> all = existing ? CorvexUtilities::nameValueMapToQMap(existing.get()) : QMap<QString, QString>();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        all.insert(it.key(), it.value());
    status = CX_SUCCESS;
    const auto map = holdHandle(KvNameValueMapCreate(&status), KvNameValueMapRelease);
    if (!map || status != CX_SUCCESS)
        return false;
    CorvexUtilities::qMapToNameValueMap(map.get(), all);
    KvProfilePrinterParamsSetCustomAttributes(params, map.get(), &status);
    return status == CX_SUCCESS;
}

} // namespace

int PrinterParamsBridge::profileVersionCode(int iccVersion)
{
    return iccVersion == 2 || iccVersion == 4 ? iccVersion : 0;
}

int PrinterParamsBridge::engineChromaticAdaptation(int choice)
{
    static const int codes[] = {2, 5, 3, 4};
    return choice >= 0 && choice < 4 ? codes[choice] : -1;
}

int PrinterParamsBridge::extraInkCurveKind(const double* fractions, const double* percentages, int count)
{
    if (!fractions || !percentages)
        return -1;
    const double full[2] = {0, 100};
    if (count == 2)
        return matches(percentages, full, 2, 0.01) ? 4 : -1;
    if (count == 3) {
        if (matches(fractions, kInkCurves[3].fractions, 3, 0.0001))
            return 3;
        return matches(fractions, kInkCurves[2].fractions, 3, 0.0001) ? 2 : -1;
    }
    if (count == 4) {
        if (matches(percentages, kInkCurves[1].percentages, 4, 0.01))
            return 1;
        return matches(percentages, kInkCurves[0].percentages, 4, 0.01) ? 0 : -1;
    }
    return -1;
}

KvBlackGenerationRef PrinterParamsBridge::createBlackGen(const ProfileSettingsInfo& settings, int& status)
{
    std::vector<double> k, l;
    for (const BlackCoordinate& point : settings.blackCurve()) {
        k.push_back(point.x());
        l.push_back(point.y());
    }
    const int count = k.empty() ? -1 : int(k.size());
    const int type = settings.blackType();
    if (type < 0 || type > 2) {
        // A refusal in this engine's numbering, without an engine call.
        status = CX_BAD_PARAMETER;
        return nullptr;
    }
    status = CX_SUCCESS;
    return KvBlackGenerationCreate(settings.useMaximumBlack() ? 1 : 0, settings.useIntelligentBlack() ? 1 : 0,
                                   double(settings.blackWidth()), k.empty() ? nullptr : k.data(),
                                   l.empty() ? nullptr : l.data(), count,
                                   toEngineBlackCurveType(settings.blackCurveType()), &status);
}

int PrinterParamsBridge::setExtraColorInkGeneration(int engineColorSpace, KvProfileParamsRef params,
                                                    const ProfileSettingsInfo& settings)
{
    if (engineColorSpace < KV_CS_CMYK1 || engineColorSpace > KV_CS_CMYK4)
        return -1;
    const int inks = engineColorSpace - KV_CS_CMYK1 + 1;
    for (int i = 1; i <= inks; ++i) {
        const PlusNColor ink = settings.plusNColor(i);
        const int kind = ink.curveKind >= 0 && ink.curveKind <= 4 ? ink.curveKind : 2;
        const InkCurve& curve = kInkCurves[kind];
        int status = CX_SUCCESS;
        const auto generation =
            holdHandle(KvInkGenerationCreate(ink.neutralAmount, ink.hueLikeness, ink.preserveGamut ? 1 : 0,
                                             curve.fractions, curve.percentages, curve.count, &status),
                       KvInkGenerationRelease);
        if (!generation || status != CX_SUCCESS) {
            fail(BRIDGE_LOCATION, QStringLiteral("Error %1 in KvInkGenerationCreate()").arg(status));
            return -1;
        }
        KvProfilePrinterParamsSetExtraColorInkGeneration(params, generation.get(), i, &status);
        if (status != CX_SUCCESS) {
            fail(BRIDGE_LOCATION,
                 QStringLiteral("Error %1 in KvProfilePrinterParamsSetExtraColorInkGeneration()").arg(status));
            return -1;
        }
    }
    return inks;
}

bool PrinterParamsBridge::setPrinterProfileParams(KvProfileParamsRef params, const ProfileSettingsInfo& settings)
{
    if (!params)
        return fail(BRIDGE_LOCATION, QStringLiteral("Error calling KvProfilePrinterParamsCreate()"));
    int status = CX_SUCCESS;
    KvProfilePrinterParamsSetProfileVersion(params, profileVersionCode(settings.iccVersion()), &status);
    if (status != CX_SUCCESS)
        return fail(BRIDGE_LOCATION, QStringLiteral("Error calling KvProfilePrinterParamsSetProfileVersion()"));
    const int engineSpace = KvCT::EngineCodes::colorSpaceToEngineCode(settings.colorSpace());
    {
        const auto inkLimit = holdHandle(KvInkLimitCreate(engineSpace, int(settings.inkLimit()), &status),
                                         KvInkLimitRelease);
        if (!inkLimit || status != CX_SUCCESS)
            return fail(BRIDGE_LOCATION, QStringLiteral("Error calling KvInkLimitCreate()"));
        KvProfilePrinterParamsSetInkLimit(params, inkLimit.get(), &status);
        if (status != CX_SUCCESS)
            return fail(BRIDGE_LOCATION, QStringLiteral("Error calling KvProfilePrinterParamsSetInkLimit()"));
        const auto black = holdHandle(createBlackGen(settings, status), KvBlackGenerationRelease);
        if (!black || status != CX_SUCCESS)
            return fail(BRIDGE_LOCATION, QStringLiteral("Error calling createBlackGen()"));
        KvProfilePrinterParamsSetBlackGeneration(params, black.get(), &status);
        if (status != CX_SUCCESS)
            return fail(BRIDGE_LOCATION, QStringLiteral("Error calling KvProfilePrinterParamsSetBlackGeneration()"));
    }
    // A colour space without extra inks (-1) is no failure of the fill.
    const int inks = setExtraColorInkGeneration(engineSpace, params, settings);
    if (inks >= 1 && inks <= 4) {
        std::vector<KvUniStringRef> handles;
        for (int i = 1; i <= inks; ++i) {
            const CorvexString name(settings.plusNColor(i).name);
            handles.push_back(name.createUniString());
        }
        KvProfilePrinterParamsSetExtraColorNames(params, handles.data(), inks, &status);
        for (KvUniStringRef handle : handles)
            KvUniStringRelease(handle);
        if (status != CX_SUCCESS)
            return fail(BRIDGE_LOCATION, QStringLiteral("Error calling KvProfilePrinterParamsSetAdditionalColors()"));
    }
    struct Look {
        void (*set)(KvProfileParamsRef, double, int*);
        double value;
        const char* name;
    };
    const Look looks[] = {
        {KvProfilePrinterParamsSetSaturation, settings.saturation(), "KvProfilePrinterParamsSetSaturation"},
        {KvProfilePrinterParamsSetSmoothness, settings.smoothness(), "KvProfilePrinterParamsSetSmoothness"},
        {KvProfilePrinterParamsSetContrast, settings.contrast(), "KvProfilePrinterParamsSetContrast"},
        {KvProfilePrinterParamsSetNeutralizeGray, settings.neutralizeGray(), "KvProfilePrinterParamsSetNeutralizeGray"},
    };
    for (const Look& look : looks) {
        look.set(params, look.value, &status);
        if (status != CX_SUCCESS)
            return fail(BRIDGE_LOCATION, QStringLiteral("Error calling %1()").arg(QLatin1String(look.name)));
    }
    KvProfilePrinterParamsSetTableBitDepth(params, settings.bitDepth(), &status);
    if (status != CX_SUCCESS)
        return fail(BRIDGE_LOCATION, QStringLiteral("Error calling KvProfilePrinterParamsSetTableBitDepth()"));
    KvProfilePrinterParamsSetTableSizeAToBWithEnum(params, toEngineTableSizeAToB(settings.aToBTableSize()),
                                                   engineSpace, &status);
    if (status != CX_SUCCESS)
        return fail(BRIDGE_LOCATION, QStringLiteral("Error calling KvProfilePrinterParamsSetTableSizeAToBWithEnum()"));
    KvProfilePrinterParamsSetTableSizeBToAWithEnum(params, toEngineTableSizeBToA(settings.bToATableSize()), &status);
    if (status != CX_SUCCESS)
        return fail(BRIDGE_LOCATION, QStringLiteral("Error calling KvProfilePrinterParamsSetTableSizeBToAWithEnum()"));
    KvProfilePrinterParamsSetColorSpace(params, engineSpace, &status);
    if (status != CX_SUCCESS)
        return fail(BRIDGE_LOCATION, QStringLiteral("Error calling KvProfilePrinterParamsSetColorSpace()"));
    KvProfilePrinterParamsSetChromaticAdaptation(params, engineChromaticAdaptation(settings.chromaticAdaptation()),
                                                 &status);
    if (status != CX_SUCCESS)
        return fail(BRIDGE_LOCATION, QStringLiteral("Error calling KvProfilePrinterParamsSetChromaticAdaptation()"));
    const QMap<QString, QString> attributes = settings.toNameValueMap();
    if (!attributes.isEmpty() && !mergeCustomAttributes(params, attributes))
        return fail(BRIDGE_LOCATION, QStringLiteral("Failed to set custom attributes into the profile params."));
    KvProfilePrinterParamsSetEnableCxfData(params, settings.enableCxfData() ? 1 : 0, &status);
    if (status != CX_SUCCESS)
        return fail(BRIDGE_LOCATION, QStringLiteral("Error calling KvProfilePrinterParamsSetEnableCxfData()"));
    return true;
}

bool PrinterParamsBridge::setViewingIlluminant(KvProfileParamsRef params, const LightingInfo& lighting)
{
    int status = CX_SUCCESS;
    KvCT::SpectralColorValue spectrum = lighting.spectrum();
    const int kind = lighting.kind();
    const auto environment = holdHandle(
        CorvexSDKWrapper::instance()->createViewingEnvRef(kind, lighting.standardIlluminant(), lighting.temperature(),
                                                          kind == 2 ? spectrum.kvUpdate() : nullptr, lighting.name(),
                                                          status),
        KvViewingEnvironmentRelease);
    if (!environment || status != CX_SUCCESS)
        return fail(BRIDGE_LOCATION, QStringLiteral("Error calling createViewingEnvRef()"));
    KvProfilePrinterParamsSetViewIlluminant(params, environment.get(), &status);
    if (status != CX_SUCCESS)
        return fail(BRIDGE_LOCATION, QStringLiteral("Error calling KvProfilePrinterParamsSetViewIlluminant()"));
    const QMap<QString, QString> attributes = lighting.toNameValueMap();
    if (!mergeCustomAttributes(params, attributes))
        return fail(BRIDGE_LOCATION, QStringLiteral("Error calling KvProfilePrinterParamsSetCustomAttributes()"));
    return true;
}
