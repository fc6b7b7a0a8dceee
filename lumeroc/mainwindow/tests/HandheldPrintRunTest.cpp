// A hand-held chart printed and read back through the window: Printer > Profiling on CMYK, 410
// patches, the Test Chart laid out for the connected hand-held spectrophotometer ("kvdd app" with
// the spectrel plug-in on a private virtual lab) on A5 upright, which takes two sheets and ends in
// a short last column (the rows after its end hold one patch fewer). Printed with Print to the
// virtual printer behind a private CUPS scheduler; the sheets land in the lab's paper tray as the
// printer's RIP rendered them, and the instrument reads those sheets, every strip in dual scan
// through the lab's operator command. Each reading is judged against the lab's printer model of
// what is printed at the patch's place on its sheet (CIEDE2000 0.5), and what is printed there is
// the patch's own colour. Pictures of the Test Chart page and the measured page when
// LUMEROC_SCREENSHOT_DIR is set.
#include "CxfWrapper.h"
#include "DeviceController.h"
#include "LabColorValue.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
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

#include "DaemonProcess.h"
#include "LabPrinterReadings.h"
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

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

using lumeroc::test::ScopedOverride;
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

TEST(HandheldPrintRun, EveryStripOfAPrintedChartWithAShortLastColumnIsReadOntoItsOwnPatches)
{
    // Only the free hand-held instrument (with its UV LED: dual scan reads M0, M1 and M2), so that
    // the chart is laid out for it and its page shows.
    HandheldRoom room;
    ASSERT_NO_FATAL_FAILURE(room.start(true, QStringLiteral(SPECTREL_PLUGIN_PATH)));

    QTemporaryDir home;

    DrivenMainWindow opened(DrivenMainWindow::PaperNode, {QMessageBox::Yes, QMessageBox::Ok});
    ASSERT_TRUE(opened.exposed());
    ModelFactory& models = opened.models;
    std::unique_ptr<MainFrame>& window = opened.window;
    WindowDriver& driver = opened.driver();
    const Ui::MainFrameForm& f = window->form();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openPrinterProfiling(driver, 410));
    ASSERT_EQ(410, models.chart()->numberCorePatches());

    // Test Chart: the connected hand-held instrument's layout, A5 upright, saved and printed.
    TestChartView* chartPage = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::layOutAndSave(driver, *models.chart(), 1, QStringLiteral("A5"),
                                                         QDir(home.path()).filePath(QStringLiteral("Short column.txf")),
                                                         &chartPage, kWaitMs));
    const Ui::TestChartForm& t = chartPage->form();
    TestChartInfo* chart = models.chart();
    const int pages = chart->numberPatchPages();
    ASSERT_EQ(pages, 2) << "the chart takes two sheets";
    snapshot(*window, "handheld-print-testchart.png");

    QString printed;
    ASSERT_NO_FATAL_FAILURE(
        lumeroc::test::printToTray(driver, t._btnPrint, room.cups, room.lab.trayFolder(), &printed, kWaitMs));
    std::vector<std::unique_ptr<virtuallab::PrintedChart>> sheets;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::loadSheets(room.lab.trayFolder(), printed, pages, &sheets));
    for (const auto& sheet : sheets)
        ASSERT_TRUE(sheet->raster());

    // Measurement: the hand-held page; dual scan; calibrated through the page's button.
    SpectrelGen2MeasurementView* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openMeasurementPage(driver, f._nextButton, &page, kWaitMs));
    SpectrelGen2DeviceController* controller = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::handheldController(&controller, kWaitMs));
    ASSERT_TRUE(driver.click(const_cast<QRadioButton*>(page->form().dualScan)));
    ASSERT_EQ(chart->measurementMode(), 2);
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::calibrateHandheld(
        driver, const_cast<QPushButton*>(page->form().calibrateButton), *controller, kWaitMs));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return page->scene()->selectedRow() == 1; }, kWaitMs));

    // The page places the patches: a short last column (the last patch is not in the last row),
    // and the lab finds the page's rows and each row's patches on the printed sheets.
    const KvCT::PatchLocation& last = chart->patches().last().location();
    ASSERT_EQ(last.column(), chart->numberPatchColumns() - 1);
    ASSERT_FALSE(last.page() == pages && last.row() == chart->rowsOnPage(pages) - 1) << "a short last column";
    for (int sheet = 0; sheet < pages; ++sheet) {
        ASSERT_EQ(sheets[std::size_t(sheet)]->rows(), chart->rowsOnPage(sheet + 1)) << "sheet " << sheet + 1;
        for (int row = 0; row < sheets[std::size_t(sheet)]->rows(); ++row) {
            EXPECT_EQ(lumeroc::test::patchesInRow(*chart, sheet, row), sheets[std::size_t(sheet)]->columnsInRow(row))
                << "sheet " << sheet + 1 << " row " << row;
        }
    }

    lumeroc::test::HandheldHands hands(room.labPath);
    const auto said = [&] { return page->form()._messageLabel->text(); };
    for (int sheet = 0; sheet < pages; ++sheet) {
        ASSERT_TRUE(WindowDriver::waitFor([&] { return page->currentPage() == sheet + 1; }, kWaitMs));
        for (int row = 0; row < chart->rowsOnPage(sheet + 1); ++row) {
            SCOPED_TRACE("sheet " + std::to_string(sheet + 1) + " row " + std::to_string(row));
            ASSERT_NO_FATAL_FAILURE(
                lumeroc::test::readStrip(hands, *chart, *controller, sheet, row, false, said, kWaitMs));
        }
    }
    ASSERT_TRUE(WindowDriver::waitFor([&] { return chart->isCompletelyMeasured(); }, kWaitMs))
        << page->form()._messageLabel->text().toStdString();
    snapshot(*window, "handheld-print-measured.png");

    // Each patch's readings against the printer model of what is printed at its place (row and
    // column of its sheet's grid, from the sheet's first patch and pitch), and that print is the
    // patch's own colour.
    const virtuallab::Paper* paper = room.labModel->printer().paper(QString());
    ASSERT_NE(paper, nullptr);
    double worst = 0;
    int judged = 0, misplaced = 0;
    for (const KvCT::Patch& patch : chart->patches()) {
        const KvCT::PatchLocation& at = patch.location();
        const virtuallab::PrintedChart& sheet = *sheets.at(std::size_t(at.page() - 1));
        const lumeroc::test::PrintedPlace printedPlace = lumeroc::test::printedAt(sheet, at);
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(patch.targetColorValue(KV_CS_CMYK, target) && target);
        bool same = printedPlace.levels.size() >= 4;
        for (int i = 0; same && i < 4; ++i)
            same = std::abs(std::lround(target->coordinates()[i] * 2.55) - printedPlace.levels[std::size_t(i)]) <= 1;
        misplaced += !same;
        for (const auto& [which, condition] : lumeroc::test::kEveryCondition) {
            KvCT::LabColorValue want, got;
            ASSERT_TRUE(lumeroc::test::printLab(room.labModel->printer(), printedPlace.coverage, *paper, which, want));
            KvCT::MeasuredColorValue* measured = nullptr;
            ASSERT_TRUE(patch.measuredColor(condition, measured) && measured) << condition;
            ASSERT_TRUE(measured->labValue(got));
            const double dE = want.deltaE(4, got);
            worst = std::max(worst, dE);
            EXPECT_LT(dE, 0.5) << "page " << at.page() << " row " << at.row() << " column " << at.column()
                               << " condition " << condition;
        }
        ++judged;
    }
    EXPECT_EQ(judged, chart->patchCount());
    EXPECT_EQ(0, misplaced) << "patches printed elsewhere than the chart record places them";
    std::cout << "hand-held, printed: " << judged << " patches on " << pages
              << " sheets, worst CIEDE2000 against the printer model of the printed patch " << worst << std::endl;
    EXPECT_TRUE(driver.messages().filter(QStringLiteral("Error")).isEmpty())
        << driver.messages().join('\n').toStdString();
    window.reset();
    qunsetenv("LUMEROC_VIRTUAL_LAB");
}
