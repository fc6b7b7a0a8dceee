/*
 * Writes and reads a printer-QA workflow as separate objects in one document: attributes, then for
 * each patch list its targets and its measurement sets by condition. The wedge and the reference
 * go through the same helpers and differ only in object type and base name. Saving builds
 * everything in the object's stream and calls writeFile last, so a failed step returns before the
 * file is written. Loading insists on the attributes and the chart's settings, but accepts lists
 * that are missing or unmeasured.
 */
#include "Cxf3ControlWedgeMeasurementFile1_1.h"
#include "LogLocation.h"

#include "ChartColorSpaces.h"
#include "CxfEngineString.h"
#include "Exception.h"
#include "Patch.h"
#include "PatchVec.h"
#include "TestChartInfo.h"
#include "CurrentWorkflow.h"

namespace {

// The conditions a printer-QA list can be measured under, in reading order.
const QList<int> kSelectableConditions = {0, 1, 2, 3, 4};

} // namespace

Cxf3ControlWedgeMeasurementFile1_1::Cxf3ControlWedgeMeasurementFile1_1(LogStream* log)
    : Cxf3ControlWedgeMeasurementFile(log)
{
}

Cxf3ControlWedgeMeasurementFile1_1::~Cxf3ControlWedgeMeasurementFile1_1() = default;

bool Cxf3ControlWedgeMeasurementFile1_1::saveWorkflow(PatchList_t& wedge, PatchList_t& reference, TestChartInfo& chart,
                                                      const QMap<QString, QString>& attributes)
{
    m_measurementsOptional = true;
    if (!addCustomAttributes(attributes)) {
        logError(LOG_HERE, QStringLiteral("Cxf3ControlWedgeMeasurementFile1_1::saveWorkflow: addCustomAttributes() failed."));
        return false;
    }
    if (!addCustomAttributes(chart.serializeToCxf()))
        return false;
    // With both lists empty the document gets an undefined target instead, which loadTargets
    // recognises as "no targets". The marker is added in no other case, since loadTargets would
    // then ignore the real targets.
    if (wedge.isEmpty() && reference.isEmpty() && !addUndefinedTarget())
        return false;
    if (!savePatchList(wedge, controlWedgeTargetType, controlWedgeMeasurementBase, chart) ||
        !savePatchList(reference, referenceTargetType, referenceMeasurementBase, chart))
        return false;
    return writeFile();
}

bool Cxf3ControlWedgeMeasurementFile1_1::savePatchList(PatchList_t& patches, const QString& objectType,
                                                       const QString& measurementBase, TestChartInfo& chart)
{
    // An empty list counts as success, so a workflow with only a wedge or only a reference can be
    // saved.
    if (patches.isEmpty())
        return true;
    if (!addTargetColors(objectType, colorSpaceToEngineCode(chart.colorSpace()), patches)) {
        logError(LOG_HERE, QStringLiteral("Cxf3ControlWedgeMeasurementFile1_1::savePatchList(): Error saving targets."));
        return false;
    }
    // Stays -1 in the log when no condition was recorded as the failing one.
    int failed = -1;
    bool saved = false;
    // An exception leaves saved false and so ends in the same false answer as an ordinary failure,
    // with its own text logged first.
    try {
        saved = saveMeasurementSets(measurementBase, patches, chart, failed);
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
    }
    if (!saved) {
        logError(LOG_HERE, QStringLiteral("Cxf3ControlWedgeMeasurementFile1_1::savePatchList(): Error saving "
                                              "measurements (condition=%1).").arg(failed));
        return false;
    }
    return true;
}

bool Cxf3ControlWedgeMeasurementFile1_1::loadWorkflow(PatchList_t& wedge, PatchList_t& reference, TestChartInfo& chart,
                                                      QMap<QString, QString>& attributes)
{
    m_measurementsOptional = true;
    if (!CxfIO::load() || !readCustomAttributes(m_attributes))
        return false;
    attributes = m_attributes;
    if (!loadTestChartAttributes(chart))
        return false;
    PatchList_t readWedge, readReference;
    // The results are ignored because a list may be absent or have no measurements. The locals
    // start empty since loadTargets appends; filling the caller's lists directly would add to
    // their old patches.
    loadPatchList(readWedge, controlWedgeTargetType, controlWedgeMeasurementBase);
    loadPatchList(readReference, referenceTargetType, referenceMeasurementBase);
    wedge = readWedge;
    reference = readReference;
    return true;
}

bool Cxf3ControlWedgeMeasurementFile1_1::loadPatchList(PatchList_t& patches, const QString& objectType,
                                                       const QString& measurementBase)
{
    if (!loadTargets(objectType, patches))
        return false;
    bool any = false;
    // loadCondition stands left of || so that it runs for each condition. The other way round, a
    // document with sets for 1 and 3 would stop at 1 and never read 3.
    for (int condition : kSelectableConditions)
        any = loadCondition(condition, measurementBase, patches) || any;
    return any;
}

bool Cxf3ControlWedgeMeasurementFile1_1::loadTargets(const QString& objectType, PatchList_t& patches)
{
    KvColorRef* colors = nullptr;
    int count = 0, status = CX_SUCCESS;
    {
        // The undefined type is asked for first. If it is there, the document has no real targets:
        // patches stays as it is and the answer is true.
        CxfEngineString undefined(undefinedTargetType);
        KvCxf3GetColors(stream(), undefined.get(), &colors, &count, &status);
        KvColorArrayRelease(colors, count);
        if (status == CX_SUCCESS)
            return true;
    }
    // The first query left a released array and an error status behind, so all three are reset
    // before they are used again.
    colors = nullptr;
    count = 0;
    status = CX_SUCCESS;
    CxfEngineString type(objectType);
    KvCxf3GetColors(stream(), type.get(), &colors, &count, &status);
    if (status != CX_SUCCESS) {
        KvColorArrayRelease(colors, count);
        return false;
    }
    const bool ok = KvCT::PatchVec(&patches).kvAddTargets(colors, count);
    KvColorArrayRelease(colors, count);
    return ok;
}
