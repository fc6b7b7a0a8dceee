// The scanner workflow's pages in the main window: load target, reference, target crop and the
// scanner profile page (the scanner workflow object comes from the window's workflow factory).
#include "MainFrame.h"

#include "ScannerIccProfileModel.h"
#include "ScannerIccProfileView.h"
#include "ScannerLoadTargetView.h"
#include "ScannerPages.h"
#include "ScannerReferenceView.h"
#include "ScannerTargetView.h"
#include "WorkflowView.h"

void MainFrame::createScannerPages()
{
    auto* loadTarget = new ScannerLoadTargetView(pageParent());
    auto* reference = new ScannerReferenceView(pageParent());
    auto* crop = new ScannerTargetView(pageParent());
    // The window's own model serves the profile page until a scanner workflow hands it its own.
    auto* windowModel = new ScannerIccProfileModel;
    auto* profile = new ScannerIccProfileView(windowModel, pageParent());
    windowModel->setParent(profile);
    addOwnPage(StepScannerLoadTarget, loadTarget);
    addOwnPage(StepScannerReference, reference);
    addOwnPage(StepScannerTarget, crop);
    addOwnPage(StepIccScannerProfile, profile);
    ScannerPages::setPages(loadTarget, reference, profile, windowModel);

    WorkflowView* stepBar = m_ui._workflowFrame;
    connect(loadTarget, &ScannerLoadTargetView::sgWorkflowStepSetGreen, stepBar, &WorkflowView::onWorkflowStepSetGreen);
    connect(reference, &ScannerReferenceView::sgWorkflowStepSetGreen, stepBar, &WorkflowView::onWorkflowStepSetGreen);
    connect(crop, &ScannerTargetView::sgWorkflowStepSetGreen, stepBar, &WorkflowView::onWorkflowStepSetGreen);
    connect(profile, &ScannerIccProfileView::sgWorkflowStepSetGreen, stepBar, &WorkflowView::onWorkflowStepSetGreen);

    // The crop page has no step button: the load page's button leads to it.
    connect(loadTarget, &ScannerLoadTargetView::sgCropPageRequested, this,
            [this] { onWorkflowButtonPressed(StepScannerTarget); });
}
