// The Measurement step through the window as a new user takes it: Printer > Profiling on CMYK, 420
// patches on the Patch Set step, the Test Chart laid out for the connected hand-held
// spectrophotometer ("kvdd app" with the spectrel plug-in on a private virtual lab), A5 upright,
// saved and printed on two sheets to the virtual printer behind a private CUPS scheduler; the
// sheets land in the lab's paper tray carrying every patch of the chart at the place the
// measurement model gives it. On the Measurement step the instrument is calibrated through the
// page's button and every strip of the printed sheets is read in dual scan through the operator's
// hands file, rows 3 and 7 started from the right. After five rows of the second sheet the instrument is unplugged: what was read stays (bit for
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
#include "DeviceController.h"
#include "ImportDeclareAndConvertDialog.h"
#include "LabColorValue.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementCondition.h"
#include "MeasurementModel.h"
#include "MeasurementWidgetForm.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchGridScene.h"
#include "PrintDialogs.h"
#include "SpectralColorValue.h"
#include "SpectrelGen2DeviceController.h"
#include "SpectrelGen2MeasurementView.h"
#include "TestChartInfo.h"
#include "TestChartView.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include "DaemonProcess.h"
#include "PrintedChart.h"
#include "PrivateCups.h"
#include "ScopedOverride.h"
#include "DrivenMainWindow.h"
#include "StyledSnapshot.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "PrintRoom.h"
#include "VirtualPrinterQueue.h"
#include "WindowDriver.h"
#include "WindowStepsChart.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <QTreeView>

#include <gtest/gtest.h>

#include <iostream>

using lumeroc::test::ScopedOverride;
using lumeroc::test::spectralReadings;
using lumeroc::test::DrivenMainWindow;
using lumeroc::test::HandheldRoom;
using lumeroc::test::WindowDriver;
using namespace TorvaneDevice;

namespace {

constexpr int kWaitMs = 60000;

void snapshot(QWidget& window, const char* name)
{
    lumeroc::test::styledSnapshot(window, QString::fromLatin1(name), QStringLiteral(LUMEROC_STYLESHEET));
}

} // namespace

TEST(MeasurementWindow, ANewUserReadsATwoSheetChartThroughAnUnplugAndLoadsTheSavedRunBack)
{
    QTemporaryDir home;
    // The hand-held instrument with its UV LED: the second-generation page, dual scan (M0, M1, M2).
    // Only the free hand-held instrument is attached (no scanning table), so that the chart is
    // laid out for it and its page shows.
    HandheldRoom room;
    ASSERT_NO_FATAL_FAILURE(room.start(true, QStringLiteral(SPECTREL_PLUGIN_PATH)));

    // Printer > Profiling with CMYK, 420 patches (14 columns of 30 rows on A5: two sheets, every
    // strip full).
    DrivenMainWindow opened(DrivenMainWindow::PaperNode, {QMessageBox::Yes, QMessageBox::Ok});
    ASSERT_TRUE(opened.exposed());
    ModelFactory& models = opened.models;
    std::unique_ptr<MainFrame>& window = opened.window;
    WindowDriver& driver = opened.driver();
    const MainFrameForm& f = window->form();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openPrinterProfiling(driver, 420));
    ASSERT_EQ(420, models.chart()->numberCorePatches());

    // Test Chart: laid out for the connected hand-held instrument (the second generation) on A5,
    // where the chart takes two sheets, upright; saved and printed.
    TestChartView* chartPage = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::layOutAndSave(driver, *models.chart(), 1, QStringLiteral("A5"),
                                                         QDir(home.path()).filePath(QStringLiteral("Lumeroc 420.txf")),
                                                         &chartPage, kWaitMs));
    const TestChartForm& t = chartPage->form();
    const int pages = models.chart()->numberPatchPages();
    ASSERT_EQ(pages, 2) << "the chart takes two sheets";
    QString printed;
    ASSERT_NO_FATAL_FAILURE(
        lumeroc::test::printToTray(driver, t._btnPrint, room.cups, room.lab.trayFolder(), &printed, kWaitMs));
    std::vector<std::unique_ptr<virtuallab::PrintedChart>> sheets;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::loadSheets(room.lab.trayFolder(), printed, pages, &sheets));

    // Measurement: the hand-held page; dual scan; calibrate through the page's button.
    QSignalSpy green(window->pageForStep(StepMeasurement), SIGNAL(sgWorkflowStepSetGreen(eWorkflowStep, bool)));
    SpectrelGen2MeasurementView* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openMeasurementPage(driver, f._nextButton, &page, kWaitMs));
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

    SpectrelGen2DeviceController* controller = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::handheldController(&controller, kWaitMs));
    ASSERT_TRUE(driver.click(const_cast<QRadioButton*>(page->form().dualScan)));
    ASSERT_EQ(models.chart()->measurementMode(), 2);
    auto* calibrateButton = const_cast<QPushButton*>(page->form().calibrateButton);
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::calibrateHandheld(driver, calibrateButton, *controller, kWaitMs));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return page->scene()->selectedRow() == 1; }, kWaitMs));

    TestChartInfo* chart = models.chart();
    // The operator lays each printed sheet under the instrument in turn.
    lumeroc::test::HandheldHands hands(room.handsFile);
    const auto said = [&] { return page->form()._messageLabel->text(); };
    bool pictured = false;
    const QString halfRun =
        QDir(WorkspaceUtilities::measurementsFolder(ChartColorSpaceCMYK)).filePath(QStringLiteral("half.mxf"));
    QVector<QVector<double>> halfReadings;
    for (int sheet = 0; sheet < pages; ++sheet) {
        ASSERT_TRUE(WindowDriver::waitFor([&] { return page->currentPage() == sheet + 1; }, kWaitMs));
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
                room.plug(false);
                ASSERT_TRUE(WindowDriver::waitFor([&] { return controller->state() == 0; }, kWaitMs))
                    << "the unplug reaches the controller; state " << controller->state();
                ASSERT_TRUE(WindowDriver::waitFor(
                    [&] { return page->form()._messageLabel->text().contains(QStringLiteral("disconnected")); },
                    kWaitMs))
                    << page->form()._messageLabel->text().toStdString();
                EXPECT_FALSE(page->form().calibrateButton->isEnabled());
                EXPECT_FALSE(page->scene()->hasSelection());
                snapshot(*window, "measurement-unplugged.png");
                EXPECT_EQ(spectralReadings(*chart), kept) << "pages 1 and 2 unchanged while unplugged";
                // Saved half-way through the window's Save: what was read so far is kept.
                driver.answerNextFileDialog(halfRun);
                ASSERT_TRUE(driver.click(f._saveButton));
                ASSERT_TRUE(WindowDriver::waitFor([&] { return QFileInfo::exists(halfRun); }, kWaitMs))
                    << driver.messages().join("\n").toStdString();
                halfReadings = kept;
                room.plug(true);
                ASSERT_NO_FATAL_FAILURE(lumeroc::test::calibrateHandheld(driver, calibrateButton, *controller, kWaitMs));
                ASSERT_TRUE(WindowDriver::waitFor([&] { return page->scene()->selectedRow() == 6; }, kWaitMs))
                    << page->scene()->selectedRow() << ": " << page->form()._messageLabel->text().toStdString();
                EXPECT_EQ(page->currentPage(), 2);
                EXPECT_EQ(spectralReadings(*chart), kept) << "pages 1 and 2 unchanged";
            }
            const bool fromRight = sheet == 0 && (row == 2 || row == 6);
            if (!pictured && sheet == 0 && row == 3) {
                ASSERT_NO_FATAL_FAILURE(hands.press(sheet, row, fromRight));
                ASSERT_TRUE(WindowDriver::waitFor([&] { return controller->scanningDirection() == 2; }, kWaitMs));
                ASSERT_TRUE(WindowDriver::waitFor([&] { return !page->scene()->isGliding(); }, 10000));
                snapshot(*window, "measurement-mid-row.png");
                pictured = true;
                ASSERT_NO_FATAL_FAILURE(hands.press(sheet, row, !fromRight));
                ASSERT_TRUE(
                    WindowDriver::waitFor([&] { return lumeroc::test::measuredInRow(*chart, sheet, row) > 0; }, kWaitMs))
                    << page->form()._messageLabel->text().toStdString();
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(
                lumeroc::test::readStrip(hands, *chart, *controller, sheet, row, fromRight, said, kWaitMs));
        }
    }
    ASSERT_TRUE(WindowDriver::waitFor([&] { return green.count() >= 1; }, kWaitMs))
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
            const virtuallab::Spectrum truth = room.labModel->readPatch(sheet, index, which);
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
    driver.answerNextFileDialog(run);
    ASSERT_TRUE(driver.click(f._saveButton));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return QFileInfo::exists(run); }, kWaitMs));
    const QVector<QVector<double>> read = spectralReadings(*chart);
    auto* tree = qobject_cast<AssetTreeView*>(f._assetView->treeView());
    ASSERT_NE(tree, nullptr);
    QModelIndex listed;
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] {
            const QModelIndexList hits = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole,
                                                              QStringLiteral("run1.mxf"), 1,
                                                              Qt::MatchExactly | Qt::MatchRecursive);
            listed = hits.isEmpty() ? QModelIndex() : hits.first();
            return listed.isValid();
        },
        kWaitMs));

    // The chart's readings are cleared (a new chart read), then "Select as Measurement" loads the
    // saved run back.
    models.chart()->clearMeasurements();
    ASSERT_FALSE(models.chart()->hasAnyMeasurements());
    tree->expand(listed.parent());
    tree->scrollTo(listed);
    tree->setCurrentIndex(listed);
    emit tree->pressed(listed);   // what a press on the file's row sends
    tree->loadAction(8)->trigger();
    ASSERT_TRUE(WindowDriver::waitFor([&] { return models.chart()->isCompletelyMeasured(); }, kWaitMs))
        << driver.messages().join("\n").toStdString() << " | " << page->form()._messageLabel->text().toStdString();
    const QVector<QVector<double>> back = spectralReadings(*models.chart());
    ASSERT_EQ(back.size(), read.size());
    double largest = 0;
    for (int i = 0; i < read.size(); ++i) {
        ASSERT_EQ(back.at(i).size(), read.at(i).size()) << "patch " << i;
        for (int k = 0; k < read.at(i).size(); ++k)
            largest = std::max(largest, std::abs(back.at(i).at(k) - read.at(i).at(k)));
    }
    EXPECT_LT(largest, 1e-6) << "the saved run loads back equal";
    EXPECT_TRUE(driver.messages().isEmpty()) << driver.messages().join("\n").toStdString();

    // The run saved half-way, selected as a measurement from the asset tree: every patch read by
    // then comes back with its readings, the others unmeasured; then the whole run again.
    const auto selectAsMeasurement = [&](const QString& name) {
        QModelIndex found;
        const bool listedNow = WindowDriver::waitFor(
            [&] {
                const QModelIndexList hits = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                                  Qt::MatchExactly | Qt::MatchRecursive);
                found = hits.isEmpty() ? QModelIndex() : hits.first();
                return found.isValid();
            },
            kWaitMs);
        if (!listedNow)
            return false;
        tree->expand(found.parent());
        tree->scrollTo(found);
        tree->setCurrentIndex(found);
        emit tree->pressed(found);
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
    ASSERT_TRUE(WindowDriver::waitFor([&] { return spectralReadings(*models.chart()) == halfReadings; }, kWaitMs))
        << driver.messages().join("\n").toStdString() << " | " << page->form()._messageLabel->text().toStdString();
    EXPECT_FALSE(models.chart()->isCompletelyMeasured());
    ASSERT_TRUE(selectAsMeasurement(QStringLiteral("run1.mxf")));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return models.chart()->isCompletelyMeasured(); }, kWaitMs))
        << driver.messages().join("\n").toStdString();
    EXPECT_TRUE(driver.messages().isEmpty()) << driver.messages().join("\n").toStdString();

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
        std::unique_ptr<Cxf3MeasurementFile> check(Cxf3MeasurementFile::openForRead(current, version));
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
        QModelIndex file;
        EXPECT_TRUE(WindowDriver::waitFor(
            [&] {
                const QModelIndexList hits = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole,
                                                                  QFileInfo(path).fileName(), 1,
                                                                  Qt::MatchExactly | Qt::MatchRecursive);
                file = hits.isEmpty() ? QModelIndex() : hits.first();
                return file.isValid();
            },
            kWaitMs))
            << "the asset tree lists " << path.toStdString();
        tree->expand(file.parent());
        tree->scrollTo(file);
        tree->setCurrentIndex(file);
        emit tree->pressed(file);
        tree->loadAction(8)->trigger();
    };
    // Opened through the Load button's file dialog, or from the asset tree ("Select as Measurement").
    auto openDeclared = [&](const QString& path, bool confirm, bool fromTree) {
        Asked asked;
        bool answered = false;
        // The dialog comes up inside the click (the file dialog's, then the load's modal loop).
        driver.answerNextDialog(QStringLiteral("ImportDeclareAndConvertDialog"), [&](QDialog& shown) {
            auto& dialog = static_cast<ImportDeclareAndConvertDialog&>(shown);
            asked.title = dialog.windowTitle();
            asked.prompt = dialog._promptLbl->text();
            asked.importRowShown = !dialog._importAsCbx->isHidden();
            asked.declared = dialog._declareAsCbx->currentData().toInt();
            answered = true;
            driver.click(dialog.buttonBox->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel));
        });
        if (fromTree) {
            selectInTree(path);
        } else {
            driver.answerNextFileDialog(path);
            EXPECT_TRUE(driver.click(f._importButton));
        }
        EXPECT_TRUE(WindowDriver::waitFor([&] { return answered; }, kWaitMs)) << "the declare dialog is up";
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
        ASSERT_TRUE(WindowDriver::waitFor([&] { return models.chart()->calibrationStandard() == 2; }, kWaitMs))
            << models.chart()->calibrationStandard() << " | " << driver.messages().join("\n").toStdString();
        QSet<int> standardsAfter;
        const QVector<QVector<double>> declared = spectra(&standardsAfter);
        EXPECT_EQ(standardsAfter, QSet<int>{2}) << "labelled as declared";
        ASSERT_EQ(declared.size(), spectraBefore.size());
        double apart = 0;
        for (int i = 0; i < declared.size(); ++i) {
            ASSERT_EQ(declared.at(i).size(), spectraBefore.at(i).size()) << "reading " << i;
            for (int k = 0; k < declared.at(i).size(); ++k)
                apart = std::max(apart, std::abs(declared.at(i).at(k) - spectraBefore.at(i).at(k)));
        }
        EXPECT_LT(apart, 1e-6) << "declared, not converted: the file's spectra as they are";

        // The saved run (KVGA) back without a question.
        selectInTree(run);
        ASSERT_TRUE(WindowDriver::waitFor([&] { return models.chart()->calibrationStandard() == 1; }, kWaitMs));
        EXPECT_EQ(spectralReadings(*models.chart()), back);
    }
    window.reset();
    DeviceController::destroySharedControllers();
    room.daemon.stop();
    qunsetenv("LUMEROC_VIRTUAL_LAB");
}
