// The second-generation hand-held page reading a chart of the virtual lab through "kvdd app" and
// the spectrel plug-in: the lab's operator command places the instrument and presses its button.
// Readings are judged against the lab's printer model (CIEDE2000), and the page is saved as PNG
// mid-row and complete.
#include "MeasurementModel.h"
#include "SpectrelGen2MeasurementView.h"

#include "CmykColorValue.h"
#include "CxfSchemaCheck.h"
#include "DualScan.h"
#include "HandheldPageSteps.h"
#include "HandheldTray.h"
#include "DeviceController.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "MeasurementCondition.h"
#include "MessageBoxes.h"
#include "Patch.h"
#include "PatchGridScene.h"
#include "PrintedChart.h"
#include "PrinterModelReading.h"
#include "ScopedWorkflowType.h"
#include "SpectrelGen2DeviceController.h"
#include "TestChartInfo.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "WorkFlow.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

using namespace KvCT;
using lumeroc::test::ScopedWorkflowType;
using lumeroc::test::TestLab;

namespace {

constexpr int kRows = 6;      // rows of the strip chart
constexpr int kColumns = 4;   // patches per strip

std::vector<double> cmykOf(int g)
{
    return {double((g * 37) % 100), double((g * 53) % 100), double((g * 71) % 100), double((g * 13) % 40)};
}

QString screenshotFolder()
{
    // LUMEROC_SCREENSHOTS names a folder to keep the pictures in; else they go to the test's home.
    const QString wanted = qEnvironmentVariable("LUMEROC_SCREENSHOTS");
    const QString folder = wanted.isEmpty() ? QDir::current().absoluteFilePath(QStringLiteral("screenshots")) : wanted;
    QDir().mkpath(folder);
    return folder;
}

} // namespace

// The lab's paper as it is (with optical brighteners) and without them.
class HandheldPage : public ::testing::TestWithParam<bool>
{
};

TEST_P(HandheldPage, DualScanThroughTheHandsFileMatchesThePrinterModel)
{
    const bool brightened = GetParam();
    // The paper without brighteners is read in the OBC workflow, which tells the user then that
    // it needs no correction.
    const eWorkflowType workflow = brightened ? WorkflowPrinterProfileDod : WorkflowPrinterProfileOBC;
    WorkFlow::setCurrentWorkflow(workflow);
    ScopedWorkflowType type(workflow, ChartColorSpaceCMYK);
    const int n = kRows * kColumns;

    // The chart record, laid out for the hand-held strips (column-major), and the same chart in
    // the lab's paper tray in reading order (row by row).
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setMeasurementDevice(1);
    chart.setNumberPatchRows(kRows);
    chart.setNumberPatchColumns(kColumns);
    chart.setMeasurementMode(2);
    PatchList_t patches;
    for (int g = 0; g < n; ++g) {
        Patch patch;
        const std::vector<double> v = cmykOf(g);
        patch.setTargetColor(new CmykColorValue(QVector<double>(v.begin(), v.end())));
        patches << patch;
    }
    chart.setCorePatches(patches);
    MeasurementModel model(nullptr, &chart);
    model.updatePatchLayout();
    std::vector<std::vector<double>> trayOrder;
    std::vector<int> patchAt;   // reading order -> chart patch
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            for (int g = 0; g < n; ++g) {
                const PatchLocation& at = chart.patches().at(g).location();
                if (at.row() == r && at.column() == c) {
                    trayOrder.push_back(cmykOf(g));
                    patchAt.push_back(g);
                }
            }
        }
    }
    ASSERT_EQ(int(trayOrder.size()), n);
    TestLab lab;
    if (!brightened)
        lab.set(QStringLiteral("printer.papers[0].brightener.strength"), 0.0);
    else   // the first strip comes out short, as a hurried scan does
        lab.set(QStringLiteral("instruments[0].faults"),
                QJsonArray{QJsonObject{{"call", "OXEL_TriggerMeasurement"}, {"samples", kColumns - 1}}});
    measurementtest::HandheldTray room;
    ASSERT_NO_FATAL_FAILURE(room.start(lab, QStringLiteral("strips.chart.json"), kRows, kColumns, trayOrder));
    const lumeroc::test::TrayChart& tray = room.tray;

    lumeroc::test::RecordedBoxes recorded;
    {
        SpectrelGen2MeasurementView page(&model);
        QSignalSpy green(&page, &MeasurementViewBase::sgWorkflowStepSetGreen);
        TorvaneDevice::SpectrelGen2DeviceController* controller = nullptr;
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::showReadyHandheld(page, controller));

        lumeroc::test::HandheldHands hands(tray.labPath);
        auto press = [&](int row, bool fromRight) { hands.press(0, row, fromRight); };
        auto measuredInRow = [&](int row) { return lumeroc::test::measuredInRow(chart, row); };
        if (brightened) {
            // A short strip: the slower-speed text; nothing stored, the same row is read again.
            press(0, false);
            ASSERT_TRUE(QTest::qWaitFor([&] { return page.form()._messageLabel->text().contains("at a slower speed"); },
                                        30000))
                << page.form()._messageLabel->text().toStdString();
            EXPECT_EQ(page.form()._messageLabel->text(),
                      QString("Error: Expected to find %1 patches but got %2. Please try scanning row number 1 at a "
                              "slower speed.")
                          .arg(kColumns)
                          .arg(kColumns - 1));
            EXPECT_EQ(controller->scanningDirection(), 1);
            EXPECT_EQ(measuredInRow(0), 0);
        }
        for (int r = 0; r < kRows; ++r) {
            // Rows 3 and 5 (from 1) start from the right; the second pass runs the other way.
            const bool fromRight = r == 2 || r == 4;
            if (r == 2) {
                // The next row read while this one is framed is refused; nothing is stored.
                press(r + 1, false);
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return page.form()._messageLabel->text().startsWith("Error: Reference colors do not match"); },
                    30000))
                    << page.form()._messageLabel->text().toStdString();
                EXPECT_EQ(controller->scanningDirection(), 1);
                EXPECT_EQ(measuredInRow(r), 0);
                EXPECT_EQ(measuredInRow(r + 1), 0);
                EXPECT_EQ(page.scene()->selectedRow(), r + 1);
            }
            ASSERT_TRUE(lumeroc::test::waitForPass(*controller, lumeroc::test::ScanPass::Forward, 30000));
            press(r, fromRight);
            ASSERT_TRUE(lumeroc::test::waitForPass(*controller, lumeroc::test::ScanPass::Backward, 30000))
                << "row " << r << ": " << page.form()._messageLabel->text().toStdString();
            EXPECT_EQ(measuredInRow(r), 0) << "a forward pass stores nothing";
            if (r == 3) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !page.scene()->isGliding(); }, 10000));
                if (brightened)
                    page.grab().save(QDir(screenshotFolder()).filePath(QStringLiteral("handheld-mid-row.png")));
            }
            press(r, !fromRight);
            ASSERT_TRUE(QTest::qWaitFor([&] { return measuredInRow(r) == kColumns; }, 30000))
                << "row " << r << ": " << page.form()._messageLabel->text().toStdString();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return green.count() >= 1; }, 30000));
        EXPECT_EQ(green.count(), 1) << "the step turns green once";
        // Read: the page says so, and keeps saying so when the instrument reports ready again
        // (no row is being measured any more).
        EXPECT_EQ(page.form()._messageLabel->text().toStdString(), SpectrelBaseMeasurementView::completedText().toStdString());
        page.deviceControllerDidChangeState(controller, 4);
        EXPECT_EQ(page.form()._messageLabel->text().toStdString(), SpectrelBaseMeasurementView::completedText().toStdString());
        if (brightened)
            page.grab().save(QDir(screenshotFolder()).filePath(QStringLiteral("handheld-complete.png")));
        page.hide();
    }
    recorded.restore();
    if (brightened)
        EXPECT_TRUE(recorded.boxes().isEmpty()) << recorded.boxes().join("\n").toStdString();
    else
        EXPECT_EQ(recorded.boxes(), QStringList{"No optical brighteners detected: OBC is not necessary for this paper."});

    // Every patch's M0, M1 and M2 against the printer model (D50, 2 degrees).
    ASSERT_TRUE(chart.isCompletelyMeasured());
    double worst = 0;
    for (int i = 0; i < n; ++i) {
        const Patch& patch = chart.patches().at(patchAt[i]);
        for (auto condition : {virtuallab::MeasurementCondition::M0, virtuallab::MeasurementCondition::M1,
                               virtuallab::MeasurementCondition::M2}) {
            const int code = condition == virtuallab::MeasurementCondition::M0   ? 0
                           : condition == virtuallab::MeasurementCondition::M1 ? 1
                                                                                : 2;
            ASSERT_NO_FATAL_FAILURE(lumeroc::test::expectReadAsModel(
                *tray.model, *tray.printed, i, condition, patch, code,
                "patch " + std::to_string(i) + " condition " + std::to_string(code), worst));
        }
    }
    std::cout << "worst CIEDE2000 against the printer model: " << worst << std::endl;

    // The paper (patch 0, no ink): the brightener test answers as the printer model's M0 and M2 of
    // the paper differ.
    {
        int paperIndex = -1;
        for (int i = 0; i < n; ++i)
            paperIndex = patchAt[i] == 0 ? i : paperIndex;
        ASSERT_GE(paperIndex, 0);
        LabColorValue m0, m2;
        for (auto [condition, paperLab] : {std::pair{virtuallab::MeasurementCondition::M0, &m0},
                                      std::pair{virtuallab::MeasurementCondition::M2, &m2}}) {
            ASSERT_NO_FATAL_FAILURE(
                lumeroc::test::modelLab(*tray.model, *tray.printed, paperIndex, condition, *paperLab));
        }
        const double paperShift = m0.deltaE(1, m2);
        std::cout << "paper M0 - M2 (CIE 1976): " << paperShift << std::endl;
        EXPECT_EQ(model.isOpticalBrightenerPresent(), paperShift > 1.0);
        EXPECT_EQ(model.isOpticalBrightenerPresent(), brightened);
        if (!brightened) {
            // Without brighteners the paper's three conditions agree.
            const Patch& paper = chart.patches().at(0);
            MeasuredColorValue *v0 = nullptr, *v1 = nullptr, *v2 = nullptr;
            LabColorValue l0, l1, l2;
            ASSERT_TRUE(paper.measuredColor(0, v0) && paper.measuredColor(1, v1) && paper.measuredColor(2, v2));
            ASSERT_TRUE(v0->labValue(l0) && v1->labValue(l1) && v2->labValue(l2));
            EXPECT_LT(l0.deltaE(4, l2), 0.5);
            EXPECT_LT(l0.deltaE(4, l1), 0.5);
            EXPECT_LT(l1.deltaE(4, l2), 0.5);
        }
    }

    // The measurements saved as CxF3 pass the schema and read back equal.
    QTemporaryDir saved;
    const QString mxf = QDir(saved.path()).filePath(QStringLiteral("run1.mxf"));
    ASSERT_TRUE(model.saveCxfFile(mxf));
    EXPECT_EQ(displaytest::schemaErrors(mxf), QString());
    TestChartInfo back;
    back.setColorSpace(ChartColorSpaceCMYK);
    MeasurementModel reader(nullptr, &back);
    QString loadError;
    ASSERT_TRUE(reader.loadMeasurementFile(mxf, loadError)) << loadError.toStdString();
    ASSERT_EQ(back.patchCount(), n);
    for (int g = 0; g < n; ++g) {
        MeasuredColorValue *a = nullptr, *b = nullptr;
        LabColorValue la, lb;
        ASSERT_TRUE(chart.patches().at(g).measuredColor(0, a) && back.patches().at(g).measuredColor(0, b));
        ASSERT_TRUE(a->labValue(la) && b->labValue(lb));
        EXPECT_LT(la.deltaE(4, lb), 1e-3) << "patch " << g;
    }
    TorvaneDevice::DeviceController::destroySharedControllers();
    room.daemon.stop();
}

INSTANTIATE_TEST_SUITE_P(Papers, HandheldPage, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& paper) {
                             return std::string(paper.param ? "Brightened" : "Plain");
                         });
