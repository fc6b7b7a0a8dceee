/*
 * Builds the engine's parameter object for a printer profile from settings, lighting, chart and
 * OBC data. The builders stack: the first creates the object and fills it from the settings, the
 * next adds the viewing light, another the attributes and extra ink names, and
 * createPrinterProfileParams() adds the grey patches and the chart's M0 and M2 colours. Each layer
 * holds the object in a releasing handle and gives it up with release() on success, so a caller
 * owns a non-null result and gets null on failure. Helpers either log and return false through
 * fail() or throw through raiseError(), whose exceptions createPrinterProfileParams() catches.
 */
#include "PrinterParamsBridge.h"
#include "LogLocation.h"

#include "BridgeLog.h"
#include "ChartColorSpaces.h"
#include "ColorValue.h"
#include "CorvexSDKWrapper.h"
#include "CorvexString.h"
#include "CorvexUtilities.h"
#include "EngineCodes.h"
#include "EngineHandle.h"
#include "Exception.h"
#include "LightingInfo.h"
#include "MeasuredColorValue.h"
#include "OBCInfo.h"
#include "Patch.h"
#include "ProfileSettingsInfo.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"

#include <cmath>
#include <vector>


namespace {

// The extra-ink generation curves by kind: percentages 0-100 and the ink fraction at each.
struct InkCurve {
    // Tells how many entries of the two arrays are in use; a shorter curve leaves the rest at
    // zero.
    int count;
    double percentages[4];
    double fractions[4];
};
// The position in this table is the kind held in PlusNColor::curveKind and returned by
// extraInkCurveKind(), so the rows must keep their order. Kind 0 has the fraction 0 at 0 and 24
// percent and 1 at 64 and 100. Kind 3 differs from kind 2 only in starting at 0.5.
const InkCurve kInkCurves[5] = {
    {4, {0, 24, 64, 100}, {0, 0, 1, 1}},
    {4, {0, 11, 56, 100}, {0, 0, 1, 1}},
    {3, {0, 56, 100}, {0, 1, 1}},
    {3, {0, 56, 100}, {0.5, 1, 1}},
    {2, {0, 100}, {1, 1}},
};

bool matches(const double* values, const double* expected, int count, double tolerance)
{
    // Written as a negated "less than" so that a NaN counts as a mismatch. A difference equal to
    // the tolerance is a mismatch too.
    for (int i = 0; i < count; ++i)
        if (!(std::fabs(values[i] - expected[i]) < tolerance))
            return false;
    return true;
}

// Returns false so that a caller can log and leave in one statement. The location is taken by
// LOG_HERE at the call, so the log points to the failing step and not to this helper.
bool fail(const QMessageLogContext& location, const QString& message)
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
    // No existing map means starting from an empty one; it does not make the merge fail.
    QMap<QString, QString> all = existing ? CorvexUtilities::nameValueMapToQMap(existing.get()) : QMap<QString, QString>();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        all.insert(it.key(), it.value());
    // The read above may have left an error in status, which must not be mistaken for a failed
    // create below.
    status = CX_SUCCESS;
    const auto map = holdHandle(KvNameValueMapCreate(&status), KvNameValueMapRelease);
    if (!map || status != CX_SUCCESS)
        return false;
    CorvexUtilities::qMapToNameValueMap(map.get(), all);
    // The whole merged set is handed back, not just the new entries. The settings' attributes are
    // therefore still in it when the lighting's are added later.
    KvProfilePrinterParamsSetCustomAttributes(params, map.get(), &status);
    return status == CX_SUCCESS;
}

} // namespace

// count has to match the number of colours in the array, since they are released one by one. A
// null array is ignored.
void PrinterParamsBridge::releaseColorArray(KvColorRef* colors, int count)
{
    if (!colors)
        return;
    for (int i = 0; i < count; ++i)
        KvColorRelease(colors[i]);
    // The engine made the array, so the engine frees it; its colours are released above.
    KvColorArrayRelease(colors, 0);
}

int PrinterParamsBridge::profileVersionCode(int iccVersion)
{
    // 2 and 4 pass through and any other version becomes 0.
    return iccVersion == 2 || iccVersion == 4 ? iccVersion : 0;
}

int PrinterParamsBridge::engineChromaticAdaptation(int choice)
{
    // The choices 0, 1, 2 and 3 become the codes 2, 5, 3 and 4.
    static const int codes[] = {2, 5, 3, 4};
    return choice >= 0 && choice < 4 ? codes[choice] : -1;
}

int PrinterParamsBridge::fromEngineChromaticAdaptation(int code)
{
    // Searches through the forward mapping, so there is one table to maintain: code 5 gives choice
    // 1. An unknown code, -1 included, gives -1, because no valid choice maps to it.
    for (int choice = 0; choice < 4; ++choice)
        if (engineChromaticAdaptation(choice) == code)
            return choice;
    return -1;
}

// Finds the row of kInkCurves that a curve came from, comparing just what tells rows of the same
// length apart. The two three-point rows share their percentages, so their fractions decide; the
// two four-point rows share their fractions, so their percentages decide. Four points at 0,
// 11.005, 56 and 100 percent give kind 1, as 0.005 is below the tolerance of 0.01. The tolerance
// for fractions is smaller because they run from 0 to 1 and not to 100.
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

// The caller releases the returned object and has to test both it and status. Each curve point is
// split into two parallel arrays, x into k and y into l.
KvBlackGenerationRef PrinterParamsBridge::createBlackGen(const ProfileSettingsInfo& settings, int& status)
{
    std::vector<double> k, l;
    for (const BlackCoordinate& point : settings.blackCurve()) {
        k.push_back(point.x());
        l.push_back(point.y());
    }
    // An empty curve is passed as count -1 with null arrays, not as count 0.
    const int count = k.empty() ? -1 : int(k.size());
    const int type = settings.blackType();
    if (type < 0 || type > 2) {
        // A refusal in this engine's numbering, without an engine call.
        status = CX_BAD_PARAMETER;
        return nullptr;
    }
    // status belongs to the caller and may hold an older value, so it is cleared before the engine
    // call.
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
    // Relies on the four CMYK+N codes being consecutive: KV_CS_CMYK3 gives 3 inks.
    const int inks = engineColorSpace - KV_CS_CMYK1 + 1;
    for (int i = 1; i <= inks; ++i) {
        const PlusNColor ink = settings.plusNColor(i);
        // A kind outside 0 to 4, for instance one read from a document, would index past the
        // table, so it becomes 2, the default of PlusNColor.
        const int kind = ink.curveKind >= 0 && ink.curveKind <= 4 ? ink.curveKind : 2;
        const InkCurve& curve = kInkCurves[kind];
        int status = CX_SUCCESS;
        // Made anew for each ink and released at the end of the turn, after the setter has been
        // given it. Ink numbers start at 1 for the engine as well.
        const auto generation =
            holdHandle(KvInkGenerationCreate(ink.neutralAmount, ink.hueLikeness, ink.preserveGamut ? 1 : 0,
                                             curve.fractions, curve.percentages, curve.count, &status),
                       KvInkGenerationRelease);
        if (!generation || status != CX_SUCCESS) {
            fail(LOG_HERE, QStringLiteral("Error %1 in KvInkGenerationCreate()").arg(status));
            return -1;
        }
        KvProfilePrinterParamsSetExtraColorInkGeneration(params, generation.get(), i, &status);
        if (status != CX_SUCCESS) {
            fail(LOG_HERE,
                 QStringLiteral("Error %1 in KvProfilePrinterParamsSetExtraColorInkGeneration()").arg(status));
            return -1;
        }
    }
    return inks;
}

// Makes one engine call after the other and stops at the first refusal. What was set before that
// stays in params, so after false the object is half filled and has to be dropped, as
// createPrinterParams() does. status is shared by the steps and is tested after each of them.
bool PrinterParamsBridge::setPrinterProfileParams(KvProfileParamsRef params, const ProfileSettingsInfo& settings)
{
    if (!params)
        return fail(LOG_HERE, QStringLiteral("Error calling KvProfilePrinterParamsCreate()"));
    int status = CX_SUCCESS;
    KvProfilePrinterParamsSetProfileVersion(params, profileVersionCode(settings.iccVersion()), &status);
    if (status != CX_SUCCESS)
        return fail(LOG_HERE, QStringLiteral("Error calling KvProfilePrinterParamsSetProfileVersion()"));
    // This one code is used for the ink limit, the extra inks, the A-to-B table size and the
    // colour space itself, which keeps these four in agreement.
    const int engineSpace = KvCT::EngineCodes::colorSpaceToEngineCode(settings.colorSpace());
    {
        const auto inkLimit = holdHandle(KvInkLimitCreate(engineSpace, int(settings.inkLimit()), &status),
                                         KvInkLimitRelease);
        if (!inkLimit || status != CX_SUCCESS)
            return fail(LOG_HERE, QStringLiteral("Error calling KvInkLimitCreate()"));
        KvProfilePrinterParamsSetInkLimit(params, inkLimit.get(), &status);
        if (status != CX_SUCCESS)
            return fail(LOG_HERE, QStringLiteral("Error calling KvProfilePrinterParamsSetInkLimit()"));
        // createBlackGen() sets status through its reference, so both a refused black type and an
        // engine error show up in the test below.
        const auto black = holdHandle(createBlackGen(settings, status), KvBlackGenerationRelease);
        if (!black || status != CX_SUCCESS)
            return fail(LOG_HERE, QStringLiteral("Error calling createBlackGen()"));
        KvProfilePrinterParamsSetBlackGeneration(params, black.get(), &status);
        if (status != CX_SUCCESS)
            return fail(LOG_HERE, QStringLiteral("Error calling KvProfilePrinterParamsSetBlackGeneration()"));
    }
    // A colour space without extra inks (-1) is no failure of the fill.
    const int inks = setExtraColorInkGeneration(engineSpace, params, settings);
    if (inks >= 1 && inks <= 4) {
        std::vector<KvUniStringRef> handles;
        for (int i = 1; i <= inks; ++i) {
            // name lasts for one turn of the loop, so the handle kept for the engine call is one
            // made by createUniString(), which this function then has to release.
            const CorvexString name(settings.plusNColor(i).name);
            handles.push_back(name.createUniString());
        }
        KvProfilePrinterParamsSetExtraColorNames(params, handles.data(), inks, &status);
        // The names are released before status is tested, so the failing return does not leave
        // them behind.
        for (KvUniStringRef handle : handles)
            KvUniStringRelease(handle);
        if (status != CX_SUCCESS)
            return fail(LOG_HERE, QStringLiteral("Error calling KvProfilePrinterParamsSetAdditionalColors()"));
    }
    // The four setters have the same signature, so a table of function pointers lets them share
    // one error check. name serves the log text alone.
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
            return fail(LOG_HERE, QStringLiteral("Error calling %1()").arg(QLatin1String(look.name)));
    }
    // The perceptual preset's own gamut mapping of the perceptual tables (its codes are the engine's).
    static_assert(KV_PERCEPTUAL_STANDARD == 0 && KV_PERCEPTUAL_COLORFUL == 1 && KV_PERCEPTUAL_SATURATED == 2,
                  "perceptual type codes");
    KvProfilePrinterParamsSetPerceptualType(params, settings.perceptualType(), &status);
    if (status != CX_SUCCESS)
        return fail(LOG_HERE, QStringLiteral("Error calling KvProfilePrinterParamsSetPerceptualType()"));
    KvProfilePrinterParamsSetTableBitDepth(params, settings.bitDepth(), &status);
    if (status != CX_SUCCESS)
        return fail(LOG_HERE, QStringLiteral("Error calling KvProfilePrinterParamsSetTableBitDepth()"));
    KvProfilePrinterParamsSetTableSizeAToBWithEnum(params, toEngineTableSizeAToB(settings.aToBTableSize()),
                                                   engineSpace, &status);
    if (status != CX_SUCCESS)
        return fail(LOG_HERE, QStringLiteral("Error calling KvProfilePrinterParamsSetTableSizeAToBWithEnum()"));
    KvProfilePrinterParamsSetTableSizeBToAWithEnum(params, toEngineTableSizeBToA(settings.bToATableSize()), &status);
    if (status != CX_SUCCESS)
        return fail(LOG_HERE, QStringLiteral("Error calling KvProfilePrinterParamsSetTableSizeBToAWithEnum()"));
    KvProfilePrinterParamsSetColorSpace(params, engineSpace, &status);
    if (status != CX_SUCCESS)
        return fail(LOG_HERE, QStringLiteral("Error calling KvProfilePrinterParamsSetColorSpace()"));
    // A choice outside 0 to 3 reaches the engine as -1.
    KvProfilePrinterParamsSetChromaticAdaptation(params, engineChromaticAdaptation(settings.chromaticAdaptation()),
                                                 &status);
    if (status != CX_SUCCESS)
        return fail(LOG_HERE, QStringLiteral("Error calling KvProfilePrinterParamsSetChromaticAdaptation()"));
    // Merged and not simply set, so attributes already in params survive unless the settings use
    // the same name.
    const QMap<QString, QString> attributes = settings.toNameValueMap();
    if (!attributes.isEmpty() && !mergeCustomAttributes(params, attributes))
        return fail(LOG_HERE, QStringLiteral("Failed to set custom attributes into the profile params."));
    KvProfilePrinterParamsSetEnableCxfData(params, settings.enableCxfData() ? 1 : 0, &status);
    if (status != CX_SUCCESS)
        return fail(LOG_HERE, QStringLiteral("Error calling KvProfilePrinterParamsSetEnableCxfData()"));
    return true;
}

bool PrinterParamsBridge::setViewingIlluminant(KvProfileParamsRef params, const LightingInfo& lighting)
{
    int status = CX_SUCCESS;
    // A local copy that must outlive the call below, because the engine colour passed there comes
    // from it.
    KvCT::SpectralColorValue spectrum = lighting.spectrum();
    // The spectrum is handed over for kind 2 alone; other kinds pass null and are described by the
    // illuminant, temperature and name.
    const int kind = lighting.kind();
    const auto environment = holdHandle(
        CorvexSDKWrapper::instance()->createViewingEnvRef(kind, lighting.standardIlluminant(), lighting.temperature(),
                                                          kind == 2 ? spectrum.kvUpdate() : nullptr, lighting.name(),
                                                          status),
        KvViewingEnvironmentRelease);
    if (!environment || status != CX_SUCCESS)
        return fail(LOG_HERE, QStringLiteral("Error calling createViewingEnvRef()"));
    KvProfilePrinterParamsSetViewIlluminant(params, environment.get(), &status);
    if (status != CX_SUCCESS)
        return fail(LOG_HERE, QStringLiteral("Error calling KvProfilePrinterParamsSetViewIlluminant()"));
    const QMap<QString, QString> attributes = lighting.toNameValueMap();
    // The light's attributes go in after those of the settings and replace entries of the same
    // name.
    if (!mergeCustomAttributes(params, attributes))
        return fail(LOG_HERE, QStringLiteral("Error calling KvProfilePrinterParamsSetCustomAttributes()"));
    return true;
}

namespace {

using ParamsHandle = EngineHandle<KvProfileParamsRef>;

// Ties a parameter object to its release function. A null object is accepted, and callers test the
// handle afterwards.
ParamsHandle holdParams(KvProfileParamsRef params)
{
    return holdHandle(params, KvProfilePrinterParamsRelease);
}

ParamsHandle newParams(bool logFailure)
{
    int status = CX_SUCCESS;
    ParamsHandle params = holdParams(KvProfilePrinterParamsCreate(&status));
    if (!params || status != CX_SUCCESS) {
        if (logFailure)
            fail(LOG_HERE, QStringLiteral("Error calling KvProfilePrinterParamsCreate()"));
        // An object that came with an error status is released here, so callers need to test for
        // null only.
        params.reset();
    }
    return params;
}

// The exception text starts with the location of the call. Being noreturn, it lets the helpers
// below use a pointer or colour right after its check without a fallback path.
[[noreturn]] void raiseError(const QMessageLogContext& location, const QString& message)
{
    throw Exception(QStringLiteral("%1 -> %2").arg(logLocation(location), message));
}

// The engine colour of a measurement's first spectral or Lab value; null without one. It stays the
// value's, which the patch keeps.
KvColorRef measuredColor(const KvCT::Patch& patch, int condition, bool& found)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    // found tells two failures apart: false means no measurement under the condition, while true
    // with a null result means a measurement without a spectral or Lab value. uvPair() picks its
    // error text by it.
    found = patch.measuredColor(condition, measured) && measured;
    KvCT::ColorValue* value = nullptr;
    static const KvCT::ColorTypeList kinds(KvCT::ColorValue::spectralAndLabColorSpaces());
    if (!found || !measured->findColorValue(kinds, value) || !value)
        return nullptr;
    return value->kvUpdate();
}

// Tests for the presence of M0 (condition 0) and M2 (condition 2) in every patch, not for usable
// values in them. A chart measured in M0 alone gives false and goes on without OBC data, whereas
// one whose M2 has no spectral or Lab value gives true and then fails in uvPair(). An empty chart
// gives false.
bool holdsBothConditions(const PatchList_t& patches)
{
    if (patches.isEmpty())
        return false;
    for (const KvCT::Patch& patch : patches) {
        KvCT::MeasuredColorValue* measured = nullptr;
        if (!patch.measuredColor(0, measured) || !measured || !patch.measuredColor(2, measured) || !measured)
            return false;
    }
    return true;
}

QString where()
{
    return QStringLiteral("CorvexSDKWrapper::createPrinterProfileParams(): ");
}

// The engine colours of a patch's M0 and M2 measurements; the texts say what failed when one is missing
// (lookup: no measurement of the condition; value: no spectral or Lab value in it).
struct UvTexts {
    const char* m0Lookup;
    const char* m0Value;
    const char* m2Lookup;
    const char* m2Value;
};

// Appends one colour to each list or throws, so over a series of patches both lists stay equally
// long and entry i belongs to patch i. The colours are borrowed from the patch, which must stay
// alive until the engine has read them.
void uvPair(const KvCT::Patch& patch, const UvTexts& texts, QVector<KvColorRef>& m0, QVector<KvColorRef>& m2)
{
    // out refers to the caller's list, so a single loop body can fill m0 from condition 0 and m2
    // from condition 2.
    const struct {
        int condition;
        const char* lookup;
        const char* value;
        QVector<KvColorRef>& out;
    } reads[] = {{0, texts.m0Lookup, texts.m0Value, m0}, {2, texts.m2Lookup, texts.m2Value, m2}};
    for (const auto& read : reads) {
        bool found = false;
        KvColorRef color = measuredColor(patch, read.condition, found);
        // found chooses the text: a missing measurement reports the lookup, a missing value the
        // value.
        if (!found || !color)
            raiseError(LOG_HERE, where() + QLatin1String(found ? read.value : read.lookup));
        read.out << color;
    }
}

// The grey patches into the OBC parameters: target, M0 and M2 of each.
void setGrayPatches(KvProfileParamsRef obcParams, const PatchList_t& grays)
{
    static const UvTexts texts{"gray M0 lookup failed.", "gray M0 colorValue failed.", "gray M2 lookup failed.",
                               "gray M2 colorValue failed."};
    // Three parallel arrays, where entry i of each comes from grey patch i. Three greys give three
    // targets, three M0 and three M2 colours, and the engine is told the count 3.
    QVector<KvColorRef> targets, m0, m2;
    for (const KvCT::Patch& patch : grays) {
        KvCT::ColorValue* target = nullptr;
        if (!patch.targetColor(target) || !target)
            raiseError(LOG_HERE, where() + QStringLiteral("targetColor() failed."));
        uvPair(patch, texts, m0, m2);
        targets << target->kvUpdate();
    }
    // Without grey patches there is nothing to set and the OBC parameters stay as created; this is
    // no error.
    if (grays.isEmpty())
        return;
    int status = CX_SUCCESS;
    // The engine takes M0 before M2, as it gives them back.
    KvProfileOBCParamsSetGrayPatches(obcParams, targets.constData(), m0.constData(), m2.constData(), grays.size(),
                                     &status);
    if (status != CX_SUCCESS)
        raiseError(LOG_HERE, where() + QStringLiteral("KvProfileOBCParamsSetGrayPatches() failed. Error=%1").arg(status));
}

// The chart's M0 and M2 measurements, the OBC attributes, and the OBC parameters into params.
void attachChartSpectra(KvProfileParamsRef params, KvProfileParamsRef obcParams, const PatchList_t& patches,
                        const OBCInfo& obc)
{
    static const UvTexts texts{"M0 lookup failed.", "M0 colorValue failed.", "M2 failed.", "M2 colorValue failed."};
    // The engine gets a single count for both lists, which holds because uvPair() adds to both or
    // throws.
    QVector<KvColorRef> m0, m2;
    for (const KvCT::Patch& patch : patches)
        uvPair(patch, texts, m0, m2);
    int status = CX_SUCCESS;
    KvProfileOBCParamsSetMeasuredUVSpectrals(obcParams, m0.constData(), m2.constData(), patches.size(), &status);
    if (status != CX_SUCCESS)
        raiseError(LOG_HERE, where() + QStringLiteral("KvProfileOBCParamsSetMeasuredUVSpectrals() failed."));
    const auto map = holdHandle(KvNameValueMapCreate(&status), KvNameValueMapRelease);
    if (map && status == CX_SUCCESS) {
        CorvexUtilities::qMapToNameValueMap(map.get(), obc.toNameValueMap());
        KvProfileOBCParamsSetOBCCustomAttributes(obcParams, map.get(), &status);
    }
    // Covers a map that could not be made as well as a refused setter, so one message serves both.
    if (!map || status != CX_SUCCESS)
        raiseError(LOG_HERE,
              QStringLiteral("Failed to set obc custom attributes in the obc params ref. Error Code: %1").arg(status));
    // The OBC object goes into params last, once its spectra and attributes are set.
    KvProfilePrinterParamsSetOBCParams(params, obcParams, &status);
    if (status != CX_SUCCESS)
        raiseError(LOG_HERE,
              QStringLiteral("Failed to set obc params ref in the profile params ref. Error Code: %1").arg(status));
}

} // namespace

KvProfileParamsRef PrinterParamsBridge::createPrinterParams(const ProfileSettingsInfo& settings)
{
    ParamsHandle params = newParams(false);
    // On failure the handle releases the object as the function returns, so a half-filled one
    // never reaches the caller.
    if (!params || !setPrinterProfileParams(params.get(), settings))
        return nullptr;
    return params.release();
}

KvProfileParamsRef PrinterParamsBridge::createLightingParams(const LightingInfo& lighting)
{
    ParamsHandle params = newParams(true);
    if (!params || !setViewingIlluminant(params.get(), lighting))
        return nullptr;
    return params.release();
}

KvProfileParamsRef PrinterParamsBridge::createPrinterParams(const ProfileSettingsInfo& settings,
                                                            const LightingInfo& lighting)
{
    // The other overload returns a bare pointer, which is put into a handle at once so that a
    // failing light releases it. Its null result also ends here.
    ParamsHandle params = holdParams(createPrinterParams(settings));
    if (!params || !setViewingIlluminant(params.get(), lighting))
        return nullptr;
    return params.release();
}

KvProfileParamsRef PrinterParamsBridge::createPrinterParamsForChart(int chartColorSpace,
                                                                    const PlusNColorInfo* extraInks)
{
    ProfileSettingsInfo settings;
    // The defaults come first, so that the inks and the colour space set afterwards are the ones
    // that count.
    settings.setDefaults(true);
    // Without extraInks the settings keep the inks they have.
    if (extraInks)
        settings.setPlusNColorInfoCopy(extraInks);
    settings.setColorSpace(chartColorSpace);
    return createPrinterParams(settings);
}

bool PrinterParamsBridge::setExtraColorNames(KvProfileParamsRef params, const TestChartInfo& chart)
{
    const int space = int(chart.colorSpace());
    if (space > ChartColorSpaceCMYK4)
        return fail(LOG_HERE, QStringLiteral("Unsupported colorspace: %1").arg(space));
    // The channels beyond the first four are the extra inks: six channels give 2. A space of three
    // or four channels gives -1 or 0, which leaves nothing to set and counts as success.
    const int extra = colorSpaceChannelCount(chart.colorSpace()) - 4;
    if (extra <= 0)
        return true;
    // These strings own the handles passed to the engine, so they have to live until the call is
    // over and nothing releases the handles here. The reserve keeps the strings from being moved
    // as the vector grows.
    std::vector<CorvexString> names;
    std::vector<KvUniStringRef> handles;
    names.reserve(std::size_t(extra));
    for (int i = 1; i <= extra; ++i) {
        names.emplace_back(chart.plusNColor(i).name);
        handles.push_back(names.back().uniString());
    }
    int status = CX_SUCCESS;
    KvProfilePrinterParamsSetExtraColorNames(params, handles.data(), extra, &status);
    if (status != CX_SUCCESS)
        return fail(LOG_HERE, QStringLiteral("Error marshaling patch data to cxf. Error occurred while adding "
                                                    "N-Color names. Error code: %1").arg(status));
    return true;
}

KvProfileParamsRef PrinterParamsBridge::createPrinterParamsWithAttributes(const ProfileSettingsInfo& settings,
                                                                          const LightingInfo& lighting,
                                                                          const TestChartInfo& chart,
                                                                          const QMap<QString, QString>& attributes)
{
    ParamsHandle params = holdParams(createPrinterParams(settings, lighting));
    if (!params) {
        fail(LOG_HERE, QStringLiteral("Failed to create profile params ref from profile setting."));
        return nullptr;
    }
    // insert() replaces, so the order decides who wins for a name that occurs more than once: the
    // caller's attributes override the chart's, and the lighting's override both.
    QMap<QString, QString> all = chart.serializeToCxf();
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        all.insert(it.key(), it.value());
    const QMap<QString, QString> lightingAttributes = lighting.toNameValueMap();
    for (auto it = lightingAttributes.cbegin(); it != lightingAttributes.cend(); ++it)
        all.insert(it.key(), it.value());
    // The object already carries the attributes of settings and lighting from the earlier layers;
    // this merge adds to them and replaces entries of the same name.
    if (!mergeCustomAttributes(params.get(), all)) {
        fail(LOG_HERE, QStringLiteral("Failed to set custom attributes into the profile params."));
        return nullptr;
    }
    int status = CX_SUCCESS;
    KvProfilePrinterParamsSetEnableCxfData(params.get(), settings.enableCxfData() ? 1 : 0, &status);
    setExtraColorNames(params.get(), chart);
    return params.release();
}

KvProfileParamsRef PrinterParamsBridge::createPrinterProfileParams(const ProfileSettingsInfo& settings,
                                                                   const LightingInfo& lighting,
                                                                   const TestChartInfo& chart, const OBCInfo& obc,
                                                                   const QMap<QString, QString>& attributes)
{
    // Declared outside the try block with nothing in it. After an exception the handle releases
    // whatever it holds by then, and the function ends with null.
    ParamsHandle params = holdParams(nullptr);
    try {
        params.reset(createPrinterParamsWithAttributes(settings, lighting, chart, attributes));
        if (!params)
            raiseError(LOG_HERE, QStringLiteral("Failed to create profile params ref from profile setting."));
        int status = CX_SUCCESS;
        // This second object has a handle of its own and is released when the try block is left,
        // whether or not it was put into params.
        const ParamsHandle obcParams = holdParams(KvProfileOBCParamsCreate(&status));
        if (!obcParams || status != CX_SUCCESS)
            raiseError(LOG_HERE, QStringLiteral("Failed to create OBC Params Ref. Error Code: %1").arg(status));
        // Runs for every chart, so a grey patch without a target or without usable M0 and M2
        // values makes the whole call fail, even if the chart itself has no M2.
        setGrayPatches(obcParams.get(), obc.patches());
        // Kept in a local list because the engine colours collected from it are borrowed and must
        // last through attachChartSpectra().
        const PatchList_t patches = chart.patchList();
        // This is the one step that puts obcParams into params. A chart without both conditions
        // therefore returns the object as createPrinterParamsWithAttributes() made it.
        if (holdsBothConditions(patches))
            attachChartSpectra(params.get(), obcParams.get(), patches, obc);
        return params.release();
    } catch (const Exception& e) {
        BridgeLog::info(BridgeLog::main(), QString::fromUtf8(e.what()));
    } catch (...) {
        fail(LOG_HERE, QStringLiteral("Unknown error in createPrinterProfileParams"));
    }
    return nullptr;
}
