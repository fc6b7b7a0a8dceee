// The main window's data compare and QA report pages: the data analysis workflow's data-set pages and
// compare page, and the report step of display and projector QA, which takes each finished QA run.
#include "MainFrame.h"

#include "AssetTreeView.h"
#include "AssetView.h"
#include "DataAnalysisModel.h"
#include "DataAnalysisView.h"
#include "DataSetView.h"
#include "DisplayQAMeasurementModel.h"
#include "ModelFactory.h"
#include "WorkflowView.h"

// Keeps two DataAnalysisModel objects apart: one shared by the two data-set pages and the compare
// page, the other for the QA report page, which takes its runs from the display QA model's
// signals. The page getters call ensureFeature before they read a page pointer, and the two drop
// slots go through them, so a dropped path can reach a page that was not there before. Pages
// report finished work by signals that set the green marks of the step bar.
void MainFrame::createDataAnalysisPages()
{
    // Without m_models the model gets null for both the chart and the printer QA info. The third
    // argument is null here, where the QA report model gets the display QA record.
    m_dataCompareModel = std::make_unique<DataAnalysisModel>(m_models ? m_models->chart() : nullptr,
                                                             m_models ? m_models->printerQAInfo() : nullptr, nullptr);
    m_dataSetAView = new DataSetView(m_dataCompareModel.get(), DataAnalysisModel::DataSetA, pageParent());
    m_dataSetBView = new DataSetView(m_dataCompareModel.get(), DataAnalysisModel::DataSetB, pageParent());
    m_dataCompareView = new DataAnalysisView(m_dataCompareModel.get(), DataAnalysisView::CompareMode, pageParent());
    connectMeasurementDetails(m_dataCompareView);
    addOwnPage(StepDataSetA, m_dataSetAView);
    addOwnPage(StepDataSetB, m_dataSetBView);
    addOwnPage(StepComparison, m_dataCompareView);

    WorkflowView* stepBar = m_ui._workflowFrame;
    // One handler serves both pages because the signal carries the set. The step bar is the
    // connection's context object, so Qt drops the connection with it and the captured pointer is
    // not used afterwards.
    for (DataSetView* view : {m_dataSetAView, m_dataSetBView})
        connect(view, &DataSetView::sgDataSetLoaded, stepBar, [stepBar](int set) {
            stepBar->onWorkflowStepSetGreen(set == DataAnalysisModel::DataSetA ? StepDataSetA : StepDataSetB, true);
        });
    // The result is passed on, so a comparison that reports false also reaches the step bar, while
    // the data-set steps above are only ever set to true.
    connect(m_dataCompareView, &DataAnalysisView::sgComparisonDone, stepBar,
            [stepBar](bool ok) { stepBar->onWorkflowStepSetGreen(StepComparison, ok); });
    if (auto* tree = qobject_cast<AssetTreeView*>(m_ui._assetView->treeView())) {
        connect(tree, &AssetTreeView::sgLoadInDataSetAPage, this, &MainFrame::onDataset_A_Dropped);
        connect(tree, &AssetTreeView::sgLoadInDataSetBPage, this, &MainFrame::onDataset_B_Dropped);
    }
}

// Only 1 gives page A; 2, or any other number, gives page B.
DataSetView* MainFrame::dataSetView(int set)
{
    ensureFeature(FeatureDataAnalysis);
    return set == 1 ? m_dataSetAView : m_dataSetBView;
}

DataAnalysisView* MainFrame::dataCompareView()
{
    ensureFeature(FeatureDataAnalysis);
    return m_dataCompareView;
}

// The report page comes from connectDataAnalysisToDisplayQA, which runs while the display tool
// pages are wired, so this asks for that feature and not for data analysis.
DataAnalysisView* MainFrame::qaReportView()
{
    ensureFeature(FeatureDisplayTools);
    return m_qaReportView;
}

void MainFrame::onDataset_A_Dropped(const QString& path)
{
    if (DataSetView* page = dataSetView(1))
        page->onDataSetDropped(path);
}

void MainFrame::onDataset_B_Dropped(const QString& path)
{
    if (DataSetView* page = dataSetView(2))
        page->onDataSetDropped(path);
}

void MainFrame::connectDataAnalysisToDisplayQA(DisplayQAMeasurementModel* model)
{
    // An existing report page marks the wiring as done. A second pass would add another page and
    // connect the QA model's signals again.
    if (!model || m_qaReportView)
        return;
    m_qaReportModel = std::make_unique<DataAnalysisModel>(m_models ? m_models->chart() : nullptr,
                                                         m_models ? m_models->printerQAInfo() : nullptr, model->record());
    // This hands out a plain pointer while m_qaReportModel stays the owner, so replacing or
    // releasing that member would leave the registered pointer dangling.
    DataAnalysisModel::setQAReportModel(m_qaReportModel.get());
    m_qaReportView = new DataAnalysisView(m_qaReportModel.get(), DataAnalysisView::QAReportMode, pageParent());
    connectMeasurementDetails(m_qaReportView);
    addOwnPage(StepQAReport, m_qaReportView);
    connect(model, &DisplayQAMeasurementModel::sgDisplayQAMeasurements, m_qaReportView,
            &DataAnalysisView::onDisplayQAMeasurements);
    connect(model, &DisplayQAMeasurementModel::sgClearDisplayQAMeasurements, m_qaReportView,
            &DataAnalysisView::onClearDisplayQAMeasurements);
    WorkflowView* stepBar = m_ui._workflowFrame;
    connect(m_qaReportView, &DataAnalysisView::sgComparisonDone, stepBar,
            [stepBar](bool ok) { stepBar->onWorkflowStepSetGreen(StepQAReport, ok); });
}
