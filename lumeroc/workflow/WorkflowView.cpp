/*
 * Runs the page of workflow step buttons: rebuildButtonChain collects the visible buttons from
 * left to right, and m_currentIndex marks the current one for Back, Next and the easy guide. A
 * click goes through press, or a slot like it, and leaves as a signal carrying the step;
 * selectStep marks a step without such a signal. The guide picture and the two click areas beside
 * it are moved by updateEasyModeIndicator, which needs an up-to-date chain. A dragged asset is
 * turned into target buttons, cut out of a mask over the view, and a drop caught by the mask or
 * the guide is handed to a button.
 */
#include "WorkflowView.h"
#include "WorkflowViewShared.h"

#include "ClickableWidget.h"
#include "CurrentWorkflow.h"
#include "Customization.h"
#include "DragIntroWidget.h"
#include "Logger.h"
#include "MessageBoxes.h"
#include "StringsFactory.h"
#include "WidgetMask.h"
#include "WidgetTopLabel.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowResources.h"
#include "WorkflowSettings.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QRegion>
#include <algorithm>

namespace {
const int kAnimateMs = 1600;
// How long a launched intro stays: onLaunchIntroWidget starts m_introTimer with this value, and
// its timeout calls onHideIntroWidget, which fades the intro out after ten seconds.
const int kIntroMs = 10000;

// Either condition is enough. While both are false, updateEasyModeIndicator returns early, so it
// does not move the guide and the click areas away from the zero width that collapseOverlays gives
// them.
bool easyGuideShown()
{
    return Customization::editionSwitchA() || WorkflowSettings::instance()->useEasyMode();
}
} // namespace

using workflowview::hideAll;
using workflowview::kButtonIcons;
using workflowview::showAll;

// The order matters here. The form must be set up before its buttons are used, the overlays must
// exist before collapseOverlays and the animations touch them, and the intro must be created
// before connectSignals, which connects it only if it is there.
WorkflowView::WorkflowView(QWidget* parent)
    : QFrame(parent)
{
    initWorkflowResources();
    m_form.setupUi(this);
    m_currentIndex = 0;

    m_guide = new WidgetTopLabel(this);
    m_guide->setObjectName(QStringLiteral("widgetTop"));
    m_guide->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/EZ-Mode-Guide-90-104x104.png")));
    // The guide lies over the current step's button, so a file dropped on that spot lands on the
    // guide. It has to accept drops itself and passes them to onDropMask through sgDropFile.
    m_guide->setAcceptDrops(true);
    m_nextArea = new ClickableWidget(this);
    m_previousArea = new ClickableWidget(this);

    m_form._iccProfileButton->setIcon(QIcon(kButtonIcons + QStringLiteral("Profile-icon-75x75.png")));
    m_form._iccDisplayProfileButton->setIcon(QIcon(kButtonIcons + QStringLiteral("Profile-icon-75x75.png")));
    // Without this edition switch the areas beside the guide are veiled in half-transparent white
    // (alpha 150 of 255, about 59 percent), so the button under the guide stands out. With the
    // switch they get no colour of their own.
    if (!Customization::editionSwitchA()) {
        m_nextArea->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 150);"));
        m_previousArea->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 150);"));
    }
    collapseOverlays();
    // The widget raised last lies on top, so the guide covers the edges of both click areas where
    // updateEasyModeIndicator lets them overlap it.
    m_previousArea->raise();
    m_nextArea->raise();
    m_guide->raise();

    // These animations get an end value in updateEasyModeIndicator but no start value, so a run
    // begins at the geometry the widget has at that moment. That is what makes the guide glide
    // from the previous step to the next one.
    m_guideAnimation = new QPropertyAnimation(m_guide, "geometry");
    m_nextAnimation = new QPropertyAnimation(m_nextArea, "geometry");
    m_previousAnimation = new QPropertyAnimation(m_previousArea, "geometry");
    for (QPropertyAnimation* animation : {m_guideAnimation, m_nextAnimation, m_previousAnimation}) {
        animation->setDuration(500);
        animation->setEasingCurve(QEasingCurve::InOutCubic);
    }
    // The group runs the three animations together, so the guide and the click areas move as one.
    // It has no parent, which is why the destructor deletes it.
    m_animationGroup = new QParallelAnimationGroup;
    m_animationGroup->addAnimation(m_guideAnimation);
    m_animationGroup->addAnimation(m_nextAnimation);
    m_animationGroup->addAnimation(m_previousAnimation);

    createDropMask();
    onWorkFlowTypeChanged(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);

    // The intro widget exists only if the stored choice allows it now. Otherwise m_dragIntro stays
    // unset, which is why its users test it first, and m_introPending is cleared so that showEvent
    // does not try to launch it.
    if (showDragIntroSetting()) {
        m_dragIntro = new DragIntroWidget(this);
        m_dragIntro->hide();
    } else {
        m_introPending = false;
    }

    struct Setup
    {
        WorkflowButton* button;
        int useCheck;   // -1 keeps the button's own
        int badge;
        int green;
        eWorkflowStep step;
    };
    const Ui::WorkflowViewForm& f = m_form;
    // In the three number columns 1 means on, 0 means off and -1 means the setter is not called.
    // The row of _testChartButton (1, 1, -1) thus turns on the check and the meta info but leaves
    // the green state alone. A step may belong to two buttons, as StepMeasurement and StepQAReport
    // do, so a step alone does not identify a button.
    const Setup setups[] = {
        {f._easyModePrinterSelectButton, 1, 0, 0, StepEasyModePrinterSelect},
        {f._printerQAReferenceButton, 1, 1, 1, StepPrinterQAReference},
        {f._patchSetButton, 1, 1, 1, StepPatchSet},
        {f._testChartButton, 1, 1, -1, StepTestChart},
        {f._measurementButton, 1, -1, -1, StepMeasurement},
        {f._linearizationButton, 1, -1, 0, StepLinearization},
        {f._profileSettingsButton, 1, -1, 1, StepProfileSettings},
        {f._obcButton, 1, -1, 1, StepOBC},
        {f._lightingButton, 1, -1, 1, StepLightingParameters},
        {f._iccProfileButton, 1, 1, -1, StepIccProfile},
        {f._qaReportButton, 1, -1, 1, StepQAReport},
        {f._displayQAReferenceButton, 1, 1, 1, StepDisplayQAReference},
        {f._displayQATrendsButton, 1, -1, 1, StepTrending},
        {f._displayProfileOptionsButton, 1, 1, 1, StepDisplayProfileOptions},
        {f._displayProfileSettingsButton, 1, 1, 1, StepDisplayProfileSettings},
        {f._displayPatchSetButton, 1, 1, 1, StepMonitorPatchSet},
        {f._displayPatchesMeasurementButton, 1, 1, -1, StepDisplayMeasurement},
        {f._iccDisplayProfileButton, 1, 1, -1, StepIccDisplayProfile},
        {f._sievegridButton, 0, -1, 0, StepTintgrid},
        {f._dataSetAButton, 1, 1, -1, StepDataSetA},
        {f._dataSetBButton, 1, 1, -1, StepDataSetB},
        {f._comparisonButton, -1, -1, -1, StepComparison},
        {f._displayUniformitySelectButton, 1, -1, 0, StepDisplayUniformity},
        {f._displayUniformityMeasurementButton, 1, -1, 0, StepDisplayUniformityMeasurement},
        {f._displayUniformityResultsButton, 0, -1, 1, StepDisplayUniformityResults},
        {f._displayQAReportButton, -1, -1, -1, StepQAReport},
        {f._manageProfilesButton, 1, -1, -1, StepNone41},
        {f._btnSourceProfile, 1, 1, 0, StepSelectSourceProfile},
        {f._btnDestinationProfile, 1, 1, 0, StepSelectDestinationProfile},
        {f._btnLinkProfileSettings, 1, -1, 1, StepDeviceLinkProfileSettings},
        {f._btnICCLinkProfile, 1, 1, 0, StepDeviceLinkProfile},
        {f._btnDefineChart, 0, -1, -1, StepDefineChart},
        {f._btnDefineMeasurement, 1, -1, -1, StepMeasurement},
        {f._scannerReferenceButton, 1, -1, 0, StepScannerReference},
        {f._iccScannerProfileButton, 1, -1, 0, StepIccScannerProfile},
        {f._scannerLoadTargetButton, 1, -1, 0, StepScannerLoadTarget},
        {f._lightingWorkflowButton, 0, -1, 0, StepLightingParameters},
        {f._btnPatchSetEditor, 0, 1, 0, StepPatchSetEditor},
    };
    for (const Setup& s : setups) {
        if (s.useCheck >= 0)
            s.button->setUseCheck(s.useCheck != 0);
        if (s.badge >= 0)
            s.button->setShowMetaInfo(s.badge != 0);
        if (s.green >= 0)
            s.button->setIsGreen(s.green != 0);
        // This is the starting value. For the display and projector measurement steps
        // rebuildButtonChain replaces it with the one that fits the current workflow type.
        s.button->setWorkflowStep(s.step);
    }
    m_form._sievegridButton->hide();
    m_form._sievegridLabel->show();

    // These three start disabled. onEnableIterativeWorkflow switches the first two together with
    // their labels, and onEnableDisplayQAButton switches the third.
    m_form._iterativeProcessButton->setEnabled(false);
    m_form._linkToSievegridButton->setEnabled(false);
    m_form._displayQAButton->setEnabled(false);
    m_form._btnPatchSetEditor->setVisible(true);

    setObjectName(QStringLiteral("_workflowView"));
    connectSignals();
    // Qt delivers drag events to a widget only if it accepts drops, so dragEnterEvent depends on
    // this.
    setAcceptDrops(true);
}

WorkflowView::~WorkflowView()
{
    // The group is stopped first so that no animation is still running while it is taken apart.
    // The three overlay widgets are children of this view; deleting them here takes them off its
    // child list, so the base class does not delete them again.
    m_animationGroup->stop();
    // The group owns the animations once they are added; take them out before deleting them.
    for (QPropertyAnimation* animation : {m_guideAnimation, m_nextAnimation, m_previousAnimation}) {
        m_animationGroup->removeAnimation(animation);
        delete animation;
    }
    delete m_animationGroup;
    delete m_guide;
    delete m_nextArea;
    delete m_previousArea;
}

bool WorkflowView::showDragIntroSetting()
{
    // The stored choice is asked for at each use instead of being kept in a member, so a change
    // made while the program runs counts at the next check. A view built while the choice was off
    // still has no intro widget to show.
    return DragIntroWidget::storedChoice(QString::fromLatin1(DragIntroWidget::kSettingsKey));
}

// Called once, from the constructor; a second call would double the connections, and one click
// would then report its step twice.
void WorkflowView::connectSignals()
{
    const Ui::WorkflowViewForm& f = m_form;
    connect(&m_introTimer, SIGNAL(timeout()), this, SLOT(onHideIntroWidget()));
    connect(m_guide, SIGNAL(sgDropFile(QDropEvent*)), this, SLOT(onDropMask(QDropEvent*)));
    connect(m_previousArea, SIGNAL(sgClicked()), this, SLOT(on_widgetLeftClicked()));
    connect(m_nextArea, SIGNAL(sgClicked()), this, SLOT(on_widgetRightClicked()));
    // A click on a step's icon under a click area goes to that step; beside the icons it is Back or Next.
    m_previousArea->installEventFilter(this);
    m_nextArea->installEventFilter(this);

    // The slots are kept as text so that one loop can connect them all. Qt looks such names up at
    // run time, so a renamed or misspelled slot still compiles and shows up only as a warning and
    // a dead button. Both report buttons share onReportQAButtonPressed, which tells them apart by
    // workflow type.
    const struct { QAbstractButton* button; const char* slot; } clicks[] = {
        {f._easyModePrinterSelectButton, SLOT(onEasyModePrinterSelectButtonPressed())},
        {f._sievegridButton, SLOT(onSievegridButtonPressed())},
        {f._patchSetButton, SLOT(onPatchSetButtonPressed())},
        {f._testChartButton, SLOT(onTestChartButtonPressed())},
        {f._measurementButton, SLOT(onMeasurementButtonPressed())},
        {f._linearizationButton, SLOT(onLinearizationButtonPressed())},
        {f._obcButton, SLOT(onOBCParametersButtonPressed())},
        {f._lightingButton, SLOT(onLightingParametersButtonPressed())},
        {f._profileSettingsButton, SLOT(onProfileSettingsButtonPressed())},
        {f._iccProfileButton, SLOT(onIccProfileButtonPressed())},
        {f._iterativeProcessButton, SLOT(onIterativeProcessButtonClicked())},
        {f._displayQAButton, SLOT(onDisplayQAButtonClicked())},
        {f._displayButton, SLOT(onDisplayButtonClicked())},
        {f._projectorButton, SLOT(onProjectorButtonClicked())},
        {f._btnSourceProfile, SLOT(onSourceProfileButtonPressed())},
        {f._btnDestinationProfile, SLOT(onDestinationProfileButtonPressed())},
        {f._btnLinkProfileSettings, SLOT(onLinkProfileSettingsButtonPressed())},
        {f._btnICCLinkProfile, SLOT(onICCLinkProfileButtonPressed())},
        {f._displayProfileOptionsButton, SLOT(onDisplayProfileOptionsButtonPressed())},
        {f._displayPatchesMeasurementButton, SLOT(onDisplayMeasurementButtonPressed())},
        {f._displayProfileSettingsButton, SLOT(onDisplayProfileSettingsButtonPressed())},
        {f._displayPatchSetButton, SLOT(onDisplayPatchSetButtonPressed())},
        {f._iccDisplayProfileButton, SLOT(onDisplayIccProfileButtonPressed())},
        {f._displayQAReferenceButton, SLOT(onDisplayQAReferenceButtonPressed())},
        {f._displayQAReportButton, SLOT(onReportQAButtonPressed())},
        {f._displayQATrendsButton, SLOT(onDisplayQATrendsButtonPressed())},
        {f._displayUniformitySelectButton, SLOT(onDisplayUniformitySelectButtonPressed())},
        {f._displayUniformityMeasurementButton, SLOT(onDisplayUniformityMeasurementButtonPressed())},
        {f._displayUniformityResultsButton, SLOT(onDisplayUniformityResultsButtonPressed())},
        {f._printerQAReferenceButton, SLOT(onQAReferenceButtonPressed())},
        {f._qaReportButton, SLOT(onReportQAButtonPressed())},
        {f._dataSetAButton, SLOT(onDataSetAButtonPressed())},
        {f._dataSetBButton, SLOT(onDataSetBButtonPressed())},
        {f._comparisonButton, SLOT(onComparisonButtonPressed())},
        {f._btnDefineChart, SLOT(onDefineChartButtonPressed())},
        {f._btnDefineMeasurement, SLOT(onDefineMeasurementButtonPressed())},
        {f._scannerLoadTargetButton, SLOT(onScannerLoadTargetButtonPressed())},
        {f._scannerReferenceButton, SLOT(onScannerReferenceButtonPressed())},
        {f._iccScannerProfileButton, SLOT(onScannerIccProfileButtonPressed())},
    };
    for (const auto& c : clicks)
        connect(c.button, SIGNAL(clicked()), this, c.slot);
    // This connects a signal straight to a signal: the view passes the click on without a slot, so
    // m_ignoreStepButtons has no effect on it.
    connect(f._linkToSievegridButton, SIGNAL(clicked()), this, SIGNAL(sgSievegridProcessButtonClicked()));

    // A button in this list can ask for an update animation by naming a step. onAnimateUpdate then
    // decides which buttons take part, often including those of earlier steps, which the sending
    // button does not have to know.
    for (WorkflowButton* button :
         {f._btnSourceProfile, f._btnDestinationProfile, f._btnLinkProfileSettings, f._displayProfileOptionsButton,
          f._displayProfileSettingsButton, f._displayPatchesMeasurementButton, f._iccDisplayProfileButton,
          f._sievegridButton, f._patchSetButton, f._testChartButton, f._measurementButton, f._linearizationButton,
          f._obcButton, f._lightingButton, f._profileSettingsButton, f._iccProfileButton, f._printerQAReferenceButton,
          f._qaReportButton})
        connect(button, SIGNAL(sgAnimateUpdate(eWorkflowStep)), this, SLOT(onAnimateUpdate(eWorkflowStep)));
    if (m_dragIntro)
        connect(m_dragIntro, SIGNAL(sgDragIntroWidgetUpdate(bool)), this, SLOT(onDragIntroWidgetUpdate(bool)));
}

void WorkflowView::setWorkflowModel(WorkflowModel* model)
{
    // The view keeps the pointer but does not own the model; its destructor leaves it alone. The
    // model must not be null, because it is the sender of the connections below, and it should be
    // set once: setting the same model again would run each slot twice per signal.
    m_workflowModel = model;
    connect(model, SIGNAL(sgWorkFlowTypeChangedUpdateView(eWorkflowType, TestChartColorSpace)), this,
            SLOT(onWorkFlowTypeChanged(eWorkflowType, TestChartColorSpace)));
    connect(model, SIGNAL(sgWorkflowSaved(bool)), this, SLOT(onWorkflowSaved(bool)));
    connect(model, SIGNAL(sgWorkflowLoaded(bool)), this, SLOT(onWorkflowLoaded(bool)));
    connect(model, &WorkflowModel::sgLoadNotice, this, &WorkflowView::onLoadNotice);
}

// ------------------------------------------------------------------------------------ chain

void WorkflowView::rebuildButtonChain()
{
    // Rebuilds the chain from scratch and resets the index, so callers that want another step
    // selected must do that afterwards. Qt counts a widget as visible only if its parents are
    // shown too, so while the view itself is hidden the chain comes out empty. Buttons left out of
    // the chain are unchecked as well.
    const eWorkflowType type = CurrentWorkflow::type();
    const QList<WorkflowButton*> buttons = findChildren<WorkflowButton*>();
    m_buttonChain.clear();
    m_currentIndex = 0;
    for (WorkflowButton* button : buttons) {
        if (button->isVisible()) {
            // One measurement button serves several workflow types, so its step is rewritten to
            // suit the current one: under WorkflowDisplayQA a button holding
            // StepDisplayMeasurement becomes StepDisplayQAMeasurement. selectStep compares these
            // values and would miss the button otherwise. The cases match those in
            // onDisplayMeasurementButtonPressed and must be changed together with them. Other
            // workflow types keep the step as it is.
            switch (button->workflowStep()) {
            case StepDisplayMeasurement:
            case StepProjectorMeasurement:
            case StepDisplayQAMeasurement:
            case StepDisplayUniformityMeasurement:
            case StepProjectorQAMeasurement:
                switch (type) {
                case WorkflowDisplayProfile:
                case WorkflowEasyDisplayProfile: button->setWorkflowStep(StepDisplayMeasurement); break;
                case WorkflowProjectorProfile:
                case WorkflowEasyProjectorProfile: button->setWorkflowStep(StepProjectorMeasurement); break;
                case WorkflowDisplayQA: button->setWorkflowStep(StepDisplayQAMeasurement); break;
                case WorkflowDisplayUniformity: button->setWorkflowStep(StepDisplayUniformityMeasurement); break;
                case WorkflowProjectorQA: button->setWorkflowStep(StepProjectorQAMeasurement); break;
                default: break;
                }
                break;
            default:
                break;
            }
            m_buttonChain.prepend(button);
        }
        button->setChecked(false);
    }
    // Sorted by x position, which needs the layout applied to the buttons just shown.
    if (m_buttonChain.size() > 1) {
        // The view's own layout goes first because it places the groups; after that the layout of
        // each button's parent places the buttons inside it.
        if (layout())
            layout()->activate();
        for (WorkflowButton* button : m_buttonChain) {
            if (QWidget* group = button->parentWidget(); group && group->layout())
                group->layout()->activate();
        }
        // The sort is stable, so buttons of which neither is left of the other keep their order
        // from the loop above, which is the reverse of what findChildren returned because of the
        // prepend. isLeftOf has to be a strict comparison: if it answered true for two buttons
        // both ways round, the sort's result would be undefined.
        std::stable_sort(m_buttonChain.begin(), m_buttonChain.end(),
                         [](WorkflowButton* a, WorkflowButton* b) { return a->isLeftOf(b); });
    }
    updateEasyModeIndicator();
}

void WorkflowView::onWorkflowStepSetGreen(eWorkflowStep step, bool setGreen)
{
    // Buttons are found through this fixed table and not through workflowStep(), so hidden buttons
    // are coloured too and the result does not depend on the last rebuild of the chain.
    // StepMeasurement colours two buttons because both stand for it. A step that is not listed
    // changes nothing.
    const Ui::WorkflowViewForm& f = m_form;
    QList<WorkflowButton*> buttons;
    switch (step) {
    case StepEasyModePrinterSelect: buttons << f._easyModePrinterSelectButton; break;
    case StepPatchSet: buttons << f._patchSetButton; break;
    case StepTestChart: buttons << f._testChartButton; break;
    case StepMeasurement: buttons << f._measurementButton << f._btnDefineMeasurement; break;
    case StepPrinterQAReference: buttons << f._printerQAReferenceButton; break;
    case StepLinearization: buttons << f._linearizationButton; break;
    case StepOBC: buttons << f._obcButton; break;
    case StepProfileSettings: buttons << f._profileSettingsButton; break;
    case StepIccProfile: buttons << f._iccProfileButton; break;
    case StepDisplayProfileOptions:
    case StepProjectorProfileOptions: buttons << f._displayProfileOptionsButton; break;
    case StepDisplayProfileSettings: buttons << f._displayProfileSettingsButton; break;
    case StepMonitorPatchSet:
    case StepNone23: buttons << f._displayPatchSetButton; break;
    case StepDisplayMeasurement:
    case StepProjectorMeasurement:
    case StepDisplayQAMeasurement:
    case StepProjectorQAMeasurement: buttons << f._displayPatchesMeasurementButton; break;
    case StepIccDisplayProfile:
    case StepIccProjectorProfile: buttons << f._iccDisplayProfileButton; break;
    case StepDisplayUniformity: buttons << f._displayUniformitySelectButton; break;
    case StepDisplayUniformityMeasurement: buttons << f._displayUniformityMeasurementButton; break;
    case StepDataSetA: buttons << f._dataSetAButton; break;
    case StepDataSetB: buttons << f._dataSetBButton; break;
    case StepDeviceLinkProfile: buttons << f._btnICCLinkProfile; break;
    case StepSelectDestinationProfile: buttons << f._btnDestinationProfile; break;
    case StepSelectSourceProfile: buttons << f._btnSourceProfile; break;
    case StepScannerLoadTarget: buttons << f._scannerLoadTargetButton; break;
    case StepScannerReference: buttons << f._scannerReferenceButton; break;
    case StepIccScannerProfile: buttons << f._iccScannerProfileButton; break;
    default: break;
    }
    for (WorkflowButton* button : buttons)
        button->setIsGreen(setGreen);
}

// ------------------------------------------------------------------------------------ step buttons

void WorkflowView::press(WorkflowButton* check, eWorkflowStep step)
{
    // Shared path of most step slots. While m_ignoreStepButtons is set, a click has no effect
    // beyond what the button does by itself. The button is checked before the signal goes out, so
    // listeners already see it checked; this also undoes the toggling off when a checkable button
    // that was already checked is clicked. The index is not moved here: selectStep, nextStep and
    // previousStep do that.
    if (m_ignoreStepButtons)
        return;
    if (check)
        check->setChecked(true);
    emit sgWorkflowButtonPressed(step);
}

void WorkflowView::onSievegridButtonPressed() { press(m_form._sievegridButton, StepTintgrid); }
// Passes no button, so press sends the step but leaves the check state of the printer selection
// button alone.
void WorkflowView::onEasyModePrinterSelectButtonPressed() { press(nullptr, StepEasyModePrinterSelect); }
void WorkflowView::onQAReferenceButtonPressed() { press(m_form._printerQAReferenceButton, StepPrinterQAReference); }
void WorkflowView::onPatchSetButtonPressed() { press(m_form._patchSetButton, StepPatchSet); }
void WorkflowView::onTestChartButtonPressed() { press(m_form._testChartButton, StepTestChart); }
void WorkflowView::onMeasurementButtonPressed() { press(m_form._measurementButton, StepMeasurement); }
void WorkflowView::onLinearizationButtonPressed() { press(m_form._linearizationButton, StepLinearization); }
void WorkflowView::onProfileSettingsButtonPressed() { press(m_form._profileSettingsButton, StepProfileSettings); }
void WorkflowView::onOBCParametersButtonPressed() { press(m_form._obcButton, StepOBC); }
void WorkflowView::onLightingParametersButtonPressed() { press(m_form._lightingButton, StepLightingParameters); }
void WorkflowView::onIccProfileButtonPressed() { press(m_form._iccProfileButton, StepIccProfile); }
void WorkflowView::onDataSetAButtonPressed() { press(m_form._dataSetAButton, StepDataSetA); }
void WorkflowView::onDataSetBButtonPressed() { press(m_form._dataSetBButton, StepDataSetB); }
void WorkflowView::onComparisonButtonPressed() { press(m_form._comparisonButton, StepComparison); }
void WorkflowView::onSourceProfileButtonPressed() { press(m_form._btnSourceProfile, StepSelectSourceProfile); }
void WorkflowView::onDestinationProfileButtonPressed() { press(m_form._btnDestinationProfile, StepSelectDestinationProfile); }
void WorkflowView::onLinkProfileSettingsButtonPressed() { press(m_form._btnLinkProfileSettings, StepDeviceLinkProfileSettings); }
void WorkflowView::onICCLinkProfileButtonPressed() { press(m_form._btnICCLinkProfile, StepDeviceLinkProfile); }
void WorkflowView::onDisplayProfileOptionsButtonPressed() { press(m_form._displayProfileOptionsButton, StepDisplayProfileOptions); }
void WorkflowView::onDisplayProfileSettingsButtonPressed() { press(m_form._displayProfileSettingsButton, StepDisplayProfileSettings); }
void WorkflowView::onDisplayPatchSetButtonPressed() { press(m_form._displayPatchSetButton, StepMonitorPatchSet); }
void WorkflowView::onDisplayIccProfileButtonPressed() { press(m_form._iccDisplayProfileButton, StepIccDisplayProfile); }
void WorkflowView::onDisplayQAReferenceButtonPressed() { press(m_form._displayQAReferenceButton, StepDisplayQAReference); }
void WorkflowView::onDisplayQATrendsButtonPressed() { press(m_form._displayQATrendsButton, StepTrending); }
void WorkflowView::onDisplayUniformitySelectButtonPressed() { press(m_form._displayUniformitySelectButton, StepDisplayUniformity); }
void WorkflowView::onDisplayUniformityMeasurementButtonPressed() { press(m_form._displayUniformityMeasurementButton, StepDisplayUniformityMeasurement); }
void WorkflowView::onDisplayUniformityResultsButtonPressed() { press(m_form._displayUniformityResultsButton, StepDisplayUniformityResults); }
void WorkflowView::onDefineChartButtonPressed() { press(m_form._btnDefineChart, StepDefineChart); }
void WorkflowView::onDefineMeasurementButtonPressed() { press(m_form._measurementButton, StepMeasurement); }
void WorkflowView::onScannerLoadTargetButtonPressed() { press(m_form._scannerLoadTargetButton, StepScannerLoadTarget); }
void WorkflowView::onScannerReferenceButtonPressed() { press(m_form._scannerReferenceButton, StepScannerReference); }
void WorkflowView::onScannerIccProfileButtonPressed() { press(m_form._iccScannerProfileButton, StepIccScannerProfile); }

void WorkflowView::onDisplayMeasurementButtonPressed()
{
    // Does not go through press because the step depends on the workflow type:
    // WorkflowEasyProjectorProfile, for example, sends StepProjectorMeasurement. It therefore has
    // to test m_ignoreStepButtons itself. For a type not listed the button is checked but no step
    // is sent.
    if (m_ignoreStepButtons)
        return;
    m_form._displayPatchesMeasurementButton->setChecked(true);
    switch (CurrentWorkflow::type()) {
    case WorkflowDisplayProfile:
    case WorkflowEasyDisplayProfile: emit sgWorkflowButtonPressed(StepDisplayMeasurement); break;
    case WorkflowProjectorProfile:
    case WorkflowEasyProjectorProfile: emit sgWorkflowButtonPressed(StepProjectorMeasurement); break;
    case WorkflowDisplayQA: emit sgWorkflowButtonPressed(StepDisplayQAMeasurement); break;
    case WorkflowDisplayUniformity: emit sgWorkflowButtonPressed(StepDisplayUniformityMeasurement); break;
    case WorkflowProjectorQA: emit sgWorkflowButtonPressed(StepProjectorQAMeasurement); break;
    default: break;
    }
}

void WorkflowView::onReportQAButtonPressed()
{
    // Both report buttons lead here and send the same step. The workflow type, not the sender,
    // decides which one is checked: the display button for WorkflowDisplayQA and
    // WorkflowProjectorQA, the other one for the remaining types.
    const eWorkflowType type = CurrentWorkflow::type();
    const bool display = type == WorkflowDisplayQA || type == WorkflowProjectorQA;
    press(display ? m_form._displayQAReportButton : m_form._qaReportButton, StepQAReport);
}

void WorkflowView::onIterativeProcessButtonClicked()
{
    // One button starts two different processes, so the linearization workflow gets a signal of
    // its own and all other types share the general one.
    if (CurrentWorkflow::type() == WorkflowPrinterProfileLinearization)
        emit sgIterativeLinearizationProcessButtonClicked();
    else
        emit sgIterativeProcessButtonClicked();
}

void WorkflowView::onDisplayQAButtonClicked() { emit sgIterativeDisplayQA(); }
void WorkflowView::onDisplayButtonClicked() { emit sgIterativeDisplay(); }
void WorkflowView::onProjectorButtonClicked() { emit sgIterativeProjector(); }

void WorkflowView::onEnableIterativeWorkflow(bool enable)
{
    // The casts give the list a single element type; without them the compiler could not deduce
    // one from buttons and labels together.
    for (QWidget* w : {static_cast<QWidget*>(m_form._iterativeProcessButton), static_cast<QWidget*>(m_form._iterativeLabel),
                       static_cast<QWidget*>(m_form._linkToSievegridButton), static_cast<QWidget*>(m_form._linkToSievegridLabel)})
        w->setEnabled(enable);
}

void WorkflowView::onEnableDisplayQAButton(bool enable)
{
    m_form._displayQAButton->setEnabled(enable);
    m_form._displayQALabel->setEnabled(enable);
}

void WorkflowView::onAnimateUpdate(eWorkflowStep step)
{
    // Unlike onWorkflowStepSetGreen, a step here can stand for a whole run of buttons: StepOBC
    // animates the patch set, the test chart, the measurement and the OBC button, each for
    // kAnimateMs. Visibility is not checked, and a step that is not listed animates nothing.
    const Ui::WorkflowViewForm& f = m_form;
    QList<WorkflowButton*> buttons;
    switch (step) {
    case StepTintgrid: buttons << f._sievegridButton; break;
    case StepPatchSet: buttons << f._patchSetButton; break;
    case StepTestChart: buttons << f._patchSetButton << f._testChartButton; break;
    case StepMeasurement: buttons << f._patchSetButton << f._testChartButton << f._measurementButton; break;
    case StepLinearization:
        buttons << f._patchSetButton << f._testChartButton << f._measurementButton << f._linearizationButton;
        break;
    case StepOBC: buttons << f._patchSetButton << f._testChartButton << f._measurementButton << f._obcButton; break;
    case StepLightingParameters: buttons << f._lightingButton; break;
    case StepProfileSettings: buttons << f._profileSettingsButton; break;
    case StepIccProfile:
        buttons << f._patchSetButton << f._testChartButton << f._measurementButton << f._obcButton << f._lightingButton
                << f._profileSettingsButton << f._iccProfileButton << f._printerQAReferenceButton << f._qaReportButton;
        break;
    case StepDisplayProfileOptions:
    case StepProjectorProfileOptions: buttons << f._displayProfileOptionsButton; break;
    case StepDisplayProfileSettings:
    case StepProjectorProfileSettings: buttons << f._displayProfileSettingsButton; break;
    case StepMonitorPatchSet:
    case StepNone23: buttons << f._displayPatchSetButton; break;
    case StepDisplayMeasurement:
    case StepProjectorMeasurement: buttons << f._displayPatchesMeasurementButton; break;
    case StepIccDisplayProfile:
    case StepIccProjectorProfile:
        buttons << f._displayProfileOptionsButton << f._displayProfileSettingsButton << f._displayPatchSetButton
                << f._displayPatchesMeasurementButton << f._iccDisplayProfileButton;
        break;
    case StepDisplayQAReference:
    case StepProjectorQAReference: buttons << f._displayQAReferenceButton; break;
    case StepDisplayQAMeasurement:
    case StepProjectorQAMeasurement: buttons << f._displayPatchesMeasurementButton; break;
    case StepDataSetA: buttons << f._dataSetAButton; break;
    case StepDataSetB: buttons << f._dataSetBButton; break;
    case StepDeviceLinkProfile:
        buttons << f._btnSourceProfile << f._btnDestinationProfile << f._btnLinkProfileSettings << f._btnICCLinkProfile;
        break;
    case StepDeviceLinkProfileSettings: buttons << f._btnLinkProfileSettings; break;
    case StepSelectDestinationProfile: buttons << f._btnDestinationProfile; break;
    case StepSelectSourceProfile: buttons << f._btnSourceProfile; break;
    default: break;
    }
    for (WorkflowButton* button : buttons)
        button->animateUpdate(kAnimateMs);
}

void WorkflowView::onWorkflowSaved(bool success)
{
    if (!success)
        showCriticalMessage(QApplication::activeWindow(), tr("Workflow"), tr("Error saving workflow"), QMessageBox::Ok);
}

void WorkflowView::onWorkflowLoaded(bool success)
{
    // A loaded workflow can show other buttons than the last one, so the chain is rebuilt. After a
    // failure the old chain and index stay in use. The reason is added below a blank line only
    // when the model gives one; with no model set it counts as empty.
    if (success)
        rebuildButtonChain();
    else {
        // A document its reader could not read: the reader's account (the file, why) follows.
        const QString why = m_workflowModel ? m_workflowModel->lastReadFailure() : QString();
        showCriticalMessage(QApplication::activeWindow(), tr("Workflow"),
                            tr("Error loading workflow") + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why),
                            QMessageBox::Ok);
    }
}

void WorkflowView::onLoadNotice(const QString& text)
{
    showInformationMessage(QApplication::activeWindow(), QCoreApplication::applicationName(), text, QMessageBox::Ok,
                           QMessageBox::Ok);
}

// ------------------------------------------------------------------------------------ navigation

bool WorkflowView::canGoForward() const
{
    // With four buttons, index 2 gives 3 < 4 and can go on, while index 3 gives 4 < 4 and cannot.
    // An empty chain has index 0 and size 0, so the answer is false there too.
    return m_currentIndex + 1 < m_buttonChain.size();
}

bool WorkflowView::canGoBack() const
{
    return m_currentIndex - 1 >= 0;
}

void WorkflowView::nextStep()
{
    // The index and the guide move before the click, because the click runs its slots at once and
    // a listener may already read or set the current step. Past the last button the step leads
    // home, but only if confirmLeaveWorkflow agrees.
    if (canGoForward()) {
        ++m_currentIndex;
        updateEasyModeIndicator();
        m_buttonChain.at(m_currentIndex)->click();
    } else if (confirmLeaveWorkflow()) {
        emit sgHomeButtonClicked();
    }
}

void WorkflowView::previousStep()
{
    // Mirrors nextStep, except that going back from the first step leads home without asking
    // confirmLeaveWorkflow.
    if (canGoBack()) {
        --m_currentIndex;
        updateEasyModeIndicator();
        m_buttonChain.at(m_currentIndex)->click();
    } else {
        emit sgHomeButtonClicked();
    }
}

bool WorkflowView::confirmLeaveWorkflow()
{
    // m_leaveQuestion is an optional callback; as long as none is set, leaving is allowed.
    return m_leaveQuestion ? m_leaveQuestion() : true;
}

void WorkflowView::selectStep(eWorkflowStep step)
{
    // Checking a button does not send clicked, so no step is reported from here and a listener of
    // sgWorkflowButtonPressed can call this without starting a loop. If two buttons carry the
    // step, both are checked and the index ends on the right-hand one. If none does, all are
    // unchecked and the index stays where it was.
    for (int i = 0; i < m_buttonChain.size(); ++i) {
        WorkflowButton* button = m_buttonChain.at(i);
        if (button->workflowStep() == step) {
            button->setChecked(true);
            m_currentIndex = i;
        } else {
            button->setChecked(false);
        }
    }
    updateEasyModeIndicator();
}

void WorkflowView::selectFirstStep(bool click)
{
    // Even an empty chain leaves the index at 0. The first button is clicked, which reports its
    // step, only when there are at least two buttons; a lone button is just checked, so its step
    // is not sent from here even if a click was asked for.
    m_currentIndex = 0;
    if (m_buttonChain.isEmpty())
        return;
    updateEasyModeIndicator();
    if (click && m_buttonChain.size() >= 2)
        m_buttonChain.first()->click();
    else
        m_buttonChain.first()->setChecked(true);
}

void WorkflowView::setWorkflowActive(bool active)
{
    // The chain has to come first, since selectFirstStep and the indicator both work on it. It is
    // rebuilt on deactivation as well, which unchecks all the buttons.
    rebuildButtonChain();
    if (active) {
        // The intro spans the whole view, so it is hidden before the overlays are raised and the
        // first step is clicked.
        if (m_dragIntro)
            m_dragIntro->hide();
        m_nextArea->raise();
        m_guide->raise();
        showAll({m_previousArea, m_nextArea, m_guide});
        if (m_dropMask)
            m_dropMask->raise();
        m_previousArea->raise();
        selectFirstStep(true);
    } else {
        if (Customization::editionSwitchA() && !m_introShowing)
            m_guide->raise();
        // An intro that has not been shown yet goes on top while no workflow is active, and the
        // guide is lowered so that it does not stick out above it. This leaves m_introPending set,
        // so showEvent can still launch the intro.
        if (m_dragIntro && m_introPending && showDragIntroSetting()) {
            m_guide->lower();
            m_dragIntro->show();
            m_dragIntro->raise();
        }
        // The guide is only narrowed to nothing, while the click areas are hidden as well. This
        // must come before the closing updateEasyModeIndicator, which moves the overlays to the
        // first button again if the chain has one and the guide is switched on.
        collapseOverlays();
        hideAll({m_previousArea, m_nextArea});
        m_previousArea->lower();
        m_nextArea->lower();
    }
    // The click in selectFirstStep runs listeners at once, and one of them may have moved the
    // index through selectStep. Both branches therefore end on the first step.
    m_currentIndex = 0;
    updateEasyModeIndicator();
}

// ------------------------------------------------------------------------------------ overlays

void WorkflowView::collapseOverlays()
{
    // The local variable hides the method of the same name, hence the explicit this. A width of 0
    // makes the three overlays vanish without hiding them, and x 0 makes the next animation grow
    // from the left edge. With a view 500 high at y 0, the previous area and the guide become 440
    // high and the next area 472.
    const int height = this->height() - y();
    m_previousArea->setGeometry(0, m_clickAreaTop, 0, height - 60);
    m_nextArea->setGeometry(0, m_guideTop, 0, height - 28);
    m_guide->setGeometry(0, m_clickAreaTop, 0, height - 60);
}

void WorkflowView::updateEasyModeIndicator()
{
    // Callers need not check anything first: with the guide switched off, an empty chain or an
    // index outside it, the overlays simply stay where they are.
    if (!easyGuideShown() || m_buttonChain.isEmpty() || m_currentIndex < 0 || m_currentIndex >= m_buttonChain.size())
        return;
    WorkflowButton* button = m_buttonChain.at(m_currentIndex);
    const QPixmap* picture = m_guide->pixmap();
    // If the guide has no picture, width and height count as 0 and the guide shrinks to nothing
    // instead of a null pointer being followed.
    const int w = picture ? picture->width() : 0;
    const int h = picture ? picture->height() : 0;
    const int half = w / 2;
    QRect r = button->geometry();
    const QPoint p = button->mapTo(this, Customization::editionSwitchA() ? QPoint(10, 0) : QPoint(0, 0));
    r.setLeft(p.x());
    r.setTop(p.y());
    const int cx = r.center().x();
    const int right = geometry().right();
    // The overlaps close the seams between the three widgets. With a picture 104 wide and cx 300,
    // half is 52: the guide starts at 248, the previous area reaches 10 pixels under it with a
    // width of 258, and the next area starts at 350, 2 pixels before the guide's end at 352.
    m_previousAnimation->setEndValue(QRect(0, m_clickAreaTop, cx - half + 10, h - 12));
    m_nextAnimation->setEndValue(QRect(cx + half - 2, m_clickAreaTop, right - cx + half + 3, h - 12));
    m_guideAnimation->setEndValue(QRect(cx - half, m_guideTop, w, h));
    m_animationGroup->start();
}

WorkflowButton* WorkflowView::chainButtonAt(const QPoint& inView) const
{
    // The buttons sit in group widgets, so their corners are mapped into the view before they are
    // compared with a point given in view coordinates. Visibility is checked again because the
    // chain dates from the last rebuild. A point between the buttons returns null.
    for (WorkflowButton* button : m_buttonChain)
        if (button->isVisible() && QRect(button->mapTo(this, QPoint(0, 0)), button->size()).contains(inView))
            return button;
    return nullptr;
}

bool WorkflowView::eventFilter(QObject* watched, QEvent* event)
{
    // The click areas lie over the step buttons on either side of the guide: a release over a
    // button presses that button (its step, not the one next to the current), as it does without
    // the guide.
    if ((watched == m_previousArea || watched == m_nextArea) && event->type() == QEvent::MouseButtonRelease) {
        auto* area = static_cast<QWidget*>(watched);
        const auto* release = static_cast<QMouseEvent*>(event);
        // A widget that received the press also gets the release when the mouse has been dragged
        // off it; such a release is not taken as a click on a button.
        if (area->rect().contains(release->pos()))
            if (WorkflowButton* button = chainButtonAt(area->mapTo(this, release->pos()))) {
                button->click();
                // The area must not see this release, or it could report a click of its own and a
                // Back or Next step would follow the one just chosen.
                return true;
            }
    }
    return QFrame::eventFilter(watched, event);
}

void WorkflowView::on_widgetRightClicked()
{
    // Only reports the wish to go on; nextStep is not called here, so the move is left to whoever
    // listens to the signal. The slot for the left area works the same way.
    emit sgNextWorkflowStep();
}

void WorkflowView::on_widgetLeftClicked()
{
    emit sgPeviousWorkflowStep();
}

void WorkflowView::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    updateEasyModeIndicator();
    const eWorkflowType type = CurrentWorkflow::type();
    const bool easyType = type == WorkflowEasyDisplayProfile || type == WorkflowEasyProjectorProfile
                       || type == WorkflowPrinterProfileEasy;
    // Easy workflow types have no intro, and a model without a known step means there is no
    // workflow to introduce yet. In that case m_introPending stays set, so a later show event can
    // still launch the intro.
    if (!easyType && m_workflowModel && m_workflowModel->currentStep() != StepUnknown && m_introPending
        && showDragIntroSetting()) {
        // For these two types the intro is faded out instead of launched, yet it still counts as
        // done.
        if (type == WorkflowDisplayUniformity || type == WorkflowLoadCalibration)
            setIntroVisible(false);
        else
            onLaunchIntroWidget();
        // Cleared whichever way was taken, even if onLaunchIntroWidget returned early because of
        // easy mode, so showing the view again does not bring the intro back.
        m_introPending = false;
        if (m_dragIntro)
            m_dragIntro->setGeometry(0, 0, width(), height());
    }
}

void WorkflowView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // No layout manages the intro here, so its size has to follow the view by hand.
    if (m_dragIntro && m_dragIntro->isVisible())
        m_dragIntro->setGeometry(0, 0, width(), height());
    // The layouts may not have moved the buttons yet when this event arrives, and the guide would
    // be placed by their old positions. The short delay lets them settle first. Qt drops the call
    // if the view is destroyed in the meantime.
    QTimer::singleShot(50, this, SLOT(updateEasyModeIndicator()));
}

void WorkflowView::dragEnterEvent(QDragEnterEvent* event)
{
    // What the drag carries is not looked at here; a drop that reaches onDropMask is passed on to
    // a button's handleDrop.
    event->acceptProposedAction();
}

void WorkflowView::onLaunchIntroWidget()
{
    // This asks for the user's setting alone and not easyGuideShown, so the edition switch by
    // itself does not suppress the intro.
    if (WorkflowSettings::instance()->useEasyMode())
        return;
    setIntroVisible(true);
    // Launching again while the intro is still up starts the ten seconds anew.
    m_introTimer.stop();
    m_introTimer.start(kIntroMs);
}

void WorkflowView::onHideIntroWidget()
{
    setIntroVisible(false);
    // Stops a repeating timer from firing again, and cancels the wait if the intro is hidden
    // before its time is up.
    m_introTimer.stop();
}

void WorkflowView::setIntroVisible(bool visible)
{
    if (!m_dragIntro)
        return;
    if (visible)
        m_dragIntro->fadeIn();
    else
        m_dragIntro->fadeOut();
}

void WorkflowView::onDragIntroWidgetUpdate(bool isShowing)
{
    // setWorkflowActive reads this flag so that it does not raise the guide over a visible intro.
    // The guide comes back to the front only when the intro has gone and the edition switch is on;
    // otherwise it is kept below.
    m_introShowing = isShowing;
    if (!isShowing && Customization::editionSwitchA())
        m_guide->raise();
    else
        m_guide->lower();
}

void WorkflowView::createDropMask()
{
    // The mask is created once and reused for later drags, so a second call must not add another
    // one or connect its signal twice. As a child of the view it is deleted along with it.
    if (m_dropMask)
        return;
    m_dropMask = new WidgetMask(this);
    m_dropMask->setMouseTracking(true);
    connect(m_dropMask, SIGNAL(sgDropFile(QDropEvent*)), this, SLOT(onDropMask(QDropEvent*)));
}

void WorkflowView::onAssetDragged(int asset)
{
    // Chooses the buttons that can take the dragged asset. The lists may name buttons of other
    // workflows, because showDropTargets skips hidden ones. A number without a case returns before
    // the mask is touched, whereas a known asset whose buttons are all hidden still brings up a
    // mask, just without holes.
    const Ui::WorkflowViewForm& f = m_form;
    const eWorkflowType type = CurrentWorkflow::type();
    QList<WorkflowButton*> targets;
    switch (asset) {
    case 0: targets << f._btnSourceProfile; break;
    case 1: targets << f._btnSourceProfile << f._btnDestinationProfile; break;
    case 2: targets << f._btnICCLinkProfile; break;
    case 3:
        if (type == WorkflowPrinterProfileOptimization)
            targets << f._patchSetButton;
        else if (type == WorkflowTintgridProof)
            targets << f._sievegridButton;
        else if (type == WorkflowPatchSetEditor)
            targets << f._btnPatchSetEditor;
        else if (type == WorkflowDataAnalysis)
            targets << f._dataSetAButton << f._dataSetBButton;
        else if (type == WorkflowDisplayProfile)
            targets << f._displayProfileOptionsButton << f._displayProfileSettingsButton << f._displayPatchSetButton
                    << f._displayPatchesMeasurementButton << f._iccDisplayProfileButton;
        else if (type == WorkflowMeasureChart || type == WorkflowMeasureReferenceChart)
            targets << f._btnDefineChart << f._btnDefineMeasurement;
        else
            targets << f._patchSetButton << f._testChartButton << f._measurementButton << f._obcButton << f._lightingButton
                    << f._profileSettingsButton << f._displayProfileOptionsButton << f._displayProfileSettingsButton
                    << f._displayPatchSetButton << f._displayPatchesMeasurementButton << f._iccProfileButton
                    << f._iccDisplayProfileButton << f._printerQAReferenceButton << f._qaReportButton;
        break;
    case 5:
        targets << (type == WorkflowPatchSetEditor ? f._btnPatchSetEditor : f._patchSetButton);
        break;
    case 6:
        // The same asset suits different steps by workflow: under WorkflowPrinterQA just the test
        // chart takes it, in the patch set editor that editor's button does, and elsewhere both
        // the patch set and the test chart do.
        if (type == WorkflowPrinterQA)
            targets << f._testChartButton;
        else if (type == WorkflowPatchSetEditor)
            targets << f._btnPatchSetEditor;
        else
            targets << f._patchSetButton << f._testChartButton;
        break;
    case 7:
        if (type == WorkflowDataAnalysis)
            targets << f._dataSetAButton << f._dataSetBButton;
        else if (type == WorkflowDisplayQA || type == WorkflowProjectorQA)
            targets << f._displayQAReferenceButton;
        else if (type == WorkflowDisplayProfile)
            targets << f._displayPatchSetButton;
        else if (type == WorkflowMeasureChart || type == WorkflowMeasureReferenceChart)
            targets << f._btnDefineChart << f._btnDefineMeasurement;
        else if (type == WorkflowPatchSetEditor)
            targets << f._btnPatchSetEditor;
        else
            targets << f._patchSetButton << f._testChartButton << f._measurementButton;
        break;
    case 8: targets << f._printerQAReferenceButton; break;
    case 9: targets << f._linearizationButton; break;
    case 10: targets << f._patchSetButton << f._testChartButton << f._measurementButton << f._obcButton; break;
    case 11: targets << f._lightingButton; break;
    case 12: targets << f._profileSettingsButton; break;
    case 13: targets << f._btnLinkProfileSettings; break;
    case 14: targets << f._displayProfileOptionsButton; break;
    case 15: targets << f._displayProfileSettingsButton; break;
    case 16: targets << f._displayPatchSetButton; break;
    case 17: targets << f._displayPatchesMeasurementButton; break;
    default: return;
    }
    showDropTargets(targets);
}

void WorkflowView::showDropTargets(const QList<WorkflowButton*>& targets)
{
    // geometry() is given in the parent's coordinates, so the rectangle is moved to 0, 0 to
    // describe the view in its own, which the mask and the mapped buttons use.
    QRect whole = geometry();
    whole.moveTo(0, 0);
    QRegion region(whole);
    for (WorkflowButton* target : targets) {
        if (!target->isVisible())
            continue;
        QRect r = target->geometry();
        r.moveTopLeft(target->mapTo(this, QPoint(0, 0)));
        const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
        // Builds a rectangle with corners of radius 10 from two crossed rectangles and four
        // circles. For a button of 100 by 80 at 50, 30 the rectangles are 80 by 80 at 60, 30 and
        // 100 by 60 at 50, 40, and the circles, 20 across, start at x 50 and 130 and y 30 and 90.
        // A button narrower or lower than 20 would leave a rectangle without area.
        QRegion hole(x + 10, y, w - 20, h);
        hole = hole.united(QRegion(x, y + 10, w, h - 20));
        hole = hole.united(QRegion(x, y, 20, 20, QRegion::Ellipse));
        hole = hole.united(QRegion(x + w - 20, y, 20, 20, QRegion::Ellipse));
        hole = hole.united(QRegion(x, y + h - 20, 20, 20, QRegion::Ellipse));
        hole = hole.united(QRegion(x + w - 20, y + h - 20, 20, 20, QRegion::Ellipse));
        region = region.subtracted(hole);
        // The last visible target in the list wins. A drop on the covered part goes to it through
        // onDropMask, so the order of the lists in onAssetDragged matters.
        m_lastDropTarget = target;
    }
    if (m_dropMask) {
        m_dropMask->fadeIn(whole);
        // Qt neither paints a widget nor gives it mouse input outside its mask region. The targets
        // therefore show through the holes, and what happens over a hole reaches the button below
        // instead of the mask.
        m_dropMask->setMask(region);
    }
}

void WorkflowView::onAssetReleased()
{
    if (!m_dropMask)
        return;
    // Takes the holes out again, so the cut-outs of this drag do not carry over; the next
    // showDropTargets sets a new region.
    m_dropMask->clearMask();
    m_dropMask->fadeOut();
}

void WorkflowView::onDropMask(QDropEvent* event)
{
    if (!event)
        return;
    // A target remembered from the drag gets the drop wherever on the mask or the guide it landed,
    // so the user does not have to hit the button exactly.
    if (m_lastDropTarget) {
        m_lastDropTarget->handleDrop(event);
        return;
    }
    // Without a remembered target the position decides: the visible buttons are searched for one
    // whose rectangle, mapped into the view, holds the drop point. A drop that hits none of them
    // is ignored.
    for (WorkflowButton* button : findChildren<WorkflowButton*>()) {
        if (!button->isVisible())
            continue;
        if (QRect(button->mapTo(this, QPoint(0, 0)), button->size()).contains(event->pos())) {
            m_lastDropTarget = button;
            button->handleDrop(event);
        }
    }
}
