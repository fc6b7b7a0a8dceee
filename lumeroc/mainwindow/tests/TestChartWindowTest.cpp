// The Test Chart step through the window as a new user takes it: Printer > Profiling on CMYK, 530
// patches on the Patch Set step, Next; "kvdd app" with the chart reader plug-in on a private virtual
// lab, so the page lays the chart out for the connected reader; barcode on, Save, Print to the
// virtual printer behind a private CUPS scheduler. The sheet lands in the lab's paper tray; the
// reader's controller prescans it through kvdd: the barcode is the saved chart's name (and page),
// the layout holds the 530 patches; the Measurement step's reader page reads all 530. No temporary
// page is left. The instrument chooser of the step in printer and optical-brightener profiling
// with no instrument attached: the workflow's chart instruments by name. Pictures of the page (and
// of the chooser's open list) when LUMEROC_SCREENSHOT_DIR is set.
#include "ColorValue.h"
#include "Corvex.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "DeviceConstants.h"
#include "Folders.h"
#include "MainFrame.h"
#include "MeasurementViewBase.h"
#include "MeasurementWidgetForm.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchSetModel.h"
#include "PrintDialogs.h"
#include "PrintedSheet.h"
#include "TabroDeviceController.h"
#include "TabroDeviceControllerListener.h"
#include "TabroMeasurementView.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "TestChartView.h"
#include "WorkflowModel.h"

#include "DaemonProcess.h"
#include "InstrumentControl.h"
#include "PrivateCups.h"
#include "ScopedOverride.h"
#include "DrivenMainWindow.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "PrintRoom.h"
#include "VirtualPrinterQueue.h"
#include "WindowDriver.h"
#include "WindowStepsChart.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using lumeroc::test::ScopedOverride;
using lumeroc::test::DrivenMainWindow;
using lumeroc::test::ReaderRoom;
using lumeroc::test::WindowDriver;
using namespace TorvaneDevice;
namespace dc = DeviceConstants;

namespace {

constexpr int kWaitMs = 120000;

// The reader's readings and chart reads; the controller calls it from the device centre's thread
// (the calibration, attribute and device notices are the base's, which ignores them).
class ReaderListener : public TabroDeviceControllerListener
{
public:
    std::mutex lock;
    std::vector<Measurement> readings;
    std::atomic<int> chartsRead{0};
    std::atomic<int> failures{0};
    std::atomic<int> lastFailure{0};

    void deviceControllerDidReadChart(DeviceController*) override { ++chartsRead; }
    void deviceControllerDidReceiveMeasurement(DeviceController*, const std::vector<Measurement>& m) override
    {
        std::lock_guard<std::mutex> guard(lock);
        readings.insert(readings.end(), m.begin(), m.end());
    }
    void deviceControllerDidFail(DeviceController*, int errorCode) override
    {
        lastFailure = errorCode;
        ++failures;
    }
    void deviceControllerDidChangeState(DeviceController*, int) override {}
    void deviceControllerDidChangeMode(DeviceController*, std::string) override {}
    std::size_t count()
    {
        std::lock_guard<std::mutex> guard(lock);
        return readings.size();
    }
};

} // namespace

TEST(TestChartWindow, ANewUserSavesAndPrintsABarcodedChartThatTheReaderReads)
{
    QTemporaryDir home;
    ReaderRoom room;
    ASSERT_NO_FATAL_FAILURE(room.start(true, QStringLiteral(TABRO_PLUGIN_PATH)));

    QStringList dialogPrinters;
    ScopedOverride<PrintDialogPresenter> printDialog(&setPrintDialogPresenter,
                                                     [&](QPrinter* p, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                         p->setPrinterName(QLatin1String(ReaderRoom::kQueue));
                                                         dialogPrinters << p->printerName();
                                                         return int(QDialog::Accepted);
                                                     });

    // Start Lumeroc: Printer > Profiling with CMYK.
    DrivenMainWindow opened(DrivenMainWindow::EveryNode, {QMessageBox::Yes, QMessageBox::Ok});
    ASSERT_TRUE(opened.exposed());
    ModelFactory& models = opened.models;
    std::unique_ptr<MainFrame>& window = opened.window;
    WindowDriver& driver = opened.driver();
    const Ui::MainFrameForm& f = window->form();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openPrinterProfiling(driver, 530));
    ASSERT_EQ(530, models.chart()->numberCorePatches());

    // Next: the Test Chart page, laid out for the connected chart reader.
    ASSERT_TRUE(driver.click(f._nextButton));
    ASSERT_EQ(StepTestChart, window->currentStep());
    auto* page = qobject_cast<TestChartView*>(f.scrollAreaWidgetContents->page());
    ASSERT_NE(page, nullptr) << "the Test Chart page is on show";
    const Ui::TestChartForm& t = page->form();
    // The lab's reader measures M1 as well: the second generation (Tabro 2).
    ASSERT_TRUE(WindowDriver::waitFor([&] { return models.chart()->measurementDevice() == 7; }, kWaitMs))
        << "the connected chart reader is chosen; instrument " << models.chart()->measurementDevice();
    EXPECT_EQ(QList<int>{7}, page->connectedDevices());
    EXPECT_EQ(QStringLiteral("Tabro 2"), t.deviceTypeComboBox->currentText());
    // The reader takes the sheet upright: A4 portrait, the queue's paper.
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::choosePaper(t, QStringLiteral("A4")));
    ASSERT_EQ(2, models.chart()->paperFormat());
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::turnUpright(driver, t, *models.chart()));
    ASSERT_TRUE(t.dscaBarCodeEnabledCheckBox->isVisible());
    ASSERT_TRUE(driver.click(t.dscaBarCodeEnabledCheckBox));
    ASSERT_TRUE(models.chart()->barCodeEnabled());
    EXPECT_FALSE(t._btnPrint->isEnabled());
    EXPECT_FALSE(t._btnSaveAs->isEnabled());
    EXPECT_TRUE(t.lblSaveSettings->isVisible());
    lumeroc::test::styledSnapshot(*window, QStringLiteral("testchart-before-save.png"), QStringLiteral(LUMEROC_STYLESHEET));

    // Save through the window's Save button.
    const QString saved = QDir(home.path()).filePath(QStringLiteral("Lumeroc 530.txf"));
    driver.answerNextFileDialog(saved, QStringLiteral("Test chart files (*.txf)"));
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::saveChart(driver, saved));
    EXPECT_EQ(QStringLiteral("Lumeroc 530"), models.chart()->titleString());
    EXPECT_EQ(QStringLiteral("Lumeroc 530"), t._testChartLabel->text());
    EXPECT_TRUE(t._btnPrint->isEnabled());
    EXPECT_FALSE(t.lblSaveSettings->isVisible());
    lumeroc::test::styledSnapshot(*window, QStringLiteral("testchart-after-save.png"), QStringLiteral(LUMEROC_STYLESHEET));

    // Print: the sheets land in the tray.
    const int pages = models.chart()->numberPatchPages();
    ASSERT_GE(pages, 1);
    QString printed;
    ASSERT_NO_FATAL_FAILURE(
        lumeroc::test::printToTray(driver, t._btnPrint, room.cups, room.lab.trayFolder(), &printed, kWaitMs));
    EXPECT_EQ(QStringList{QString::fromLatin1(ReaderRoom::kQueue)}, dialogPrinters);
    EXPECT_EQ(QStringList(), lumeroc::test::temporaryPages());

    // The reader through kvdd: its prescan of the printed sheet.
    auto* reader = dynamic_cast<TabroDeviceController*>(DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierTabro));
    ASSERT_NE(reader, nullptr);
    ReaderListener listener;
    reader->addListener(&listener);
    struct Unlisten
    {
        DeviceController* controller;
        IDeviceControllerListener* listener;
        ~Unlisten() { controller->removeListener(listener); }
    } unlisten{reader, &listener};
    TabroChartInfo info;
    info.barcodeChart = true;
    info.severalIlluminations = false;
    reader->setChartInfo(info);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return reader->isChartInDevice(); }, kWaitMs));
    reader->prescan();
    ASSERT_TRUE(WindowDriver::waitFor([&] { return listener.chartsRead > 0 || listener.failures > 0; }, kWaitMs));
    ASSERT_EQ(0, listener.failures.load()) << "failure " << listener.lastFailure;
    // The barcode carries the chart's name and the sheet's page number; the reader reports the
    // page first, as the measurement page splits it.
    EXPECT_EQ("1 Lumeroc 530", reader->barCodeText());
    const TabroChartInfo layout = reader->chartInfo();
    ASSERT_GT(layout.rows, 0);
    ASSERT_GT(layout.columns, 0);
    // The reader finds the whole chart on the one sheet.
    EXPECT_EQ(1, pages);
    EXPECT_GE(layout.rows * layout.columns, 530);
    EXPECT_LT(layout.rows * layout.columns, 530 + std::max(layout.rows, layout.columns));
    EXPECT_EQ(QStringList(), driver.messages());

    // Read on the Measurement step's reader page: every one of the 530 patches (a row of the sheet
    // that the lab took for a bar once lost two rows' patches).
    TabroMeasurementView* measurePage = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openMeasurementPage(driver, f._nextButton, &measurePage, kWaitMs));
    const Ui::MeasurementForm& m = measurePage->form();
    ASSERT_TRUE(WindowDriver::waitFor([&] { return m.measureButton->isEnabled(); }, kWaitMs))
        << "state " << reader->state() << ": " << m._messageLabel->text().toStdString();
    ASSERT_TRUE(driver.click(const_cast<QPushButton*>(m.measureButton)));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return models.chart()->isCompletelyMeasured(); }, kWaitMs))
        << "state " << reader->state() << ": " << m._messageLabel->text().toStdString();
    int measured = 0;
    for (const KvCT::Patch& patch : models.chart()->patches())
        measured += patch.measurementCount() > 0;
    EXPECT_EQ(530, measured);
    EXPECT_EQ(QStringList(), driver.messages());
    window.reset();
    qunsetenv("LUMEROC_VIRTUAL_LAB");
}

// The Test Chart step of the printer workflows with no instrument attached: the instrument chooser
// offers the chart instruments of the workflow by their names (neither the display colorimeter nor
// the partner printers' meter), and choosing one lays the chart out for it.
TEST(TestChartWindow, TheInstrumentChooserOffersTheWorkflowsChartInstruments)
{
    const QStringList every = {"Spectrel", "Spectrel 2", "Kelt",    "Kelt 2",    "Kelt (Compatibility Mode)",
                               "Tabro",    "Tabro XL",   "Tabro 2", "Tabro 2 XL"};
    const struct {
        const char* name;
        const char* entry;
        QStringList offered;
        const char* first;   // the workflow's instrument at start
        int firstDevice;
        const char* chosen;
        int device;
    } cases[] = {
        {"printer profiling", "btnPrinterProfiling", every, "Spectrel 2", 1, "Kelt 2", 3},
        {"optical-brightener profiling", "btnPrinterOBCProfiling",
         {"Spectrel 2", "Kelt 2", "Tabro", "Tabro XL", "Tabro 2", "Tabro 2 XL"}, "Tabro", 5, "Spectrel 2", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrivenMainWindow opened(DrivenMainWindow::NoNode, {QMessageBox::Ok});
        ASSERT_TRUE(opened.exposed());
        WindowDriver& driver = opened.driver();
        MainFrame& window = *opened.window;
        const Ui::MainFrameForm& f = window.form();
        auto* entry = window.findChild<QWidget*>(QString::fromLatin1(c.entry));
        ASSERT_NE(entry, nullptr);
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::startPrinterWorkflow(driver, entry, ChartColorSpaceCMYK));
        ASSERT_EQ(StepPatchSet, window.currentStep());

        // Next: the Test Chart page, laid out for the workflow's first instrument.
        ASSERT_TRUE(driver.click(f._nextButton));
        ASSERT_EQ(StepTestChart, window.currentStep());
        auto* page = qobject_cast<TestChartView*>(f.scrollAreaWidgetContents->page());
        ASSERT_NE(page, nullptr) << "the Test Chart page is on show";
        QComboBox* instruments = page->form().deviceTypeComboBox;
        ASSERT_TRUE(instruments->isVisible());
        QStringList items;
        for (int i = 0; i < instruments->count(); ++i)
            items << instruments->itemText(i);
        EXPECT_EQ(c.offered, items);
        EXPECT_EQ(QString::fromLatin1(c.first), instruments->currentText());
        EXPECT_EQ(c.firstDevice, opened.models.chart()->measurementDevice());
        lumeroc::test::styledSnapshot(window, QStringLiteral("testchart-instruments-%1.png").arg(QString::fromLatin1(c.entry)),
                                      QStringLiteral(LUMEROC_STYLESHEET));
        // The list as the user opens it, then closed again.
        ASSERT_TRUE(driver.click(instruments));
        QAbstractItemView* list = instruments->view();
        ASSERT_TRUE(WindowDriver::waitFor([list] { return list->isVisible(); }, 10000));
        lumeroc::test::styledSnapshot(*list->window(),
                                      QStringLiteral("testchart-instrument-list-%1.png").arg(QString::fromLatin1(c.entry)),
                                      QStringLiteral(LUMEROC_STYLESHEET));
        QTest::keyClick(list, Qt::Key_Escape);
        ASSERT_TRUE(WindowDriver::waitFor([list] { return !list->isVisible(); }, 10000));

        ASSERT_TRUE(driver.choose(instruments, QString::fromLatin1(c.chosen)));
        EXPECT_EQ(c.device, opened.models.chart()->measurementDevice());
        EXPECT_EQ(QString::fromLatin1(c.chosen), instruments->currentText());
        EXPECT_EQ(QStringList(), driver.messages());
    }
}
