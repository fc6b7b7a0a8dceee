// The consumer spectrophotometer's printer profiling through the window, as a new user takes it in
// the suite edition: a private CUPS scheduler with the virtual printer behind a CMYK PostScript
// queue, "kvdd app" with the consumer spectrophotometer's plug-in over the virtual lab.
// Partner Printers > Printer Profiling: the consumer chart page for the queue, Print (the sheet lands
// in the lab's tray); Measurement: the consumer instrument's page, the dial on the white tile and
// its button to calibrate, the dial on the substrate and each patch read with a press of the
// button; every reading within CIEDE2000 0.5 of the lab's printer model of the patch's inks; ICC
// Profile: built and installed, judged by ArgyllCMS (profcheck -k of the saved readings, iccdump).
// Then basic mode: Printer, the queue, A4, "Small": 400 patches printed into the tray within 0.5 %
// of their inks, read patch by patch with the same instrument, the profile built and judged alike.
// Pictures of the pages when LUMEROC_SCREENSHOT_DIR is set.
#include "ColorValue.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "DeviceController.h"
#include "DeviceMessagePresenter.h"
#include "CGATSFile.h"
#include "EasyModePrinterSelectView.h"
#include "EditionChoice.h"
#include "IccProfileView.h"
#include "IccProfileModel.h"
#include "LabColorValue.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementViewBase.h"
#include "MeasurementWidgetForm.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PembrelDeviceController.h"
#include "PembrelMeasurementView.h"
#include "PembrelPanels.h"
#include "PembrelPatchesWidget.h"
#include "PembrelPatchSetModel.h"
#include "PembrelTestChartView.h"
#include "PrintDialogs.h"
#include "PrinterIccProfileView.h"
#include "SlidingStackedWidget.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"
#include "WorkflowButton.h"
#include "WorkflowView.h"

#include "DaemonProcess.h"
#include "LabCommand.h"
#include "PaperTray.h"
#include "PrintedChart.h"
#include "PrivateCups.h"
#include "ScopedOverride.h"
#include "DrivenMainWindow.h"
#include "LabPrinterReadings.h"
#include "StyledSnapshot.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "VirtualPrinterQueue.h"
#include "WindowDriver.h"
#include "WindowStepsChart.h"
#include "IccProfileStep.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <iostream>

using namespace KvCT;
using lumeroc::test::ScopedOverride;
using lumeroc::test::DrivenMainWindow;
using lumeroc::test::WindowDriver;
using virtuallab::MeasurementCondition;

namespace {

const char* const kQueue = "Lab-CMYK-PS";
const char* const kPembrelPath = "\\\\?\\usb#vid_7e57&pid_0621#PB-1001#{virtuallab}";
constexpr int kWaitMs = 120000;

QVector<double> cmykOf(const Patch& patch)
{
    ColorValue* target = nullptr;
    if (!patch.targetColorValue(KV_CS_CMYK, target) || !target)
        return {};
    return target->coordinates();
}

bool run(const QString& program, const QStringList& arguments, QString* output, const QString& folder = QString())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return false;
    const bool finished = process.waitForFinished(300000);
    *output = QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

// The ICC Profile step of a read consumer chart: version 2 (the one the installed ArgyllCMS reads)
// built and installed under `name`; the readings saved through the window's Save button as CGATS,
// converted by ArgyllCMS's txt2ti3 and judged against the profile by profcheck -k (mean CIEDE2000
// at most 1.5); iccdump -v3 reads the profile without a complaint.
void buildAndCheckProfile(WindowDriver& driver, TestChartInfo& chart, const QString& name, const QString& folder)
{
    MainFrame& window = driver.window();
    const Ui::MainFrameForm& f = window.form();
    const QStringList& boxes = driver.messages();
    // The readings exported first, from the Measurement step.
    const QString exported = QDir(folder).filePath(name + QStringLiteral(".txt"));
    driver.answerNextFileDialog(exported, QStringLiteral("Quorlen CGATS Spectral (*.txt)"));
    // Basic mode hides the window's Save: the readings for the judges go out through it all the same.
    if (f._saveButton->isVisible()) {
        ASSERT_TRUE(driver.click(f._saveButton));
    } else {
        QTest::mouseClick(f._saveButton, Qt::LeftButton);
    }
    const QString cgats = CGATSFile::outputPath(exported, chart.selectedMeasurementCondition());
    ASSERT_TRUE(WindowDriver::waitFor([&] { return QFileInfo::exists(cgats); }, kWaitMs))
        << cgats.toStdString() << "\n" << boxes.join('\n').toStdString();

    const QList<QVariant> finished =
        lumeroc::test::buildOnTheIccPage(driver, name, 900000, [&](PrinterIccProfileView& iccPage) {
            QComboBox* version = iccPage.form().versionComboBox;
            const int v2 = version->findData(2);
            ASSERT_GE(v2, 0);
            ASSERT_TRUE(driver.choose(version, version->itemText(v2)));
        });
    ASSERT_EQ(window.currentStep(), StepIccProfile);
    ASSERT_FALSE(finished.isEmpty());
    ASSERT_TRUE(finished.at(0).toBool()) << finished.at(1).toString().toStdString() << " status "
                                         << finished.at(2).toInt() << "\n" << boxes.join('\n').toStdString();
    EXPECT_EQ(0, finished.at(2).toInt());
    lumeroc::test::styledSnapshot(window, QStringLiteral("consumer-%1-profile.png").arg(name.toLower()),
                                  QStringLiteral(LUMEROC_STYLESHEET));
    const QString profile = IccProfileModel::userColorFolder() + name + QStringLiteral(".icm");
    ASSERT_TRUE(QFile::exists(profile)) << "installed: " << profile.toStdString();

    QString out;
    const QString ti3 = QDir(folder).filePath(name);
    ASSERT_TRUE(run(QStringLiteral("txt2ti3"), {cgats, ti3}, &out, folder)) << out.toStdString();
    ASSERT_TRUE(run(QStringLiteral("profcheck"), {QStringLiteral("-k"), ti3 + QStringLiteral(".ti3"), profile}, &out))
        << out.toStdString();
    // "Profile check complete, errors(CIEDE2000): max. = 2.1, avg. = 0.4, RMS = 0.6"
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("avg\\. = ([0-9.]+)")).match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    std::cout << name.toStdString() << ": profcheck " << out.trimmed().toStdString() << std::endl;
    EXPECT_LE(m.captured(1).toDouble(), 1.5) << out.toStdString();
    ASSERT_TRUE(run(QStringLiteral("iccdump"), {QStringLiteral("-v3"), profile}, &out)) << out.toStdString();
    for (const char* complaint : {"Warning", "Error", "error"})
        EXPECT_FALSE(out.contains(QLatin1String(complaint))) << out.left(4000).toStdString();
}

TEST(ConsumerRunWindow, TheConsumerChartIsPrintedAndReadPatchByPatch)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    TorvaneDevice::DeviceMessagePresenter::setPresenter([](const QString&, const QString&, const QString&) {});
    // The scheduler first: libcups keeps the server it first finds.
    lumeroc::test::PrivateCups cups;
    QString error;
    ASSERT_TRUE(cups.start(&error)) << error.toStdString();
    lumeroc::test::TestLab lab;
    lab.addInstrument(QJsonObject{{"family", "Pembrel"}, {"serial", "PB-1001"}, {"vendorId", "0x7e57"},
                                  {"productId", "0x0621"}});
    const QString labPath = lab.write();
    qputenv("LUMEROC_VIRTUAL_LAB", labPath.toUtf8());
    auto labModel = lab.load(&error);
    ASSERT_TRUE(labModel) << error.toStdString();
    std::string why;
    lumeroc::test::VirtualPrinterQueue printer;
    ASSERT_TRUE(printer.start(cups, kQueue, 150, &why)) << why;
    lumeroc::test::DaemonProcess daemon(QStringLiteral(KVDD_PATH));
    daemon.addPlugin(QStringLiteral(PEMBREL_PLUGIN_PATH), QStringLiteral("Pembrel.kvdevice"));
    ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &why)) << why;
    ASSERT_TRUE(daemon.waitForDevices({kPembrelPath}));

    ScopedOverride<PrintDialogPresenter> printDialog(&setPrintDialogPresenter,
                                                     [&](QPrinter*, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                         return int(QDialog::Accepted);
                                                     });
    ScopedOverride<CxfWrapper::CalibrationAnswer> calibration{
        &CxfWrapper::setCalibrationAnswer, [](const CxfWrapper::CalibrationQuestion&, int& target, int& source) {
            target = source;
            return true;
        }};

    // The suite edition, which supports the consumer instrument.
    const std::unique_ptr<Customization> suite(Customization::create(Edition::Suite));
    Customization* previousEdition = Customization::exchange(suite.get());
    struct Restore {
        Customization* previous;
        ~Restore()
        {
            TorvaneDevice::DeviceController::destroySharedControllers();
            Customization::exchange(previous);
            TorvaneDevice::DeviceMessagePresenter::setPresenter(nullptr);
        }
    } restoreEdition{previousEdition};
    DrivenMainWindow opened(DrivenMainWindow::NoNode, {QMessageBox::Yes, QMessageBox::Ok});
    ASSERT_TRUE(opened.exposed());
    ModelFactory& models = opened.models;
    std::unique_ptr<MainFrame>& window = opened.window;
    WindowDriver& driver = opened.driver();
    const QStringList& boxes = driver.messages();
    const Ui::MainFrameForm& f = window->form();
    auto snapshot = [&](const char* name) {
        lumeroc::test::styledSnapshot(*window, QString::fromLatin1(name), QStringLiteral(LUMEROC_STYLESHEET));
    };

    // Partner Printers > Printer Profiling: the consumer chart page; the queue chosen.
    window->showWorkflowSelector();
    auto* partners = window->findChild<QPushButton*>(QStringLiteral("btnPartnerPrinters"));
    ASSERT_NE(partners, nullptr);
    ASSERT_TRUE(driver.click(partners));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return f.leftAssetStackWidget->currentIndex() == DastrinWorkflowPageIndex; }, 5000));
    ASSERT_TRUE(f.btnPembrelPrinterProfiling->isEnabled());
    ASSERT_TRUE(driver.click(f.btnPembrelPrinterProfiling));
    ASSERT_EQ(StepEasyModePrinterSelect, window->currentStep());
    auto* chartPage = qobject_cast<PembrelTestChartView*>(f.scrollAreaWidgetContents->page());
    ASSERT_NE(chartPage, nullptr);
    QComboBox* printers = chartPage->form().cbPrinter;
    const int queue = printers->findText(QString::fromLatin1(kQueue));
    ASSERT_GE(queue, 0);
    printers->setCurrentIndex(queue);
    emit printers->activated(printers->itemText(queue));
    ASSERT_EQ(WorkflowConsumerPrinterProfile, WorkflowModel::currentWorkflowType());
    ASSERT_EQ(ChartColorSpaceCMYK, WorkflowModel::currentColorSpace());
    TestChartInfo& chart = *models.chart();
    ASSERT_EQ(PembrelPatchSetModel::kPatchCount, chart.patchCount());
    ASSERT_EQ(PembrelPatchSetModel::kMeterDevice, chart.measurementDevice());

    // Print: the sheet lands in the lab's tray.
    const virtuallab::PaperTray tray(lab.trayFolder());
    QString sheetName;
    ASSERT_NO_FATAL_FAILURE(
        lumeroc::test::printToTray(driver, chartPage->form()._btnPrint, cups, lab.trayFolder(), &sheetName, kWaitMs))
        << boxes.join('\n').toStdString();
    ASSERT_FALSE(sheetName.isEmpty());
    snapshot("consumer-chart-page.png");

    // Where each chart patch lies on the printed sheets: the sheet (from 0) of its page and the
    // patch there printed with its inks.
    const PatchList_t& patches = chart.patches();
    struct Place {
        int sheet = -1;
        int index = -1;
    };
    std::vector<Place> places;
    auto locate = [&](const QString& printed) {
        places.assign(std::size_t(patches.size()), Place());
        std::map<int, std::unique_ptr<virtuallab::PrintedChart>> sheets;
        for (int p = 0; p < patches.size(); ++p) {
            const int page = std::max(0, patches.at(p).location().page() - 1);
            auto& sheet = sheets[page];
            if (!sheet) {
                sheet = tray.load(printed, &error, page);
                ASSERT_TRUE(sheet) << "sheet " << page << ": " << error.toStdString();
            }
            // Sheet values are fractions or percent, whichever the sheet's largest value says.
            double largest = 0;
            for (int i = 0; i < sheet->patchCount(); ++i)
                for (double v : sheet->deviceValues(i))
                    largest = std::max(largest, v);
            ASSERT_GT(largest, 0);
            const double toPercent = largest <= 1.0 ? 100.0 : 1.0;
            const QVector<double> inks = cmykOf(patches.at(p));
            ASSERT_EQ(inks.size(), 4);
            double best = 1e9;
            for (int i = 0; i < sheet->patchCount(); ++i) {
                const std::vector<double>& values = sheet->deviceValues(i);
                if (values.size() != 4)
                    continue;
                double d = 0;
                for (int c = 0; c < 4; ++c)
                    d = std::max(d, std::abs(values[std::size_t(c)] * toPercent - inks[c]));
                if (d < best) {
                    best = d;
                    places[std::size_t(p)] = {page, i};
                }
            }
            EXPECT_LE(best, 0.5) << "patch " << p << " is on sheet " << page << " with its inks ("
                                 << sheet->patchCount() << " patches found on the sheet)";
        }
    };
    locate(sheetName);
    ASSERT_FALSE(HasFailure());

    // Measurement: the consumer instrument's page.
    auto* container = qobject_cast<MeasurementWidgetForm*>(window->pageForStep(StepMeasurement));
    ASSERT_NE(container, nullptr);
    PembrelMeasurementView* page = nullptr;
    auto openMeasurement = [&] {
        lumeroc::test::pressStep(f._workflowFrame->measurementButton());
        ASSERT_EQ(StepMeasurement, window->currentStep());
        ASSERT_TRUE(WindowDriver::waitFor([&] { return container->shownPage() != nullptr; }, kWaitMs));
        page = qobject_cast<PembrelMeasurementView*>(container->shownPage());
        ASSERT_NE(page, nullptr) << "the consumer instrument's page";
    };
    openMeasurement();
    ASSERT_FALSE(HasFatalFailure());
    auto* controller = PembrelMeasurementView::sharedController();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return controller->state() != 0 && controller->state() != 1; }, kWaitMs))
        << controller->state();

    // What the operator does with the instrument: the lab's command `command` on it.
    auto operatorDoes = [&](const QString& command, const QStringList& arguments) {
        ASSERT_TRUE(lumeroc::test::labCommand(labPath, QStringList{command, QStringLiteral("PB-1001")} + arguments));
    };
    // The dial on the white tile, the button: calibrated.
    operatorDoes(QStringLiteral("dial"), {QStringLiteral("WhiteTile")});
    ASSERT_TRUE(WindowDriver::waitFor([&] { return controller->sensorPosition() == 0; }, kWaitMs));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return page->form().stackedWidget->currentWidget() == page->form().calibrationPage; }, kWaitMs));
    ASSERT_NE(page->calibrationPanel(), nullptr);
    snapshot("consumer-measurement-calibrate.png");
    operatorDoes(QStringLiteral("press"), {});
    ASSERT_TRUE(WindowDriver::waitFor([&] { return !controller->needsCalibration(); }, kWaitMs))
        << page->form()._messageLabel->text().toStdString();
    operatorDoes(QStringLiteral("dial"), {QStringLiteral("Substrate")});
    ASSERT_TRUE(WindowDriver::waitFor([&] { return controller->sensorPosition() == 1; }, kWaitMs));
    // Calibrated: the instructions with the chart's patches, and Measure goes on to the chart.
    ASSERT_TRUE(WindowDriver::waitFor([&] { return page->form().stackedWidget->currentWidget() == page->form().instructionsPage; }, kWaitMs));
    ASSERT_NE(page->patchesWidget(), nullptr);
    int chartColumns = 0;
    for (const Patch& patch : chart.patches())
        chartColumns = std::max(chartColumns, patch.location().column() + 1);
    EXPECT_EQ(page->patchesWidget()->columns().size(), chartColumns) << "a widget column per chart column";
    snapshot("consumer-measurement-instructions.png");
    ASSERT_TRUE(page->form().measureBtn->isVisible());
    EXPECT_FALSE(page->form().lblMeasurementMode->isVisible()) << "no mode to choose, so no label over an empty choice";
    ASSERT_TRUE(driver.click(const_cast<QPushButton*>(page->form().measureBtn)));
    ASSERT_EQ(page->form().stackedWidget->currentWidget(), page->form().measurementPage);

    // Each patch: the head on it (on its sheet, laid under the instrument when another is), the
    // button.
    auto readEveryPatch = [&](const QString& picture) {
        int read = 0;
        int laid = -1;
        for (int step = 0; step < patches.size(); ++step) {
            // The page frames the patch to read next once it has taken the chart (a new chart's
            // first patch a moment after the page shows).
            EXPECT_TRUE(WindowDriver::waitFor([&] { return page->nextPatchIndex() >= 0; }, kWaitMs)) << "step " << step;
            const int next = page->nextPatchIndex();
            ASSERT_GE(next, 0) << "step " << step << ": measured "
                               << std::count_if(patches.begin(), patches.end(),
                                                [](const Patch& p) { return p.measurementCount() > 0; })
                               << " of " << patches.size() << " on the test's chart; "
                               << page->form()._messageLabel->text().toStdString() << "\n"
                               << boxes.join('\n').toStdString();
            const Place& at = places[std::size_t(next)];
            if (at.sheet != laid) {
                operatorDoes(QStringLiteral("place"), {QStringLiteral("--newest"), QString::number(at.sheet + 1)});
                laid = at.sheet;
            }
            operatorDoes(QStringLiteral("press"), {QStringLiteral("--patch"), QString::number(at.index + 1)});
            ++read;
            ASSERT_TRUE(WindowDriver::waitFor([&] { return patches.at(next).measurementCount() > 0; }, kWaitMs))
                << "patch " << next << ": " << page->form()._messageLabel->text().toStdString() << "; state "
                << controller->state() << " mode " << controller->mode() << " calibration "
                << controller->calibrationStatus() << " dial " << controller->sensorPosition() << "; measured "
                << std::count_if(chart.patches().begin(), chart.patches().end(),
                                 [](const Patch& p) { return p.measurementCount() > 0; })
                << " next " << page->nextPatchIndex() << " of " << chart.patches().size() << "\n"
                << boxes.join('\n').toStdString();
            if (step == 10)
                snapshot((picture + QStringLiteral("-reading.png")).toLatin1().constData());
        }
        EXPECT_EQ(read, patches.size());
        ASSERT_TRUE(chart.isCompletelyMeasured());
        EXPECT_TRUE(page->form()._messageLabel->text().startsWith(QStringLiteral("Measurement completed")))
            << page->form()._messageLabel->text().toStdString();
        snapshot((picture + QStringLiteral("-done.png")).toLatin1().constData());

        // Every reading against the lab model of its patch's inks.
        int unread = 0, conditions = 0;
        const double worst = lumeroc::test::worstAgainstModel(*labModel, chart, KV_CS_CMYK, &unread, &conditions);
        std::cout << picture.toStdString() << ": " << read << " readings, worst CIEDE2000 against the model "
                  << worst << " over " << conditions << " conditions" << std::endl;
        EXPECT_GE(conditions, 1);
        EXPECT_LT(worst, 0.5);
    };
    readEveryPatch(QStringLiteral("consumer-measurement"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(PembrelPatchSetModel::kPatchCount, patches.size());

    // The readings are the chart's: the Measurement step is done, the ICC Profile step is next.
    ASSERT_TRUE(f._workflowFrame->iccProfileButton()->isEnabled());
    buildAndCheckProfile(driver, chart, QStringLiteral("Consumer"), home.path());
    ASSERT_FALSE(HasFatalFailure());

    // Basic mode as a new user takes it: Printer; the CMYK PostScript queue, A4, "Small" (400
    // patches laid out for the consumer instrument, which is connected); Print: the sheets land in
    // the tray with every patch's inks; Measurement: the same instrument's page, each patch read
    // through the lab's command; ICC Profile: built, installed and judged as above.
    window->onEasyModeButtonToggled(true);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return f._printerProfilingButton->isVisible(); }, 10000));
    ASSERT_TRUE(driver.settle());
    ASSERT_TRUE(driver.click(f._printerProfilingButton));
    ASSERT_EQ(StepEasyModePrinterSelect, window->currentStep());
    auto* basic = qobject_cast<EasyModePrinterSelectView*>(f.scrollAreaWidgetContents->page());
    ASSERT_NE(basic, nullptr) << "the basic-mode printer page is on show";
    const Ui::TestChartForm& t = basic->form();
    const int basicQueue = t._printerComboBox->findText(QString::fromLatin1(kQueue));
    ASSERT_GE(basicQueue, 0);
    t._printerComboBox->setCurrentIndex(basicQueue);
    emit t._printerComboBox->activated(QString::fromLatin1(kQueue));
    const int a4 = t._paperComboBox->findText(QStringLiteral("Paper Size A4 "), Qt::MatchStartsWith);
    ASSERT_GE(a4, 0);
    t._paperComboBox->setCurrentIndex(a4);
    emit t._paperComboBox->activated(t._paperComboBox->itemText(a4));
    t._testChartSizeComboBox->setCurrentIndex(0);
    ASSERT_EQ(WorkflowPrinterProfileEasy, WorkflowModel::currentWorkflowType());
    ASSERT_EQ(ChartColorSpaceCMYK, WorkflowModel::currentColorSpace());
    ASSERT_EQ(400, chart.patchCount());
    EXPECT_EQ(PembrelPatchSetModel::kMeterDevice, chart.measurementDevice()) << "laid out for the consumer instrument";
    EXPECT_FALSE(t._deviceLabel->text().contains(QStringLiteral("No instrument"))) << t._deviceLabel->text().toStdString();
    snapshot("consumer-basic-page.png");
    ASSERT_TRUE(t._btnPrint->isEnabled());
    QString basicSheets;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::printToTray(driver, t._btnPrint, cups, lab.trayFolder(), &basicSheets, kWaitMs))
        << boxes.join('\n').toStdString();
    ASSERT_FALSE(basicSheets.isEmpty());
    std::cout << "basic mode: " << chart.patchCount() << " patches on " << chart.numberPatchPages() << " sheet(s)"
              << std::endl;
    locate(basicSheets);
    ASSERT_FALSE(HasFailure()) << "every patch lands in the tray within 0.5 % of its inks";

    openMeasurement();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WindowDriver::waitFor([&] { return !controller->needsCalibration() && controller->sensorPosition() == 1; }, kWaitMs));
    if (page->form().stackedWidget->currentWidget() == page->form().instructionsPage) {
        snapshot("consumer-basic-instructions.png");
        ASSERT_TRUE(driver.click(const_cast<QPushButton*>(page->form().measureBtn)));
    }
    ASSERT_TRUE(WindowDriver::waitFor([&] { return page->form().stackedWidget->currentWidget() == page->form().measurementPage; }, kWaitMs));
    readEveryPatch(QStringLiteral("consumer-basic-measurement"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(f._workflowFrame->iccProfileButton()->isEnabled());
    buildAndCheckProfile(driver, chart, QStringLiteral("Basic"), home.path());
    window.reset();
    qunsetenv("LUMEROC_VIRTUAL_LAB");
}
