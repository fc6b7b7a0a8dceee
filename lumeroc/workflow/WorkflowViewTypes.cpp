// The step bar set up for each workflow type: its buttons, captions and icons, the guide frame, and
// the buttons reset between workflows.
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
#include "WorkflowSettings.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QRegion>
#include <algorithm>

using workflowview::hideAll;
using workflowview::kButtonIcons;
using workflowview::showAll;

// Puts the widgets that setUpType changes back to a common starting state. setUpType only states
// how a type differs from this state, so a widget that a type hides, renames or gives another icon
// must be restored here, or the change would leak into the next workflow. Showing a child of a
// hidden container only marks it as wanted; it appears once setWorkflowWidget shows the container.
void WorkflowView::resetButtons()
{
    Ui::WorkflowViewForm& f = m_form;
    hideAll({f._easyModePrinterSelectButton, f._easyModePrinterSelectLabel, f._sievegridButton});
    // A button emits toggled only when its state really changes. Clearing the check lets a later
    // setChecked(true) for the Tintgrid proof count as a change again.
    f._sievegridButton->setChecked(false);
    showAll({f._btnDefineChart, f._btnDefineMeasurement, f._label_19, f._patchSetButton});
    f._patchSetButton->setChecked(true);
    f._patchSetLabel->show();
    // Undoes the "Control Wedge" caption of WorkflowPrinterQA. The test chart icon and caption
    // below are put back for the same reason.
    f._patchSetLabel->setText(tr("Patch Set"));
    f._testChartButton->setIcon(QIcon(QStringLiteral(":/IconTestChart.png")));
    showAll({f._label_4, f._testChartButton, f._testChartLabel});
    f._testChartLabel->setText(tr("Test Chart"));
    showAll({f._label_1, f._measurementButton, f._measurementLabel});
    // These steps belong to single printer types: reference and report to printer QA,
    // linearization and OBC to their own profiling types. They start hidden, and those types show
    // what they need.
    hideAll({f._label_6, f._printerQAReferenceButton, f._printerQAReferenceLabel, f._label_13, f._linearizationButton,
          f._linearizationLabel, f._label_9, f._obcButton, f._obcParametersLabel});
    showAll({f._label_3, f._lightingButton, f._lightingLabel, f._label_2, f._profileSettingsButton, f._profileSettingsLabel,
          f._label_5, f._iccProfileButton, f._iccProfileLabel});
    hideAll({f._label_11, f._qaReportButton, f._qaReportLabel});
    // The display container starts with the profiling and the QA steps all visible, a mix that no
    // single type uses. Each display type then hides the part that isn't its own.
    showAll({f._displayQAReferenceButton, f._displayQAReferenceLabel, f._displayProfileOptionsButton,
          f._displayProfileOptionsLabel, f._arrowToProfileSettingsImage, f._displayProfileSettingsButton,
          f._displayProfileSettingsLabel, f._arrowToPatchSetImage, f._displayPatchSetButton, f._displayPatchSetLabel,
          f._arrowToMeasurementImage, f._displayPatchesMeasurementButton, f._displayMeasurementLabel,
          f._arrowToIccProfileImage, f._iccDisplayProfileButton, f._iccDisplayProfileLabel, f._displayQAReportButton,
          f._displayQAReportLabel, f._arrowToTrendingImage, f._displayQATrendsButton, f._displayQATrendsLabel,
          f._displayQAWidget});
    showAll({f._iterativeProcessButton, f._iterativeLabel});
    // The linearization type rewords this caption, so the usual text has to be set again.
    f._iterativeLabel->setText(tr("2nd iteration\nof profile"));
    showAll({f._linkToSievegridButton, f._linkToSievegridLabel});
    // The source step is checked before the others are cleared. In an exclusive button group Qt
    // ignores setChecked(false) on the button that is currently checked, so clearing first could
    // leave an old step checked.
    f._btnSourceProfile->setChecked(true);
    f._btnDestinationProfile->setChecked(false);
    f._btnLinkProfileSettings->setChecked(false);
    f._btnICCLinkProfile->setChecked(false);
}

// Shows the one container that belongs to the type and hides the others. It decides nothing about
// the steps inside; that is left to setUpType.
void WorkflowView::setWorkflowWidget(eWorkflowType type)
{
    Ui::WorkflowViewForm& f = m_form;
    // Everything is hidden first, so the container of the previous type needs no tracking. A new
    // container has to be added to this list, or it would stay on screen beside the next one.
    hideAll({f._displayWorkflowWidget, f._sievegridWorkflowWidget, f._dataAnalysisWorkflowWidget, f._printerWorkflowWidget,
          f._displayUniformityWorkflowWidget, f._dastrinProfilesWidget, f._quorvelWorkflowWidget,
          f._linkProfileWorkflowWidget, f._printerMeasureChartWidget, f._scannerProfileWorkflowWidget,
          f._lightingWorkflowWidget, f._patchSetEditorWidget, f._loadCalibrationWorkflowWidget,
          f._advancedEditorWorkflowWidget});
    // The model gives a first choice for the display and printer profiling families, and the
    // switch below overrides it for types with a container of their own. For a profiling type with
    // no case label, the switch reaches default with group already set, and nothing is logged. A
    // type that matches neither leaves group null: the error is logged and no container is shown.
    QWidget* group = WorkflowModel::isDisplayType(type)          ? f._displayWorkflowWidget
                     : WorkflowModel::isPrinterProfileType(type) ? f._printerWorkflowWidget
                                                                 : nullptr;
    switch (type) {
    case WorkflowPrinterQA:
    case WorkflowPartnerPrinterCalibration:
    case WorkflowEasyPrinterMeasurement:
    case WorkflowConsumerPrinterProfile: group = f._printerWorkflowWidget; break;
    case WorkflowDisplayUniformity: group = f._displayUniformityWorkflowWidget; break;
    case WorkflowTintgridProof: group = f._sievegridWorkflowWidget; break;
    case WorkflowDataAnalysis: group = f._dataAnalysisWorkflowWidget; break;
    case WorkflowEasyScannerProfile:
    case WorkflowScannerProfile: group = f._scannerProfileWorkflowWidget; break;
    case WorkflowMeasureChart:
    case WorkflowMeasureReferenceChart: group = f._printerMeasureChartWidget; break;
    case WorkflowDeviceLinkProfile:
        group = f._linkProfileWorkflowWidget;
        f._printerMeasureChartWidget->hide();
        break;
    case WorkflowManagePartnerProfiles: group = f._dastrinProfilesWidget; break;
    case WorkflowLighting: group = f._lightingWorkflowWidget; break;
    case WorkflowPatchSetEditor: group = f._patchSetEditorWidget; break;
    case WorkflowLoadCalibration: group = f._loadCalibrationWorkflowWidget; break;
    case WorkflowAdvancedDisplayEditor: group = f._advancedEditorWorkflowWidget; break;
    default:
        // The display and printer profiling types have their group already.
        if (!group)
            Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"))
                ->error(LOG_HERE,
                        QStringLiteral("WorkflowView::setWorkflowWidget(): unknown workflow type."));
        break;
    }
    if (group)
        group->show();
    // stackUnder only works between siblings, so the intro widget and these containers need the
    // same parent. Placing them below it keeps the intro on top of the container that was just
    // shown.
    if (m_dragIntro) {
        for (QWidget* w : {f._displayWorkflowWidget, f._sievegridWorkflowWidget, f._dataAnalysisWorkflowWidget,
                           f._printerWorkflowWidget, f._displayUniformityWorkflowWidget, f._dastrinProfilesWidget,
                           f._linkProfileWorkflowWidget, f._printerMeasureChartWidget})
            w->stackUnder(m_dragIntro);
    }
}

// Switches the bar to another workflow. The order matters: resetButtons restores the common state,
// setWorkflowWidget picks the container, and setUpType applies the differences last. Running
// setUpType before the reset would have its changes undone.
void WorkflowView::onWorkFlowTypeChanged(eWorkflowType type, TestChartColorSpace colorSpace)
{
    resetButtons();
    // The mask is rebuilt only if one existed. The pointer is cleared between the delete and
    // createDropMask, so it never refers to the deleted object while the new one is made.
    if (m_dropMask) {
        delete m_dropMask;
        m_dropMask = nullptr;
        createDropMask();
    }
    setWorkflowWidget(type);
    // This is only the default picture: RGB gets its own, and every other color space gets the
    // CMYK one. setUpType replaces it for types that call its icon helper, while the printer
    // profiling types keep it.
    m_form._iconLabel->setPixmap(QPixmap(colorSpace == ChartColorSpaceRGB ? QStringLiteral(":/Printer-RGB-icon-16x16.png")
                                                                          : QStringLiteral(":/Printer-CMYK-icon-16x16.png")));
    m_form._patchSetButton->setIcon(QIcon(kButtonIcons + QStringLiteral("IconPatchSet.png")));
    m_form._patchSetLabel->setText(tr("Patch Set"));
    setUpType(type);
}

// Applies what is special about one type on top of the state left by resetButtons: title, icon,
// captions and visible steps. It expects resetButtons to have run just before. Each case may also
// name the step that starts checked; the chain is rebuilt and that step checked after the switch,
// once visibility is settled.
void WorkflowView::setUpType(eWorkflowType type)
{
    Ui::WorkflowViewForm& f = m_form;
    // Stays null for types that choose no starting step, such as the scanner and lighting types;
    // nothing is checked for them at the end.
    WorkflowButton* first = nullptr;
    // The callers wrap the text in QT_TR_NOOP, which only marks it for the translation tools. The
    // lookup happens here, at run time, because tr receives a variable that those tools cannot
    // read.
    auto title = [&](const char* text) { f._titleLabel->setText(tr(text)); };
    auto icon = [&](const QString& path) { f._iconLabel->setPixmap(QPixmap(path)); };
    // The easy display type passes false because hideEasyDisplay hides the settings button, so its
    // icon would not be seen. Display and projector types share these buttons, which is why the
    // icons are set again on each change of type.
    auto displayIcons = [&](bool withSettings) {
        f._displayPatchSetButton->setIcon(QIcon(kButtonIcons + QStringLiteral("IconPatchSet.png")));
        f._displayProfileOptionsButton->setIcon(QIcon(kButtonIcons + QStringLiteral("Display-Profiling-Opt-75x75.png")));
        if (withSettings)
            f._displayProfileSettingsButton->setIcon(QIcon(kButtonIcons + QStringLiteral("Profile-settings-75x75.png")));
        f._displayPatchesMeasurementButton->setIcon(QIcon(kButtonIcons + QStringLiteral("Display-Measurement-75x75.png")));
    };
    auto projectorIcons = [&] {
        f._displayProfileOptionsButton->setIcon(QIcon(QStringLiteral(":/oxelg2style/Projector-Profiling-Opt-75x75.png")));
        f._displayPatchesMeasurementButton->setIcon(QIcon(QStringLiteral(":/oxelg2style/Projector-Measurement-75x75.png")));
    };
    auto hideQAParts = [&] {
        hideAll({f._displayQAReferenceButton, f._displayQAReferenceLabel, f._displayQAReportButton, f._displayQAReportLabel,
              f._displayQATrendsButton, f._displayQATrendsLabel, f._arrowToTrendingImage});
    };
    // Builds on hideQAParts. Of the display container this leaves three steps, options,
    // measurement and ICC profile, with the arrows to the measurement and to the profile between
    // them.
    auto hideEasyDisplay = [&] {
        hideQAParts();
        hideAll({f._arrowToProfileSettingsImage, f._displayProfileSettingsButton, f._displayProfileSettingsLabel,
              f._arrowToPatchSetImage, f._displayPatchSetButton, f._displayPatchSetLabel, f._displayQAWidget});
    };
    // The QA counterpart: it removes the profiling steps and leaves reference, measurement, report
    // and trends. _arrowToIccProfileImage is kept on purpose, since without it there would be no
    // arrow between measurement and report.
    auto hideDisplayQAParts = [&] {
        hideAll({f._displayProfileOptionsButton, f._displayProfileOptionsLabel, f._arrowToProfileSettingsImage,
              f._displayProfileSettingsButton, f._displayProfileSettingsLabel, f._arrowToPatchSetImage,
              f._displayPatchSetButton, f._displayPatchSetLabel, f._iccDisplayProfileButton, f._iccDisplayProfileLabel});
    };
    // Swaps the patch set and test chart steps for the single printer selection step and drops the
    // profile settings. It does not touch the lighting step, so a caller that wants it gone hides
    // it itself. It also sets first, so the calling case need not.
    auto easyPrinter = [&] {
        showAll({f._easyModePrinterSelectButton, f._easyModePrinterSelectLabel});
        hideAll({f._label_19, f._patchSetButton, f._patchSetLabel, f._label_4, f._testChartButton, f._testChartLabel,
              f._label_2, f._profileSettingsButton, f._profileSettingsLabel, f._iterativeProcessButton, f._iterativeLabel,
              f._linkToSievegridButton, f._linkToSievegridLabel});
        first = f._easyModePrinterSelectButton;
    };
    // Cleared for each type, so a type that sets it does not affect the next one. The cases that
    // need it set it again below.
    m_ignoreStepButtons = false;

    switch (type) {
    case WorkflowDisplayProfile:
        title(QT_TR_NOOP("Display Profiling Workflow"));
        icon(QStringLiteral(":/Display-icon-16x16.png"));
        displayIcons(true);
        f._displayProfileOptionsLabel->setText(tr("Display Settings"));
        hideQAParts();
        // The panel's contents are not covered by resetButtons. The QA types leave the display and
        // projector pairs visible, so this case has to hide those as well as show its own pair.
        showAll({f._displayQAWidget, f._displayQALabel, f._displayQAButton});
        hideAll({f._displayLabel, f._displayButton, f._projectorLabel, f._projectorButton});
        first = f._displayProfileOptionsButton;
        break;
    case WorkflowProjectorProfile:
        title(QT_TR_NOOP("Projector Profiling Workflow"));
        icon(QStringLiteral(":/Projector-icon-16x16.png"));
        projectorIcons();
        f._displayProfileOptionsLabel->setText(tr("Projector Settings"));
        hideQAParts();
        f._displayQAWidget->hide();
        first = f._displayProfileOptionsButton;
        break;
    case WorkflowEasyDisplayProfile:
        title(QT_TR_NOOP("Display Profiling Workflow"));
        icon(QStringLiteral(":/Display-icon-16x16.png"));
        displayIcons(false);
        f._displayProfileOptionsLabel->setText(tr("Display Settings"));
        hideEasyDisplay();
        first = f._displayProfileOptionsButton;
        break;
    case WorkflowEasyProjectorProfile:
        title(QT_TR_NOOP("Projector Profiling Workflow"));
        icon(QStringLiteral(":/Projector-icon-16x16.png"));
        projectorIcons();
        f._displayProfileOptionsLabel->setText(tr("Projector Settings"));
        hideEasyDisplay();
        first = f._displayProfileOptionsButton;
        break;
    case WorkflowPrinterProfileEasy:
        title(QT_TR_NOOP("Printer Profiling Workflow"));
        easyPrinter();
        break;
    case WorkflowPrinterProfileDod:
        title(QT_TR_NOOP("Printer Profiling Workflow"));
        // The patch set is the first step here, so nothing should lead into it. The other steps
        // stay as resetButtons left them: patch set, test chart, measurement, lighting, profile
        // settings and ICC profile.
        f._label_19->hide();
        first = f._patchSetButton;
        break;
    case WorkflowPrinterProfileOptimization:
        title(QT_TR_NOOP("Printer Profile Optimization Workflow"));
        // Leaves patch set, test chart, measurement and ICC profile. Each arrow is hidden together
        // with the step it belongs to, so _label_5 stays and joins measurement to profile.
        hideAll({f._label_19, f._label_3, f._lightingButton, f._lightingLabel, f._label_2, f._profileSettingsButton,
              f._profileSettingsLabel, f._iterativeProcessButton, f._iterativeLabel, f._linkToSievegridButton,
              f._linkToSievegridLabel});
        first = f._patchSetButton;
        break;
    case WorkflowPrinterProfileOBC:
        title(QT_TR_NOOP("Printer Profiling Workflow - Optical Brightener Correction (OBC)"));
        f._label_19->hide();
        showAll({f._label_9, f._obcButton, f._obcParametersLabel});
        first = f._patchSetButton;
        break;
    case WorkflowPrinterProfileLinearization:
        title(QT_TR_NOOP("Printer Linearization Workflow"));
        f._label_19->hide();
        showAll({f._label_13, f._linearizationButton, f._linearizationLabel});
        // The chain ends with the linearization step, so the lighting, settings and profile steps
        // go. The iteration button stays, with a caption that offers creating a profile with the
        // linearization.
        hideAll({f._label_3, f._lightingButton, f._lightingLabel, f._label_2, f._profileSettingsButton,
              f._profileSettingsLabel, f._label_5, f._iccProfileButton, f._iccProfileLabel});
        f._iterativeLabel->setText(tr("Create profile\n with linearization"));
        hideAll({f._linkToSievegridButton, f._linkToSievegridLabel});
        first = f._patchSetButton;
        break;
    case WorkflowDisplayQA:
        title(QT_TR_NOOP("Display QA Workflow"));
        icon(QStringLiteral(":/DisplayQA-icon-16x16.png"));
        f._displayQAReferenceButton->setIcon(QIcon(kButtonIcons + QStringLiteral("PrinterQA-reference-75x75.png")));
        f._displayPatchesMeasurementButton->setIcon(QIcon(kButtonIcons + QStringLiteral("Display-Measurement-75x75.png")));
        f._displayQAReportButton->setIcon(QIcon(kButtonIcons + QStringLiteral("QAreport-icon-75x75.png")));
        f._displayQATrendsButton->setIcon(QIcon(kButtonIcons + QStringLiteral("Trending-icon-75x75.png")));
        hideDisplayQAParts();
        f._displayQAWidget->show();
        hideAll({f._displayQALabel, f._displayQAButton});
        showAll({f._displayLabel, f._displayButton});
        // Both widgets follow the customization setting. The flag is passed on rather than tested,
        // so the pair is hidden as well as shown; a projector QA workflow opened earlier may have
        // left it visible.
        showAll({f._projectorLabel, f._projectorButton}, Customization::instance()->offersProjectorProfiling());
        first = f._displayQAReferenceButton;
        break;
    case WorkflowDisplayUniformity:
        title(QT_TR_NOOP("Display Uniformity Workflow"));
        icon(QStringLiteral(":/DisplayQA-icon-16x16.png"));
        f._displayUniformitySelectButton->setIcon(QIcon(kButtonIcons + QStringLiteral("PhotoButtonDisplayHover.png")));
        f._displayUniformityMeasurementButton->setIcon(QIcon(kButtonIcons + QStringLiteral("Display-Measurement-75x75.png")));
        f._displayUniformityResultsButton->setIcon(QIcon(kButtonIcons + QStringLiteral("IconQAReport.png")));
        first = f._displayUniformitySelectButton;
        break;
    case WorkflowProjectorQA:
        title(QT_TR_NOOP("Projector QA Workflow"));
        icon(QStringLiteral(":/Projector-icon-16x16.png"));
        f._displayPatchesMeasurementButton->setIcon(QIcon(QStringLiteral(":/oxelg2style/Projector-Measurement-75x75.png")));
        hideDisplayQAParts();
        f._displayQAWidget->show();
        hideAll({f._displayQALabel, f._displayQAButton});
        showAll({f._displayLabel, f._displayButton, f._projectorLabel, f._projectorButton});
        first = f._displayQAReferenceButton;
        break;
    case WorkflowPrinterQA:
        title(QT_TR_NOOP("Printer QA Workflow"));
        icon(QStringLiteral(":/PrinterQA-icon-16x16.png"));
        // Printer QA reuses the patch set and test chart buttons under other names and with
        // another icon. The chain becomes control wedge, wedge layout, measurement, reference and
        // report. resetButtons restores the usual captions and icon.
        f._patchSetLabel->setText(tr("Control Wedge"));
        f._label_19->hide();
        showAll({f._printerQAReferenceButton, f._printerQAReferenceLabel, f._label_1, f._label_6});
        f._testChartButton->setIcon(QIcon(QStringLiteral(":/ControlWedge-75x75.png")));
        f._testChartLabel->setText(tr("Wedge Layout"));
        hideAll({f._label_3, f._lightingButton, f._lightingLabel, f._label_2, f._profileSettingsButton,
              f._profileSettingsLabel, f._label_5, f._iccProfileButton, f._iccProfileLabel});
        showAll({f._label_11, f._qaReportButton, f._qaReportLabel});
        hideAll({f._iterativeProcessButton, f._iterativeLabel, f._linkToSievegridButton, f._linkToSievegridLabel});
        first = f._patchSetButton;
        break;
    case WorkflowTintgridProof:
        title(QT_TR_NOOP("Tintgrid Proof Workflow"));
        icon(QStringLiteral(":/Tintgrid-PROOF-icon-16x16.png"));
        // Needed because resetButtons hides this button; otherwise its container would appear
        // without it.
        f._sievegridButton->show();
        m_ignoreStepButtons = true;
        first = f._sievegridButton;
        break;
    case WorkflowDataAnalysis:
        title(QT_TR_NOOP("Data Analysis Workflow"));
        icon(QStringLiteral(":/Data-Comparision-icon-16x16.png"));
        f._comparisonButton->show();
        first = f._dataSetAButton;
        break;
    case WorkflowEasyScannerProfile:
    case WorkflowScannerProfile:
        title(QT_TR_NOOP("Scanner Profiling Workflow"));
        icon(QStringLiteral(":/Tintgrid-PROOF-icon-16x16.png"));
        break;
    case WorkflowMeasureChart:
        title(QT_TR_NOOP("Measure Chart Workflow"));
        first = f._btnDefineChart;
        break;
    // Same container and first step as the measure chart workflow; only the title tells them
    // apart. Neither sets an icon, so the color space picture stays.
    case WorkflowMeasureReferenceChart:
        title(QT_TR_NOOP("Measure Reference Chart Workflow"));
        first = f._btnDefineChart;
        break;
    case WorkflowDeviceLinkProfile:
        title(QT_TR_NOOP("Device Link Profiling Workflow"));
        first = f._btnSourceProfile;
        break;
    case WorkflowPartnerPrinterCalibration:
    case WorkflowEasyPrinterMeasurement:
    case WorkflowConsumerPrinterProfile:
        title(QT_TR_NOOP("Printer Profiling Workflow"));
        // Hidden here because easyPrinter keeps the lighting step for WorkflowPrinterProfileEasy.
        // Together they leave printer selection, measurement and ICC profile.
        hideAll({f._label_3, f._lightingButton, f._lightingLabel});
        easyPrinter();
        break;
    case WorkflowManagePartnerProfiles:
        m_ignoreStepButtons = true;
        break;
    case WorkflowLighting:
        title(QT_TR_NOOP("Lighting Workflow"));
        icon(QStringLiteral(":/Lighting-Param-icon-16x16.png"));
        break;
    case WorkflowPatchSetEditor:
        title(QT_TR_NOOP("Patch Set Editor Workflow"));
        icon(QStringLiteral(":/Printer-CMYK-icon-16x16.png"));
        break;
    case WorkflowLoadCalibration:
        title(QT_TR_NOOP("Load Calibration Workflow"));
        icon(QStringLiteral(":/Velkar/Save_Load_C_16x16.png"));
        break;
    case WorkflowAdvancedDisplayEditor:
        title(QT_TR_NOOP("Advanced Calibration Editor Workflow"));
        icon(QStringLiteral(":/Velkar/Save_Load_C_16x16.png"));
        break;
    default:
        m_ignoreStepButtons = true;
        break;
    }
    // Runs after the switch because only then is it settled which steps this type shows. The first
    // step is checked afterwards, so whatever reacts to the check finds the rebuilt chain.
    rebuildButtonChain();
    if (first)
        first->setChecked(true);
}
