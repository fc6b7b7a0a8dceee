// The Measurement step through the window as a new user takes it: Printer > Profiling on CMYK, 420
// patches on the Patch Set step, the Test Chart laid out for the connected hand-held
// spectrophotometer ("kvdd app" with the spectrel plug-in on a private virtual lab), A5 upright,
// saved and printed on two sheets to the virtual printer behind a private CUPS scheduler; the
// sheets land in the lab's paper tray carrying every patch of the chart at the place the
// measurement model gives it. On the Measurement step the instrument is calibrated through the
// page's button and every strip of the printed sheets is read in dual scan through the lab's
// operator command, rows 3 and 7 started from the right. After five rows of the second sheet the instrument is unplugged: what was read stays (bit for
// bit), the page says so; plugged in again and calibrated, the page continues with the sixth row
// and the chart completes, the step turning green once. Every patch's M0, M1 and M2 is judged
// against the lab's printer model (CIEDE2000). The measurements are saved as "run1.mxf" through
// the window's Save button; the asset tree lists the file and its "Select as Measurement" loads it
// back equal; the same run labelled with another calibration standard asks through the declare
// dialog. Pictures of the page mid-row, unplugged and complete when LUMEROC_SCREENSHOT_DIR is set.
#include "AssetTreeView.h"
#include "AssetView.h"
#include "CorvexCxf3.h"
#include "Cxf3MeasurementFile1_1.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "DeviceController.h"
#include "DravikStyleSliderWidget.h"
#include "ImportDeclareAndConvertDialog.h"
#include "LabColorValue.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementCondition.h"
#include "MeasurementModel.h"
#include "MeasurementWidgetForm.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchGridScene.h"
#include "PatchSetView.h"
#include "PrintDialogs.h"
#include "SliderEntry.h"
#include "SpectralColorValue.h"
#include "SpectrelGen2DeviceController.h"
#include "SpectrelGen2MeasurementView.h"
#include "StringsFactory.h"
#include "TestChartInfo.h"
#include "TestChartView.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include "DaemonProcess.h"
#include "DualScan.h"
#include "FileDialogAnswer.h"
#include "LabCommand.h"
#include "PaperTray.h"
#include "PrintedChart.h"
#include "PrivateCups.h"
#include "ScopedOverride.h"
#include "ShownMainWindow.h"
#include "StyledSnapshot.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "VirtualPrinterQueue.h"
#include "WindowSteps.h"
#include "WindowStepsChart.h"
#include "ExpectRead.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <QTreeView>

#include <gtest/gtest.h>

#include <iostream>

using lumeroc::test::answerFileDialog;
using lumeroc::test::ScopedOverride;
using lumeroc::test::spectralReadings;
using namespace TorvaneDevice;

namespace {

const char* const kQueue = "Lumeroc-Virtual-Printer";
const char* const kHandheld = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";
constexpr int kWaitMs = 60000;

using lumeroc::test::enter;

void snapshot(QWidget& window, const char* name)
{
    lumeroc::test::styledSnapshot(window, QString::fromLatin1(name), QStringLiteral(LUMEROC_STYLESHEET));
}

// The largest difference, band by band, between readings and the ones they should equal, into
// `largest` (a fatal failure where their shapes differ).
void largestApart(const QVector<QVector<double>>& got, const QVector<QVector<double>>& want, double* largest)
{
    *largest = 0;
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < want.size(); ++i) {
        ASSERT_EQ(got.at(i).size(), want.at(i).size()) << "reading " << i;
        for (int k = 0; k < want.at(i).size(); ++k)
            *largest = std::max(*largest, std::abs(got.at(i).at(k) - want.at(i).at(k)));
    }
}

} // namespace

TEST(MeasurementWindow, ANewUserReadsATwoSheetChartThroughAnUnplugAndLoadsTheSavedRunBack)
{
    QTemporaryDir home;
    lumeroc::test::PrivateCups cups;
    QString error;
    ASSERT_TRUE(cups.start(&error)) << error.toStdString();
    lumeroc::test::TestLab lab;
    // The hand-held instrument with its UV LED: the second-generation page, dual scan (M0, M1, M2).
    // Only the free hand-held instrument is attached (no scanning table), so that the chart is
    // laid out for it and its page shows.
    lab.set(QStringLiteral("instruments[0].features.uvLed"), true);
    const QJsonValue handheld = lab.json().value(QStringLiteral("instruments")).toArray().at(0);
    lab.json()[QStringLiteral("instruments")] = QJsonArray{handheld};
    const QString labPath = lab.write();
    const auto labModel = lab.load(&error);
    ASSERT_TRUE(labModel) << error.toStdString();
    qputenv("LUMEROC_VIRTUAL_LAB", labPath.toUtf8());
    std::string why;
    lumeroc::test::VirtualPrinterQueue printer;
    ASSERT_TRUE(printer.start(cups, kQueue, 150, &why)) << why;

    lumeroc::test::DaemonProcess daemon{QStringLiteral(KVDD_PATH)};
    daemon.addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
    ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &why)) << why;
    ASSERT_TRUE(daemon.waitForDevices({kHandheld}));

    QStringList boxes;
    ScopedOverride<MessagePresenter> messages(&setMessagePresenter,
                                              [&](int, QWidget*, const QString& title, const QString& text,
                                                  QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                                                  boxes << title + ": " + text;
                                                  return int(QMessageBox::Yes);
                                              });
    const QString savedChart = QDir(home.path()).filePath(QStringLiteral("Lumeroc 420.txf"));
    ScopedOverride<TestChartView::SaveFileDialog> saveDialog(
        &TestChartView::setSaveFileDialog, [&](QWidget*, const QString&, const QString&, const QString&, QString* filter) {
            *filter = QStringLiteral("Test chart files (*.txf)");
            return savedChart;
        });
    ScopedOverride<PrintDialogPresenter> printDialog(&setPrintDialogPresenter,
                                                     lumeroc::test::printDialogChoosing(kQueue));

    // Printer > Profiling with CMYK, 420 patches (14 columns of 30 rows on A5: two sheets, every
    // strip full).
    WorkflowSettings::instance()->setUseEasyMode(false);
    WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
    WorkflowSettings::instance()->setPaperNodeExpanded(true);
    StringsFactory::instance()->initialize();
    ModelFactory models;
    auto window = lumeroc::test::showMainWindow(models, 1500, 1000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const Ui::MainFrameForm& f = window->form();
    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
    QTest::mouseClick(f.btnPrinterProfiling, Qt::LeftButton);
    auto* patchPage = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet));
    ASSERT_NE(patchPage, nullptr);
    enter(patchPage->form()._numberPatchesTss, 420);
    ASSERT_EQ(420, models.chart()->numberCorePatches());

    // Test Chart: laid out for the connected hand-held instrument (the second generation), saved
    // and printed.
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    ASSERT_EQ(StepTestChart, window->currentStep());
    auto* chartPage = qobject_cast<TestChartView*>(f.scrollAreaWidgetContents->page());
    ASSERT_NE(chartPage, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return models.chart()->measurementDevice() == 1; }, kWaitMs))
        << "instrument " << models.chart()->measurementDevice();
    // On A5 the chart takes two sheets.
    const Ui::TestChartForm& t = chartPage->form();
    const int a5 = t.paperFormatComboBox->findText(QStringLiteral("A5"), Qt::MatchContains);
    ASSERT_GE(a5, 0);
    t.paperFormatComboBox->setCurrentIndex(a5);
    emit t.paperFormatComboBox->activated(t.paperFormatComboBox->itemText(a5));
    // Upright, as the queue's paper is fed: the sheet's rows are the chart's strips.
    ASSERT_TRUE(t._portraitButton->isVisible());
    QTest::mouseClick(t._portraitButton, Qt::LeftButton);
    ASSERT_EQ(0, models.chart()->paperOrientation());
    QTest::mouseClick(f._saveButton, Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(savedChart));
    const int pages = models.chart()->numberPatchPages();
    ASSERT_EQ(pages, 2) << "the chart takes two sheets";
    const virtuallab::PaperTray tray(lab.trayFolder());
    const QStringList before = tray.charts();
    ASSERT_TRUE(chartPage->form()._btnPrint->isEnabled());
    QTest::mouseClick(chartPage->form()._btnPrint, Qt::LeftButton);
    QString printed;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QString& name : tray.charts())
                if (!before.contains(name))
                    printed = name;
            return !printed.isEmpty();
        },
        kWaitMs))
        << cups.errorLog().right(3000).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cups.idle(); }, kWaitMs));
    std::vector<std::unique_ptr<virtuallab::PrintedChart>> sheets;
    for (int sheet = 0; sheet < pages; ++sheet) {
        sheets.push_back(virtuallab::PrintedChart::load(QDir(lab.trayFolder()).filePath(printed), &error, sheet));
        ASSERT_TRUE(sheets.back()) << error.toStdString();
    }

    // Measurement: the hand-held page; dual scan; calibrate through the page's button.
    QSignalSpy green(window->pageForStep(StepMeasurement), SIGNAL(sgWorkflowStepSetGreen(eWorkflowStep, bool)));
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    ASSERT_EQ(StepMeasurement, window->currentStep());
    auto* form = qobject_cast<MeasurementWidgetForm*>(window->pageForStep(StepMeasurement));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<SpectrelGen2MeasurementView*>(form->shownPage()); }, kWaitMs))
        << (form->shownPage() ? form->shownPage()->metaObject()->className() : "no page");
    auto* page = qobject_cast<SpectrelGen2MeasurementView*>(form->shownPage());
    // The printed sheets carry the chart's patches, each at the place the measurement model gives
    // it on the Measurement step (sheet = page, row, column), as 8-bit ink values.
    {
        auto key = [](const std::vector<double>& v) {
            QStringList parts;
            for (double x : v)
                parts << QString::number(std::lround(x * 2.55));
            return parts.join(QLatin1Char(','));
        };
        std::vector<int> onPage(std::size_t(pages), 0);
        int misplaced = 0;
        for (const KvCT::Patch& p : models.chart()->patches()) {
            const KvCT::PatchLocation& at = p.location();
            ASSERT_GE(at.page(), 1);
            ASSERT_LE(at.page(), pages);
            ++onPage[std::size_t(at.page() - 1)];
            const virtuallab::PrintedChart& sheet = *sheets.at(std::size_t(at.page() - 1));
            const int index = sheet.patchIndex(at.row(), at.column());
            KvCT::ColorValue* target = nullptr;
            ASSERT_TRUE(p.targetColorValue(9, target) && target);
            const QVector<double> c = target->coordinates();
            if (index < 0 || key(sheet.deviceValues(index)) != key({c[0], c[1], c[2], c[3]})) {
                if (++misplaced <= 5)
                    ADD_FAILURE() << "page " << at.page() << " row " << at.row() << " column " << at.column()
                                  << ": printed " << (index < 0 ? "nothing" : key(sheet.deviceValues(index)).toStdString());
            }
        }
        EXPECT_EQ(misplaced, 0) << "patches not printed at their place";
        for (int sheet = 0; sheet < pages; ++sheet)
            EXPECT_EQ(sheets.at(std::size_t(sheet))->patchCount(), onPage[std::size_t(sheet)]) << "sheet " << sheet;
    }

    auto* controller = dynamic_cast<SpectrelGen2DeviceController*>(
        DeviceController::sharedControllerForDevice(SpectrelDeviceController::DeviceConstants_spectrel()));
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->state() == 2 || controller->state() == 4; }, kWaitMs))
        << "state " << controller->state();
    QTest::mouseClick(const_cast<QRadioButton*>(page->form().dualScan), Qt::LeftButton);
    ASSERT_EQ(models.chart()->measurementMode(), 2);
    auto calibrate = [&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->form().calibrateButton->isEnabled(); }, kWaitMs));
        QTest::mouseClick(const_cast<QPushButton*>(page->form().calibrateButton), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->calibrationStatus() == 1 && controller->state() == 4; },
                                    kWaitMs))
            << "state " << controller->state();
    };
    calibrate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->scene()->selectedRow() == 1; }, kWaitMs));

    TestChartInfo* chart = models.chart();
    // The operator lays each printed sheet under the instrument in turn.
    lumeroc::test::HandheldHands hands(labPath);
    auto press = [&](int sheet, int row, bool fromRight) { hands.press(sheet, row, fromRight); };
    auto measuredInRow = [&](int sheet, int row) {
        int count = 0;
        for (const KvCT::Patch& p : chart->patches())
            count += p.location().page() == sheet + 1 && p.location().row() == row && p.measurementCount() > 0;
        return count;
    };
    auto readRow = [&](int sheet, int row, bool fromRight) {
        ASSERT_TRUE(lumeroc::test::waitForPass(*controller, lumeroc::test::ScanPass::Forward, kWaitMs));
        press(sheet, row, fromRight);
        ASSERT_TRUE(lumeroc::test::waitForPass(*controller, lumeroc::test::ScanPass::Backward, kWaitMs))
            << "sheet " << sheet << " row " << row << ": " << page->form()._messageLabel->text().toStdString();
        press(sheet, row, !fromRight);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                int inRow = 0;
                for (const KvCT::Patch& p : chart->patches())
                    inRow += p.location().page() == sheet + 1 && p.location().row() == row;
                return inRow > 0 && measuredInRow(sheet, row) == inRow;
            },
            kWaitMs))
            << "sheet " << sheet << " row " << row << ": " << page->form()._messageLabel->text().toStdString();
    };
    bool pictured = false;
    const QString halfRun =
        QDir(WorkspaceUtilities::measurementsFolder(ChartColorSpaceCMYK)).filePath(QStringLiteral("half.mxf"));
    QVector<QVector<double>> halfReadings;
    for (int sheet = 0; sheet < pages; ++sheet) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->currentPage() == sheet + 1; }, kWaitMs));
        const int rows = chart->rowsOnPage(sheet + 1);
        ASSERT_GT(rows, 5);
        for (int row = 0; row < rows; ++row) {
            if (sheet == 1 && row == 5) {
                // Unplugged after five rows of the second sheet, as a user pulls the cable: the lab
                // no longer lists the instrument, the daemon loses it and the SDK answers "not
                // connected". The readings stay as they are (bit for bit) and the page says so;
                // plugged in again and calibrated through the page's button, it frames the sixth
                // row.
                const QVector<QVector<double>> kept = spectralReadings(*chart);
                const QString serial = handheld.toObject().value(QStringLiteral("serial")).toString();
                const auto plug = [&](bool in) {
                    ASSERT_TRUE(lumeroc::test::labCommand(labPath, {in ? QStringLiteral("plug") : QStringLiteral("unplug"), serial}));
                };
                ASSERT_NO_FATAL_FAILURE(plug(false));
                ASSERT_TRUE(QTest::qWaitFor([&] { return controller->state() == 0; }, kWaitMs))
                    << "the unplug reaches the controller; state " << controller->state();
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return page->form()._messageLabel->text().contains(QStringLiteral("disconnected")); },
                    kWaitMs))
                    << page->form()._messageLabel->text().toStdString();
                EXPECT_FALSE(page->form().calibrateButton->isEnabled());
                EXPECT_FALSE(page->scene()->hasSelection());
                snapshot(*window, "measurement-unplugged.png");
                EXPECT_EQ(spectralReadings(*chart), kept) << "pages 1 and 2 unchanged while unplugged";
                // Saved half-way through the window's Save: what was read so far is kept.
                answerFileDialog(halfRun);
                QTest::mouseClick(f._saveButton, Qt::LeftButton);
                ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(halfRun); }, kWaitMs))
                    << boxes.join("\n").toStdString();
                halfReadings = kept;
                ASSERT_NO_FATAL_FAILURE(plug(true));
                calibrate();
                ASSERT_TRUE(QTest::qWaitFor([&] { return page->scene()->selectedRow() == 6; }, kWaitMs))
                    << page->scene()->selectedRow() << ": " << page->form()._messageLabel->text().toStdString();
                EXPECT_EQ(page->currentPage(), 2);
                EXPECT_EQ(spectralReadings(*chart), kept) << "pages 1 and 2 unchanged";
            }
            const bool fromRight = sheet == 0 && (row == 2 || row == 6);
            if (!pictured && sheet == 0 && row == 3) {
                ASSERT_TRUE(lumeroc::test::waitForPass(*controller, lumeroc::test::ScanPass::Forward, kWaitMs));
                press(sheet, row, fromRight);
                ASSERT_TRUE(lumeroc::test::waitForPass(*controller, lumeroc::test::ScanPass::Backward, kWaitMs));
                ASSERT_TRUE(QTest::qWaitFor([&] { return !page->scene()->isGliding(); }, 10000));
                snapshot(*window, "measurement-mid-row.png");
                pictured = true;
                press(sheet, row, !fromRight);
                ASSERT_TRUE(QTest::qWaitFor([&] { return measuredInRow(sheet, row) > 0; }, kWaitMs))
                    << page->form()._messageLabel->text().toStdString();
                continue;
            }
            readRow(sheet, row, fromRight);
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return green.count() >= 1; }, kWaitMs))
        << page->form()._messageLabel->text().toStdString();
    EXPECT_EQ(green.count(), 1) << "the step turns green once";
    ASSERT_TRUE(chart->isCompletelyMeasured());
    snapshot(*window, "measurement-complete.png");

    // Every patch's M0, M1 and M2 against the printer model (D50, 2 degrees).
    double worst = 0;
    int judged = 0;
    for (const KvCT::Patch& patch : chart->patches()) {
        const KvCT::PatchLocation& at = patch.location();
        const virtuallab::PrintedChart& sheet = *sheets.at(std::size_t(at.page() - 1));
        const int index = sheet.patchIndex(at.row(), at.column());
        ASSERT_GE(index, 0) << "page " << at.page() << " row " << at.row() << " column " << at.column();
        for (int condition = 0; condition < 3; ++condition) {
            const auto which = condition == 0   ? virtuallab::MeasurementCondition::M0
                             : condition == 1 ? virtuallab::MeasurementCondition::M1
                                              : virtuallab::MeasurementCondition::M2;
            const virtuallab::Spectrum truth = labModel->readPatch(sheet, index, which);
            QVector<double> bands;
            for (std::size_t b = 0; b < virtuallab::Spectrum::kBands; ++b)
                bands << truth[b];
            KvCT::LabColorValue want, got;
            ASSERT_TRUE(KvCT::SpectralColorValue(bands, 1).convertTo(want, 1, 0));
            KvCT::MeasuredColorValue* measured = nullptr;
            ASSERT_TRUE(patch.measuredColor(condition, measured));
            ASSERT_TRUE(measured->labValue(got));
            const double dE = want.deltaE(4, got);
            worst = std::max(worst, dE);
            EXPECT_LT(dE, 0.5) << "page " << at.page() << " row " << at.row() << " column " << at.column();
        }
        ++judged;
    }
    EXPECT_EQ(judged, chart->patchCount());
    std::cout << "worst CIEDE2000 against the printer model over " << judged << " patches: " << worst << std::endl;

    // Save as "run1.mxf" through the window's Save button; the asset tree lists it.
    const QString folder = WorkspaceUtilities::measurementsFolder(ChartColorSpaceCMYK);
    const QString run = QDir(folder).filePath(QStringLiteral("run1.mxf"));
    answerFileDialog(run);
    QTest::mouseClick(f._saveButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(run); }, kWaitMs));
    const QVector<QVector<double>> read = spectralReadings(*chart);
    auto* tree = qobject_cast<AssetTreeView*>(f._assetView->treeView());
    ASSERT_NE(tree, nullptr);
    const QModelIndex listed = lumeroc::test::listedRow(*tree, QStringLiteral("run1.mxf"), kWaitMs);
    ASSERT_TRUE(listed.isValid());

    // The chart's readings are cleared (a new chart read), then "Select as Measurement" loads the
    // saved run back.
    models.chart()->clearMeasurements();
    ASSERT_FALSE(models.chart()->hasAnyMeasurements());
    lumeroc::test::pressRow(*tree, listed);
    tree->loadAction(8)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return models.chart()->isCompletelyMeasured(); }, kWaitMs))
        << boxes.join("\n").toStdString() << " | " << page->form()._messageLabel->text().toStdString();
    const QVector<QVector<double>> back = spectralReadings(*models.chart());
    double largest = 0;
    ASSERT_NO_FATAL_FAILURE(largestApart(back, read, &largest));
    EXPECT_LT(largest, 1e-6) << "the saved run loads back equal";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();

    // The run saved half-way, selected as a measurement from the asset tree: every patch read by
    // then comes back with its readings, the others unmeasured; then the whole run again.
    const auto selectAsMeasurement = [&](const QString& name) {
        const QModelIndex found = lumeroc::test::listedRow(*tree, name, kWaitMs);
        if (!found.isValid())
            return false;
        lumeroc::test::pressRow(*tree, found);
        tree->loadAction(8)->trigger();
        return true;
    };
    ASSERT_FALSE(halfReadings.isEmpty());
    int readByThen = 0;
    for (const QVector<double>& r : halfReadings)
        readByThen += !r.isEmpty();
    ASSERT_GT(readByThen, 0);
    ASSERT_LT(readByThen, halfReadings.size()) << "saved part-way";
    ASSERT_TRUE(selectAsMeasurement(QStringLiteral("half.mxf")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return spectralReadings(*models.chart()) == halfReadings; }, kWaitMs))
        << boxes.join("\n").toStdString() << " | " << page->form()._messageLabel->text().toStdString();
    EXPECT_FALSE(models.chart()->isCompletelyMeasured());
    ASSERT_TRUE(selectAsMeasurement(QStringLiteral("run1.mxf")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return models.chart()->isCompletelyMeasured(); }, kWaitMs))
        << boxes.join("\n").toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();

    // The run labelled with another calibration standard (HKDI: the same M0 and M2 spectra, the
    // document naming that standard), in the older format (as another program of the colour engine
    // writes it) and in the current one (as this program writes it), each opened through the
    // window's Load button and from the asset tree. No conversion from HKDI to the recommended KVGA
    // is known, so the declare dialog asks which standard the file is in: cancelled, the chart keeps
    // its run; confirmed, the chart takes the file's spectra as they are, labelled HKDI, never
    // relabelled KVGA. Each case ends with the saved run selected again (KVGA, asked nothing).
    const QString older = QDir(folder).filePath(QStringLiteral("run1-hkdi.mxf"));
    {
        PatchList_t written = models.chart()->patches();
        KvStreamHandle stream = KvCxf3OpenStream(nullptr);
        ASSERT_NE(stream, nullptr);
        QString failed;
        ASSERT_TRUE(CxfWrapper::instance()->writeUVinclUVexclMeasurementsToCxf(stream, written, nullptr, nullptr, failed))
            << failed.toStdString();
        ASSERT_TRUE(CxfWrapper::instance()->setCalibrationStandard(stream, CxfWrapper::uvMeasurementType, 2));
        char* text = nullptr;
        int length = 0;
        ASSERT_TRUE(KvCxf3WriteStream(stream, &text, &length, nullptr));
        QFile out(older);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text, length > 0 ? length : qstrlen(text));
        out.close();
        KvUniCStringRelease(text);
        KvCxf3CloseStream(stream, nullptr);
    }
    const QString current = QDir(folder).filePath(QStringLiteral("run1-hkdi-current.mxf"));
    {
        TestChartInfo labelled(*models.chart());
        labelled.setMeasurementCalibration(2, WorkflowModel::currentWorkflowType());
        std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::create(current, true, CxfVersion1_1));
        auto* writer = dynamic_cast<Cxf3MeasurementFile1_1*>(document.get());
        ASSERT_NE(writer, nullptr);
        ASSERT_TRUE(writer->saveMeasurementsToFile(labelled, {}));
        int version = 0;
        std::unique_ptr<Cxf3MeasurementFile> check(Cxf3MeasurementFile::openForRead(current, version, lumeroc::test::ExpectRead()));
        ASSERT_EQ(version, CxfVersion1_1) << "written in the current format";
    }
    ASSERT_EQ(models.chart()->calibrationStandard(), 1);
    // The M0 and M2 spectra with their standards, patch by patch.
    auto spectra = [&](QSet<int>* standards) {
        QVector<QVector<double>> bands;
        for (const KvCT::Patch& p : models.chart()->patches())
            for (int condition : {0, 2}) {
                KvCT::MeasuredColorValue* measured = nullptr;
                KvCT::ColorValue* spectrum = nullptr;
                if (p.measuredColor(condition, measured) && measured->colorValue(KV_CS_SPECTRAL, spectrum) && spectrum) {
                    bands << spectrum->coordinates();
                    if (standards)
                        *standards << static_cast<KvCT::SpectralColorValue*>(spectrum)->calibrationStandard();
                } else {
                    bands << QVector<double>{};
                }
            }
        return bands;
    };
    QSet<int> standardsBefore;
    const QVector<QVector<double>> spectraBefore = spectra(&standardsBefore);
    ASSERT_EQ(standardsBefore, QSet<int>{1});
    struct Asked
    {
        QString title, prompt;
        bool importRowShown = true;
        int declared = -1;
    };
    // The file's row in the asset tree (refreshed first), selected as a user does.
    auto selectInTree = [&](const QString& path) {
        QTest::mouseClick(f.assetsRefresh, Qt::LeftButton);
        const QModelIndex file = lumeroc::test::listedRow(*tree, QFileInfo(path).fileName(), kWaitMs);
        EXPECT_TRUE(file.isValid()) << "the asset tree lists " << path.toStdString();
        lumeroc::test::pressRow(*tree, file);
        tree->loadAction(8)->trigger();
    };
    // Opened through the Load button's file dialog, or from the asset tree ("Select as Measurement").
    auto openDeclared = [&](const QString& path, bool confirm, bool fromTree) {
        Asked asked;
        bool answered = false;
        // The dialog comes up inside the click (the file dialog's, then the load's modal loop); the
        // timer lives as long as this call.
        QTimer timer;
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
            auto* dialog = qobject_cast<ImportDeclareAndConvertDialog*>(QApplication::activeModalWidget());
            if (!dialog || answered)
                return;
            asked.title = dialog->windowTitle();
            asked.prompt = dialog->_promptLbl->text();
            asked.importRowShown = !dialog->_importAsCbx->isHidden();
            asked.declared = dialog->_declareAsCbx->currentData().toInt();
            answered = true;
            dialog->buttonBox->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        timer.start();
        if (fromTree) {
            selectInTree(path);
        } else {
            answerFileDialog(path);
            QTest::mouseClick(f._importButton, Qt::LeftButton);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, kWaitMs)) << "the declare dialog is up";
        QApplication::processEvents();
        return asked;
    };
    for (const QString& labelledRun : {older, current}) {
        SCOPED_TRACE(QFileInfo(labelledRun).fileName().toStdString());
        const Asked declined = openDeclared(labelledRun, false, false);
        EXPECT_EQ(declined.title, QStringLiteral("Declare and Convert Measurements"));
        EXPECT_FALSE(declined.importRowShown) << "no conversion to offer";
        EXPECT_EQ(declined.declared, 2) << "the file's own standard is proposed";
        EXPECT_TRUE(declined.prompt.contains(QStringLiteral("No conversion to the KVGA - Torvane standard is known")))
            << declined.prompt.toStdString();
        EXPECT_EQ(spectralReadings(*models.chart()), back) << "cancelled: the chart keeps its run";
        EXPECT_EQ(models.chart()->calibrationStandard(), 1);

        const Asked confirmed = openDeclared(labelledRun, true, true);
        EXPECT_EQ(confirmed.declared, 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return models.chart()->calibrationStandard() == 2; }, kWaitMs))
            << models.chart()->calibrationStandard() << " | " << boxes.join("\n").toStdString();
        QSet<int> standardsAfter;
        const QVector<QVector<double>> declared = spectra(&standardsAfter);
        EXPECT_EQ(standardsAfter, QSet<int>{2}) << "labelled as declared";
        double apart = 0;
        ASSERT_NO_FATAL_FAILURE(largestApart(declared, spectraBefore, &apart));
        EXPECT_LT(apart, 1e-6) << "declared, not converted: the file's spectra as they are";

        // The saved run (KVGA) back without a question.
        selectInTree(run);
        ASSERT_TRUE(QTest::qWaitFor([&] { return models.chart()->calibrationStandard() == 1; }, kWaitMs));
        EXPECT_EQ(spectralReadings(*models.chart()), back);
    }
    window.reset();
    DeviceController::destroySharedControllers();
    daemon.stop();
    qunsetenv("LUMEROC_VIRTUAL_LAB");
}
