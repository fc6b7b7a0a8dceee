// The printer quality check in the main window: its model on the factory's chart and record, its
// pages (Control Wedge, Wedge Layout, Reference and the QA report in printer mode) shown on the
// steps it shares with printer profiling when the workflow is printer QA, and their wiring with the
// Test Chart model, the measurement page, the step bar and the asset tree.
#include "MainFrame.h"

#include "AssetTreeView.h"
#include "AssetView.h"
#include "AssetsModel.h"
#include "ControlWedgeView.h"
#include "Customization.h"
#include "DataAnalysisModel.h"
#include "DataAnalysisView.h"
#include "KvGlossyButton.h"
#include "LabReferences.h"
#include "ui_MainFrameForm.h"
#include "MainFramePrinterSide.h"
#include "MessageBoxes.h"
#include "PatchWedgeView.h"
#include "PrinterQAInfo.h"
#include "ReferenceQASettingsModel.h"
#include "ReferenceQASettingsView.h"
#include "StandardSetFiles.h"
#include "TestChartModel.h"
#include "TestChartView.h"
#include "WorkFlow.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QFileInfo>

struct MainFrame::PrinterQASide {
    std::unique_ptr<ReferenceQASettingsModel> model;
    std::unique_ptr<DataAnalysisModel> reportModel;
    PatchWedgeView* wedgeView = nullptr;          // owned by the window's page list
    ControlWedgeView* layoutView = nullptr;       // owned by the window's page list
    ReferenceQASettingsView* referenceView = nullptr;   // owned by the window's page list
    DataAnalysisView* reportView = nullptr;       // owned by the window's page list
};

void MainFrame::PrinterQASideDeleter::operator()(PrinterQASide* side) const
{
    delete side;
}

void MainFrame::createPrinterQAPages()
{
    if (!m_models || !m_printer)
        return;
    m_printerQA.reset(new PrinterQASide);
    PrinterQASide& qa = *m_printerQA;
    qa.model = std::make_unique<ReferenceQASettingsModel>(&m_printer->generator, m_models->chart(),
                                                          m_models->printerQAInfo());
    qa.reportModel = std::make_unique<DataAnalysisModel>(m_models->chart(), m_models->printerQAInfo(), nullptr);
    qa.model->setDataAnalysisModel(qa.reportModel.get());
    qa.wedgeView = new PatchWedgeView(qa.model.get(), pageParent());
    qa.referenceView = new ReferenceQASettingsView(qa.model.get(), m_assetsModel, pageParent());
    setReferenceQASettingsView(qa.referenceView);
    qa.reportView = new DataAnalysisView(qa.reportModel.get(), DataAnalysisView::QAReportMode, pageParent());
    qa.reportView->setObjectName(QStringLiteral("PrinterQAReportTool"));
    qa.reportView->setPrinterMode(true);
    qa.reportView->setIndexMaskSource(&ReferenceQASettingsModel::indexMaskFor);
    connectMeasurementDetails(qa.reportView);
    // Held by the page list under steps of their own: the printer QA steps pick them by type.
    m_ownedPages.emplace_back(qa.wedgeView);
    m_ownedPages.emplace_back(qa.reportView);
    addOwnPage(StepPrinterQAReference, qa.referenceView);
    if (TestChartModel* chartModel = testChartModel()) {
        qa.layoutView = new ControlWedgeView(chartModel, qa.model.get(), pageParent());
        m_ownedPages.emplace_back(qa.layoutView);
        chartModel->setControlWedgeDetector([model = qa.model.get()](const PatchList_t& patches, int device) {
            return model->detectControlWedgeType(patches, device);
        });
    }
}

QWidget* MainFrame::printerQAPageFor(eWorkflowStep step, eWorkflowType type) const
{
    if (!m_printerQA || type != WorkflowPrinterQA)
        return nullptr;
    switch (step) {
    case StepPatchSet: return m_printerQA->wedgeView;
    case StepTestChart: return m_printerQA->layoutView;
    case StepQAReport: return m_printerQA->reportView;
    default: return nullptr;
    }
}

ReferenceQASettingsModel* MainFrame::referenceQASettingsModel()
{
    return ensureFeature(FeaturePrinterQA) ? m_printerQA->model.get() : nullptr;
}

PatchWedgeView* MainFrame::patchWedgeView()
{
    return ensureFeature(FeaturePrinterQA) ? m_printerQA->wedgeView : nullptr;
}

ControlWedgeView* MainFrame::controlWedgeView()
{
    return ensureFeature(FeaturePrinterQA) ? m_printerQA->layoutView : nullptr;
}

ReferenceQASettingsView* MainFrame::referenceQAView()
{
    return ensureFeature(FeaturePrinterQA) ? m_printerQA->referenceView : nullptr;
}

DataAnalysisView* MainFrame::printerQAReportView()
{
    return ensureFeature(FeaturePrinterQA) ? m_printerQA->reportView : nullptr;
}

void MainFrame::setUpPrinterQAWorkflow(eWorkflowType type)
{
    if (!m_printerQA || type != WorkflowPrinterQA)
        return;
    // The lab's references and the reference printing conditions of published data are there to
    // choose from before the first run.
    LabReferences::installInto(WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK));
    StandardSetFiles::installPrintingConditions();
    if (m_loadingWorkflow)
        return;
    m_printerQA->reportView->onClearDisplayQAMeasurements();
    m_models->printerQAInfo()->reset();
    m_printerQA->wedgeView->reset();
    m_printerQA->wedgeView->populateWedgeChooser();
    if (TestChartModel* chartModel = testChartModel())
        chartModel->rebuildGenerator();
}

void MainFrame::onPrinterQAMeasured(eWorkflowStep step, bool green)
{
    if (!m_printerQA || !green || step != StepMeasurement || WorkflowModel::currentWorkflowType() != WorkflowPrinterQA)
        return;
    TestChartInfo* chart = m_models->chart();
    PatchList_t patches = chart->patchList();
    const int kind = m_printerQA->model->detectControlWedgeType(patches, chart->measurementDevice());
    if (kind < 0) {
        showInformationMessage(this, Customization::instance()->applicationName(),
                               tr("The patch count and target color values do not match those of a supported "
                                  "control wedge."),
                               QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    m_printerQA->model->onControlWedgeMeasurementDropped(kind, patches);
    m_printerQA->wedgeView->onControlWedgeMeasurementDropped(kind, patches);
}

void MainFrame::connectPrinterQAPages()
{
    if (!m_printerQA)
        return;
    PrinterQASide& qa = *m_printerQA;
    ReferenceQASettingsModel* model = qa.model.get();
    WorkflowView* view = m_ui._workflowFrame;

    connect(m_workflowModel.get(), &WorkflowModel::sgPrinterQAInfoChanged, model,
            &ReferenceQASettingsModel::onPrinterQAInfoChanged);
    connect(model, &ReferenceQASettingsModel::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(model, &ReferenceQASettingsModel::sgReferenceChartNameChanged, qa.referenceView,
            &ReferenceQASettingsView::onReferenceChartNameChanged);
    connect(model, &ReferenceQASettingsModel::sgUpdateView, qa.wedgeView, &PatchWedgeView::onUpdateView);
    connect(model, &ReferenceQASettingsModel::sgResetReferenceChart, qa.reportView, &DataAnalysisView::onClearResults);
    // The compare page receives the measured wedge against the reference's values.
    connect(model, &ReferenceQASettingsModel::sgQAReferenceFileSelected, qa.reportView,
            [model, report = qa.reportView](const TestChartInfo& chart) {
                PrinterQAInfo* info = model->printerQAInfo();
                report->onPrinterQAReference(info->controlWedgePatches(), model->controlWedgeName(), chart.patchList(),
                                             info->referenceFileName(),
                                             model->referenceChartInfo()->selectedMeasurementCondition(),
                                             model->controlWedgeType(), model->controlWedgeName());
            });
    connect(model, &ReferenceQASettingsModel::sgReferenceApplyFailed, qa.reportView, &DataAnalysisView::onClearResults);
    connect(model, &ReferenceQASettingsModel::sgReferenceApplyFailed, qa.referenceView,
            [page = qa.referenceView](const QString& text) { page->showNotice(text, true); });
    connect(model, &ReferenceQASettingsModel::sgReferenceApplyFailed, view,
            [view] { view->onWorkflowStepSetGreen(StepQAReport, false); });
    connect(qa.reportView, &DataAnalysisView::sgComparisonDone, view,
            [view](bool ok) { view->onWorkflowStepSetGreen(StepQAReport, ok); });

    connect(qa.wedgeView, &PatchWedgeView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(qa.wedgeView, &PatchWedgeView::sgUpdateMetaInfo, view->formWidgetD(), &KvGlossyButton::onUpdateMetaInfo);

    connect(qa.referenceView, &ReferenceQASettingsView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(qa.referenceView, &ReferenceQASettingsView::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(qa.referenceView, &ReferenceQASettingsView::sgRebuildAssetView, m_ui._assetView, &AssetView::onRebuildAssetView);
    connect(this, &MainFrame::sgImportButtonPressed, qa.referenceView, &ReferenceQASettingsView::onImportButtonPressed);
    if (auto* tree = qobject_cast<AssetTreeView*>(m_ui._assetView->treeView()))
        connect(tree, &AssetTreeView::sgLoadInReferencePage, qa.referenceView, &ReferenceQASettingsView::onMeasurementDropped);

    if (TestChartModel* chartModel = testChartModel()) {
        connect(chartModel, &TestChartModel::sgControlWedgeLayoutDropped, model,
                &ReferenceQASettingsModel::onControlWedgeMeasurementDropped);
        connect(chartModel, &TestChartModel::sgControlWedgeLayoutDropped, qa.wedgeView, &PatchWedgeView::onControlWedgeDropped);
    }
    if (ControlWedgeView* layout = qa.layoutView) {
        connect(layout, &TestChartView::sgRebuildAssetView, m_ui._assetView, &AssetView::onRebuildAssetView);
        connect(layout, &TestChartView::sgUpdatePageNumInfo, view->formWidgetE(), &KvGlossyButton::onUpdateMetaInfo);
        connect(layout, &TestChartView::sgUpdatePatchWedgeView, qa.wedgeView, &PatchWedgeView::onUpdateView);
        connect(layout, &TestChartView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    }
    if (m_printer && m_printer->measurementPage) {
        connect(m_printer->measurementPage, &MeasurementWidgetForm::sgWorkflowStepSetGreen, this,
                &MainFrame::onPrinterQAMeasured);
        connect(m_printer->measurementPage, &MeasurementWidgetForm::sgUpdatePatchWedgeView, qa.wedgeView,
                &PatchWedgeView::onUpdateView);
    }
}
