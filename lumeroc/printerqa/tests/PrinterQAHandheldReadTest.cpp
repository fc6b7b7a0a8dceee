// The printer quality check's control wedge read with the hand-held instrument through "kvdd app"
// and the spectrel plug-in, on X: the wedge as the Control Wedge step lays it out on the shared
// chart, placed on the lab's sheet in the wedge's own rows and columns (the measurement model has no
// chart generator here to lay it out otherwise), read strip by strip on
// the page the Measurement step shows for it, the lab's operator command placing the instrument.
// Every patch is judged against the lab's printer model (CIEDE2000), and the read wedge is
// recognised as the kind that was chosen.
#include "PrinterQAInfo.h"
#include "ReferenceQASettingsModel.h"

#include "CmykColorValue.h"
#include "DaemonProcess.h"
#include "HandheldPageSteps.h"
#include "DeviceController.h"
#include "MeasurementCondition.h"
#include "MeasurementModel.h"
#include "MessageBoxes.h"
#include "Patch.h"
#include "PatchGridScene.h"
#include "PrintedChart.h"
#include "PrinterModelReading.h"
#include "ScopedWorkflowType.h"
#include "SpectrelDeviceController.h"
#include "SpectrelMeasurementView.h"
#include "TestChartInfo.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "WorkFlow.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

using namespace KvCT;
using lumeroc::test::DaemonProcess;
using lumeroc::test::ScopedWorkflowType;
using lumeroc::test::TestLab;

namespace {

// The patches of a wedge's first page at their rows and columns.
struct Sheet {
    struct Cell {
        int row = 0;
        int column = 0;
        std::vector<double> cmyk;
    };
    int rows = 0;
    int columns = 0;
    std::vector<Cell> cells;
};

Sheet firstPageOf(const PatchList_t& patches)
{
    Sheet sheet;
    for (const Patch& p : patches) {
        ColorValue* v = nullptr;
        if (std::max(1, p.location().page()) != 1 || !p.targetColorValue(9, v) || !v)
            continue;
        const QVector<double> cmyk = v->coordinates();
        sheet.cells.push_back({p.location().row(), p.location().column(), std::vector<double>(cmyk.begin(), cmyk.end())});
        sheet.rows = std::max(sheet.rows, p.location().row() + 1);
        sheet.columns = std::max(sheet.columns, p.location().column() + 1);
    }
    return sheet;
}

// One wedge kind read through the running daemon; the controller is the process's, calibrated once,
// and the operator's hands are the same throughout.
void readWedge(TestLab& lab, lumeroc::test::HandheldHands& hands, int kind, int patches)
{
    SCOPED_TRACE(kind);
    // The wedge on the shared chart, as the Control Wedge step chooses it.
    TestChartInfo shared;
    PrinterQAInfo info;
    ReferenceQASettingsModel qa(nullptr, &shared, &info);
    qa.setControlWedgeType(kind, false);
    ASSERT_EQ(shared.patchCount(), patches);
    MeasurementModel model(nullptr, &shared);
    model.refresh(false);

    // The wedge in its rows and columns, in the lab's reading order (row by row).
    const Sheet sheet = firstPageOf(qa.wedgeChartInfo()->patchList());
    ASSERT_EQ(int(sheet.cells.size()), patches);
    std::vector<std::vector<double>> trayOrder(std::size_t(sheet.rows * sheet.columns));
    for (const Sheet::Cell& cell : sheet.cells)
        trayOrder[std::size_t(cell.row * sheet.columns + cell.column)] = cell.cmyk;
    // Reading order -> patch of the shared chart, by its place.
    std::vector<int> patchAt(trayOrder.size(), -1);
    for (int g = 0; g < shared.patchCount(); ++g) {
        const PatchLocation& at = shared.patches().at(g).location();
        ASSERT_EQ(at.page(), 1);
        ASSERT_LT(at.row(), sheet.rows);
        ASSERT_LT(at.column(), sheet.columns);
        patchAt[std::size_t(at.row() * sheet.columns + at.column())] = g;
    }
    for (std::size_t i = 0; i < patchAt.size(); ++i) {
        ASSERT_GE(patchAt[i], 0) << "no patch at reading place " << i;
        ColorValue* target = nullptr;
        ASSERT_TRUE(shared.patches().at(patchAt[i]).targetColorValue(9, target) && target);
        const QVector<double> cmyk = target->coordinates();
        for (int k = 0; k < 4; ++k)
            ASSERT_NEAR(cmyk[k], trayOrder[i][std::size_t(k)], 1e-9) << "reading place " << i;
    }

    const QByteArray chartFile = TestLab::chart(QStringLiteral("CMYK"), sheet.rows, sheet.columns, trayOrder);
    lab.placeChart(QStringLiteral("wedge-%1.chart.json").arg(kind), chartFile);
    QString error;
    const auto labModel = lab.load(&error);
    ASSERT_TRUE(labModel) << error.toStdString();
    const auto printed = virtuallab::PrintedChart::parse(chartFile, &error);
    ASSERT_TRUE(printed) << error.toStdString();

    lumeroc::test::RecordedBoxes recorded;
    {
        // The wedge's instrument is the hand-held one of the first kind: the Measurement step
        // shows that page for it.
        ASSERT_EQ(model.measurementDevice(), 0);
        SpectrelMeasurementView page(&model);
        QSignalSpy green(&page, &MeasurementViewBase::sgWorkflowStepSetGreen);
        TorvaneDevice::SpectrelDeviceController* controller = nullptr;
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::showReadyHandheld(page, controller));

        auto measuredInRow = [&](int row) { return lumeroc::test::measuredInRow(shared, row); };
        for (int r = 0; r < sheet.rows; ++r) {
            ASSERT_NO_FATAL_FAILURE(hands.press(0, r, r % 2 == 1));
            ASSERT_TRUE(QTest::qWaitFor([&] { return measuredInRow(r) == sheet.columns; }, 30000))
                << "row " << r << ": " << page.form()._messageLabel->text().toStdString();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return green.count() >= 1; }, 30000))
            << page.form()._messageLabel->text().toStdString();
        EXPECT_EQ(green.count(), 1);
        page.hide();
    }
    recorded.restore();
    EXPECT_TRUE(recorded.boxes().isEmpty()) << recorded.boxes().join("\n").toStdString();

    // The page reads one condition (the instrument's own, M0 without a UV-cut filter): each patch
    // against the printer model under it (D50, 2 degrees).
    ASSERT_TRUE(shared.isCompletelyMeasured());
    double worst = 0;
    for (std::size_t i = 0; i < patchAt.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::expectReadAsModel(
            *labModel, *printed, int(i), virtuallab::MeasurementCondition::M0, shared.patches().at(patchAt[i]), 0,
            "patch " + std::to_string(patchAt[i]), worst));
    }
    std::cout << "worst CIEDE2000 against the printer model: " << worst << std::endl;
    // The read chart is the wedge that was chosen (what the Measurement step's green hands on).
    EXPECT_EQ(qa.detectControlWedgeType(shared.patchList(), shared.measurementDevice()), kind);
}

} // namespace

// The kinds read with the hand-held instrument, two to six rows of twelve to twenty-eight patches
// (the kind 0 wedge of 54 patches is the one the printer QA window run takes).
TEST(PrinterQAHandheldRead, EveryRowOfTheWedgeIsReadAndMatchesThePrinterModel)
{
    WorkFlow::setCurrentWorkflow(WorkflowPrinterQA);
    ScopedWorkflowType type(WorkflowPrinterQA, ChartColorSpaceCMYK);
    TestLab lab;
    const QString labPath = lab.write();
    QString error;
    const auto labModel = lab.load(&error);
    ASSERT_TRUE(labModel) << error.toStdString();

    DaemonProcess daemon(QStringLiteral(KVDD_PATH));
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::startHandheldDaemon(daemon, labPath));
    struct Case { int kind, patches; };
    lumeroc::test::HandheldHands hands(labPath);   // its button count runs on from kind to kind
    for (const Case c : {Case{0, 54}, Case{1, 84}, Case{10, 72}})
        readWedge(lab, hands, c.kind, c.patches);
    TorvaneDevice::DeviceController::destroySharedControllers();
    daemon.stop();
}
