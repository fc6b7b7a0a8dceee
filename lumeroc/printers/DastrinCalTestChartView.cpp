#include "DastrinCalTestChartView.h"

#include "ChartNames.h"
#include "PembrelPatchSetModel.h"
#include "ReflectionContainerWidget.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "WorkflowModel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

DastrinCalTestChartView::DastrinCalTestChartView(PembrelPatchSetModel* patchSetModel, TestChartModel* testChartModel,
                                                 QWidget* parent)
    : PembrelTestChartView(patchSetModel, testChartModel, parent)
{
    setObjectName(QStringLiteral("_dastrinCalTestChartView"));
    const PembrelTestChartForm& f = form();
    // The names go in before anything listens: filling the box applies nothing.
    {
        const QSignalBlocker quiet(f.cbMeasurementDevices);
        f.cbMeasurementDevices->clear();
        f.cbMeasurementDevices->addItems(dastrinCalibrationDevices().values());
    }
    // The chart record is the process-wide one, which other pages lay out too: the instrument
    // chosen here (the first at start) is applied whenever the page is shown, not while the window
    // builds its pages.
    f.cbMeasurementDevices->setCurrentIndex(0);
    // Choosing the size already shown makes that chart too (the predefined chart is on show until a
    // size is chosen).
    connect(f.cbTestChartSize, QOverload<int>::of(&QComboBox::activated), this,
            &DastrinCalTestChartView::on_cbTestChartSize_currentIndexChanged);
    // The page bar steps through the chart's pages.
    connect(f.pageBackButton, &QPushButton::clicked, this, [this] {
        TestChartModel* model = this->testChartModel();
        if (model->currentPage() > 1)
            model->setCurrentPage(model->currentPage() - 1);
        updatePageBar();
        onUpdateView();
    });
    connect(f.pageForwardButton, &QPushButton::clicked, this, [this] {
        TestChartModel* model = this->testChartModel();
        if (model->currentPage() < model->numberOfPages())
            model->setCurrentPage(model->currentPage() + 1);
        updatePageBar();
        onUpdateView();
    });
    connect(testChartModel, &TestChartModel::sgUpdateColorPatchesView, this, &DastrinCalTestChartView::updatePageBar);
    connect(patchSetModel, &PatchSetModel::sgUpdateColorPatchesView, this, &DastrinCalTestChartView::updatePageBar);
}

int DastrinCalTestChartView::patchCountForChartSize(int index)
{
    switch (index) {
    case 0: return 400;
    case 1: return 800;
    case 2: return 1600;
    default: return 800;
    }
}

void DastrinCalTestChartView::showEvent(QShowEvent* event)
{
    // Not the base's show: the printer in the list is not applied, so the workflow stays.
    QWidget::showEvent(event);
    fillPrinterList(false);
    const PembrelTestChartForm& f = form();
    f.testChartWidget->show();
    f.measurementDeviceWidget->show();
    f.pageNumberWidget->show();
    f.paperNameWidget->hide();
    // The chart size chosen on an earlier visit holds again (the consumer page goes back to the
    // predefined chart when it is shown).
    if (m_chartSizeChosen) {
        const QSignalBlocker quiet(patchSetModel());
        const int count = patchCountForChartSize(f.cbTestChartSize->currentIndex());
        if (count != patchSetModel()->requestedPatchCount())
            patchSetModel()->setPatchCount(count);
    }
    // The chart record is shared with the other printer pages: when it does not hold this
    // workflow's chart (none yet, or another page's), the chart is made afresh for the workflow's
    // colour space, so that the preview and Print have the chart the page offers.
    if (!patchSetModel()->holdsChart())
        patchSetModel()->workflowTypeChanged(true);
    on_cbMeasurementDevices_activated(std::max(0, f.cbMeasurementDevices->currentIndex()));
    updatePageBar();
    onUpdateView();
}

void DastrinCalTestChartView::on_cbMeasurementDevices_activated(int index)
{
    const QString text = form().cbMeasurementDevices->itemText(index);
    testChartModel()->setMeasurementDevice(measurementDeviceOfName(dastrinCalibrationDevices(), text, 0));
}

void DastrinCalTestChartView::on_cbTestChartSize_currentIndexChanged(int index)
{
    // The chart is made with that many patches: the preview, the page bar and Print follow it.
    m_chartSizeChosen = true;
    const int count = patchCountForChartSize(index);
    if (count != patchSetModel()->patchCount())
        patchSetModel()->setPatchCount(count);
}

void DastrinCalTestChartView::updatePageBar()
{
    const PembrelTestChartForm& f = form();
    TestChartModel* model = this->testChartModel();
    const int pages = std::max(1, model->numberOfPages());
    const int page = std::min(std::max(1, model->currentPage()), pages);
    f._pageLabel->setText(QCoreApplication::translate("PembrelTestChartForm", "Page %1 of %2").arg(page).arg(pages));
    f.pageBackButton->setEnabled(page > 1);
    f.pageForwardButton->setEnabled(page < pages);
}
