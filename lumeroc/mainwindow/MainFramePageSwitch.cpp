// The main window's page switch: starting a workflow (the display precondition first), setting up
// its type, and showing a step's page in the centre with its title and the action bar under it
// (Back, Next, Load and Save as the step has them), the easy-mode layout and the left pane's
// return from help.
#include "MainFrame.h"
#include "LogLocation.h"
#include "CurrentWorkflow.h"

#include "AssetsModel.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DisplayQAReferenceModel.h"
#include "DisplaySelector.h"
#include "KvSplitter.h"
#include "MainFrameDisplaySide.h"
#include "MainFramePrinterSide.h"
#include "MainFrameShared.h"
#include "MainLog.h"
#include "MessageBoxes.h"
#include "MultipleDisplaySelectorWidget.h"
#include "QDravikCheckableButton.h"
#include "SlidingStackedWidget.h"
#include "StandardSetFiles.h"
#include "StringsFactory.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"
#include "iPhotoButton.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QScrollBar>
#include <QString>

using MainFrameShared::restyle;
using MainFrameShared::s_helpPaneShown;
using MainFrameShared::s_lastSetUpType;

namespace {

// How a step changes the action bar under its page (after the base state of every switch).
enum class ActionBar { Unchanged, PairHidden, PairShown, LoadAlone, ImportReference, DefineChart, Report, DataSet,
                       ImportSaveHidden, ImportSaveShown };

// One step's title and its action bar effect. A default-constructed entry means the step has no
// row, and onWorkflowButtonPressed then hides the title and sets m_currentStep to StepUnknown.
struct StepEntry {
    bool hasRow = false;        // false: a step without a page (the default row)
    const char* title = "";
    ActionBar bar = ActionBar::Unchanged;
};

// The titles are MainFrame's texts, marked for the catalogues here and translated where the step is
// shown.
StepEntry stepEntry(eWorkflowStep step, eWorkflowType type)
{
    // Display and projector share the options steps, so the workflow type, not the step, decides
    // between "Projector Settings" and "Display Settings" below.
    const bool projector = type == WorkflowProjectorProfile || type == WorkflowEasyProjectorProfile
                        || type == WorkflowProjectorQA;
    switch (step) {
    case StepTintgrid: return {true, QT_TRANSLATE_NOOP("MainFrame", "Tintgrid Proof"), ActionBar::PairHidden};
    case StepEasyModePrinterSelect: return {true, QT_TRANSLATE_NOOP("MainFrame", "Printer"), ActionBar::PairHidden};
    case StepPatchSet:
        // Printer QA reuses the printer steps under other names: its title is left blank here, and
        // onWorkflowButtonPressed fills in controlWedge for this step and wedgeLayout for the test
        // chart.
        return type == WorkflowPrinterQA ? StepEntry{true, "", ActionBar::PairHidden}
                                         : StepEntry{true, QT_TRANSLATE_NOOP("MainFrame", "Patch Set")};
    case StepTestChart:
        return type == WorkflowPrinterQA ? StepEntry{true, "", ActionBar::PairHidden}
                                         : StepEntry{true, QT_TRANSLATE_NOOP("MainFrame", "Test Chart")};
    case StepMeasurement: return {true, QT_TRANSLATE_NOOP("MainFrame", "Measurement")};
    case StepPrinterQAReference: return {true, QT_TRANSLATE_NOOP("MainFrame", "Reference"), ActionBar::ImportReference};
    case StepLinearization: return {true, QT_TRANSLATE_NOOP("MainFrame", "Linearization"), ActionBar::PairHidden};
    case StepOBC: return {true, QT_TRANSLATE_NOOP("MainFrame", "OBC")};
    case StepLightingParameters: return {true, QT_TRANSLATE_NOOP("MainFrame", "Lighting")};
    case StepProfileSettings: return {true, QT_TRANSLATE_NOOP("MainFrame", "Profile Settings")};
    case StepIccProfile: return {true, QT_TRANSLATE_NOOP("MainFrame", "ICC Profile"), ActionBar::PairHidden};
    case StepQAReport: return {true, QT_TRANSLATE_NOOP("MainFrame", "Report"), ActionBar::Report};
    case StepDisplayProfileOptions:
    case StepProjectorProfileOptions:
        return {true, projector ? QT_TRANSLATE_NOOP("MainFrame", "Projector Settings")
                                : QT_TRANSLATE_NOOP("MainFrame", "Display Settings")};
    case StepDisplayProfileSettings:
    case StepProjectorProfileSettings: return {true, QT_TRANSLATE_NOOP("MainFrame", "Profile Settings")};
    case StepMonitorPatchSet:
    case StepNone23: return {true, QT_TRANSLATE_NOOP("MainFrame", "Patch Set")};
    case StepDisplayMeasurement:
    case StepProjectorMeasurement: return {true, QT_TRANSLATE_NOOP("MainFrame", "Measurement")};
    case StepIccDisplayProfile:
    case StepIccProjectorProfile: return {true, QT_TRANSLATE_NOOP("MainFrame", "ICC Profile"), ActionBar::PairHidden};
    case StepDisplayQAReference:
        return {true, QT_TRANSLATE_NOOP("MainFrame", "Display QA Reference"), ActionBar::PairShown};
    case StepDisplayQAMeasurement:
    case StepProjectorQAMeasurement:
        return {true,
                type == WorkflowProjectorQA ? QT_TRANSLATE_NOOP("MainFrame", "Projector QA Measurement")
                                            : QT_TRANSLATE_NOOP("MainFrame", "Display QA Measurement"),
                ActionBar::PairHidden};
    case StepTrending: return {true, QT_TRANSLATE_NOOP("MainFrame", "Display QA Trending"), ActionBar::PairHidden};
    case StepDisplayUniformity: return {true, QT_TRANSLATE_NOOP("MainFrame", "Select Display"), ActionBar::PairHidden};
    case StepDisplayUniformityMeasurement:
        return {true, QT_TRANSLATE_NOOP("MainFrame", "Display Uniformity Measurement"), ActionBar::PairHidden};
    case StepDisplayUniformityResults:
        return {true, QT_TRANSLATE_NOOP("MainFrame", "Display Uniformity Results"), ActionBar::PairHidden};
    case StepProjectorQAReference:
        return {true, QT_TRANSLATE_NOOP("MainFrame", "Projector QA Reference"), ActionBar::PairShown};
    case StepDataSetA:
    case StepDataSetB: return {true, QT_TRANSLATE_NOOP("MainFrame", "Measurement Data Analysis"), ActionBar::DataSet};
    case StepComparison: return {true, QT_TRANSLATE_NOOP("MainFrame", "Measurement Data Analysis"), ActionBar::Report};
    case StepDeviceLinkProfile:
        return {true, QT_TRANSLATE_NOOP("MainFrame", "Create and Save Device Link Profile"), ActionBar::PairHidden};
    case StepDeviceLinkProfileSettings:
        return {true, QT_TRANSLATE_NOOP("MainFrame", "Select DeviceLink Profile Settings")};
    case StepSelectDestinationProfile:
        return {true, QT_TRANSLATE_NOOP("MainFrame", "Select Destination Profile"), ActionBar::LoadAlone};
    case StepSelectSourceProfile:
        return {true, QT_TRANSLATE_NOOP("MainFrame", "Select Source Profile"), ActionBar::LoadAlone};
    case StepScannerLoadTarget: return {true, QT_TRANSLATE_NOOP("MainFrame", "Load Target")};
    case StepScannerReference: return {true, QT_TRANSLATE_NOOP("MainFrame", "Select Reference")};
    case StepScannerTarget: return {true, QT_TRANSLATE_NOOP("MainFrame", "Crop Target")};
    case StepIccScannerProfile:
        return {true, QT_TRANSLATE_NOOP("MainFrame", "Scanner Profile"), ActionBar::ImportSaveHidden};
    case StepDefineChart: return {true, QT_TRANSLATE_NOOP("MainFrame", "Define Chart"), ActionBar::DefineChart};
    case StepPatchSetEditor:
        return {true, QT_TRANSLATE_NOOP("MainFrame", "Patch Set Editor"), ActionBar::ImportSaveShown};
    // StepNone32, StepNone33 and StepNone41 end here too, although they can have a page;
    // showStepPage lets them through by looking in m_pages instead.
    default: return {};
    }
}

} // namespace

// Besides answering yes or no, a successful check hands the current display list to
// DisplaySelector, so each start refreshes the chooser. It is asked for printer and scanner
// workflows as well, since both callers test it before looking at the type.
bool MainFrame::displayPrecondition()
{
    // A display source set in m_options takes the place of the SDK query; the SDK is asked just
    // when none is set.
    const QList<DisplayInfo> displays = m_options.displays ? m_options.displays()
                                                           : CorvexSDKWrapper::instance()->getDisplayList();
    if (!displays.isEmpty()) {
        // The display chooser offers the same displays, their names told apart.
        QList<DisplayInfo> listed = displays;
        // The renaming works on a copy, so the list that was fetched keeps its original names.
        MultipleDisplaySelectorWidget::makeDisplayNamesUnique(listed);
        DisplaySelector::instance()->setDisplays(listed);
        return true;
    }
    showCriticalMessage(QApplication::activeWindow(), Customization::instance()->applicationName(),
                        Customization::instance()->noDisplayMessage(), QMessageBox::Ok);
    return false;
}

void MainFrame::startWorkflow(eWorkflowType type, TestChartColorSpace colorSpace)
{
    // The precondition comes first: a refused start leaves the workflow object, the page, the step
    // and the step buttons as they were.
    if (!displayPrecondition()) {
        // A refusal on the landing page still gives the splitter its selector style; on another
        // step the style stays as it is.
        if (m_workflowModel->currentStep() == StepLandingsPage)
            m_ui.splitter->setStyleKey(QStringLiteral("splitterHorWorkflow"));
        return;
    }
    // Tested before anything is switched, so a type that is not available leaves a log entry and
    // the running workflow goes on unchanged.
    if (!isWorkflowAvailable(type)) {
        mainLog()->error(LOG_HERE, QStringLiteral("Workflow type %1 is not part of this build.").arg(type));
        return;
    }
    // Its pages, the first time it starts, before its workflow object (which may reach them).
    ensureWorkflowFeatures(type);
    // The workflow object has to be current before the switch: setUpWorkflowType and
    // onWorkflowButtonPressed both fetch it through WorkFlow::getInstance().
    WorkFlow::setCurrentWorkflow(type);
    switchWorkflowType(type, colorSpace);
    // Read after the switch, because setting up the type moves to its first step. A type whose
    // first step is the landing page keeps the selector style, the others get the assets style.
    m_ui.splitter->setStyleKey(m_workflowModel->currentStep() == StepLandingsPage ? QStringLiteral("splitterHorWorkflow")
                                                                                  : QStringLiteral("splitterHorAssets"));
}

// Sets up the type without touching the workflow object or the splitter style, which startWorkflow
// handles itself.
void MainFrame::onWorkFlowTypeChanged(eWorkflowType type, TestChartColorSpace colorSpace)
{
    if (!displayPrecondition())
        return;
    switchWorkflowType(type, colorSpace);
}

// The order matters: setting up the type shows the assets button, and the easy-mode layout
// afterwards hides it again. The other way round, easy mode would end with the button visible.
void MainFrame::switchWorkflowType(eWorkflowType type, TestChartColorSpace colorSpace)
{
    // Override cursors stack in Qt, so this one needs exactly one restoreOverrideCursor. An early
    // return added between the two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setUpWorkflowType(type, colorSpace);
    const bool easy = WorkflowSettings::instance()->useEasyMode();
    applyEasyModeSetting(easy);
    // onWorkflowButtonPressed also does this for ordinary steps, but it returns early on the
    // landing page, and an unknown type never reaches it. This call covers both cases.
    updateWorkflowFileButtons(type);
    m_ui._workflowFrame->selectFirstStep(false);
    updateNavigationButtons();
    // applyEasyModeSetting slides the left pane just for the full mode; in easy mode the pane
    // moves to help here.
    if (easy)
        showHelpPane(true);
    QApplication::restoreOverrideCursor();
}

void MainFrame::setUpWorkflowType(eWorkflowType type, TestChartColorSpace colorSpace)
{
    // Recorded before the test below, so an unknown type is remembered too even though nothing is
    // set up for it.
    s_lastSetUpType = type;
    if (type == WorkflowUnknown)
        return;
    // startWorkflow has done this already, but onWorkFlowTypeChanged comes here without it.
    ensureWorkflowFeatures(type);
    // Must precede the rest: onWorkflowButtonPressed, called near the end, takes the type from
    // WorkflowModel and not from an argument.
    WorkflowModel::setCurrentWorkflowType(type, colorSpace);
    CurrentWorkflow::countSetUp();
    m_workflowModel->emitWorkflowTypeChanged();
    // A CMYK printer's charts include the standard ones made from the published data (where that
    // is installed), in the asset tree's test charts; the published printing conditions are there
    // to load as measurements (a press profiled from its characterisation data).
    if (colorSpace == ChartColorSpaceCMYK && (type == WorkflowPrinterProfileDod || type == WorkflowPrinterProfileOBC)) {
        // Done ahead of the asset view rebuild requested below, so that the new list can include
        // the installed files.
        StandardSetFiles::installPrinterCharts();
        StandardSetFiles::installPrintingConditions();
    }
    // The asset tree lists what the workspace holds for the new type (whatever the last one left).
    m_assetsModel->requestAssetViewRebuild();
    setUpDeviceLinkWorkflow(type);
    if (type == WorkflowDisplayQA || type == WorkflowProjectorQA) {
        WorkFlow::getInstance()->setConditionCheckEnabled(0, false);
        if (m_display)
            m_display->models.qaReferenceModel()->workflowTypeChanged();
    }
    // The printer patch set starts afresh, except while a workflow document brings its own. Printer
    // QA's control wedge comes with its own pages (its patch set is not generated here until then).
    if (m_printer) {
        // Easy mode passes true even while a document loads. The full printer types pass true just
        // when m_initializePatches is set and no document is loading; during a load they pass
        // false and the document's patches stay. The range test relies on the order of
        // eWorkflowType, so a new printer type has to be placed between its two ends to be
        // covered.
        if (type == WorkflowPrinterProfileEasy)
            m_printer->patchSetModel.workflowTypeChanged(true);
        else if (type >= WorkflowPrinterProfileDod && type <= WorkflowPrinterProfileLinearization)
            m_printer->patchSetModel.workflowTypeChanged(m_initializePatches && !m_loadingWorkflow);
    }
    resetTestChartForWorkflow(type);
    // The display and projector profiling models start afresh; the resets of the other pages'
    // models come with those pages.
    if (m_display && !m_loadingWorkflow && type >= WorkflowDisplayProfile && type <= WorkflowEasyProjectorProfile) {
        // Skipped while a workflow document is loading, so that the options and profile name it
        // brings are not reset.
        m_display->optionsModel.initiateWorkflow(true);
        m_display->iccProfileModel.resetProfileName();
    }
    setUpPrinterQAWorkflow(type);
    // The flag holds for one setup: clearing it beforehand keeps the patch set for this switch,
    // and the next switch starts afresh again. It is set after the patch set code above has read
    // it.
    m_initializePatches = true;
    // Comes after the resets, so the first step's page is shown with the models already in their
    // starting state.
    onWorkflowButtonPressed(firstStep(type));
    m_homeButton->show();
    m_assetsButton->show();
}

// Every switch first puts the title and action bar into a base state, then applies the step's
// ActionBar on top, and sets the Back button last. Without the base state, a step would inherit
// what the previous one had hidden or renamed.
void MainFrame::onWorkflowButtonPressed(eWorkflowStep step)
{
    const Ui::MainFrameForm& f = m_ui;
    m_workflowModel->setCurrentStep(step);
    // This is the step that Load and Save send with their signals, and paneWithoutHelp tests it.
    // It can still become StepUnknown below, while the workflow model keeps the real step.
    m_currentStep = step;
    // The page being left is told while it is still in the centre. sendEvent delivers at once and
    // does not take ownership, so the event can live on the stack.
    if (QWidget* leaving = f.scrollAreaWidgetContents->page()) {
        QEvent leave(static_cast<QEvent::Type>(QEvent::User + 1));
        QCoreApplication::sendEvent(leaving, &leave);
    }
    f.scrollAreaWidgetContents->takePage();
    f._titleWidget->show();
    f._resultsWidget->hide();

    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    // In Pembrel mode every type counts as basic, whatever its own value.
    const bool basicTypes = type == WorkflowEasyDisplayProfile || type == WorkflowEasyProjectorProfile
                         || type == WorkflowPrinterProfileEasy || type == WorkflowEasyScannerProfile
                         || type == WorkflowLighting || Customization::isPembrelMode();
    // Collected through the function and applied once at the end; the editor and tintgrid steps
    // below can also set it.
    bool backHidden = type == WorkflowLighting;
    if (basicTypes) {
        for (QWidget* w : {static_cast<QWidget*>(f.frame), static_cast<QWidget*>(f._settingsLabel),
                           static_cast<QWidget*>(f.frame_2), static_cast<QWidget*>(f._importButton),
                           static_cast<QWidget*>(f._saveButton)})
            w->hide();
        // Enabling is separate from visibility, which updateWorkflowFileButtons decides by type
        // and easy mode.
        m_loadWorkflowButton->setEnabled(false);
        m_saveWorkflowButton->setEnabled(false);
    } else {
        f.frame->hide();
        f.frame_2->hide();
        f._settingsLabel->show();
        // Undoes what the last step may have left: the printer QA reference step, for example,
        // changes the text to "Import Reference" and the style to a single button.
        f._importButton->setText(tr("Load"));
        restyle(f._importButton, QStringLiteral("mac_btn_left"));
        f._importButton->show();
        f._saveButton->show();
        m_loadWorkflowButton->setEnabled(true);
        m_saveWorkflowButton->setEnabled(true);
        returnToAssetPane(step);
    }
    f._lockButton->hide();
    f._lblWriteProtect->hide();
    f._workflowFrame->show();
    f._workflowActionFrame->show();
    WorkFlow* workflow = WorkFlow::getInstance();

    // The landing page leaves early, so the step row, the navigation buttons and the action bar
    // choices below are not worked out for it.
    if (step == StepLandingsPage) {
        f._titleWidget->hide();
        f._workflowFrame->hide();
        f._workflowActionFrame->hide();
        if (QWidget* landing = m_pages.value(StepLandingsPage))
            showCentrePage(landing);
        f._importButton->hide();
        f._saveButton->hide();
        // The landing page has its help topic like every step (F1 shows it over the selector).
        updateHelpForStep();
        return;
    }

    // Has to run before m_pages is asked below, since showing the step can create its pages and so
    // change the answer.
    showStepPage(step, type);
    // The load-calibration and editor workflows are one page each: Home is the only way on, and
    // they have no page data to load or save.
    const bool onePageWorkflow = (step == StepNone32 || step == StepNone33) && m_pages.contains(step);
    // Set on each pass rather than just hidden, so Next comes back when a one-page workflow is
    // left for an ordinary step.
    f._nextButton->setVisible(!onePageWorkflow);
    f._nextLabel->setVisible(!onePageWorkflow);
    if (onePageWorkflow) {
        f._importButton->hide();
        f._saveButton->hide();
        f._settingsLabel->hide();
    }
    const StepEntry entry = stepEntry(step, type);
    if ((step == StepNone32 || step == StepNone33) && !m_pages.contains(step)) {
        mainLog()->error(LOG_HERE, step == StepNone32
                                             ? QStringLiteral("LoadCalibrationView is not defined for this configuration.")
                                             : QStringLiteral("AdvancedEditorView is not defined for this configuration."));
    } else if (!entry.hasRow) {
        // StepNone32 and StepNone33 also come here when their page exists, because they have no
        // row: the page is shown without a title.
        f._titleWidget->hide();
        f._titleLabel->setText(QString());
        // Load and Save then carry StepUnknown, not the number of a step without a row. The local
        // step keeps its value for selectStep below.
        m_currentStep = StepUnknown;
    } else {
        // The entry holds the untranslated text marked for the MainFrame context, the one tr()
        // looks in here, so the title follows the current language.
        QString title = tr(entry.title);
        if (type == WorkflowPrinterQA && step == StepPatchSet)
            title = StringsFactory::instance()->controlWedge;
        else if (type == WorkflowPrinterQA && step == StepTestChart)
            title = StringsFactory::instance()->wedgeLayout;
        f._titleLabel->setText(title);
        auto pair = [&](bool shown) {
            f._settingsLabel->setVisible(shown);
            f._importButton->setVisible(shown);
            f._saveButton->setVisible(shown);
        };
        // Changes the style and hides Save but does not show Load; it relies on the base state for
        // that. In the basic types Load was hidden there and so stays hidden.
        auto loadAlone = [&] {
            restyle(f._importButton, QStringLiteral("mac_btn_single"));
            f._saveButton->hide();
        };
        switch (entry.bar) {
        case ActionBar::Unchanged: break;
        case ActionBar::PairHidden: pair(false); break;
        case ActionBar::PairShown: pair(true); break;
        case ActionBar::LoadAlone: loadAlone(); break;
        case ActionBar::ImportReference:
            f._settingsLabel->hide();
            f._importButton->setText(tr("Import Reference"));
            restyle(f._importButton, QStringLiteral("mac_btn_single"));
            f._importButton->show();
            f._saveButton->hide();
            break;
        case ActionBar::DefineChart:
            f._settingsLabel->hide();
            restyle(f._importButton, QStringLiteral("mac_btn_single"));
            // The current workflow object decides whether this step offers Load at all.
            f._importButton->setVisible(workflow->handlesStep(StepDefineChart));
            f._saveButton->hide();
            break;
        case ActionBar::Report:
            pair(false);
            // The base state hid this widget, so the steps with the Report bar are the ones that
            // show it.
            f._resultsWidget->show();
            break;
        case ActionBar::DataSet:
            f._settingsLabel->show();
            loadAlone();
            break;
        case ActionBar::ImportSaveHidden:
            f._importButton->hide();
            f._saveButton->hide();
            break;
        case ActionBar::ImportSaveShown:
            f._importButton->show();
            f._saveButton->show();
            // The editor shows Load and Save but gives no way back.
            backHidden = true;
            break;
        }
        if (step == StepTintgrid)
            backHidden = true;
    }

    // The chain is rebuilt and the step selected before updateNavigationButtons, which asks the
    // workflow frame whether there is a step on either side.
    f._workflowFrame->rebuildButtonChain();
    updateWorkflowFileButtons(WorkflowModel::currentWorkflowType());
    f._workflowFrame->selectStep(step);
    updateNavigationButtons();
    f._backButton->setVisible(!backHidden);
    f._backLabel->setVisible(!backHidden);
    updateHelpForStep();
}

// Three outcomes: a step with a row shows its page or the missing-page notice, a calibration step
// shows its page if it has one, and the rest leave the centre empty.
void MainFrame::showStepPage(eWorkflowStep step, eWorkflowType type)
{
    // The step's page, and the pages the workflow shows on it (printer QA's on the printer steps),
    // made when they are not made yet.
    ensureFeature(featureOfStep(step));
    ensureWorkflowFeatures(type);
    const StepEntry entry = stepEntry(step, type);
    // These steps have no row, so having a page in m_pages is what lets them be shown.
    const bool calibrationPage = (step == StepNone32 || step == StepNone33 || step == StepNone41) && m_pages.contains(step);
    // StepNone32 and StepNone33 without a page stop here and do not get the missing-page notice;
    // onWorkflowButtonPressed logs an error for them instead.
    if (!calibrationPage && (!entry.hasRow || step == StepNone32 || step == StepNone33))
        return;
    // A step whose page this build lacks says so in the centre instead of showing nothing.
    QWidget* page = printerStepPage(step, type, m_pages.value(step, m_missingPage.get()));
    // A printer QA page wins over the step's ordinary page, and also over the missing-page notice.
    if (QWidget* qa = printerQAPageFor(step, type))
        page = qa;
    showCentrePage(page);
}

void MainFrame::showCentrePage(QWidget* page)
{
    // A page starts at its top left, as a new scroll area widget does; the scroll area sizes its
    // scroll bars by the page now on show.
    m_ui._scrollArea->horizontalScrollBar()->setValue(0);
    m_ui._scrollArea->verticalScrollBar()->setValue(0);
    m_ui.scrollAreaWidgetContents->showPage(page);
    // Sent, not posted, so the scroll area adjusts its scroll bars before this method returns and
    // not on a later turn of the event loop.
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_ui._scrollArea, &relayout);
}

// At either end of the step chain the button turns into Home. On the first of several steps, for
// example, Back reads "Home" and Next reads "Next"; on the last, Back reads "Previous" and Next
// reads "Home".
void MainFrame::updateNavigationButtons()
{
    const Ui::MainFrameForm& f = m_ui;
    if (f._workflowFrame->canGoForward()) {
        restyle(f._nextButton, QStringLiteral("wizard_btn_next"));
        f._nextLabel->setText(tr("Next"));
    } else {
        restyle(f._nextButton, QStringLiteral("wizard_btn_home"));
        f._nextLabel->setText(tr("Home"));
    }
    if (f._workflowFrame->canGoBack()) {
        f._backLabel->setText(tr("Previous"));
        restyle(f._backButton, QStringLiteral("wizard_btn_back"));
    } else {
        restyle(f._backButton, QStringLiteral("wizard_btn_home"));
        f._backLabel->setText(tr("Home"));
    }
}

// The name follows the on_object_signal pattern that Qt's connectSlotsByName matches, here for an
// object called _backButton, so renaming either one breaks such a connection without a compile
// error.
void MainFrame::on__backButton_clicked()
{
    m_ui._workflowFrame->previousStep();
    updateNavigationButtons();
}

void MainFrame::on__nextButton_clicked()
{
    m_ui._workflowFrame->nextStep();
    updateNavigationButtons();
}

// Several pages listen to the same signal, the OBC and lighting pages among them, so the step sent
// along is what tells them whose button press it was.
void MainFrame::on__importButton_clicked() { emit sgImportButtonPressed(m_currentStep); }
void MainFrame::on__saveButton_clicked() { emit sgSaveButtonPressed(m_currentStep); }

void MainFrame::updateWorkflowFileButtons(eWorkflowType type)
{
    // Easy mode hides the buttons for all types; the types listed below hide them in the full mode
    // too.
    bool hidden = WorkflowSettings::instance()->useEasyMode();
    switch (type) {
    case WorkflowDisplayQA: case WorkflowDisplayUniformity: case WorkflowProjectorQA: case WorkflowTintgridProof:
    case WorkflowLighting: case WorkflowPatchSetEditor: case WorkflowLoadCalibration: case WorkflowAdvancedDisplayEditor:
        hidden = true;
        break;
    default: break;
    }
    m_loadWorkflowButton->setVisible(!hidden);
    m_saveWorkflowButton->setVisible(!hidden);
}

// Turning easy mode off also brings the asset pane back; turning it on leaves the pane where it
// is, for the caller to move.
void MainFrame::applyEasyModeSetting(bool easy)
{
    setEasyModeLayout(easy);
    if (!easy) {
        m_ui.leftAssetStackWidget->slideInIdx(AssetsPageIndex, SlidingStackedWidget::Automatic);
        m_helpButton->show();
    }
}

void MainFrame::setEasyModeLayout(bool easy)
{
    m_ui._workflowFrame->setWorkflowActive(easy);
    // Only the flag changes here. The pane itself is moved by showHelpPane or
    // applyEasyModeSetting.
    s_helpPaneShown = easy;
    m_helpButton->setVisible(!easy);
    m_assetsButton->setVisible(!easy);
}

void MainFrame::showHelpPane(bool show)
{
    SlidingStackedWidget* stack = m_ui.leftAssetStackWidget;
    if (show) {
        // Help covers the selector on the landing page; closing it brings that selector back.
        const int shown = stack->currentIndex();
        // Asking for help while it is already open must not overwrite the remembered page. Opened
        // over MyWorkflowPageIndex, that index is kept through a second request; opened over the
        // asset pane, -1 is stored, meaning there is no selector to return to.
        if (shown != HelpPageIndex)
            m_selectorBeforeHelp = isSelectorPage(shown) ? shown : -1;
    }
    s_helpPaneShown = show;
    stack->slideInIdx(show ? HelpPageIndex : paneWithoutHelp(), SlidingStackedWidget::Automatic);
}

// A new selector page has to be added here, or closing help over it would lead to the default
// selector instead.
bool MainFrame::isSelectorPage(int index)
{
    return index == WorkflowPageIndex || index == BasicPageIndex || index == MyWorkflowPageIndex
        || index == DastrinWorkflowPageIndex;
}

// Pembrel mode is tested first and so outranks easy mode. MyWorkflowPageIndex is never chosen
// here; after help it comes back only through m_selectorBeforeHelp.
int MainFrame::selectorPageIndex()
{
    if (Customization::isPembrelMode())
        return DastrinWorkflowPageIndex;
    return WorkflowSettings::instance()->useEasyMode() ? BasicPageIndex : WorkflowPageIndex;
}

int MainFrame::paneWithoutHelp() const
{
    // Off the landing page a remembered selector is ignored, so one left from an earlier help
    // request cannot replace the asset pane.
    if (m_currentStep != StepLandingsPage)
        return AssetsPageIndex;
    return m_selectorBeforeHelp >= 0 ? m_selectorBeforeHelp : selectorPageIndex();
}

// Called for the non-basic types on every step change. The comparisons rely on StepLandingsPage
// coming before the working steps in eWorkflowStep.
void MainFrame::returnToAssetPane(eWorkflowStep step)
{
    SlidingStackedWidget* stack = m_ui.leftAssetStackWidget;
    if (stack->currentIndex() == MyWorkflowPageIndex && step > StepLandingsPage) {
        stack->slideInIdx(AssetsPageIndex, SlidingStackedWidget::Automatic);
        m_assetsButton->show();
        m_homeButton->show();
        m_helpButton->show();
    } else if (step > StepLandingsPage && step != StepPatchSet && step != StepTestChart && step != StepMeasurement
               && stack->currentIndex() == PatchViewerPageIndex) {
        // The patch viewer may stay open on the patch set, test chart and measurement steps; on
        // later or other working steps the asset pane replaces it.
        stack->slideInIdx(AssetsPageIndex, SlidingStackedWidget::Automatic);
    }
}
