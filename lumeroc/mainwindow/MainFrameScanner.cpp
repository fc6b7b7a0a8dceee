// The scanner workflow's pages in the main window: load target, reference, target crop and the
// scanner profile page, and the scanner workflow object in the workflow factory.
#include "MainFrame.h"

#include "ScannerIccProfileModel.h"
#include "ScannerIccProfileView.h"
#include "ScannerLoadTargetView.h"
#include "ScannerPages.h"
#include "ScannerProfileWorkflow.h"
#include "ScannerReferenceView.h"
#include "ScannerTargetView.h"
#include "WorkFlow.h"
#include "WorkflowView.h"

void MainFrame::createScannerPages()
{
    auto* loadTarget = new ScannerLoadTargetView;
    auto* reference = new ScannerReferenceView;
    auto* crop = new ScannerTargetView;
    // The window's own model serves the profile page until a scanner workflow hands it its own.
    auto* windowModel = new ScannerIccProfileModel;
    auto* profile = new ScannerIccProfileView(windowModel);
    windowModel->setParent(profile);
    addPage(StepScannerLoadTarget, loadTarget);
    addPage(StepScannerReference, reference);
    addPage(StepScannerTarget, crop);
    addPage(StepIccScannerProfile, profile);
    ScannerPages::setPages(loadTarget, reference, profile, windowModel);

    WorkflowView* stepBar = m_ui._workflowFrame;
    connect(loadTarget, &ScannerLoadTargetView::sgWorkflowStepSetGreen, stepBar, &WorkflowView::onWorkflowStepSetGreen);
    connect(reference, &ScannerReferenceView::sgWorkflowStepSetGreen, stepBar, &WorkflowView::onWorkflowStepSetGreen);
    connect(crop, &ScannerTargetView::sgWorkflowStepSetGreen, stepBar, &WorkflowView::onWorkflowStepSetGreen);
    connect(profile, &ScannerIccProfileView::sgWorkflowStepSetGreen, stepBar, &WorkflowView::onWorkflowStepSetGreen);

    // The crop page has no step button: the load page's button leads to it.
    connect(loadTarget, &ScannerLoadTargetView::sgCropPageRequested, this,
            [this] { onWorkflowButtonPressed(StepScannerTarget); });

    // The scanner workflow object comes from the factory for both scanner types.
    WorkFlow::Factory previous = WorkFlow::setFactory(nullptr);
    WorkFlow::setFactory([previous](eWorkflowType type) -> WorkFlow* {
        if (type == WorkflowEasyScannerProfile || type == WorkflowScannerProfile)
            return new ScannerProfileWorkflow(type);
        return previous ? previous(type) : new WorkFlow(type);
    });
}
