// The Test Chart step of the printer workflows in the main window: its model on the printer side's
// chart generator and the factory's chart record, its page, and their wiring with the step bar,
// the Import and Save buttons, the asset tree and the neighbouring printer models.
#include "MainFrame.h"

#include "AssetTreeView.h"
#include "AssetView.h"
#include "CxfWrapper.h"
#include "KvGlossyButton.h"
#include "ModelFactory.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "TestChartModel.h"
#include "TestChartView.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowView.h"

struct MainFrame::TestChartSide {
    TestChartSide(TestChartWrapper* generator, CxfWrapper* cxf, TestChartInfo* chart) : model(generator, cxf, chart)
    {
    }
    TestChartModel model;
    TestChartView* view = nullptr; // owned by the window's page list
};

void MainFrame::TestChartSideDeleter::operator()(TestChartSide* side) const
{
    delete side;
}

void MainFrame::createTestChartPage(TestChartWrapper* generator)
{
    m_testChart.reset(new TestChartSide(generator, m_cxf ? m_cxf : CxfWrapper::instance(), m_models->chart()));
    m_testChart->view = new TestChartView(&m_testChart->model, pageParent());
    addOwnPage(StepTestChart, m_testChart->view);
}

// The Test Chart page's model, which the Wedge Layout page and the basic-mode printer page share.
TestChartModel* MainFrame::testChartModel() const
{
    return m_testChart ? &m_testChart->model : nullptr;
}

void MainFrame::connectTestChartPage(PatchSetModel* patchSetModel, PatchSetView* patchSetView)
{
    if (!m_testChart)
        return;
    TestChartModel* model = &m_testChart->model;
    TestChartView* page = m_testChart->view;
    WorkflowView* view = m_ui._workflowFrame;
    WorkflowButton* stepButton = view->formWidgetE();

    // the neighbouring printer models
    connect(patchSetModel, &PatchSetModel::sgGenerateTestChartPixmap, model, &TestChartModel::onUpdateViewAndControls);
    connect(model, &TestChartModel::sgTestChartInfoUpdated, patchSetModel, &PatchSetModel::onTestChartInfoUpdated);
    connect(model, &TestChartModel::sgOpenOptimizeProfile, patchSetModel,
            [patchSetModel](const QString& path, bool convert) { patchSetModel->openProfileFile(path, convert); });
    connect(model, &TestChartModel::sgUpdateColorGroupsView, patchSetView, &PatchSetView::onUpdateColorGroupsView);
    connect(m_workflowModel.get(), &WorkflowModel::sgCheckForSaved, model, &TestChartModel::onCheckForSaved);
    connect(model, &TestChartModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);

    // the step bar, the window's buttons and the asset pane
    connect(page, &TestChartView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(page, &TestChartView::sgUpdatePageNumInfo, stepButton, &KvGlossyButton::onUpdateMetaInfo);
    connect(page, &TestChartView::sgEnableWorkflowButton, this,
            [this](int button, bool enable) { onEnableWorkflowButton(eWorkflowButton(button), enable); });
    connect(page, &TestChartView::sgRebuildAssetView, m_ui._assetView, &AssetView::onRebuildAssetView);
    connect(stepButton, &WorkflowButton::sgTestChartDropped, page, &TestChartView::onTestChartDropped);
    connect(stepButton, &WorkflowButton::sgIccProfileDropped, page, &TestChartView::onProfileDropped);
    connect(this, &MainFrame::sgImportButtonPressed, page, &TestChartView::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, page, &TestChartView::onSaveButtonPressed);
    if (auto* tree = qobject_cast<AssetTreeView*>(m_ui._assetView->treeView()))
        connect(tree, &AssetTreeView::sgLoadInTestChartPage, page, &TestChartView::onLoadInTestChartPage);
}

void MainFrame::resetTestChartForWorkflow(eWorkflowType type)
{
    // The chart follows the printer workflows only; the display side keeps its own records.
    const bool printer = (type >= WorkflowPrinterProfileEasy && type <= WorkflowPrinterProfileLinearization)
                      || type == WorkflowPrinterQA;
    if (m_testChart && printer && !m_loadingWorkflow)
        m_testChart->model.resetForWorkflow();
}
