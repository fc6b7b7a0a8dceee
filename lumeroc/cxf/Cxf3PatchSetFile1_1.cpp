/*
 * Writes a test chart into the engine stream as groups of colours, each under an object type name,
 * and reads the groups back for the colour space of the current workflow. saveTestChartInfo and
 * loadColorSpacePatches are counterparts and have to agree on which chart list belongs to which
 * type. Around the groups go the profile parameters and the chart's custom attributes. The save
 * fills the stream and does not itself call for the file to be written.
 */
#include "Cxf3PatchSetFile1_1.h"
#include "LogLocation.h"

#include "ChartColorSpaces.h"
#include "ColorToolsLogger.h"
#include "CxfCreateForVersion.h"
#include "CxfWrapper.h"
#include "CxfEngineString.h"
#include "ColorValue.h"
#include "Exception.h"
#include "Patch.h"
#include "PatchVec.h"
#include "RgbColorValue.h"
#include "TestChartInfo.h"
#include "CurrentWorkflow.h"

#include <QVector>

Cxf3PatchSetFile1_1::Cxf3PatchSetFile1_1(LogStream* log) : Cxf3PatchSetFile(log) {}

Cxf3PatchSetFile1_1::~Cxf3PatchSetFile1_1() = default;

// Judges by the first cached patch alone, and answers false as long as nothing was loaded into
// m_patches.
bool Cxf3PatchSetFile1_1::hasTargets()
{
    if (m_patches.isEmpty())
        return false;
    KvCT::ColorValue* value = nullptr;
    return m_patches.first().targetColor(value) && value;
}

bool Cxf3PatchSetFile1_1::addTargetColors(const QString& objectType, int colorSpace, PatchList_t& list)
{
    // Comes before the conversion, so the stream is stamped even if the list turns out to have no
    // usable colours. It can throw, which makes this method throw too.
    addCurrentVersionInfo();
    QVector<KvColorRef> colors;
    // An empty result counts as a failure, so an object type without colours is not added.
    if (!KvCT::PatchVec(&list).kvTargets(colorSpace, colors) || colors.isEmpty())
        return false;
    return addStreamColors(objectType, colors.constData(), colors.size());
}

bool Cxf3PatchSetFile1_1::addStreamColors(const QString& objectType, const KvColorRef* colors, int count)
{
    CxfEngineString name(objectType);
    KvUniStringRef message = nullptr;
    int status = CX_SUCCESS;
    KvCxf3AddColors(stream(), name.get(), colors, count, nullptr, &message, &status);
    // The text is taken out before the engine string is released, as the log line below still
    // needs it.
    const QString text = engineText(message);
    KvUniStringRelease(message);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("KvCxf3AddColors() failed. Error = %1, Msg=%2.").arg(status).arg(text));
        return false;
    }
    return true;
}

// Puts a single black RGB patch under the marker type. The value is arbitrary to the reader:
// getTargets only checks that the type has colours.
bool Cxf3PatchSetFile1_1::addUndefinedTarget()
{
    PatchList_t list;
    const double black[3] = {0.0, 0.0, 0.0};
    int status = CX_SUCCESS;
    KvColorRef color = KvColorCreate(black, 3, KV_CS_RGB, nullptr, &status);
    const bool made = color && KvCT::PatchVec(&list).kvAddTargets(&color, 1);
    // The list is used after this release, so it relies on kvAddTargets having taken its own hold
    // on the colour.
    KvColorRelease(color);
    return made && addTargetColors(undefinedTargetType, KV_CS_RGB, list);
}

Cxf3PatchSetFile* Cxf3PatchSetFile1_1::openForRead(const QString& path, int& code, QString& failure)
{
    // The code is handed back even when the result is null, so the caller can see which version
    // was found.
    code = readVersion(path, failure);
    return createForVersion<Cxf3PatchSetFile, Cxf3PatchSetFile, Cxf3PatchSetFile1_1>(path, code);
}

// All or nothing: one colour that cannot be turned into a patch empties the list and gives false.
// If the lookup itself fails, the list keeps its former content.
bool Cxf3PatchSetFile1_1::getPatches(const QString& objectType, int colorSpace, PatchList_t& list)
{
    KvColorRef* colors = nullptr;
    unsigned count = 0;
    if (!getColors(objectType, colorSpace, colors, count, false))
        return false;
    list.clear();
    bool ok = true;
    for (unsigned i = 0; i < count && ok; ++i) {
        KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(colors[i]);
        KvCT::Patch patch;
        ok = value && patch.addTargetColor(value);
        if (ok)
            list << patch;
    }
    // Reached on success and failure alike, since the loop ends through ok instead of returning.
    KvColorArrayRelease(colors, int(count));
    if (!ok)
        list.clear();
    return ok;
}

bool Cxf3PatchSetFile1_1::addPatchColors(const QString& objectType, PatchList_t& list, KvProfileParamsRef params)
{
    QVector<KvColorRef> colors;
    // The sizes have to match, so that a patch without a target colour is not dropped silently: 24
    // patches giving 23 colours are refused.
    if (!KvCT::PatchVec(&list).kvTargets(colors) || colors.size() != list.size()) {
        logError(LOG_HERE, QStringLiteral("%1: Error converting '%2' Patches to KvColor Array").arg(logLocation(LOG_HERE), objectType));
        return false;
    }
    return addColors(colors.constData(), colors.size(), objectType, params);
}

namespace {

const QString kSpotGroup = QStringLiteral("Spot");

// Engine profile parameters released when they go out of scope.
struct PrinterParams {
    KvProfileParamsRef ref = nullptr;
    // Do not copy this struct: each copy would release the same parameters.
    ~PrinterParams() { KvProfilePrinterParamsRelease(ref); }
};

} // namespace

bool Cxf3PatchSetFile1_1::saveTestChartInfo(TestChartInfo& chart)
{
    // One status runs through the steps below, and each step is skipped once an earlier one
    // failed. The colour space and extra colour names therefore are in the parameters before these
    // enter the stream.
    int status = CX_SUCCESS;
    PrinterParams params;
    params.ref = KvProfilePrinterParamsCreate(&status);
    if (params.ref && status == CX_SUCCESS)
        KvProfilePrinterParamsSetColorSpace(params.ref, colorSpaceToEngineCode(chart.colorSpace()), &status);
    // setExtraColorNames answers only true or false, so its failure is turned into a status for
    // the common check below.
    if (params.ref && status == CX_SUCCESS && !CxfWrapper::instance()->setExtraColorNames(params.ref, chart))
        status = CX_FAILURE;
    if (params.ref && status == CX_SUCCESS)
        KvCxf3AddProfileParams(stream(), params.ref, &status);
    if (!params.ref || status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("%1 -> Error adding profile params. Error code: %2").arg(logLocation(LOG_HERE)).arg(status));
        return false;
    }
    // Spot colours go under "BaseSpotPatch" and the spot-colour corrections under "SpotPatch";
    // loadColorSpacePatches reads them back the same way. An empty group is not written.
    const QList<QPair<QString, PatchList_t>> groups = {{corePatchType, chart.corePatches()},
                                                       {baseSpotPatchType, chart.spotColors()},
                                                       {spotPatchType, chart.spotCorrectionPatches()},
                                                       {imagePatchType, chart.imagePatches()}};
    for (const auto& group : groups) {
        // A copy, because addPatchColors takes a list it could change and the group is const.
        PatchList_t list = group.second;
        if (list.isEmpty())
            continue;
        if (!addPatchColors(group.first, list, params.ref))
            continue; // logged; the other groups are still written
        CxfEngineString name(group.first);
        // Follows the group's colours. Unlike a failure to add those, a failure here ends the
        // save, before the custom attributes are written.
        KvCxf3AddSpotColorNames(stream(), name.get(), params.ref, &status);
        if (status != CX_SUCCESS) {
            logError(LOG_HERE, QStringLiteral("%1 -> Error adding spot color names. Error code: %2").arg(logLocation(LOG_HERE)).arg(status));
            return false;
        }
    }
    return addCustomAttributes(chart.serializeToCxf());
}

bool Cxf3PatchSetFile1_1::loadColorSpacePatches(TestChartInfo& chart, int step)
{
    // The space comes from the current workflow, not from the chart; groups stored in another
    // space are not loaded.
    const int space = colorSpaceToEngineCode(CurrentWorkflow::colorSpace());
    QStringList names;
    if (!getObjectTypes({space}, names) || names.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("No patches in this CxF file match the current color space."));
        return false;
    }
    QMap<QString, QString> attributes;
    if (!readCustomAttributes(attributes))
        return false;
    // Only now is the chart cleared: a document without matching patches or with unreadable
    // attributes leaves it as it was.
    chart.clearPatches();
    chart.clearSpotColors();
    PatchList_t list;
    // A group that is absent or does not read is left out without failing the load. The list can
    // be shared by all four groups because its setter runs only after getPatches has refilled it.
    if (names.contains(corePatchType) && getPatches(corePatchType, space, list))
        chart.setCorePatches(list);
    if (names.contains(baseSpotPatchType) && getPatches(baseSpotPatchType, space, list))
        chart.setSpotColors(list);
    if (names.contains(spotPatchType) && getPatches(spotPatchType, space, list))
        chart.setPatches(list, kSpotGroup);
    if (names.contains(imagePatchType) && getPatches(imagePatchType, space, list))
        chart.setImagePatches(list);
    // The cache changes together with the chart, after the checks that can end the load early.
    m_attributes = attributes;
    chart.deSerializeFromCxf(attributes, CurrentWorkflow::type(), step);
    return true;
}
