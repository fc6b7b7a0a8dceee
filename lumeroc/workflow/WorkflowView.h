/*
 * Declares the step bar as a QFrame that takes outside events through public slots and button
 * presses through private ones, and reports back through signals. The widgets live in the form
 * m_form, held by value, and the inline getters hand them out as raw pointers. m_buttonChain and
 * m_currentIndex together describe the user's position, so one is of use only with the other. The
 * model is reached through a guarded pointer and the question before leaving through a stored
 * callback.
 */
#pragma once

#include "WorkflowModel.h"
#include "WorkflowTypes.h"
#include "ui_WorkflowViewForm.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <functional>

// Only pointers to these types appear below, so naming them is enough here; a source file that
// calls into one of them has to include its header. The form is a value member and does need its
// full definition.
class ClickableWidget;
class DragIntroWidget;
class QDropEvent;
class QParallelAnimationGroup;
class QPropertyAnimation;
class WidgetMask;
class WidgetTopLabel;
class WorkflowButton;


// The bar of step buttons the main window shows above its pages while a workflow runs: for the
// current workflow type one group of step buttons with captions and arrows, a title and an icon.
// Pressing a button asks for its step's page (sgWorkflowButtonPressed); the bar keeps the chain of
// visible buttons and the current position in it for Back and Next, marks finished steps green and
// lays its overlays over the buttons (the easy-mode guide with its click areas, the drag intro and
// the drop mask while an asset is dragged).
class WorkflowView : public QFrame
{
    Q_OBJECT

public:
    explicit WorkflowView(QWidget* parent = nullptr);
    ~WorkflowView() override;

    // The QPointer behind this doesn't own the model, so the model's owner may delete it first;
    // after that the view reads null and has to test for it before use.
    void setWorkflowModel(WorkflowModel* model);
    void rebuildButtonChain();
    void setWorkflowWidget(eWorkflowType type);
    void resetButtons();
    void nextStep();
    void previousStep();
    bool canGoForward() const;
    bool canGoBack() const;
    void selectStep(eWorkflowStep step);
    void selectFirstStep(bool click);
    void setWorkflowActive(bool active);
    // Next on the last step (and the main window's Home) asks this before the workflow is left (the
    // easy-mode profile pages ask whether to create the profile first); true leaves. The main
    // window installs it; without one the workflow is left.
    bool confirmLeaveWorkflow();
    using LeaveQuestion = std::function<bool()>;
    // Replaces any earlier question; passing an empty function removes it. The question is kept
    // until it is replaced or the view goes away, so whatever it captures by reference has to live
    // that long.
    void setLeaveQuestion(LeaveQuestion question) { m_leaveQuestion = std::move(question); }
    virtual void collapseOverlays();
    void setIntroVisible(bool visible);
    void showDropTargets(const QList<WorkflowButton*>& targets);
    void createDropMask();

    // Returns the live list, not a copy. Code that loops over it while calling something that
    // rebuilds the chain has to copy it first, or its iterators go stale.
    const QList<WorkflowButton*>& buttonChain() const { return m_buttonChain; }
    // The index starts at 0 while the chain starts empty, so 0 alone doesn't prove there is a
    // button: check the index against buttonChain().size() before using it.
    int currentIndex() const { return m_currentIndex; }
    bool ignoresStepButtons() const { return m_ignoreStepButtons; }
    WidgetMask* dropMask() const { return m_dropMask; }
    WorkflowButton* lastDropTarget() const { return m_lastDropTarget; }
    const Ui::WorkflowViewForm& form() const { return m_form; }

    // These getters read pointers that the form's setupUi fills, so they mean something only after
    // it has run. The buttons belong to their row widgets, and callers must not delete them.
    WorkflowButton* printerQAReferenceButton() const { return m_form._printerQAReferenceButton; }
    WorkflowButton* qaReportButton() const { return m_form._qaReportButton; }
    // The letters don't follow the order on screen: D and E are the patch set and test chart
    // buttons of the printer row, while A, B and C are the source, destination and device link
    // buttons of the link row.
    WorkflowButton* formWidgetD() const { return m_form._patchSetButton; }
    WorkflowButton* formWidgetE() const { return m_form._testChartButton; }
    WorkflowButton* measurementButton() const { return m_form._measurementButton; }
    WorkflowButton* linearizationButton() const { return m_form._linearizationButton; }
    WorkflowButton* profileSettingsButton() const { return m_form._profileSettingsButton; }
    WorkflowButton* obcButton() const { return m_form._obcButton; }
    WorkflowButton* lightingButton() const { return m_form._lightingButton; }
    WorkflowButton* iccProfileButton() const { return m_form._iccProfileButton; }
    WorkflowButton* sievegridButton() const { return m_form._sievegridButton; }
    WorkflowButton* dataSetAButton() const { return m_form._dataSetAButton; }
    WorkflowButton* dataSetBButton() const { return m_form._dataSetBButton; }
    WorkflowButton* comparisonButton() const { return m_form._comparisonButton; }
    WorkflowButton* defineMeasurementButton() const { return m_form._btnDefineMeasurement; }
    WorkflowButton* defineChartButton() const { return m_form._btnDefineChart; }
    WorkflowButton* displayProfileOptionsButton() const { return m_form._displayProfileOptionsButton; }
    WorkflowButton* displayPatchSetButton() const { return m_form._displayPatchSetButton; }
    WorkflowButton* displayMeasurementButton() const { return m_form._displayPatchesMeasurementButton; }
    WorkflowButton* displayProfileSettingsButton() const { return m_form._displayProfileSettingsButton; }
    WorkflowButton* iccDisplayProfileButton() const { return m_form._iccDisplayProfileButton; }
    WorkflowButton* displayQAReferenceButton() const { return m_form._displayQAReferenceButton; }
    WorkflowButton* formWidgetA() const { return m_form._btnSourceProfile; }
    WorkflowButton* formWidgetB() const { return m_form._btnDestinationProfile; }
    WorkflowButton* linkProfileSettingsButton() const { return m_form._btnLinkProfileSettings; }
    WorkflowButton* formWidgetC() const { return m_form._btnICCLinkProfile; }
    WorkflowButton* patchSetEditorButton() const { return m_form._btnPatchSetEditor; }

signals:
    void sgWorkflowButtonPressed(eWorkflowStep step);
    void sgRefreshAssetView(eWorkflowType type, eWorkflowStep step);
    void sgDisplayWorkflowDropped(QString path);
    void sgIterativeProcessButtonClicked();
    void sgIterativeLinearizationProcessButtonClicked();
    void sgSievegridProcessButtonClicked();
    void sgDisplayQAButtonClicked();
    void sgDisplayButtonClicked();
    void sgIterativeDisplayQA();
    void sgIterativeDisplay();
    void sgIterativeProjector();
    void sgHomeButtonClicked();
    void sgNextWorkflowStep();
    void sgPeviousWorkflowStep();

public slots:
    void onWorkFlowTypeChanged(eWorkflowType type, TestChartColorSpace colorSpace);
    void onWorkflowSaved(bool success);
    void onWorkflowLoaded(bool success);
    void onLoadNotice(const QString& text);
    void onEnableIterativeWorkflow(bool enable);
    void onEnableDisplayQAButton(bool enable);
    void onAnimateUpdate(eWorkflowStep workflowStep);
    void onWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    // The kind of asset the asset browser drags (the browser's AssetType codes).
    void onAssetDragged(int asset);
    void onAssetReleased();

private slots:
    void onIterativeProcessButtonClicked();
    void onDropMask(QDropEvent* event);
    void onSievegridButtonPressed();
    void onEasyModePrinterSelectButtonPressed();
    void onQAReferenceButtonPressed();
    void onPatchSetButtonPressed();
    void onTestChartButtonPressed();
    void onMeasurementButtonPressed();
    void onLinearizationButtonPressed();
    void onProfileSettingsButtonPressed();
    void onOBCParametersButtonPressed();
    void onLightingParametersButtonPressed();
    void onIccProfileButtonPressed();
    void onDataSetAButtonPressed();
    void onDataSetBButtonPressed();
    void onComparisonButtonPressed();
    void onSourceProfileButtonPressed();
    void onDestinationProfileButtonPressed();
    void onLinkProfileSettingsButtonPressed();
    void onICCLinkProfileButtonPressed();
    void onDisplayProfileOptionsButtonPressed();
    void onDisplayMeasurementButtonPressed();
    void onDisplayProfileSettingsButtonPressed();
    void onDisplayPatchSetButtonPressed();
    void onDisplayIccProfileButtonPressed();
    void onDisplayQAReferenceButtonPressed();
    void onDisplayQAButtonClicked();
    void onDisplayQATrendsButtonPressed();
    void onDisplayUniformitySelectButtonPressed();
    void onDisplayUniformityMeasurementButtonPressed();
    void onDisplayUniformityResultsButtonPressed();
    void onDisplayButtonClicked();
    void onProjectorButtonClicked();
    void onLaunchIntroWidget();
    void onHideIntroWidget();
    void onReportQAButtonPressed();
    void onDefineChartButtonPressed();
    void onDefineMeasurementButtonPressed();
    void onScannerLoadTargetButtonPressed();
    void onScannerReferenceButtonPressed();
    void onScannerIccProfileButtonPressed();
    // The form's setupUi doesn't call connectSlotsByName, so the on_ prefix connects nothing by
    // itself; this slot and the next need an explicit connect.
    void on_widgetRightClicked();
    void on_widgetLeftClicked();
    void onDragIntroWidgetUpdate(bool isShowing);
    void updateEasyModeIndicator();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    // Sees only events of objects on which the view was installed as a filter. Returning true
    // swallows the event, so an unhandled one has to be passed on with false or the base class
    // result.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectSignals();
    void press(WorkflowButton* check, eWorkflowStep step);
    WorkflowButton* chainButtonAt(const QPoint& inView) const;
    void setUpType(eWorkflowType type);
    static bool showDragIntroSetting();

    Ui::WorkflowViewForm m_form;
    // Null until an animation is created. An animation added to the group belongs to it and is
    // deleted with it, so a pointer to such a member must not be used after the group is gone.
    QParallelAnimationGroup* m_animationGroup = nullptr;
    QPropertyAnimation* m_guideAnimation = nullptr;
    QPropertyAnimation* m_nextAnimation = nullptr;
    QPropertyAnimation* m_previousAnimation = nullptr;
    // Borrowed pointers to the form's buttons: the list owns nothing, and a button may stand in it
    // only while its row widget lives.
    QList<WorkflowButton*> m_buttonChain;
    int m_currentIndex = 0;
    LeaveQuestion m_leaveQuestion;
    int m_clickAreaTop = 30;
    int m_guideTop = 28;
    WidgetTopLabel* m_guide = nullptr;
    ClickableWidget* m_nextArea = nullptr;
    ClickableWidget* m_previousArea = nullptr;
    WorkflowButton* m_lastDropTarget = nullptr;
    WidgetMask* m_dropMask = nullptr;
    DragIntroWidget* m_dragIntro = nullptr;
    QPointer<WorkflowModel> m_workflowModel;   // cleared when the model goes away first
    // Held by value, so it is stopped and destroyed with the view and can't fire into a deleted
    // object.
    QTimer m_introTimer;
    bool m_ignoreStepButtons = true;
    bool m_introPending = true;
    bool m_introShowing = false;
};
