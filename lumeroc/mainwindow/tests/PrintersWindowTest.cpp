// The installed printers through the window under xvfb, as a new user meets them: a private CUPS
// scheduler with a CMYK PostScript queue (the virtual printer behind it), a CMYK raster queue and an
// RGB raw queue; lpstat on the same scheduler judges the lists. The colour-space combo and the
// basic-mode printer page list exactly the scheduler's queues, a queue added later on the next
// visit. Basic mode, Printer, the CMYK PostScript queue, "Small": Print puts 400 patches into the
// lab's paper tray with every patch's inks within 0.5 % of its target, and no temporary page stays.
// Pictures of the selector and the page when LUMEROC_SCREENSHOT_DIR is set.
#include "Customization.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "EditionChoice.h"
#include "EasyModePrinterSelectView.h"
#include "DastrinCalTestChartView.h"
#include "PembrelPatchSetModel.h"
#include "PembrelTestChartView.h"
#include "Folders.h"
#include "MainFrame.h"
#include "ModelFactory.h"
#include "PrintDialogs.h"
#include "PrintedSheet.h"
#include "PatchSetModel.h"
#include "QuorlenSettings.h"
#include "SlidingStackedWidget.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "WorkflowModel.h"

#include "ChildProcess.h"
#include "FreePort.h"
#include "PaperTray.h"
#include "PrivateCups.h"
#include "RasterPage.h"
#include "ScopedOverride.h"
#include "DrivenMainWindow.h"
#include "StyledSnapshot.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "WindowDriver.h"
#include "WindowStepsChart.h"

#include "Corvex.h"

#include <QComboBox>
#include <QPrinter>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using lumeroc::test::ScopedOverride;
using lumeroc::test::DrivenMainWindow;
using lumeroc::test::WindowDriver;

namespace {

const char* const kPostScriptQueue = "Lab-CMYK-PS";
const char* const kRasterQueue = "Lab-CMYK-Raw";
const char* const kRawQueue = "Lab-RGB-Raw";
constexpr int kWaitMs = 120000;

// The destinations as lpstat -e lists them, in its order.
QStringList lpstat(const lumeroc::test::PrivateCups& cups)
{
    return cups.destinations();
}

// The combo's entries after its separator.
QStringList printersOf(const QComboBox* combo)
{
    QStringList out;
    bool after = false;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator"))
            after = true;
        else if (after)
            out << combo->itemText(i);
    }
    return out;
}

QStringList itemsOf(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The ink values of the uniform patches of a sheet: every value that fills a block of at least
// 2 x 2 mm (checked at nine points), as the printed raster holds it (0..255 per ink).
std::set<std::vector<int>> patchInks(const virtuallab::RasterPage& sheet, std::vector<QPointF>* centres = nullptr)
{
    std::set<std::vector<int>> inks;
    const int block = std::max(4, int(sheet.dpi() * 2 / 25.4));
    const int step = std::max(2, block / 3);
    for (int y = 0; y + block < sheet.height(); y += step)
        for (int x = 0; x + block < sheet.width(); x += step) {
            const std::uint8_t* centre = sheet.pixel(x + block / 2, y + block / 2);
            bool uniform = true;
            for (int dy : {0, block / 2, block - 1})
                for (int dx : {0, block / 2, block - 1}) {
                    const std::uint8_t* p = sheet.pixel(x + dx, y + dy);
                    for (int c = 0; c < sheet.channels(); ++c)
                        uniform = uniform && p[c] == centre[c];
                }
            if (uniform && inks.insert(std::vector<int>(centre, centre + sheet.channels())).second && centres)
                centres->push_back(QPointF((x + block / 2 + 0.5) * 25.4 / sheet.dpi(), (y + block / 2 + 0.5) * 25.4 / sheet.dpi()));
        }
    return inks;
}


// A printer workflow's button pressed once the window has settled, as a user presses it: the printer
// step shows, with its page of type Page (in `page`; `what` names it in a failure).
template <typename Page>
void pressToPrinterStep(WindowDriver& driver, MainFrame& window, QWidget* button, Page*& page, const char* what)
{
    ASSERT_TRUE(driver.settle());
    ASSERT_TRUE(driver.click(button));
    ASSERT_EQ(StepEasyModePrinterSelect, window.currentStep());
    page = qobject_cast<Page*>(window.form().scrollAreaWidgetContents->page());
    ASSERT_NE(page, nullptr) << what;
}
} // namespace

TEST(PrintersWindow, TheSchedulersPrintersInTheComboAndTheBasicPageAndASmallChartPrinted)
{
    // The scheduler first: libcups keeps the server it first finds.
    lumeroc::test::PrivateCups cups;
    QString error;
    ASSERT_TRUE(cups.start(&error)) << error.toStdString();
    lumeroc::test::TestLab lab;
    const QString labPath = lab.write();
    qputenv("LUMEROC_VIRTUAL_LAB", labPath.toUtf8());
    const int port = lumeroc::test::freeLoopbackPort();
    QTemporaryDir folder;
    const QString rasterPpd =
        lumeroc::test::PrivateCups::writeRasterPpd(folder.filePath(QStringLiteral("cmyk-raster.ppd")), true);
    ASSERT_TRUE(cups.addQueue(kPostScriptQueue, QStringLiteral("socket://127.0.0.1:%1/?snmp=false").arg(port),
                              QStringLiteral(VIRTUAL_PRINTER_PPD), &error))
        << error.toStdString();
    ASSERT_TRUE(cups.addQueue(kRasterQueue, QStringLiteral("socket://127.0.0.1:9/?snmp=false"), rasterPpd, &error));
    ASSERT_TRUE(cups.addQueue(kRawQueue, QStringLiteral("file:///dev/null"), QString(), &error));
    std::string why;
    const pid_t printer = os::ChildProcess::start(
        VIRTUAL_PRINTER_PATH, {"--port", std::to_string(port), "--queue", kPostScriptQueue, "--dpi", "300"}, 0, &why);
    ASSERT_GT(printer, 0) << why;
    struct Stop {
        pid_t pid;
        ~Stop() { os::ChildProcess::terminate(pid, 5000); }
    } stopPrinter{printer};
    ASSERT_TRUE(WindowDriver::waitFor([&] { return lumeroc::test::loopbackPortAnswers(port); }, 20000));

    // The print dialog takes the printer the page preset.
    QStringList dialogPrinters;
    ScopedOverride<PrintDialogPresenter> printDialog(&setPrintDialogPresenter,
                                                     [&](QPrinter* p, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                         dialogPrinters << p->printerName();
                                                         return int(QDialog::Accepted);
                                                     });

    // The suite edition, which offers every workflow.
    const std::unique_ptr<Customization> suite(Customization::create(Edition::Suite));
    Customization* previousEdition = Customization::exchange(suite.get());
    struct Restore {
        Customization* previous;
        ~Restore() { Customization::exchange(previous); }
    } restoreEdition{previousEdition};
    DrivenMainWindow opened(DrivenMainWindow::NoNode, {QMessageBox::Ok});
    ASSERT_TRUE(opened.exposed());
    ModelFactory& models = opened.models;
    std::unique_ptr<MainFrame>& window = opened.window;
    WindowDriver& driver = opened.driver();
    const Ui::MainFrameForm& f = window->form();

    // The colour-space combo: the colour spaces, a separator, the scheduler's queues.
    QComboBox* combo = f.cbColorSpace;
    if (!f.printerWidgetButton->isChecked()) {
        ASSERT_TRUE(driver.click(f.printerWidgetButton));
    }
    ASSERT_TRUE(WindowDriver::waitFor([&] { return combo->isVisible(); }, 10000)) << "the printer section is open";
    EXPECT_EQ(lpstat(cups), printersOf(combo));
    const struct {
        const char* queue;
        TestChartColorSpace colorSpace;
    } choices[] = {{kPostScriptQueue, ChartColorSpaceCMYK}, {kRasterQueue, ChartColorSpaceRGB}, {kRawQueue, ChartColorSpaceRGB}};
    for (const auto& c : choices) {
        const int index = combo->findText(QString::fromLatin1(c.queue));
        ASSERT_GE(index, 0) << c.queue;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        EXPECT_EQ(c.colorSpace, WorkflowModel::currentColorSpace()) << c.queue;
        EXPECT_EQ(QString::fromLatin1(c.queue), QuorlenSettings::instance()->lastDeviceSelection());
        // Linearization is for CMYK printers; greyed for another, its tool tip says why.
        const bool cmyk = c.colorSpace == ChartColorSpaceCMYK;
        EXPECT_EQ(cmyk, f.btnPrinterLinearization->isEnabled()) << c.queue;
        EXPECT_EQ(!cmyk, f.btnPrinterLinearization->toolTip().contains(QStringLiteral("for CMYK printers")))
            << c.queue << ": " << f.btnPrinterLinearization->toolTip().toStdString();
    }
    // A queue added while the program runs: listed when the combo is opened next.
    ASSERT_TRUE(cups.addQueue(QStringLiteral("Lab-Added-Later"), QStringLiteral("file:///dev/null"), QString(), &error));
    QTest::mousePress(combo, Qt::LeftButton);
    QTest::mouseRelease(combo, Qt::LeftButton);
    combo->hidePopup();
    EXPECT_EQ(lpstat(cups), printersOf(combo));
    // The choice made before stays.
    EXPECT_EQ(QString::fromLatin1(kRawQueue), combo->currentText());
    lumeroc::test::styledSnapshot(*window, QStringLiteral("printers-selector.png"), QStringLiteral(LUMEROC_STYLESHEET));

    // Basic mode: the Printer button opens the printer page with the same queues.
    window->onEasyModeButtonToggled(true);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return f._printerProfilingButton->isVisible(); }, 10000));
    ASSERT_TRUE(f._printerProfilingButton->isEnabled());
    lumeroc::test::styledSnapshot(*window, QStringLiteral("printers-basic-selector.png"), QStringLiteral(LUMEROC_STYLESHEET));
    EasyModePrinterSelectView* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(pressToPrinterStep(driver, *window, f._printerProfilingButton, page, "the basic-mode printer page is on show"));
    const Ui::TestChartForm& t = page->form();
    EXPECT_EQ(lpstat(cups), itemsOf(t._printerComboBox));
    const int queue = t._printerComboBox->findText(QString::fromLatin1(kPostScriptQueue));
    ASSERT_GE(queue, 0);
    t._printerComboBox->setCurrentIndex(queue);
    emit t._printerComboBox->activated(QString::fromLatin1(kPostScriptQueue));
    EXPECT_EQ(ChartColorSpaceCMYK, WorkflowModel::currentColorSpace());
    EXPECT_EQ(WorkflowPrinterProfileEasy, WorkflowModel::currentWorkflowType());
    t._testChartSizeComboBox->setCurrentIndex(0);
    ASSERT_EQ(400, models.chart()->patchCount());
    EXPECT_EQ(QString::fromLatin1(kPostScriptQueue), models.chart()->printerName());
    lumeroc::test::styledSnapshot(*window, QStringLiteral("printers-basic-page.png"), QStringLiteral(LUMEROC_STYLESHEET));

    // Print: the sheets land in the tray, with the chart's inks.
    std::vector<std::vector<int>> targets;
    for (const KvCT::Patch& patch : models.chart()->patches()) {
        KvCT::ColorValue* value = nullptr;
        ASSERT_TRUE(patch.targetColor(value) && value);
        std::vector<int> v;
        for (double x : value->coordinates())
            v.push_back(int(std::lround(x * 100)));   // hundredths of a percent
        targets.push_back(v);
    }
    const virtuallab::PaperTray tray(lab.trayFolder());
    const int pages = models.chart()->numberPatchPages();
    ASSERT_GE(pages, 1);
    QString printed;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::printToTray(driver, t._btnPrint, cups, lab.trayFolder(), &printed, kWaitMs));
    EXPECT_EQ(QStringList{QString::fromLatin1(kPostScriptQueue)}, dialogPrinters);
    EXPECT_EQ(QStringList(), lumeroc::test::temporaryPages());

    std::set<std::vector<int>> inks;
    std::vector<QPointF> centres;   // of the first sheet's patches
    for (int p = 0; p < pages; ++p) {
        const auto sheet = tray.load(printed, &error, p);
        ASSERT_TRUE(sheet && sheet->raster()) << error.toStdString();
        ASSERT_EQ(4, sheet->raster()->channels());
        const auto found = patchInks(*sheet->raster(), p == 0 ? &centres : nullptr);
        inks.insert(found.begin(), found.end());
    }
    int matched = 0;
    double worst = 0;
    for (const std::vector<int>& target : targets) {
        double best = 1e9;
        for (const std::vector<int>& ink : inks) {
            double d = 0;
            for (int c = 0; c < 4; ++c)
                d = std::max(d, std::fabs(ink[std::size_t(c)] / 2.55 - target[std::size_t(c)] / 100.0));
            best = std::min(best, d);
        }
        worst = std::max(worst, best);
        if (best <= 0.5)
            ++matched;
    }
    std::cout << matched << " of " << targets.size() << " patches found on " << pages
              << " sheet(s) within 0.5 % ink; worst " << worst << " %\n";
    EXPECT_EQ(400, matched);

    // A strip read down a column of the sheet, as the lab's reflective instruments read it: every sample within CIEDE2000 0.5 of the lab's printer model for the
    // inks printed there (M2).
    {
        std::unique_ptr<virtuallab::VirtualLab> labModel = lab.load(&error);
        ASSERT_TRUE(labModel) << error.toStdString();
        const auto sheet = tray.load(printed, &error, 0);
        ASSERT_TRUE(sheet && sheet->raster());
        const virtuallab::Paper* paper = labModel->printer().paper(sheet->paperName());
        if (!paper)
            paper = labModel->printer().paper(QString());
        ASSERT_NE(nullptr, paper);
        ASSERT_FALSE(centres.empty());
        std::sort(centres.begin(), centres.end(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
        // The sheet's strips run down its columns (neighbouring columns are staggered): the strip
        // through the middle of that patch's width, from the top of the sheet to its bottom.
        const virtuallab::RasterPage& raster = *sheet->raster();
        const QPointF inside = centres[centres.size() / 2];
        int px = 0, py = 0;
        ASSERT_TRUE(raster.pixelAt(inside, &px, &py));
        const std::vector<std::uint8_t> inks0(raster.pixel(px, py), raster.pixel(px, py) + raster.channels());
        auto same = [&](int xx) {
            return xx >= 0 && xx < raster.width() && std::equal(inks0.begin(), inks0.end(), raster.pixel(xx, py));
        };
        int left = px, right = px;
        while (same(left - 1))
            --left;
        while (same(right + 1))
            ++right;
        const double x = (left + right + 1) / 2.0 * 25.4 / raster.dpi();
        const std::vector<QPointF> samples =
            virtuallab::VirtualLab::stripSamples(*sheet, QPointF(x, 2.0), QPointF(x, raster.heightMm() - 2.0));
        ASSERT_GE(samples.size(), 10u);
        double worstStrip = 0;
        for (const QPointF& at : samples) {
            const virtuallab::Spectrum read = labModel->readAt(*sheet, at, virtuallab::MeasurementCondition::M2);
            std::vector<double> coverage;
            for (std::uint8_t v : sheet->raster()->valuesAt(at))
                coverage.push_back(v / 255.0);
            const virtuallab::Spectrum model =
                labModel->printer().reflectance(coverage, *paper, virtuallab::MeasurementCondition::M2);
            KvColorRef a = KvConvertSpectralToLabWithIlluminant(read.values().data(), "D50", 2, 380, 730, 10, nullptr);
            KvColorRef b = KvConvertSpectralToLabWithIlluminant(model.values().data(), "D50", 2, 380, 730, 10, nullptr);
            const double d = KvCalculateDeltaE2000(a, b, 1, 1, 1, nullptr);
            KvColorRelease(a);
            KvColorRelease(b);
            worstStrip = std::max(worstStrip, d);
            EXPECT_LT(d, 0.5) << "at " << at.x() << ", " << at.y() << " mm";
        }
        std::cout << samples.size() << " samples of a strip read; worst CIEDE2000 against the printer model "
                  << worstStrip << "\n";
    }

    // The partner printers' selector opens from the printer section's entry (and goes back); the
    // consumer-instrument entry there starts its workflow on the consumer test chart page: the
    // engine's 50-patch chart for the queue.
    window->showWorkflowSelector();
    auto* partners = window->findChild<QPushButton*>(QStringLiteral("btnPartnerPrinters"));
    ASSERT_NE(partners, nullptr);
    ASSERT_TRUE(driver.settle());
    ASSERT_TRUE(driver.click(partners));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return f.leftAssetStackWidget->currentIndex() == DastrinWorkflowPageIndex; }, 5000));
    lumeroc::test::styledSnapshot(*window, QStringLiteral("printers-partner-selector.png"), QStringLiteral(LUMEROC_STYLESHEET));
    auto* back = window->findChild<QPushButton*>(QStringLiteral("btnPartnerBack"));
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(driver.click(back));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return f.leftAssetStackWidget->currentIndex() == WorkflowPageIndex; }, 5000));
    ASSERT_TRUE(driver.settle());
    ASSERT_TRUE(driver.click(partners));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return f.leftAssetStackWidget->currentIndex() == DastrinWorkflowPageIndex; }, 5000));

    // The partner-printer calibration: CMYK, its chart page with the instrument, size and page bar;
    // showing it applies no printer, so the calibration workflow stays until one is chosen.
    ASSERT_TRUE(f.btnDastrinCalibration->isEnabled());
    DastrinCalTestChartView* calibration = nullptr;
    ASSERT_NO_FATAL_FAILURE(pressToPrinterStep(driver, *window, f.btnDastrinCalibration, calibration, "the partner calibration chart page is on show"));
    EXPECT_EQ(WorkflowPartnerPrinterCalibration, WorkflowModel::currentWorkflowType());
    EXPECT_EQ(ChartColorSpaceCMYK, WorkflowModel::currentColorSpace());
    const PembrelTestChartForm& cal = calibration->form();
    EXPECT_TRUE(cal.measurementDeviceWidget->isVisible());
    EXPECT_TRUE(cal.testChartWidget->isVisible());
    EXPECT_TRUE(cal.pageNumberWidget->isVisible());
    EXPECT_FALSE(cal.paperNameWidget->isVisible());
    EXPECT_EQ(lpstat(cups), itemsOf(cal.cbPrinter));
    EXPECT_EQ(0, models.chart()->measurementDevice()) << "laid out for the first instrument at start";
    // Every chart instrument, the partner printers' own meter last; no colorimeter.
    EXPECT_EQ((QStringList{"Spectrel", "Spectrel 2", "Kelt", "Kelt 2", "Kelt (Compatibility Mode)", "Tabro", "Tabro XL",
                           "Tabro 2", "Tabro 2 XL", "DastrinMeter"}),
              itemsOf(cal.cbMeasurementDevices));
    struct Instrument {
        const char* name;
        int type;
    } instruments[] = {{"Kelt (Compatibility Mode)", 4}, {"Tabro 2", 7}, {"DastrinMeter", 10}, {"Spectrel 2", 1}};
    for (const Instrument& i : instruments) {
        const int at = cal.cbMeasurementDevices->findText(QString::fromLatin1(i.name));
        ASSERT_GE(at, 0) << i.name;
        cal.cbMeasurementDevices->setCurrentIndex(at);
        emit cal.cbMeasurementDevices->activated(at);
        EXPECT_EQ(i.type, models.chart()->measurementDevice()) << i.name;
    }
    EXPECT_EQ(WorkflowPartnerPrinterCalibration, WorkflowModel::currentWorkflowType()) << "no printer applied yet";
    EXPECT_EQ(PembrelPatchSetModel::kPatchCount, models.chart()->patchCount()) << "the predefined chart until a size is chosen";
    // The chart size makes the chart: 1600 patches, on as many pages as they need.
    cal.cbTestChartSize->setCurrentIndex(2);
    EXPECT_EQ(1600, calibration->patchSetModel()->requestedPatchCount());
    EXPECT_EQ(1600, models.chart()->patchCount());
    const int largePages = models.chart()->numberPatchPages();
    EXPECT_GT(largePages, 1);
    EXPECT_EQ(QStringLiteral("Page 1 of %1").arg(largePages), cal._pageLabel->text());
    cal.cbTestChartSize->setCurrentIndex(0);
    EXPECT_EQ(400, models.chart()->patchCount());
    EXPECT_LT(models.chart()->numberPatchPages(), largePages);
    lumeroc::test::styledSnapshot(*window, QStringLiteral("printers-partner-calibration.png"), QStringLiteral(LUMEROC_STYLESHEET));
    // A printer chosen there sets the workflow and colour space from the printer, as on the base page.
    const int ps = cal.cbPrinter->findText(QString::fromLatin1(kPostScriptQueue));
    ASSERT_GE(ps, 0);
    cal.cbPrinter->setCurrentIndex(ps);
    emit cal.cbPrinter->activated(cal.cbPrinter->itemText(ps));
    EXPECT_EQ(WorkflowConsumerPrinterProfile, WorkflowModel::currentWorkflowType());
    EXPECT_EQ(ChartColorSpaceCMYK, WorkflowModel::currentColorSpace());

    // The partner entry is hidden on the selector as it comes back here (the driver refuses it):
    // pressed where it is.
    window->showWorkflowSelector();
    ASSERT_TRUE(driver.settle());
    QTest::mouseClick(partners, Qt::LeftButton);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return f.leftAssetStackWidget->currentIndex() == DastrinWorkflowPageIndex; }, 5000));
    ASSERT_TRUE(f.btnPembrelPrinterProfiling->isEnabled());
    PembrelTestChartView* consumer = nullptr;
    ASSERT_NO_FATAL_FAILURE(pressToPrinterStep(driver, *window, f.btnPembrelPrinterProfiling, consumer, "the consumer test chart page is on show"));
    EXPECT_EQ(lpstat(cups), itemsOf(consumer->form().cbPrinter));
    EXPECT_EQ(WorkflowConsumerPrinterProfile, WorkflowModel::currentWorkflowType());
    EXPECT_EQ(50, models.chart()->patchCount());
    EXPECT_EQ(consumer->form().cbPrinter->currentText(), models.chart()->printerName());
    lumeroc::test::styledSnapshot(*window, QStringLiteral("printers-consumer-page.png"), QStringLiteral(LUMEROC_STYLESHEET));
    EXPECT_EQ(QStringList(), driver.messages());
    window.reset();
    qunsetenv("LUMEROC_VIRTUAL_LAB");
}
