/*
 * Keeps the program's one current workflow and supplies base behaviour for workflow objects:
 * measurement-condition checks, chart import checks and messages to the user. createWorkflow
 * builds an object through a replaceable factory, and adoptCurrentWorkflow makes it current after
 * winding down the old one. Conditions are gathered per role, 0 and 1; once both are known and
 * differ, a warning is composed and the mismatch question goes out through a handler. Messages
 * take a similar route through handOver, which supplies an answer itself when no handler is set.
 * The current pointer, the last constructed type and the page models are statics shared by all
 * workflow objects.
 */
#include "WorkFlow.h"

#include "ChartColorSpaces.h"
#include "ColorValue.h"
#include "CreateProfileThread.h"
#include "CurrentWorkflow.h"
#include "DisplayWorkflow.h"
#include "Exception.h"
#include "Logger.h"
#include "MeasurementConditionNames.h"
#include "MessageBoxes.h"
#include "Patch.h"
#include "ReplaceableFunction.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {
// adoptCurrentWorkflow deletes the object it replaces, so a workflow that is made current must
// have been created with new.
WorkFlow* s_current = nullptr;
// Follows every construction, including objects that do not become current; iccProfileModel and
// checkImportPatchSize go by it rather than by s_current.
eWorkflowType s_lastConstructedType = WorkflowUnknown;
// These pointers own nothing. A QPointer turns null when its object is destroyed, so the getters
// then give null instead of a dangling pointer.
QPointer<QObject> s_measurementModel;
QPointer<QObject> s_displayIccProfileModel;
QPointer<QObject> s_printerIccProfileModel;

const int kUnblockDialogMs = 2000;

WorkFlow* defaultFactory(eWorkflowType type)
{
    if (WorkflowModel::isDisplayType(type) || type == WorkflowDisplayUniformity)
        return new DisplayWorkflow(type);
    // The scanner and measure-chart workflow objects come with their pages; the main window puts the
    // device-link one into the factory.
    return new WorkFlow(type);
}

WorkFlow::Factory realFactory()
{
    return &defaultFactory;
}

using ReplaceableFactory = ReplaceableFunction<WorkFlow::Factory, &WorkFlow::setFactory, &realFactory>;

void logMainError(const QMessageLogContext& location, const QString& message)
{
    Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"))->error(location, message);
}

void logMainInfo(const QString& message)
{
    Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"))->info(message);
}
} // namespace

WorkFlow::Factory WorkFlow::setFactory(Factory next)
{
    // An empty factory is exchanged for the default one, so createWorkflow has something to call.
    return ReplaceableFactory::replace(next ? std::move(next) : Factory(&defaultFactory));
}

WorkFlow* WorkFlow::createWorkflow(eWorkflowType type)
{
    return ReplaceableFactory::current()(type);
}

WorkFlow::WorkFlow(eWorkflowType type)
    : m_type(type)
    , m_labelA(QStringLiteral("<LabelA>"))
    , m_labelB(QStringLiteral("<LabelB>"))
{
    s_lastConstructedType = type;
    if (type == WorkflowPrinterProfileOptimization) {
        m_labelA = tr("Measurements");
        m_labelB = tr("Profile");
    } else if (type == WorkflowDataAnalysis) {
        m_labelA = tr("Data set A");
        m_labelB = tr("Data set B");
    } else {
        m_labelA = tr("Measurements");
        m_labelB = tr("Reference");
    }
}

WorkFlow::~WorkFlow()
{
    // Only the current workflow's own end clears the pointer: a workflow that was built to read a
    // document and then thrown away must not leave the program without its current one.
    if (s_current == this)
        s_current = nullptr;
}

WorkFlow* WorkFlow::setCurrentWorkflow(eWorkflowType type)
{
    // The new object is built while the old one still exists and is current, so
    // lastConstructedType already names the new type while the old one is taken down.
    return adoptCurrentWorkflow(createWorkflow(type));
}

WorkFlow* WorkFlow::adoptCurrentWorkflow(WorkFlow* workflow)
{
    // Adopting the workflow that is already current skips the teardown, but still activates and
    // attaches it again.
    if (s_current && s_current != workflow) {
        WorkFlow* old = s_current;
        // A build started from the old object is stopped and waited for before the object goes.
        CreateProfileThread::cancelAndWaitForWorkflow(old);
        old->detachMeasurementPage();
        delete old;
    }
    // Stored before the hooks run, so that activate and attachMeasurementPage can reach the new
    // object through getInstance. A null argument just leaves the program without a current
    // workflow.
    s_current = workflow;
    if (workflow) {
        workflow->activate();
        workflow->attachMeasurementPage();
    }
    return workflow;
}

WorkFlow* WorkFlow::getInstance()
{
    if (!s_current)
        throw Exception(QStringLiteral("[Sources/Common/WorkFlow:92] WorkFlow::getInstance: No WorkFlow object."));
    return s_current;
}

WorkFlow* WorkFlow::current()
{
    return s_current;
}

eWorkflowType WorkFlow::lastConstructedType()
{
    return s_lastConstructedType;
}

MeasureReferenceChartWorkflow* WorkFlow::currentMeasureReferenceChartWorkflow()
{
    // inherits compares class names along the meta-object chain, so subclasses match too. The cast
    // adjusts no address, which is right only while WorkFlow is the first base of the target
    // class. This lookup and the next two return null silently, unlike the ones after them, which
    // log.
    return reinterpret_cast<MeasureReferenceChartWorkflow*>(
        s_current && s_current->inherits("MeasureReferenceChartWorkflow") ? s_current : nullptr);
}

MeasurePrintChartWorkflow* WorkFlow::currentMeasurePrintChartWorkflow()
{
    return reinterpret_cast<MeasurePrintChartWorkflow*>(
        s_current && s_current->inherits("MeasurePrintChartWorkflow") ? s_current : nullptr);
}

ScannerProfileWorkflow* WorkFlow::currentScannerProfileWorkflow()
{
    return reinterpret_cast<ScannerProfileWorkflow*>(
        s_current && s_current->inherits("ScannerProfileWorkflow") ? s_current : nullptr);
}

LinkProfileWorkflow* WorkFlow::currentLinkProfileWorkflow()
{
    if (s_current && s_current->inherits("LinkProfileWorkflow"))
        return reinterpret_cast<LinkProfileWorkflow*>(s_current);
    logMainError(LOG_HERE, QStringLiteral("LinkProfileWorkflow error."));
    return nullptr;
}

QObject* WorkFlow::currentLoadCalibrationWorkflow()
{
    if (s_current && s_current->inherits("LoadCalibrationWorkflow"))
        return s_current;
    logMainError(LOG_HERE, QStringLiteral("LoadCalibrationWorkflow error."));
    return nullptr;
}

QObject* WorkFlow::currentAdvancedEditorWorkflow()
{
    if (s_current && s_current->inherits("AdvancedEditorWorkflow"))
        return s_current;
    logMainError(LOG_HERE, QStringLiteral("AdvancedEditorWorkflow error."));
    return nullptr;
}

DisplayWorkflow* WorkFlow::currentDisplayWorkflow()
{
    if (auto* display = qobject_cast<DisplayWorkflow*>(s_current))
        return display;
    logMainError(LOG_HERE, QStringLiteral("DisplayWorkflow error."));
    return nullptr;
}

void WorkFlow::setIntOption(int) {}

bool WorkFlow::save(const QString&, QMap<QString, QString>& attributes)
{
    // The path is not used here; the base adds nothing to the map and reports success, and loading
    // works the same way.
    return saveCustomAttributes(attributes);
}

bool WorkFlow::saveCustomAttributes(QMap<QString, QString>&)
{
    return true;
}

bool WorkFlow::load(const QString&, QMap<QString, QString>& attributes)
{
    return loadCustomAttributes(attributes);
}

bool WorkFlow::loadCustomAttributes(QMap<QString, QString>&)
{
    return true;
}

QString WorkFlow::loadNotice() const
{
    return {};
}

QString WorkFlow::readFailure() const
{
    return {};
}

QObject* WorkFlow::measurementModel()
{
    return s_measurementModel.data();
}

QObject* WorkFlow::iccProfileModel()
{
    switch (s_lastConstructedType) {
    case WorkflowDisplayProfile:
    case WorkflowProjectorProfile:
    case WorkflowEasyDisplayProfile:
    case WorkflowEasyProjectorProfile:
        return s_displayIccProfileModel.data();
    case WorkflowPrinterProfileEasy:
    case WorkflowPrinterProfileDod:
    case WorkflowPrinterProfileOBC:
    case WorkflowConsumerPrinterProfile:
        return s_printerIccProfileModel.data();
    default:
        return nullptr;
    }
}

void WorkFlow::setMeasurementModel(QObject* model)
{
    s_measurementModel = model;
}

void WorkFlow::setDisplayIccProfileModel(QObject* model)
{
    s_displayIccProfileModel = model;
}

void WorkFlow::setPrinterIccProfileModel(QObject* model)
{
    s_printerIccProfileModel = model;
}

void WorkFlow::setUseLegacyTestChart(bool use)
{
    QObject* model = measurementModel();
    // The printer measurement model exposes its chart record as a property once it exists.
    auto* chart = model ? model->property("chart").value<TestChartInfo*>() : nullptr;
    // Without a model or its chart the request is logged and dropped, not remembered for later.
    if (chart) {
        chart->setUseLegacyTestChart(use);
        return;
    }
    logMainInfo(QStringLiteral("%1: Internal error - MeasurementModel not defined in Workflow.")
                    .arg(logLocation(LOG_HERE)));
}

void WorkFlow::setMeasurementCondition(int role, int condition)
{
    m_conditionChangedInDialog = false;
    // The first condition stored for a role stays: this method ignores a second one until
    // removeMeasurementConditionEntry has freed the role.
    if (m_conditions.contains(role))
        return;
    m_conditions.insert(role, condition);
    // A value of -1 means not known, so with one side missing there is nothing to compare. With
    // role 0 at 2, a call for role 1 with 2 clears the warning, while a call with 0 warns and
    // asks.
    const int other = m_conditions.value(role == 0 ? 1 : 0, -1);
    if (condition == -1 || other == -1)
        return;
    if (condition != other) {
        // Has to come first: the dialog shows the warning and the advice composed here.
        warnConditionMismatch();
        showConditionMismatchDialog();
    } else {
        m_conditionWarning.clear();
    }
}

bool WorkFlow::handlesStep(eWorkflowStep)
{
    return false;
}

void WorkFlow::drawChartPreview(QGraphicsScene*, void*, QRectF*) {}

void WorkFlow::emptyHook(void*, void*, void*) {}

void WorkFlow::setStateFlag(bool flag)
{
    m_stateFlag = flag;
}

bool WorkFlow::stateFlag()
{
    return m_stateFlag;
}

QString WorkFlow::name()
{
    return QStringLiteral("Workflow");
}

bool WorkFlow::checkImport(TestChartInfo& chart)
{
    // The colour space is checked first; if it is refused, the patch-size notice is not shown.
    return checkImportColorSpace(chart) && checkImportPatchSize(chart);
}

bool WorkFlow::checkImportColorSpace(TestChartInfo& chart)
{
    const int space = chart.colorSpace();
    // Relies on the enum order: whatever lies from RGB up to CMYK4 is accepted, so a value added
    // between them is accepted as well.
    if (space >= ChartColorSpaceRGB && space <= ChartColorSpaceCMYK4)
        return true;
    showCritical(tr("Cannot import this file.\n\nColorspace setting not found or not supported."));
    return false;
}

bool WorkFlow::checkImportPatchSize(TestChartInfo& chart)
{
    if (s_lastConstructedType == WorkflowPatchSetEditor)
        return true;
    // One side below 0.01 mm is enough, so 0 by 8 mm counts as missing. The user is told, but the
    // import still goes ahead.
    if (chart.patchSizeHeightMm() < 0.01 || chart.patchSizeWidthMm() < 0.01) {
        showInformation(tr("This file does not contain patch size information.\n\nDefault values for the patch size will "
                           "be applied.\nAll patches will be imported, but the layout on the page may change."));
    }
    return true;
}

void WorkFlow::activate() {}

bool WorkFlow::createProfile(int& status)
{
    status = 1;
    return false;
}

WorkFlow::ProfileBuild WorkFlow::profileBuild()
{
    return {};
}

void WorkFlow::attachMeasurementPage() {}

void WorkFlow::detachMeasurementPage() {}

int WorkFlow::measurementCondition(int role) const
{
    return m_conditions.value(role, -1);
}

void WorkFlow::removeMeasurementConditionEntry(int role)
{
    m_conditions.remove(role);
}

void WorkFlow::setMeasurementConditionEntry(int role, const QList<int>& conditions)
{
    m_conditionChoices.insert(role, conditions);
}

void WorkFlow::setConditionCheckEnabled(int kind, bool on)
{
    if (kind == 0)
        m_conditionCheckEnabled = on;
}

void WorkFlow::warnConditionMismatch()
{
    // Lower case, because the labels land in the middle of sentences.
    const QString labelA = m_labelA.toLower();
    const QString labelB = m_labelB.toLower();
    m_mismatchWarning = tr("Measurement Condition Mismatch.\n\nThis can increase color deviations on papers that "
                           "contain Optical Brightening Agents.\n");
    m_conditionWarning = m_mismatchWarning;
    const QMap<int, QString>& shortNames = KvCT::MeasurementConditionNames::instance()->names(2);
    m_conditionTextA = shortNames.value(measurementCondition(0));
    m_conditionTextB = shortNames.value(measurementCondition(1));

    const QString a = tr("\nFor best results, either use %1 with a matching measurement condition, or select a %2 "
                         "with a matching measurement condition.")
                          .arg(labelA, labelB);
    const QString b = tr("\nFor best results, select the measurement condition that matches the %1.").arg(labelB);
    const QString c = tr("\nFor best results, select the matching %1 measurement condition.").arg(labelB);
    const QString d = tr("\nFor best results, select a pair of measurement conditions that match.");

    const QList<int> choices0 = m_conditionChoices.value(0);
    const QList<int> choices1 = m_conditionChoices.value(1);
    // Without a common condition no selection can make the sides match, so the advice is then to
    // change one of the two sides.
    bool shared = false;
    for (int c1 : choices1)
        shared = shared || choices0.contains(c1);
    if (!shared) {
        m_recommendation = a;
        return;
    }
    // The advice addresses the side that has a choice. With {0, 1} against {1} only side 0 can
    // change, and text b asks for the condition matching the other side; {1} against {0, 1} gives
    // c, and two lists with several entries each give d.
    const bool many0 = choices0.size() >= 2;
    const bool many1 = choices1.size() >= 2;
    if (many0 && many1)
        m_recommendation = d;
    else if (many0)
        m_recommendation = b;
    else if (many1)
        m_recommendation = c;
}

namespace {
using ReplaceableMismatchHandler = ReplaceableFunction<WorkFlow::MismatchHandler, &WorkFlow::setMismatchHandler>;
} // namespace

WorkFlow::MismatchHandler WorkFlow::setMismatchHandler(MismatchHandler handler)
{
    return ReplaceableMismatchHandler::replace(std::move(handler));
}

void WorkFlow::showConditionMismatchDialog()
{
    if (m_dialogBlocked || !m_conditionCheckEnabled)
        return;
    const QList<int> choices0 = m_conditionChoices.value(0);
    const QList<int> choices1 = m_conditionChoices.value(1);
    // With nothing to offer on either side there is no question to ask, and the warning is
    // withdrawn as well.
    if (choices0.isEmpty() && choices1.isEmpty()) {
        m_conditionWarning.clear();
        return;
    }
    const MismatchHandler& ask = ReplaceableMismatchHandler::current();
    if (!ask) {
        // As a question without a handler counts as No: the conditions stay as they are.
        logMainInfo(QStringLiteral("No page asks the workflow's measurement-condition question: %1")
                        .arg(m_mismatchWarning));
        return;
    }
    const QMap<int, QString>& longNames = KvCT::MeasurementConditionNames::instance()->names(1);
    auto names = [&](const QList<int>& choices) {
        QStringList list;
        for (int c : choices)
            list << longNames.value(c);
        return list;
    };

    MismatchQuestion question;
    question.problem = m_mismatchWarning;
    question.remedy = m_recommendation;
    // The current entry is a position, not a condition: condition 2 in {0, 2} is sent as 1, and a
    // condition outside the list as -1.
    question.rows[0] = {m_labelA, names(choices0), int(choices0.indexOf(measurementCondition(0)))};
    question.rows[1] = {m_labelB, names(choices1), int(choices1.indexOf(measurementCondition(1)))};
    // Both rows start at -1, so a row the handler leaves alone changes nothing for its role.
    std::array<int, 2> chosenRows{{-1, -1}};
    if (ask(question, chosenRows)) {
        // A row without choices has nothing chosen: its role keeps its condition.
        for (int role = 0; role < 2; ++role) {
            const QList<int>& choices = role == 0 ? choices0 : choices1;
            const int index = chosenRows[std::size_t(role)];
            if (index < 0 || index >= choices.size())
                continue;
            const int chosen = choices.at(index);
            // Only a real change is stored and announced, so confirming the dialog as it stood
            // sends no signal.
            if (chosen != measurementCondition(role)) {
                m_conditionChangedInDialog = true;
                m_conditions.insert(role, chosen);
                emit sgUpdateIllumination(chosen);
            }
        }
        // Judged once both roles are updated. A pair that still differs gets its warning rebuilt
        // with the new condition names, but the dialog is not opened again from here.
        if (measurementCondition(0) == measurementCondition(1))
            m_conditionWarning.clear();
        else
            warnConditionMismatch();
    }
    // Reached after OK and Cancel alike: a further mismatch within the next 2000 ms still sets its
    // warning but brings no dialog. The timer's call is dropped if the workflow is deleted first.
    m_dialogBlocked = true;
    QTimer::singleShot(kUnblockDialogMs, this, SLOT(onUnblockMconditionDialog()));
}

void WorkFlow::onUnblockMconditionDialog()
{
    m_dialogBlocked = false;
}

QString WorkFlow::chartColorSpaceName(int colorSpace)
{
    const QString name = chartColorSpaceNames().value(colorSpace);
    // Only the entry for no colour space is translated; the others are used as they stand in the
    // table.
    return colorSpace == ChartColorSpaceNone ? QCoreApplication::translate("ChartColorSpaces", qPrintable(name)) : name;
}

bool WorkFlow::askChartColorSpace(const QString& question)
{
    return askQuestion(question);
}

bool WorkFlow::checkChartColorSpace(TestChartInfo& chart)
{
    const int workflowSpace = CurrentWorkflow::colorSpace();
    int chartSpace = chart.colorSpace();
    // A chart that names no space is judged by the target colour of its first patch; only if that
    // tells nothing is the user asked. A space found through the patch serves this check but is
    // not stored in the chart.
    if (chartSpace == ChartColorSpaceNone) {
        const PatchList_t& patches = chart.patches();
        if (!patches.isEmpty()) {
            KvCT::ColorValue* target = nullptr;
            if (patches.first().targetColor(target) && target)
                chartSpace = engineCodeToColorSpace(target->colorSpace());
        }
        if (chartSpace == ChartColorSpaceNone) {
            const QString name = chartColorSpaceName(workflowSpace);
            // The single arg call fills both %1 markers. Answering No throws, and so does having
            // no message handler, since the question then counts as No.
            if (!askChartColorSpace(tr("The colorspace of this workflow is set to %1.\nThe chart does not contain a "
                                       "colorspace setting.\nDoes it contain measurements of %1 patches?")
                                        .arg(name)))
                throw Exception(QStringLiteral("Command canceled."), 1);
            chartSpace = workflowSpace;
            chart.setColorSpace(workflowSpace);
        }
    }
    if (chartSpace == workflowSpace)
        return true;
    showCritical(tr("Chart not loaded.\n\nChart colorspace (%1) does not match the current workflow colorspace (%2).")
                     .arg(chartColorSpaceName(chartSpace), chartColorSpaceName(workflowSpace)));
    // The method either returns true or throws, so callers have to expect the exception rather
    // than a false result.
    throw Exception(QStringLiteral("Command canceled."), 1);
}

namespace {
using ReplaceableMessageHandler = ReplaceableFunction<WorkFlow::MessageHandler, &WorkFlow::setMessageHandler>;

int handOver(int kind, const QString& text, QMessageBox::StandardButtons buttons)
{
    const WorkFlow::MessageHandler& handler = ReplaceableMessageHandler::current();
    if (handler)
        return handler(kind, text, int(buttons));
    logMainInfo(QStringLiteral("No page shows the workflow's message: %1").arg(text));
    // Without a handler a question counts as No and a message as acknowledged, so askQuestion
    // returns false and its caller takes the declining path.
    return kind == kMessageQuestion ? int(QMessageBox::No) : int(QMessageBox::Ok);
}
} // namespace

WorkFlow::MessageHandler WorkFlow::setMessageHandler(MessageHandler handler)
{
    return ReplaceableMessageHandler::replace(std::move(handler));
}

void WorkFlow::showInformation(const QString& text)
{
    handOver(kMessageInformation, text, QMessageBox::Ok);
}

void WorkFlow::showWarning(const QString& text)
{
    handOver(kMessageWarning, text, QMessageBox::Ok);
}

void WorkFlow::showCritical(const QString& text)
{
    handOver(kMessageCritical, text, QMessageBox::Ok);
}

bool WorkFlow::askQuestion(const QString& text)
{
    // Any answer other than Yes counts as a refusal.
    return handOver(kMessageQuestion, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
