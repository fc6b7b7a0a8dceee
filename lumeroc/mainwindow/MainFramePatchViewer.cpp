// The main window's patch viewer: the one viewer of the run on the left pane's patch-viewer page,
// shown for a patch double-clicked in a printer workflow's chart or patch view.
#include "MainFrame.h"

#include "ModelFactory.h"
#include "PatchViewerWidget.h"
#include "SlidingStackedWidget.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"

#include <QHBoxLayout>
#include <QPushButton>

void MainFrame::createPatchViewer()
{
    m_patchViewer = new PatchViewerWidget(m_models ? m_models->chart() : nullptr, 0);
    m_ui.patchViewerPage->setStyleSheet(QStringLiteral("setuppage"));
    auto* bar = new QHBoxLayout;
    bar->setObjectName(QStringLiteral("patchViewerBar"));
    auto* back = new QPushButton(tr("Back"), m_ui.patchViewerPage);
    back->setObjectName(QStringLiteral("_patchViewerBackButton"));
    back->setStyleSheet(QStringLiteral("mac_btn_single"));
    back->setToolTip(tr("Back to the asset tree"));
    bar->addWidget(back);
    bar->addStretch(1);
    m_ui.verticalLayout_17->addLayout(bar);
    m_ui.verticalLayout_17->addWidget(m_patchViewer, 1);
    connect(back, &QPushButton::clicked, this, [this] { slideToPatchViewer(false); });
}

bool MainFrame::showsPatchViewerFor(eWorkflowType type)
{
    switch (type) {
    case WorkflowPrinterProfileDod: case WorkflowPrinterProfileOptimization: case WorkflowPrinterProfileOBC:
    case WorkflowPrinterProfileLinearization: case WorkflowPrinterQA: case WorkflowDataAnalysis:
    case WorkflowMeasureChart: case WorkflowMeasureReferenceChart:
        return true;
    default:
        return false;
    }
}

void MainFrame::onShowPatchViewerDialog(int index)
{
    if (!m_patchViewer || !m_models || !showsPatchViewerFor(WorkflowModel::currentWorkflowType()))
        return;
    // The chart the printer measurement is taken on.
    const TestChartInfo* chart = m_models->chart();
    const PatchList_t& patches = chart->patchList();
    if (index < 0 || index >= patches.size()) {
        slideToPatchViewer(false);
        return;
    }
    m_patchViewer->showPatch(patches.at(index));
    slideToPatchViewer(true);
}
