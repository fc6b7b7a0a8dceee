// A 6 x 8 chart the program did not lay out, described on the Define Chart page and read on the
// second-generation hand-held page through "kvdd app" and the spectrel plug-in from the virtual
// lab's paper tray: the readings against the lab's printer model (CIEDE2000), the workflow
// document (xmllint, the CxF3 schema) reopened in another language with instrument, mode and every
// reading, and the CGATS export read by lcms2's IT8 parser without device-value columns.
#include "DefinePatchChartView.h"
#include "MeasurePrintChartWorkflow.h"
#include "NoTestChartMeasurementModel.h"
#include "SpectrelGen2MeasurementView.h"

#include "CGATSFile.h"
#include "CGATSOptionsInfo.h"
#include "CxfSchemaCheck.h"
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

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <iostream>

using namespace KvCT;
using lumeroc::test::ScopedWorkflowType;
using lumeroc::test::TestLab;

namespace {

constexpr int kRows = 6;
constexpr int kColumns = 8;

std::vector<double> cmykOf(int g)
{
    return {double((g * 37) % 100), double((g * 53) % 100), double((g * 71) % 100), double((g * 13) % 40)};
}

class OtherLanguage : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        return QByteArray(context) == "TestChart" ? QStringLiteral("[%1]").arg(QString::fromUtf8(source)) : QString();
    }
};

double deltaE(const Patch& a, const Patch& b, int condition)
{
    MeasuredColorValue *x = nullptr, *y = nullptr;
    LabColorValue lx, ly;
    if (!a.measuredColor(condition, x) || !b.measuredColor(condition, y) || !x->labValue(lx) || !y->labValue(ly))
        return 1e9;
    return lx.deltaE(4, ly);
}

} // namespace

TEST(MeasureChartHandheld, GridReadOnTheHandheldPageAndReopened)
{
    ScopedWorkflowType type(WorkflowMeasureChart, ChartColorSpaceCMYK);
    DefinePatchChartView definePage;
    MeasurePrintChartWorkflow::setPages(&definePage, nullptr);
    auto* workflow = static_cast<MeasurePrintChartWorkflow*>(WorkFlow::adoptCurrentWorkflow(new MeasurePrintChartWorkflow));
    workflow->setNumberPatchRows(kRows);
    workflow->setNumberPatchColumns(kColumns);
    workflow->rebuildPatchGrid();
    TestChartInfo& chart = workflow->chart();
    chart.setMeasurementDevice(1);
    // One pass per row, left to right: without device values no reading order can be told, so a
    // strip is stored as it is read.
    chart.setMeasurementMode(1);
    NoTestChartMeasurementModel* model = workflow->model();
    const int n = kRows * kColumns;

    // The printed chart in the tray, in reading order (row by row); the grid numbers down each column.
    std::vector<std::vector<double>> trayOrder;
    std::vector<int> patchAt;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            trayOrder.push_back(cmykOf(c * kRows + r));
            patchAt.push_back(c * kRows + r);
        }
    TestLab lab;
    measurementtest::HandheldTray room;
    ASSERT_NO_FATAL_FAILURE(room.start(lab, QStringLiteral("grid.chart.json"), kRows, kColumns, trayOrder));
    const lumeroc::test::TrayChart& tray = room.tray;

    lumeroc::test::RecordedBoxes recorded;
    {
        SpectrelGen2MeasurementView page(model);
        page.resize(1280, 860);
        page.show();
        // The page's show event found the grid there and kept it.
        EXPECT_EQ(chart.patchCount(), n);
        TorvaneDevice::SpectrelGen2DeviceController* controller = nullptr;
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::waitForReadyHandheld(page, controller));

        lumeroc::test::HandheldHands hands(tray.labPath);
        auto press = [&](int row, bool fromRight) { hands.press(0, row, fromRight); };
        auto measuredInRow = [&](int row) { return lumeroc::test::measuredInRow(chart, row); };
        for (int r = 0; r < kRows; ++r) {
            press(r, false);
            ASSERT_TRUE(QTest::qWaitFor([&] { return measuredInRow(r) == kColumns; }, 30000))
                << "row " << r << ": " << page.form()._messageLabel->text().toStdString();
        }
        page.hide();
    }
    recorded.restore();
    EXPECT_TRUE(recorded.boxes().isEmpty()) << recorded.boxes().join("\n").toStdString();

    // Every patch's readings against the printer model (D50, 2 degrees).
    ASSERT_TRUE(chart.isCompletelyMeasured());
    double worst = 0;
    for (int i = 0; i < n; ++i) {
        const Patch& patch = chart.patches().at(patchAt[i]);
        for (auto [condition, code] : {std::pair{virtuallab::MeasurementCondition::M0, 0},
                                       std::pair{virtuallab::MeasurementCondition::M2, 2}})
            ASSERT_NO_FATAL_FAILURE(lumeroc::test::expectReadAsModel(
                *tray.model, *tray.printed, i, condition, patch, code,
                "patch " + std::to_string(i) + " condition " + std::to_string(code), worst));
    }
    std::cout << "worst CIEDE2000 against the printer model: " << worst << std::endl;

    // The workflow document, reopened under another language.
    QTemporaryDir dir;
    const QString document = dir.filePath("grid.cwxf");
    QMap<QString, QString> attributes = {{"WorkflowType", "MeasureChart"}, {"WorkflowStep", "Measurement"}};
    ASSERT_TRUE(workflow->save(document, attributes));
    EXPECT_EQ(displaytest::schemaErrors(document), QString());
    OtherLanguage language;
    QCoreApplication::installTranslator(&language);
    MeasurePrintChartWorkflow reopened;
    QMap<QString, QString> read;
    const bool loaded = reopened.load(document, read);
    QCoreApplication::removeTranslator(&language);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(reopened.chart().measurementDevice(), 1);
    EXPECT_EQ(reopened.chart().measurementMode(), 1);
    ASSERT_EQ(reopened.chart().patchCount(), n);
    for (int g = 0; g < n; ++g)
        for (int condition : {0, 1, 2})
            EXPECT_LT(deltaE(chart.patches().at(g), reopened.chart().patches().at(g), condition), 1e-3)
                << "patch " << g << " condition " << condition;

    // The CGATS export: one file per condition, no device-value columns for the placeholders.
    CGATSOptionsInfo options;
    options.version = 2;
    options.writeInkColorValues = model->hasDeviceTargets();
    options.writeLab = true;
    ASSERT_TRUE(model->saveCgatsFile(dir.filePath("grid.txt"), options));
    for (int condition : {0, 1, 2}) {
        const QString file = CGATSFile::outputPath(dir.filePath("grid.txt"), condition);
        cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(file).constData());
        ASSERT_NE(it8, nullptr) << file.toStdString();
        EXPECT_EQ(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"), double(n));
        EXPECT_LT(cmsIT8FindDataFormat(it8, "CMYK_C"), 0);
        EXPECT_LT(cmsIT8FindDataFormat(it8, "RGB_R"), 0);
        EXPECT_GE(cmsIT8FindDataFormat(it8, "LAB_L"), 0);
        cmsIT8Free(it8);
    }

    WorkFlow::adoptCurrentWorkflow(nullptr);
    MeasurePrintChartWorkflow::setPages(nullptr, nullptr);
    TorvaneDevice::DeviceController::destroySharedControllers();
    room.daemon.stop();
}
