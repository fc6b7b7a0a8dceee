/*
 * Saves and opens workflow documents and translates the codes of workflow types and steps to names
 * and back. Saving gathers the current type, step and printer-QA record as named attributes, lets
 * the writer for the type fill a temporary file and renames that over the document. Opening picks
 * a reader by extension, checks the outcome, then makes the result current and sends the signals
 * that bring the pages up to date. Both directions share m_currentStep and the type and colour
 * space held by CurrentWorkflow. Attribute names and values have to stay the same in both, since
 * one writes what the other reads.
 */
#include "WorkflowModel.h"

#include "CreateProfileWorkflowModel.h"
#include "CurrentWorkflow.h"
#include "DisplayWorkflowModel.h"
#include "Logger.h"
#include "OverrideCursor.h"
#include "PrinterQAInfo.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>


namespace {
// The name tables are built during static initialisation and never change afterwards.
QMap<int, QString> fillWorkflowTypeNames()
{
    // These names go into saved documents as the WorkflowType attribute and are looked up again on
    // opening. Changing one makes documents saved with the old name come back as 0, "Unknown".
    return {{0, "Unknown"},
            {1, "DisplayProfile"},
            {2, "ProjectorProfile"},
            {5, "PrinterProfileEasy"},
            {6, "PrinterProfileDod"},
            {7, "PrinterProfileOptimization"},
            {8, "PrinterProfileOBC"},
            {9, "PrinterProfileLinearization"},
            {10, "DisplayQA"},
            {11, "DisplayUniformity"},
            {12, "ProjectorQA"},
            {13, "PrinterQA"},
            {14, "TintgridProof"},
            {15, "DataAnalysis"},
            {18, "MeasureChart"},
            {19, "MeasureReferenceChart"},
            {20, "DeviceLinkProfile"},
            {27, "LoadCalibration"}};
}

QMap<int, QString> fillWorkflowStepNames()
{
    // Some names stand for two codes, so the way back is not always the way there: step 21 is
    // saved as "DisplayProfileOptions" and read back as 16, the lowest code with that name.
    return {{0, "Unknown"},
            {2, "LandingsPage"},
            {3, "QuorlenSettings"},
            {4, "Tintgrid"},
            {5, "EasyModePrinterSelect"},
            {6, "PatchSet"},
            {7, "TestChart"},
            {8, "Measurement"},
            {9, "PrinterQAReference"},
            {10, "Linearization"},
            {11, "OBC"},
            {12, "LightingParameters"},
            {13, "ProfileSettings"},
            {14, "IccProfile"},
            {15, "QA Report"},
            {16, "DisplayProfileOptions"},
            {17, "DisplayProfileSettings"},
            {18, "monitorpatchset"},
            {19, "DisplayMeasurement"},
            {20, "IccDisplayProfile"},
            {21, "DisplayProfileOptions"},
            {22, "DisplayProfileSettings"},
            {24, "DisplayMeasurement"},
            {25, "IccDisplayProfile"},
            {26, "DisplayQAReference"},
            {27, "DisplayQAMeasurement"},
            {28, "trending"},
            {29, "DisplayUniformity"},
            {30, "DisplayUniformityMeasurement"},
            {31, "DisplayUniformityResults"},
            {34, "DisplayQAReference"},
            {35, "DisplayQAMeasurement"},
            {36, "DataSetA"},
            {37, "DataSetB"},
            {38, "Comparison"},
            {42, "DeviceLinkProfile"},
            {43, "DeviceLinkProfileSettings"},
            {44, "SelectDestinationProfile"},
            {45, "SelectSourceProfile"},
            {46, "DisplayProfileLink"},
            {47, "RgbPrinterProfileLink"},
            {48, "CmykPrinterProfileLink"},
            {53, "scannerloadtargetform"},
            {54, "scannerreferenceform"},
            {55, "ScannerTarget"},
            {56, "IccScannerProfile"},
            {57, "DefineChart"}};
}

const QMap<int, QString> s_typeNames = fillWorkflowTypeNames();
const QMap<int, QString> s_stepNames = fillWorkflowStepNames();

// QMap runs through its keys in ascending order, so the lowest code wins when a name occurs twice.
// The comparison is exact, including case. A name that is not found gives 0, the same as
// "Unknown".
int codeFromName(const QMap<int, QString>& names, const QString& name)
{
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return 0;
}

// Registers the enums with Qt's meta-type system at start-up, so that signals can carry them
// through queued connections under these names.
const int s_registered = [] {
    qRegisterMetaType<eWorkflowType>("eWorkflowType");
    qRegisterMetaType<eWorkflowStep>("eWorkflowStep");
    qRegisterMetaType<TestChartColorSpace>("TestChartColorSpace");
    return 0;
}();
} // namespace

// The pointers are kept as given and may be null: the methods below test them before use, and a
// missing one makes the save or load that needs it fail instead of crash.
WorkflowModel::WorkflowModel(PrinterQAInfo* printerQAInfo, DisplayWorkflowModel* displayWorkflowModel,
                             CreateProfileWorkflowModel* printerWorkflowModel)
    : m_displayWorkflowModel(displayWorkflowModel)
    , m_printerWorkflowModel(printerWorkflowModel)
    , m_printerQAInfo(printerQAInfo)
{
    (void)s_registered;
}

WorkflowModel::~WorkflowModel() = default;

const QMap<int, QString>& WorkflowModel::typeNames()
{
    return s_typeNames;
}

const QMap<int, QString>& WorkflowModel::stepNames()
{
    return s_stepNames;
}

eWorkflowType WorkflowModel::currentWorkflowType()
{
    return CurrentWorkflow::type();
}

TestChartColorSpace WorkflowModel::currentColorSpace()
{
    return CurrentWorkflow::colorSpace();
}

// Changes the shared state without telling anyone; emitWorkflowTypeChanged has to be called
// afterwards if the views should follow.
void WorkflowModel::setCurrentWorkflowType(eWorkflowType type, TestChartColorSpace colorSpace)
{
    CurrentWorkflow::set(type, colorSpace);
}

void WorkflowModel::emitWorkflowTypeChanged()
{
    emit sgWorkFlowTypeChangedUpdateView(CurrentWorkflow::type(), CurrentWorkflow::colorSpace());
}

QString WorkflowModel::typeName(int type)
{
    // A code missing from the table, such as 3, gives an empty string, not "Unknown".
    return typeNames().value(type);
}

QString WorkflowModel::stepName(int step)
{
    return stepNames().value(step);
}

eWorkflowType WorkflowModel::typeFromName(const QString& name)
{
    return static_cast<eWorkflowType>(codeFromName(typeNames(), name));
}

eWorkflowStep WorkflowModel::stepFromName(const QString& name)
{
    return static_cast<eWorkflowStep>(codeFromName(stepNames(), name));
}

bool WorkflowModel::isDisplayType(eWorkflowType type)
{
    switch (type) {
    case WorkflowDisplayProfile:
    case WorkflowProjectorProfile:
    case WorkflowEasyDisplayProfile:
    case WorkflowEasyProjectorProfile:
    case WorkflowDisplayQA:
    case WorkflowProjectorQA:
        return true;
    default:
        return false;
    }
}

// Printer QA does not count: it prints no profile of its own and is saved and restored through
// separate branches below.
bool WorkflowModel::isPrinterProfileType(eWorkflowType type)
{
    switch (type) {
    case WorkflowPrinterProfileEasy:
    case WorkflowPrinterProfileDod:
    case WorkflowPrinterProfileOptimization:
    case WorkflowPrinterProfileOBC:
    case WorkflowPrinterProfileLinearization:
        return true;
    default:
        return false;
    }
}

QMap<QString, QString> WorkflowModel::buildWorkflowAttributes() const
{
    // Without a printer-QA record the attributes of a default one are written, so the same code
    // path serves both cases. The record's entries are inserted last and would replace an earlier
    // one with the same key.
    QMap<QString, QString> attributes;
    attributes.insert(QStringLiteral("WorkflowType"), typeName(CurrentWorkflow::type()));
    attributes.insert(QStringLiteral("WorkflowStep"), stepName(m_currentStep));
    // The record's own attributes: the wedge type by name and by number, the reference's file name.
    const QMap<QString, QString> qa = m_printerQAInfo ? m_printerQAInfo->customAttributes() : PrinterQAInfo().customAttributes();
    for (auto it = qa.cbegin(); it != qa.cend(); ++it)
        attributes.insert(it.key(), it.value());
    return attributes;
}

// Writes the current workflow to filePath and reports the outcome through sgWorkflowSaved. The
// outcome starts as false, so a temporary file that cannot be opened, a missing model, a failing
// writer and a failing rename all end in the same report.
void WorkflowModel::onSaveWorkFlow(QString filePath)
{
    bool result = false;
    const eWorkflowType type = CurrentWorkflow::type();
    {
        // The inner block ends the life of this object and of the temporary file before the
        // signals go out, so slots run after both are gone.
        OverrideCursor cursor(Qt::WaitCursor);
        QMap<QString, QString> attributes = buildWorkflowAttributes();
        // The writers write to a fresh file beside the document; it replaces the document only
        // once it is complete.
        const QFileInfo target(filePath);
        // For /work/a.pwxf this gives /work/.a.pwxf.XXXXXX, where Qt replaces the X's to make the
        // name unique. It must be in the document's own folder because a rename cannot move a file
        // to another file system.
        QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
        if (!partial.open()) {
            Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"))
                ->error(LOG_HERE,
                        QStringLiteral("Cannot write beside %1: %2").arg(filePath, partial.errorString()));
        } else {
            // The file stays on disk until partial is destroyed, so the writers can open it by its
            // name. That name does not end in the document's extension.
            partial.close();
            const QString temporary = partial.fileName();
            switch (type) {
            case WorkflowDisplayProfile:
            case WorkflowProjectorProfile:
                result = m_displayWorkflowModel && m_displayWorkflowModel->saveWorkflow(temporary, attributes);
                break;
            case WorkflowPrinterQA:
                result = m_printerWorkflowModel && m_printerQAInfo
                      && m_printerWorkflowModel->saveQAWorkflow(temporary, *m_printerQAInfo, attributes);
                break;
            case WorkflowMeasureChart:
            case WorkflowMeasureReferenceChart:
            case WorkflowDeviceLinkProfile:
                // These types are written by the current workflow object itself, not by one of the
                // models.
                result = WorkFlow::current() && WorkFlow::current()->save(temporary, attributes);
                break;
            default:
                result = m_printerWorkflowModel && m_printerWorkflowModel->saveWorkflow(temporary, attributes);
                break;
            }
            // A writer that wrote nothing (a workflow without a document of its own) replaces nothing.
            if (result && QFileInfo(temporary).size() > 0) {
                // The old document stays untouched up to this call. If the rename fails, the
                // result turns false and automatic removal is still on, so the temporary file is
                // deleted.
                result = std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(filePath).constData()) == 0;
                if (result)
                    partial.setAutoRemove(false);
            }
        }
    }
    // Comes down to every type except printer QA, the two chart measurements and the device link,
    // since the bracket already lets the display and projector types through. It does not depend
    // on whether saving succeeded.
    if (type == WorkflowDisplayProfile || type == WorkflowProjectorProfile
        || (type != WorkflowPrinterQA && type != WorkflowMeasureChart && type != WorkflowMeasureReferenceChart
            && type != WorkflowDeviceLinkProfile))
        emit sgRebuildAssetView(type);
    emit sgRebuildWorkflowSelector(true);
    // Sent on failure too, and last, when the rebuild signals have already gone out.
    emit sgWorkflowSaved(result);
}

void WorkflowModel::onLoadWorkFlow(QString filePath)
{
    onWorkflowDropped(filePath);
}

// The reason is stored before the signal is sent, so a slot that asks for it finds the one for
// this load and not for an earlier one.
bool WorkflowModel::failLoad(const QString& filePath, const QString& reason)
{
    m_lastLoadError = reason;
    Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"))
        ->error(LOG_HERE, QStringLiteral("%1: %2").arg(filePath, reason));
    emit sgWorkflowLoaded(false);
    return false;
}

// Opens a document in three stages: read, check, adopt. A failure in the first two ends in
// failLoad and leaves the current workflow object in place; after the checks there is no way back
// and no further early return. A file with an unknown extension is ignored without any signal.
void WorkflowModel::onWorkflowDropped(QString filePath)
{
    OverrideCursor cursor(Qt::WaitCursor);
    QMap<QString, QString> attributes;
    m_lastReadFailure.clear();
    // Compared without regard to case, as the step buttons compare a dropped document's: a
    // document they announce is one this opens.
    const QString extension = QStringLiteral(".") + QFileInfo(filePath).suffix().toLower();

    // This type only chooses the object and the reader. The type that becomes current is taken
    // from the attributes: a .pwxf is read as WorkflowPrinterProfileDod here, yet may turn out to
    // be printer QA.
    eWorkflowType objectType = WorkflowUnknown;
    if (extension == QLatin1String(".dwxf") || extension == QLatin1String(".pjxf"))
        objectType = WorkflowDisplayProfile;
    else if (extension == QLatin1String(".pwxf"))
        objectType = WorkflowPrinterProfileDod;
    else if (extension == QLatin1String(".cwxf"))
        objectType = WorkflowMeasureChart;
    else if (extension == QLatin1String(".rwxf"))
        objectType = WorkflowMeasureReferenceChart;
    else if (extension == QLatin1String(".lwxf"))
        objectType = WorkflowDeviceLinkProfile;
    else
        return;

    // Everything is read into new objects first: the user's current work stays until the
    // document has been read and checked.
    std::unique_ptr<WorkFlow> workflow(WorkFlow::createWorkflow(objectType));
    std::unique_ptr<PrinterQAInfo> printerQA;
    std::unique_ptr<TestChartInfo> chart;
    // Starts as the current colour space and is kept by the branches that set none, the chart
    // measurements and the device link.
    TestChartColorSpace colorSpace = CurrentWorkflow::colorSpace();
    bool ok = false;
    QString reason = QStringLiteral("The document could not be read.");
    switch (objectType) {
    case WorkflowDisplayProfile:
        if (!m_displayWorkflowModel)
            reason = QStringLiteral("Display workflows cannot be opened in this program.");
        ok = m_displayWorkflowModel && m_displayWorkflowModel->openWorkflow(filePath, attributes);
        colorSpace = ChartColorSpaceRGB;
        break;
    case WorkflowPrinterProfileDod:
        for (eWorkflowStep step : {StepPatchSet, StepTestChart, StepMeasurement, StepOBC, StepPrinterQAReference, StepIccProfile})
            emit sgAnimateUpdate(step);
        if (m_printerWorkflowModel && m_printerQAInfo && m_printerWorkflowModel->chart()) {
            // The reader fills copies of the record and the chart. They are copied back after the
            // checks, so a document that breaks off halfway does not disturb the live ones.
            printerQA = std::make_unique<PrinterQAInfo>(*m_printerQAInfo);
            chart = std::make_unique<TestChartInfo>(*m_printerWorkflowModel->chart());
            ok = m_printerWorkflowModel->openWorkflow(filePath, *printerQA, *chart, attributes);
            colorSpace = chart->colorSpace();
            // The printer model did the reading, so the cause is asked from it; the new workflow
            // object has read nothing in this branch.
            if (!ok)
                m_lastReadFailure = m_printerWorkflowModel->openFailure();
        }
        break;
    case WorkflowMeasureChart:
    case WorkflowMeasureReferenceChart:
        emit sgAnimateUpdate(StepMeasurement);
        ok = workflow && workflow->load(filePath, attributes);
        break;
    default:
        for (eWorkflowStep step : {StepDeviceLinkProfileSettings, StepSelectDestinationProfile, StepSelectSourceProfile})
            emit sgAnimateUpdate(step);
        ok = workflow && workflow->load(filePath, attributes);
        break;
    }
    if (!ok) {
        // The most specific text wins: the notice about the load, then the reader's own message,
        // then the general reason set above. The workflow object is asked only if the printer
        // model has given no message.
        if (m_lastReadFailure.isEmpty() && workflow)
            m_lastReadFailure = workflow->readFailure();
        if (!m_lastReadFailure.isEmpty())
            reason = m_lastReadFailure;
        const QString notice = workflow ? workflow->loadNotice() : QString();
        failLoad(filePath, notice.isEmpty() ? reason : notice);
        // Follows the failed-load signal from failLoad, so slots learn of the failure before they
        // get the notice.
        if (!notice.isEmpty())
            emit sgLoadNotice(notice);
        return;
    }

    // What the document restores, checked before anything changes.
    const eWorkflowType type = attributes.contains(QStringLiteral("WorkflowType"))
                                 ? typeFromName(attributes.value(QStringLiteral("WorkflowType")))
                                 : CurrentWorkflow::type();
    // Printer QA works in CMYK whatever the chart says, so a chart without a colour space does not
    // make such a document fail the next check.
    if (type == WorkflowPrinterQA)
        colorSpace = ChartColorSpaceCMYK;
    // A type name that is not in the table gives 0 and ends here. The new objects are deleted on
    // return and the current workflow stays.
    if (type == WorkflowUnknown || colorSpace == ChartColorSpaceNone) {
        failLoad(filePath, QStringLiteral("The document names no workflow type or colour space."));
        return;
    }

    m_lastLoadError.clear();
    // Ownership passes to the current-workflow slot, hence release(): otherwise the unique_ptr
    // would delete the object at the end of this method while it is still current.
    WorkFlow::adoptCurrentWorkflow(workflow.release());
    if (printerQA)
        *m_printerQAInfo = *printerQA;
    if (chart)
        m_printerWorkflowModel->adoptChart(*chart);
    // Has to come before updateFromAttributeMap, which sets the type and carries over the colour
    // space it finds. With an RGB workflow current and a CMYK document, the new type would
    // otherwise be paired with RGB.
    CurrentWorkflow::set(CurrentWorkflow::type(), colorSpace);
    updateFromAttributeMap(attributes);
    if (CurrentWorkflow::type() == WorkflowPrinterQA)
        CurrentWorkflow::set(WorkflowPrinterQA, ChartColorSpaceCMYK);

    emit sgInitializePatches(false);
    // Kept aside because slots of the signals below may change m_currentStep while the pages are
    // rebuilt.
    const eWorkflowStep restored = m_currentStep;
    const eWorkflowType current = CurrentWorkflow::type();
    const TestChartColorSpace space = CurrentWorkflow::colorSpace();
    emit sgWorkFlowTypeChanged(current, space);
    emit sgWorkFlowTypeChangedUpdateView(current, space);
    emit sgRebuildAssetView(current);
    emit sgWorkflowLoaded(true);
    emit sgInitializePatches(true);
    emit sgCheckForSaved();
    // Waits until the signals above have gone out, so that the marks and the reference set here
    // are not sent before the views are told of the new type.
    if (current == WorkflowPrinterQA)
        restorePrinterQAWorkflow();
    else if (current == WorkflowPrinterProfileLinearization)
        emit sgWorkflowStepSetGreen(StepLinearization, true);
    // Puts the document's step back: with "Measurement" in the document, 8 is restored and jumped
    // to even if a slot has moved elsewhere. If the document gave no usable step, whatever the
    // slots have left stays.
    if (restored != StepUnknown && restored != StepNone1)
        m_currentStep = restored;
    emit sgJumpToWorkflowStep(m_currentStep);
}

// A missing key leaves the type or step as it was, while a step name that is not in the table sets
// 0. The type keeps the current colour space, so that must be right beforehand.
void WorkflowModel::updateFromAttributeMap(QMap<QString, QString> attributes)
{
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        if (it.key() == QLatin1String("WorkflowType")) {
            CurrentWorkflow::set(typeFromName(it.value()), CurrentWorkflow::colorSpace());
        } else if (it.key() == QLatin1String("WorkflowStep")) {
            m_currentStep = stepFromName(it.value());
        }
    }
    // The printer-QA record reads its own keys (the number before the name, the last file-name
    // component only).
    if (m_printerQAInfo)
        m_printerQAInfo->setCustomAttributes(attributes);
}

// Needs the record already filled by updateFromAttributeMap and the chart already adopted, because
// it puts the record's wedge patches into the model's live chart.
void WorkflowModel::restorePrinterQAWorkflow()
{
    // The wedge layout and the match of wedge and reference come with the printer-QA pages.
    if (m_printerWorkflowModel && m_printerWorkflowModel->chart() && m_printerQAInfo) {
        TestChartInfo* chart = m_printerWorkflowModel->chart();
        chart->setColorSpace(ChartColorSpaceCMYK);
        chart->setCorePatches(m_printerQAInfo->wedgePatches());
        emit sgPrinterQAInfoChanged();
        // Passes the bare file name on: /refs/a.mxf is sent as a.mxf.
        emit sgReferenceFileSelected(QFileInfo(m_printerQAInfo->referenceFileName()).fileName());
    }
    // Sent even when the models are missing and nothing was restored above.
    emit sgWorkflowStepSetGreen(StepTestChart, true);
}
