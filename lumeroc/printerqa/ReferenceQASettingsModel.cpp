/*
 * Holds the wedge chart and the reference chart of the printer check and joins them by CMYK
 * target. Taking a reference needs two calls in order: loadReferenceMeasurements fills the
 * reference chart, then applyReferenceFile copies its values onto the wedge's targets. A
 * successful match is noted in PrinterQAInfo, and the measurement conditions go on to the workflow
 * and the analysis. PrinterQAInfo is the lasting record of kind, measured wedge and reference,
 * from which a reopened document is restored; signals tell the views to read the model again.
 */
#include "ReferenceQASettingsModel.h"

#include "CmykColorValue.h"
#include "Customization.h"
#include "Cxf3MeasurementFile.h"
#include "DataAnalysisModel.h"
#include "Logger.h"
#include "MainLog.h"
#include "MeasuredColorValue.h"
#include "PrinterQAInfo.h"
#include "ProfileSettingsChoices.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

using KvCT::ColorValue;
using KvCT::MeasuredColorValue;
using KvCT::Patch;
namespace T = ControlWedgeTables;

namespace {


constexpr int kCmykSpace = 9;

// Succeeds only with exactly four coordinates, which within relies on when it indexes 0 to 3.
bool cmykOf(const Patch& patch, QVector<double>& out)
{
    ColorValue* v = nullptr;
    if (!patch.targetColorValue(kCmykSpace, v) || !v || v->coordinates().size() != 4)
        return false;
    out = v->coordinates();
    return true;
}

bool within(const QVector<double>& a, const QVector<double>& b)
{
    // Each channel must differ by less than 0.1: 40 matches 40.05 but not 40.2. Written as a
    // negated "less than", the test also rejects NaN.
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(a[i] - b[i]) < 0.1))
            return false;
    return true;
}

} // namespace

ReferenceQASettingsModel::ReferenceQASettingsModel(TestChartWrapper* wrapper, TestChartInfo* sharedChart,
                                                   PrinterQAInfo* info, QObject* parent)
    : QObject(parent), m_wrapper(wrapper), m_sharedChart(sharedChart), m_info(info)
{
    m_wedgeChart.reset();
    // Set after the reset, so that the reset cannot undo it.
    m_wedgeChart.setColorSpace(ChartColorSpaceCMYK);
}

ReferenceQASettingsModel::~ReferenceQASettingsModel() = default;

int ReferenceQASettingsModel::controlWedgeType() const
{
    // -1 stands for no record; it lies outside the kinds 0 to 14, so the range checks treat it as
    // no wedge.
    return m_info ? m_info->controlWedgeType() : -1;
}

QString ReferenceQASettingsModel::controlWedgeName() const
{
    return controlWedgeNames().value(controlWedgeType());
}

QString ReferenceQASettingsModel::printerTypeText() const
{
    return PrinterTypes::instance()->printerTypeMap().value(m_referenceChart.printerType());
}

QString ReferenceQASettingsModel::paperTypeText() const
{
    return PrinterTypes::instance()->paperTypeMap().value(m_referenceChart.paperType());
}

// ---- matching

bool ReferenceQASettingsModel::matchWedgeToReference(PatchList_t& wedge, const PatchList_t& reference,
                                                     const QSet<int>& mask)
{
    // Only mask positions inside the wedge count. For 72 patches and a mask of 3 and 80, one patch
    // is masked and 71 remain.
    int masked = 0;
    for (int p : mask)
        if (p >= 0 && p < wedge.size())
            ++masked;
    const int n = wedge.size() - masked;
    // The minimum applies to the patches left after masking: 50 patches with 5 masked leave 45 and
    // are refused.
    if (n < 46) {
        mainLog()->error(LOG_HERE,
                         QStringLiteral("Control wedge (%1 patches) is smaller than the minimum required (%2 patches).")
                             .arg(n)
                             .arg(46));
        return false;
    }
    // The reference coordinates are read once here, not again for each wedge patch. refHas marks
    // the entries without usable CMYK, so the indexes still agree with the reference list.
    QVector<QVector<double>> refValues(reference.size());
    QVector<bool> refHas(reference.size());
    for (int r = 0; r < reference.size(); ++r)
        refHas[r] = cmykOf(reference.at(r), refValues[r]);
    int missing = 0;
    for (int i = 0; i < wedge.size(); ++i) {
        if (mask.contains(i))
            continue;
        QVector<double> target;
        // One unmasked patch without a CMYK target ends the whole match, and patches before it may
        // already have received values. The caller should therefore pass a list it can discard.
        if (!cmykOf(wedge.at(i), target)) {
            mainLog()->error(LOG_HERE, QStringLiteral("Target is not CMYK."));
            return false;
        }
        int found = -1;
        // The search stops at the first hit, so among duplicate reference patches the earliest
        // supplies the values.
        for (int r = 0; r < reference.size() && found < 0; ++r)
            if (refHas[r] && within(target, refValues[r]))
                found = r;
        // A missing patch does not end the loop: the others are still matched and the log names
        // each missing one, but the result is false.
        if (found < 0) {
            ++missing;
            ColorValue* v = nullptr;
            wedge.at(i).targetColorValue(kCmykSpace, v);
            mainLog()->info(QStringLiteral("%1: %2. Control wedge patch not found in reference. Target: %3.")
                                .arg(logLocation(LOG_HERE))
                                .arg(missing)
                                .arg(v ? v->toString() : QString()));
            continue;
        }
        const Patch& source = reference.at(found);
        Patch& patch = wedge[i];
        for (int m = 0; m < source.measurementCount(); ++m) {
            MeasuredColorValue* value = nullptr;
            // A new object is made for each value, so wedge and reference do not share one.
            if (source.measuredColorByIndex(m, value) && value)
                patch.setMeasuredColor(new MeasuredColorValue(*value));
        }
    }
    return missing == 0;
}

// Uses the same tolerance as the match. found is written only on success, and the first hit in the
// list wins.
bool ReferenceQASettingsModel::findPatchByCmyk(const PatchList_t& list, const Patch& patch, Patch& found)
{
    QVector<double> target;
    if (!cmykOf(patch, target))
        return false;
    for (const Patch& p : list) {
        QVector<double> v;
        if (cmykOf(p, v) && within(target, v)) {
            found = p;
            return true;
        }
    }
    return false;
}

QSet<int> ReferenceQASettingsModel::indexMaskFor(int type, int kind)
{
    // kind selects one of the masks of a wedge type and is not the wedge kind itself. Outside 0 to
    // 4 the mask is empty, so no patch is left out.
    if (kind < 0 || kind > 4)
        return {};
    return T::maskPositions(type, kind);
}

PatchList_t ReferenceQASettingsModel::targetsOnly(const PatchList_t& list)
{
    // Order and number of the patches stay the same, which matters because masks refer to patches
    // by position.
    PatchList_t out = list;
    for (Patch& p : out)
        p.clearMeasuredColors();
    return out;
}

QString ReferenceQASettingsModel::referencePath(const QString& fileName)
{
    const QString name = PrinterQAInfo::safeFileName(fileName);
    // Without this test an empty name would give the path of the folder itself.
    if (name.isEmpty())
        return QString();
    return QDir(WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK)).filePath(name);
}

// ---- the reference

bool ReferenceQASettingsModel::applyReferenceFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // The reference side carries the wedge's targets and the reference's values, nothing else.
    PatchList_t matched = targetsOnly(m_wedgeChart.patchList());
    // The file is only checked for existence; the values come from the reference chart, which must
    // be loaded already. Matching works on a copy, so a failure leaves the wedge chart as it was.
    if (!matchWedgeToReference(matched, m_referenceChart.patchList(), indexMaskFor(controlWedgeType(), 0)))
        return false;
    m_wedgeChart.setCorePatches(matched);
    if (m_info) {
        // Only the name is recorded; referencePath puts the folder back in front when the file is
        // needed again.
        m_info->setReferenceFileName(QFileInfo(path).fileName());
        m_info->setReferencePatches(m_referenceChart.patchList());
    }
    takeWorkflowConditions();
    emit sgQAReferenceFileSelected(m_wedgeChart);
    return true;
}

void ReferenceQASettingsModel::takeWorkflowConditions()
{
    const PatchList_t reference = m_referenceChart.patchList();
    if (reference.isEmpty())
        return;
    QList<int> conditions;
    // The first patch speaks for the whole reference; conditions found only on later patches are
    // not seen.
    reference.first().measurementConditions(conditions);
    if (WorkFlow* workflow = WorkFlow::current()) {
        workflow->setMeasurementConditionEntry(1, conditions);
        int selected = m_referenceChart.selectedMeasurementCondition();
        if (!conditions.contains(selected) && !conditions.isEmpty()) {
            // A selected condition the reference lacks is replaced by 2 if present, else by the
            // first: with 1 and 3 on offer, a selected 2 becomes 1.
            selected = conditions.contains(2) ? 2 : conditions.first();
            m_referenceChart.setSelectedMeasurementCondition(selected);
        }
        workflow->setMeasurementCondition(1, selected);
        // The user settled the conditions in the mismatch question: the reference is read under
        // the one chosen for it.
        if (workflow->conditionChangedInDialog() && conditions.contains(workflow->measurementCondition(1)))
            m_referenceChart.setSelectedMeasurementCondition(workflow->measurementCondition(1));
    }
    // The same reference goes by index 2 in the analysis and by index 1 in the workflow.
    if (m_dataAnalysis)
        m_dataAnalysis->setSelectedMeasurementCondition(2, m_referenceChart.selectedMeasurementCondition());
    emit sgUpdateView();
}

bool ReferenceQASettingsModel::loadReferenceMeasurements(Cxf3MeasurementFile* file)
{
    if (!file)
        return false;
    // Loaded into a local chart first, so a failed load keeps the present reference.
    TestChartInfo loaded;
    if (!file->load(loaded, WorkflowPrinterQA))
        return false;
    m_referenceChart = loaded;
    emit sgUpdateView();
    return true;
}

void ReferenceQASettingsModel::setReferenceMeasurementCondition(int condition)
{
    m_referenceChart.setSelectedMeasurementCondition(condition);
    if (WorkFlow* workflow = WorkFlow::current()) {
        workflow->removeMeasurementConditionEntry(1);
        workflow->setMeasurementCondition(1, condition);
    }
    // The workflow above gets the condition whatever its type; the analysis gets it only if the
    // workflow constructed last is the printer check.
    if (WorkFlow::lastConstructedType() == WorkflowPrinterQA && m_dataAnalysis)
        m_dataAnalysis->setSelectedMeasurementCondition(2, condition);
    emit sgUpdateView();
    emit sgQAReferenceFileSelected(m_wedgeChart);
}

void ReferenceQASettingsModel::resetReferenceChart()
{
    m_referenceChart.reset();
    if (m_info)
        m_info->clearReferencePatches();
    emit sgResetReferenceChart();
}

void ReferenceQASettingsModel::onControlWedgeMeasurementDropped(int type, PatchList_t& measurements)
{
    if (!m_info)
        return;
    if (type == m_info->controlWedgeType()) {
        m_info->setControlWedgePatches(measurements);
        // The measured patches stay in this chart only until a reference is applied, which
        // replaces them with targets and reference values. The record keeps the measurements.
        m_wedgeChart.setCorePatches(measurements);
        const QString path = referencePath(m_info->referenceFileName());
        // An empty path means that no reference was chosen, which is not a failure. Otherwise the
        // reference chart still in memory is matched again without reading the file.
        if (!path.isEmpty() && !applyReferenceFile(path)) {
            emit sgWorkflowStepSetGreen(StepPrinterQAReference, false);
            emit sgReferenceApplyFailed(
                tr("The measured control wedge could not be matched with the reference %1; choose the reference again.")
                    .arg(m_info->referenceFileName()));
        }
        return;
    }
    // A wedge of another kind makes the old reference useless. The record is reset before the new
    // kind and patches are written, or they would be lost.
    m_info->reset();
    m_referenceChart.reset();
    m_info->setControlWedgeType(type);
    m_info->setControlWedgePatches(measurements);
    m_wedgeChart.setCorePatches(measurements);
    emit sgReferenceChartNameChanged(QString());
    emit sgWorkflowStepSetGreen(StepPrinterQAReference, false);
}

void ReferenceQASettingsModel::onPrinterQAInfoChanged()
{
    if (!m_info)
        return;
    // A reopened document: the wedge's layout follows its kind, then the measured wedge and the
    // reference come back from the record.
    const int type = m_info->controlWedgeType();
    // These values are read before setControlWedgeType runs and written back after it, so the
    // reopened record survives whatever that call changes.
    const PatchList_t wedge = m_info->controlWedgePatches();
    const PatchList_t reference = m_info->referencePatches();
    const QString name = m_info->referenceFileName();
    if (type >= 0 && type <= 14) {
        setControlWedgeType(type, true);
        m_info->setControlWedgePatches(wedge);
        m_info->setReferenceFileName(name);
        if (!wedge.isEmpty() && m_sharedChart)
            m_sharedChart->setCorePatches(wedge);
    }
    // With no measured wedge the chart keeps the patches it has.
    if (!wedge.isEmpty())
        m_wedgeChart.setCorePatches(wedge);
    // Done without a test for empty, so a document without a reference also clears the one from
    // before.
    m_referenceChart.setCorePatches(reference);
    m_info->setReferencePatches(reference);
    emit sgUpdateView();
    emit sgReferenceChartNameChanged(name);
}
