// The installed printers in the main window: the colour-space combo lists them after its colour
// spaces (read again each time the combo is opened), a printer chosen there sets the chart colour
// space its charts print in, and step 5 of basic-mode printer profiling shows the printer page (the
// printer models' redraws held back from the basic-mode printer button until the page shows).
#include "MainFrame.h"

#include "Customization.h"
#include "CxfWrapper.h"
#include "DastrinCalTestChartView.h"
#include "DemoWorkflowButton.h"
#include "EasyModePrinterSelectView.h"
#include "MainFramePrinterSide.h"
#include "ModelFactory.h"
#include "PembrelPatchSetModel.h"
#include "PembrelTestChartView.h"
#include "PrinterListUtil.h"
#include "SlidingStackedWidget.h"
#include "TestChartModel.h"
#include "WorkflowModel.h"
#include "WorkflowView.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardItemModel>

namespace {

// Lists the printers again right before the combo opens its list (a press or a key that opens it).
class PrinterListRefresh : public QObject
{
public:
    PrinterListRefresh(QComboBox* combo, std::function<void()> refresh) : QObject(combo), m_refresh(std::move(refresh))
    {
        combo->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            m_refresh();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_F4 || key == Qt::Key_Down || key == Qt::Key_Up)
                m_refresh();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_refresh;
};

// The printer entries of the combo: every item after its separator.
QStringList listedPrinters(const QComboBox* combo)
{
    QStringList names;
    bool afterSeparator = false;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator")) {
            afterSeparator = true;
            continue;
        }
        if (afterSeparator)
            names << combo->itemText(i);
    }
    return names;
}

} // namespace

// The consumer-instrument printer profiling: its patch set model on the printer side's generator and
// the factory's chart record, and its test chart page (owned by the page list).
struct MainFrame::ConsumerSide {
    ConsumerSide(TestChartWrapper* generator, CxfWrapper* cxf, TestChartInfo* chart) : patchSetModel(generator, cxf, chart) {}
    PembrelPatchSetModel patchSetModel;
    PembrelTestChartView* page = nullptr;
    DastrinCalTestChartView* calibrationPage = nullptr;   // the partner printer's calibration chart
};

void MainFrame::ConsumerSideDeleter::operator()(ConsumerSide* side) const
{
    delete side;
}

void MainFrame::setUpPrinterEntries()
{
    if (!m_printer)
        return;
    new PrinterListRefresh(m_ui.cbColorSpace, [this] { refreshInstalledPrinters(); });
    addPartnerPrinterEntries();
}

void MainFrame::createEasyModePrinterPage()
{
    // The same test chart model as the Test Chart step's page.
    TestChartModel* chartModel = testChartModel();
    if (!m_printer || !chartModel)
        return;
    auto* page = new EasyModePrinterSelectView(m_workflowModel.get(), &m_printer->patchSetModel, chartModel, pageParent());
    m_easyModePrinterPage = page;
    addOwnPage(StepEasyModePrinterSelect, page);
    connect(page, &TestChartView::sgWorkflowStepSetGreen, m_ui._workflowFrame, &WorkflowView::onWorkflowStepSetGreen);

    m_consumer.reset(new ConsumerSide(&m_printer->generator, m_cxf ? m_cxf : CxfWrapper::instance(), m_models->chart()));
    m_consumer->page = new PembrelTestChartView(&m_consumer->patchSetModel, chartModel, pageParent());
    m_consumer->page->setObjectName(QStringLiteral("_pembrelTestChartView"));
    m_ownedPages.emplace_back(m_consumer->page);
    // The partner printer's calibration chart: the same patch set and test chart models.
    m_consumer->calibrationPage = new DastrinCalTestChartView(&m_consumer->patchSetModel, chartModel, pageParent());
    m_ownedPages.emplace_back(m_consumer->calibrationPage);
}

EasyModePrinterSelectView* MainFrame::easyModePrinterPage()
{
    ensureFeature(FeaturePrinterSelect);
    return m_easyModePrinterPage;
}

void MainFrame::addPartnerPrinterEntries()
{
    // In the partner printers' own edition their selector is the workflow selector.
    if (Customization::isPembrelMode())
        return;
    const Ui::MainFrameForm& f = m_ui;
    auto* entries = f.btnPrinterQA ? qobject_cast<QBoxLayout*>(f.btnPrinterQA->parentWidget()->layout()) : nullptr;
    auto* partner = f.dastrinWorkflowWidget ? qobject_cast<QBoxLayout*>(f.dastrinWorkflowWidget->layout()) : nullptr;
    if (!entries || !partner)
        return;
    auto* open = new QPushButton(tr("Partner Printers..."), f.btnPrinterQA->parentWidget());
    open->setObjectName(QStringLiteral("btnPartnerPrinters"));
    open->setStyleSheet(QStringLiteral("advanced_mode_button"));
    open->setFlat(true);
    open->setFixedHeight(21);
    open->setToolTip(tr("Calibration, profiling and profile management of partner printers"));
    entries->addWidget(open);
    connect(open, &QPushButton::clicked, this,
            [this] { m_ui.leftAssetStackWidget->slideInIdx(DastrinWorkflowPageIndex, SlidingStackedWidget::Automatic); });
    auto* back = new QPushButton(tr("Back to all workflows"), f.dastrinWorkflowWidget);
    back->setObjectName(QStringLiteral("btnPartnerBack"));
    back->setStyleSheet(QStringLiteral("advanced_mode_button"));
    back->setFlat(true);
    back->setFixedHeight(21);
    partner->addWidget(back);
    connect(back, &QPushButton::clicked, this,
            [this] { m_ui.leftAssetStackWidget->slideInIdx(selectorPageIndex(), SlidingStackedWidget::Automatic); });
}

QWidget* MainFrame::printerStepPage(eWorkflowStep step, eWorkflowType type, QWidget* page) const
{
    if (step == StepEasyModePrinterSelect && type == WorkflowConsumerPrinterProfile && m_consumer)
        return m_consumer->page;
    if (step == StepEasyModePrinterSelect && type == WorkflowPartnerPrinterCalibration && m_consumer)
        return m_consumer->calibrationPage;
    return page;
}

void MainFrame::appendInstalledPrinters()
{
    QComboBox* combo = m_ui.cbColorSpace;
    const QStringList names = PrinterListUtil::instance()->reload().isEmpty() ? QStringList()
                                                                              : PrinterListUtil::instance()->printerNames();
    if (names.isEmpty())
        return;
    combo->insertSeparator(combo->count());
    // A printer's entry carries false: the colour space comes from the printer, not from the text.
    for (const QString& name : names)
        combo->addItem(name, false);
}

void MainFrame::refreshInstalledPrinters()
{
    QComboBox* combo = m_ui.cbColorSpace;
    const QStringList now = PrinterListUtil::instance()->reload().isEmpty() ? QStringList()
                                                                            : PrinterListUtil::instance()->printerNames();
    if (now == listedPrinters(combo))
        return;
    fillColorSpaceCombo();
}

TestChartColorSpace MainFrame::installedPrinterColorSpace(const QString& name) const
{
    return PrinterListUtil::instance()->chartColorSpace(name) == ChartColorSpaceCMYK ? ChartColorSpaceCMYK
                                                                                      : ChartColorSpaceRGB;
}

bool MainFrame::printerStepServes(eWorkflowType type) const
{
    switch (type) {
    case WorkflowEasyPrinterMeasurement:
        // The partner printer's measurement shows a page of its own at step 5.
        return false;
    case WorkflowPartnerPrinterCalibration:
    case WorkflowConsumerPrinterProfile:
        return canMake(FeaturePrinterSelect);
    default:
        return true;
    }
}

void MainFrame::onEasyModePrinterProfilingButtonClicked()
{
    // The printer models' redraws are held back while the workflow starts (the pages behind them
    // are hidden); the basic-mode printer page, made here when it is not yet, lifts the hold when
    // it is shown.
    ensureWorkflowFeatures(WorkflowPrinterProfileEasy);
    TestChartModel* chartModel = m_easyModePrinterPage ? m_easyModePrinterPage->model() : nullptr;
    if (m_printer)
        m_printer->patchSetModel.setEasyModeSetup(true);
    if (chartModel)
        chartModel->setEasyModeSetup(true);
    startWorkflow(WorkflowPrinterProfileEasy, ChartColorSpaceCMYK);
    // A start that did not reach the page must not leave the hold behind.
    if (currentStep() != StepEasyModePrinterSelect || WorkflowModel::currentWorkflowType() != WorkflowPrinterProfileEasy) {
        if (m_printer)
            m_printer->patchSetModel.setEasyModeSetup(false);
        if (chartModel)
            chartModel->setEasyModeSetup(false);
    }
}

void MainFrame::on_btnPembrelPrinterProfiling_clicked()
{
    // The partner printers are CMYK printers: their profiling and profile management start on CMYK,
    // whatever the workflow list's printer.
    startWorkflow(WorkflowConsumerPrinterProfile, ChartColorSpaceCMYK);
}

void MainFrame::on_btnDastrinCalibration_clicked()
{
    // The partner printer is calibrated on CMYK.
    startWorkflow(WorkflowPartnerPrinterCalibration, ChartColorSpaceCMYK);
}

void MainFrame::on_btnManageProfiles_clicked()
{
    startWorkflow(WorkflowManagePartnerProfiles, ChartColorSpaceCMYK);
}

void MainFrame::on_btnLinkProfile_clicked()
{
    startWorkflow(WorkflowDeviceLinkProfile, WorkflowModel::currentColorSpace());
}
