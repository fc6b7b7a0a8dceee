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

void MainFrame::createTestChartModel(TestChartWrapper* generator)
{
    m_testChart.reset(new TestChartSide(generator, m_cxf ? m_cxf : CxfWrapper::instance(), m_models->chart()));
}

void MainFrame::createTestChartPage()
{
    if (!m_testChart)
        return;
    m_testChart->view = new TestChartView(&m_testChart->model, pageParent());
    addOwnPage(StepTestChart, m_testChart->view);
}

// The Test Chart page's model, which the Wedge Layout page and the basic-mode printer page share.
TestChartModel* MainFrame::testChartModel() const
{
    return m_testChart ? &m_testChart->model : nullptr;
}

// The model with the neighbouring printer models, the workflow model and the step bar; what is
// dropped on the step's button or loaded from the asset tree reaches the page, made for it when it
// is not yet.
void MainFrame::connectTestChartModel(PatchSetModel* patchSetModel)
{
    if (!m_testChart)
        return;
    TestChartModel* model = &m_testChart->model;
    connect(patchSetModel, &PatchSetModel::sgGenerateTestChartPixmap, model, &TestChartModel::onUpdateViewAndControls);
    connect(model, &TestChartModel::sgTestChartInfoUpdated, patchSetModel, &PatchSetModel::onTestChartInfoUpdated);
    connect(model, &TestChartModel::sgOpenOptimizeProfile, patchSetModel,
            [patchSetModel](const QString& path, bool convert) { patchSetModel->openProfileFile(path, convert); });
    connect(m_workflowModel.get(), &WorkflowModel::sgCheckForSaved, model, &TestChartModel::onCheckForSaved);
    connect(model, &TestChartModel::sgAnimateUpdate, m_ui._workflowFrame, &WorkflowView::onAnimateUpdate);

    const auto page = [this]() -> TestChartView* {
        return ensureFeature(FeatureTestChartPage) ? m_testChart->view : nullptr;
    };
    WorkflowButton* stepButton = m_ui._workflowFrame->formWidgetE();
    connect(stepButton, &WorkflowButton::sgTestChartDropped, this, [page](const QString& path) {
        if (TestChartView* view = page())
            view->onTestChartDropped(path);
    });
    connect(stepButton, &WorkflowButton::sgIccProfileDropped, this, [page](const QString& path) {
        if (TestChartView* view = page())
            view->onProfileDropped(path);
    });
    if (auto* tree = qobject_cast<AssetTreeView*>(m_ui._assetView->treeView()))
        connect(tree, &AssetTreeView::sgLoadInTestChartPage, this, [page](const QString& path) {
            if (TestChartView* view = page())
                view->onLoadInTestChartPage(path);
        });
}

// The page with the step bar, the window's buttons and the asset pane.
void MainFrame::connectTestChartPage()
{
    if (!m_testChart || !m_testChart->view)
        return;
    TestChartView* page = m_testChart->view;
    WorkflowView* view = m_ui._workflowFrame;
    connect(page, &TestChartView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(page, &TestChartView::sgUpdatePageNumInfo, view->formWidgetE(), &KvGlossyButton::onUpdateMetaInfo);
    connect(page, &TestChartView::sgEnableWorkflowButton, this,
            [this](int button, bool enable) { onEnableWorkflowButton(eWorkflowButton(button), enable); });
    connect(page, &TestChartView::sgRebuildAssetView, m_ui._assetView, &AssetView::onRebuildAssetView);
    connect(this, &MainFrame::sgImportButtonPressed, page, &TestChartView::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, page, &TestChartView::onSaveButtonPressed);
}

void MainFrame::resetTestChartForWorkflow(eWorkflowType type)
{
    // The chart follows the printer workflows only; the display side keeps its own records.
    const bool printer = (type >= WorkflowPrinterProfileEasy && type <= WorkflowPrinterProfileLinearization)
                      || type == WorkflowPrinterQA;
    if (m_testChart && printer && !m_loadingWorkflow)
        m_testChart->model.resetForWorkflow();
}
