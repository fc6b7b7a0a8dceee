// The installed printers in the main window: the colour-space combo lists them after its colour
// spaces (read again each time the combo is opened), a printer chosen there sets the chart colour
// space its charts print in, and step 5 of basic-mode printer profiling shows the printer page.
#include "MainFrame.h"

#include "CxfWrapper.h"
#include "EasyModePrinterSelectView.h"
#include "MainFramePrinterSide.h"
#include "ModelFactory.h"
#include "PembrelPatchSetModel.h"
#include "PembrelTestChartView.h"
#include "PrinterListUtil.h"
#include "WorkflowModel.h"
#include "WorkflowView.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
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
};

void MainFrame::ConsumerSideDeleter::operator()(ConsumerSide* side) const
{
    delete side;
}

void MainFrame::createEasyModePrinterPage()
{
    auto* testChartPage = qobject_cast<TestChartView*>(m_pages.value(StepTestChart));
    if (!m_printer || !testChartPage)
        return;
    // The same test chart model as the Test Chart step's page.
    auto* page = new EasyModePrinterSelectView(m_workflowModel.get(), &m_printer->patchSetModel, testChartPage->model());
    m_easyModePrinterPage = page;
    addPage(StepEasyModePrinterSelect, page);
    connect(page, &TestChartView::sgWorkflowStepSetGreen, m_ui._workflowFrame, &WorkflowView::onWorkflowStepSetGreen);
    new PrinterListRefresh(m_ui.cbColorSpace, [this] { refreshInstalledPrinters(); });

    m_consumer.reset(new ConsumerSide(&m_printer->generator, m_cxf ? m_cxf : CxfWrapper::instance(), m_models->chart()));
    m_consumer->page = new PembrelTestChartView(&m_consumer->patchSetModel, testChartPage->model());
    m_consumer->page->setObjectName(QStringLiteral("_pembrelTestChartView"));
    m_ownedPages.emplace_back(m_consumer->page);
}

QWidget* MainFrame::printerStepPage(eWorkflowStep step, eWorkflowType type, QWidget* page) const
{
    if (step == StepEasyModePrinterSelect && type == WorkflowConsumerPrinterProfile && m_consumer)
        return m_consumer->page;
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
    case WorkflowPartnerPrinterCalibration:
    case WorkflowEasyPrinterMeasurement:
        // The partner-printer workflows show a page of their own at step 5.
        return false;
    case WorkflowConsumerPrinterProfile:
        return m_consumer != nullptr;
    default:
        return true;
    }
}

void MainFrame::on_btnPembrelPrinterProfiling_clicked()
{
    startWorkflow(WorkflowConsumerPrinterProfile, WorkflowModel::currentColorSpace());
}
