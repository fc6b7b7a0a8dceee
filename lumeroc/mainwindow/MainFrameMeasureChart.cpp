// The main window's measure-chart and measure-reference-chart workflows: the Define Chart page (the
// two workflow objects come from the window's workflow factory) and the connections of the page,
// the window's Import button and the asset tree. Their Measurement step is the printer side's
// measurement page, which works on the current workflow's own model.
#include "MainFramePrinterSide.h"

#include "AssetTreeView.h"
#include "AssetView.h"
#include "DefinePatchChartView.h"
#include "ui_MainFrameForm.h"
#include "MeasurePrintChartWorkflow.h"
#include "MeasureReferenceChartWorkflow.h"
#include "WorkFlow.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowView.h"

void MainFrame::createMeasureChartPages()
{
    m_defineChartPage = new DefinePatchChartView(pageParent());
    addOwnPage(StepDefineChart, m_defineChartPage);
    MeasurePrintChartWorkflow::setPages(m_defineChartPage, m_ui._workflowFrame);
}

void MainFrame::connectMeasureChartPages()
{
    DefinePatchChartView* page = m_defineChartPage;
    if (!page)
        return;
    WorkflowView* view = m_ui._workflowFrame;
    connect(page, &DefinePatchChartView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(page, &DefinePatchChartView::sgRebuildAssetView, m_ui._assetView, &AssetView::onRebuildAssetView);
    // The Import button of the Define Chart and Measurement steps imports a reference chart.
    connect(this, &MainFrame::sgImportButtonPressed, page, [](eWorkflowStep step) {
        if (auto* reference = qobject_cast<MeasureReferenceChartWorkflow*>(WorkFlow::current()))
            reference->onImportButtonPressed(step);
    });
    // A workflow document opened: its Measurement step is done when it held measurements (told once
    // the window has set up the workflow's steps).
    if (WorkflowModel* model = workflowModel())
        connect(model, &WorkflowModel::sgJumpToWorkflowStep, page, [] {
            if (MeasurePrintChartWorkflow* workflow = WorkFlow::currentMeasurePrintChartWorkflow())
                workflow->announceMeasurementState();
        });
    // A measurement document dropped on the Define Chart step button loads its chart.
    connect(view->defineChartButton(), &WorkflowButton::sgMeasurementDropped, page,
            &DefinePatchChartView::onDefineChartDropped);
    if (auto* tree = qobject_cast<AssetTreeView*>(m_ui._assetView->treeView())) {
        connect(tree, &AssetTreeView::sgLoadInDefineChartPage, page, &DefinePatchChartView::onDefineChartDropped);
        if (m_printer && m_printer->measurementPage)
            connect(tree, &AssetTreeView::sgLoadInDefineChartMeasurementPage, m_printer->measurementPage,
                    &MeasurementWidgetForm::onMeasurementDropped);
    }
}
