// The main window's chart measurement: the printer side's measurement model on the model
// factory's chart record, the Measurement step's page and their connections.
#include "MainFramePrinterSide.h"

#include "AssetTreeView.h"
#include "AssetView.h"
#include "ui_MainFrameForm.h"
#include "SlidingStackedWidget.h"
#include "WorkFlow.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowView.h"

void MainFrame::createMeasurementPage()
{
    if (!m_printer)
        return;
    // The model is made once, on the chart the patch-set model fills, and published for the
    // workflows and the layers below that reach it by pointer.
    m_printer->measurementModel = makePrinterMeasurementModel(&m_printer->generator, m_models->chart());
    m_printer->measurementModel->setPrinterQAInfo(m_models->printerQAInfo());
    WorkFlow::setMeasurementModel(m_printer->measurementModel.get());
    m_printer->measurementPage = new MeasurementWidgetForm(m_printer->measurementModel.get(), pageParent(),
                                                            &MainFrame::consumerMeasurementPage);
    addOwnPage(StepMeasurement, m_printer->measurementPage);
}

void MainFrame::connectMeasurementPage()
{
    if (!m_printer || !m_printer->measurementPage)
        return;
    MeasurementModel* model = m_printer->measurementModel.get();
    MeasurementWidgetForm* page = m_printer->measurementPage;
    WorkflowView* view = m_ui._workflowFrame;
    const Ui::MainFrameForm& f = m_ui;

    connect(&m_printer->patchSetModel, &PatchSetModel::sgGenerateTestChartPixmap, model,
            &MeasurementModel::onUpdateViewAndControls);
    connect(model, &MeasurementModel::sgTestChartInfoUpdated, &m_printer->patchSetModel,
            &PatchSetModel::onTestChartInfoUpdated);
    connect(model, &MeasurementModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(model, &MeasurementModel::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);

    connect(page, &MeasurementWidgetForm::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(page, &MeasurementWidgetForm::sgRebuildAssetView, f._assetView, &AssetView::onRebuildAssetView);
    connect(page, &MeasurementWidgetForm::sgEnableWorkflowButton, this,
            [this](int button, bool enable) { onEnableWorkflowButton(eWorkflowButton(button), enable); });
    connect(page, &MeasurementWidgetForm::sgMeasurementInProgress, this, &MainFrame::onLockUI);
    // A chart being read is followed on the measurement page, not in the patch viewer.
    connect(page, &MeasurementWidgetForm::sgMeasurementInProgress, this, [this](bool reading) {
        if (reading && m_ui.leftAssetStackWidget->currentIndex() == PatchViewerPageIndex)
            slideToPatchViewer(false);
    });
    connect(page, &MeasurementWidgetForm::sgUpdatePatchWedgeView, page, &MeasurementWidgetForm::onUpdateView);
    connect(this, &MainFrame::sgImportButtonPressed, page, &MeasurementWidgetForm::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, page, &MeasurementWidgetForm::onSaveButtonPressed);

    WorkflowButton* step = view->measurementButton();
    connect(step, &WorkflowButton::sgMeasurementDropped, page, &MeasurementWidgetForm::onMeasurementDropped);
    connect(step, &WorkflowButton::sgMeasurementsDropped, page, &MeasurementWidgetForm::onMeasurementsDropped);
    if (auto* tree = qobject_cast<AssetTreeView*>(f._assetView->treeView())) {
        connect(tree, qOverload<const QString&>(&AssetTreeView::sgLoadInMeasurementPage), page,
                &MeasurementWidgetForm::onLoadInMeasurementPage);
        connect(tree, qOverload<const QStringList&>(&AssetTreeView::sgLoadInMeasurementPage), page,
                &MeasurementWidgetForm::onMeasurementsDropped);
    }
}

void MainFrame::refreshMeasurementAfterWorkflowLoad()
{
    if (!m_printer || !m_printer->measurementModel)
        return;
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    if (WorkflowModel::isDisplayType(type))
        return;
    // The loaded document wrote the shared chart: locations, layout and the page follow it before
    // the step's page shows.
    MeasurementModel* model = m_printer->measurementModel.get();
    model->rebuildTestChartGenerator();
    model->refresh(true);
    model->announceWorkflowLoaded();
    if (m_printer->measurementPage)
        m_printer->measurementPage->onUpdateDeviceView();
}
