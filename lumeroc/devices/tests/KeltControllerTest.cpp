// The scanning table controller against a scripted table.

#include "ControllerTestSupport.h"

#include "DeviceException.h"
#include "DeviceMessagePresenter.h"
#include "KeltDeviceController.h"

#include "ScopedOverride.h"

#include <QCoreApplication>

#include <algorithm>

using namespace devicetest;
using namespace TorvaneDevice;
using lumeroc::test::ScopedOverride;
namespace dc = DeviceConstants;

namespace {

using KeltRig = ControllerRig<KeltDeviceController>;

ScriptedMeasurement corner(const std::string& x, const std::string& y)
{
    ScriptedMeasurement m;
    m.attributes = {{"x", x}, {"y", y}};
    return m;
}

std::vector<std::string> summary(const ScriptedInstrument& instrument)
{
    std::vector<std::string> sent;
    for (const auto& r : instrument.received()) {
        auto key = r.arguments.find("key");
        std::string line = r.name;
        if (key != r.arguments.end())
            line += " " + key->second + (r.arguments.count("value") ? "=" + r.arguments.at("value") : "");
        auto row = r.arguments.find("ChartRowToScan");
        if (row != r.arguments.end())
            line += " row " + row->second;
        sent.push_back(line);
    }
    return sent;
}

// A table of current firmware connected and brought to spot reflectance (state 104), calibrated.
void connectAtSpot(KeltRig& rig, KeltInstrument& instrument)
{
    ScriptedReply firmware;
    firmware.hasData = true;
    firmware.data = "263";
    instrument.script("GetOption", firmware);
    ASSERT_TRUE(rig.connect(instrument));
    rig.controller->updateState();
    EXPECT_EQ(rig.controller->state(), 104) << "calibrated and in spot reflectance";
}

// What KeltDeviceController::setChart takes.
struct KeltChart
{
    int rows, columns;
    bool lowResolution;
    int measurementsPerSpot, columnsInLastRow;
};

// A table connected and given a chart (and the corners, when given), left at the last corner (105)
// and stepped on once: to the rows (4), where the page checks the geometry.
void connectAtTheRows(KeltRig& rig, KeltInstrument& instrument, const KeltChart& chart,
                      const KeltDeviceController::Corners* corners = nullptr)
{
    ASSERT_TRUE(rig.connect(instrument));
    auto& c = *rig.controller;
    c.setChart(chart.rows, chart.columns, chart.lowResolution, chart.measurementsPerSpot, chart.columnsInLastRow);
    instrument.settle();
    if (corners)
        c.setCorners(*corners);
    c.setState(105, false);
    c.updateState();
}

TEST(KeltController, AFullRunFromCornersToTheLastRow)
{
    std::atomic<int> boxes{0};
    const ScopedOverride presenter(&DeviceMessagePresenter::setPresenter,
                                   [&](const QString&, const QString&, const QString&) { ++boxes; });
    KeltRig rig;
    KeltInstrument instrument;
    ASSERT_NO_FATAL_FAILURE(connectAtSpot(rig, instrument));
    auto& c = *rig.controller;
    c.setChart(2, 3, false, 1, 3);
    ASSERT_TRUE(rig.listener.waitFor("state 101"));
    instrument.settle();   // the foil is switched on first

    const std::pair<std::string, std::string> corners[] = {{"10", "10"}, {"10", "30"}, {"40", "30"}};
    const int next[] = {102, 103, 105};
    for (int i = 0; i < 3; ++i) {
        instrument.answerUnasked("Measure", {}, ScriptedReply::reading({corner(corners[i].first, corners[i].second)}));
        ASSERT_TRUE(rig.listener.waitFor("state " + std::to_string(next[i])));
    }
    const auto recorded = c.corners();
    EXPECT_EQ(recorded.bottomLeftX, 10);
    EXPECT_EQ(recorded.bottomLeftY, 30) << "the corner in state 102 is the bottom-left one";
    EXPECT_EQ(recorded.bottomRightX, 40);

    int errorKind = -1;
    ASSERT_TRUE(c.checkChartGeometry(9, 10, 0, errorKind));
    c.updateState();
    EXPECT_EQ(c.state(), 4);
    EXPECT_EQ(c.rowToScan(), 0);
    instrument.script("Measure", ScriptedReply::reading());
    c.measure();
    ASSERT_TRUE(rig.listener.waitFor("state 107"));
    c.updateState();
    EXPECT_EQ(c.state(), 1);
    instrument.settle();

    EXPECT_EQ(summary(instrument),
              (std::vector<std::string>{"GetOption OXELT_FirmwareVersion", "SetDevicePosition", "SetAttribute LowResolutionScan=no",
                                        "SetAttribute EnableElectrostaticFoilButton=yes",
                                        "SetAttribute EnableElectrostaticFoil=yes", "Measure row 0", "Measure row 1",
                                        "SetAttribute EnableElectrostaticFoil=no"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes, 0) << "firmware 1.07 needs no warning";
}

// A corner pressed before the foil command sent on entering the first corner is answered: the
// press is taken (the page asks for the corner already), the foil command is still awaited.
TEST(KeltController, ACornerPressedWhileTheFoilIsSwitchedOnCounts)
{
    KeltRig rig;
    KeltInstrument instrument;
    ASSERT_NO_FATAL_FAILURE(connectAtSpot(rig, instrument));
    auto& c = *rig.controller;
    ScriptedReply held;
    held.held = true;
    instrument.script("SetAttribute EnableElectrostaticFoilButton", held);
    instrument.script("SetAttribute EnableElectrostaticFoil", held);
    c.setChart(2, 3, false, 1, 3);
    ASSERT_TRUE(rig.listener.waitFor("state 101"));
    instrument.settle();
    ASSERT_TRUE(c.isCommandPending()) << "the foil command, unanswered";

    instrument.answerUnasked("Measure", {}, ScriptedReply::reading({corner("10", "10")}));
    ASSERT_TRUE(rig.listener.waitFor("state 102")) << "the press is the first corner";
    EXPECT_TRUE(c.isCommandPending()) << "the foil command is still awaited";
    instrument.script("SetAttribute EnableElectrostaticFoilButton", ScriptedReply());
    instrument.script("SetAttribute EnableElectrostaticFoil", ScriptedReply());
    instrument.answerHeld();
    instrument.settle();
    instrument.answerUnasked("Measure", {}, ScriptedReply::reading({corner("10", "30")}));
    ASSERT_TRUE(rig.listener.waitFor("state 103"));
    EXPECT_EQ(c.corners().bottomLeftY, 30);
}

TEST(KeltController, OldFirmwareIsWarnedAboutOncePerRun)
{
    std::vector<QString> texts;
    const ScopedOverride presenter(&DeviceMessagePresenter::setPresenter,
                                   [&](const QString&, const QString& text, const QString&) { texts.push_back(text); });
    KeltRig rig;
    KeltInstrument instrument;
    ScriptedReply firmware;
    firmware.hasData = true;
    firmware.data = "262";
    instrument.script("GetOption", firmware);
    instrument.post();
    rig.controller->requestFirmwareVersion();
    instrument.settle();
    EXPECT_TRUE(texts.empty()) << "never shown from the device-services thread";
    QCoreApplication::processEvents();
    EXPECT_EQ(texts, (std::vector<QString>{"Your Kelt table runs firmware version 1.06\n"}));
}

// A stop asked for during a chart scan is sent after the row being read. The table answers the
// cancel at once but goes on until its head is home and then ends the scan with one more answer
// of it, refusing other commands meanwhile: the stop ends (state 106, the foil switched off) with
// the scan's end, never with the cancel's answer, and nothing of the stopped scan is a failure or
// a delivery. The answers that end it are tried in turn.
TEST(KeltController, AStopEndsWithTheScanNotWithTheCancelsAnswer)
{
    struct Case
    {
        const char* what;
        KeltChart chart;
        bool endedAlready;                  // the row before the stop ended the scan
        std::vector<ScriptedReply> after;   // the scan's answers after the cancel; none: not answered in time
    };
    const Case cases[] = {
        {"cancelled between the rows", {3, 2, true, 0, 2}, false, {ScriptedReply::failing(-1023)}},
        {"the cancel too late: the last rows", {3, 2, true, 0, 2}, false, {ScriptedReply::reading(), ScriptedReply::reading()}},
        {"a row failing meanwhile", {3, 2, true, 0, 2}, false, {ScriptedReply::failing(25)}},
        {"no answer", {3, 2, true, 0, 2}, false, {}},
        {"stopped at the last row", {1, 2, true, 0, 2}, true, {}},
        {"rows read one at a time", {3, 2, true, 1, 2}, true, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        KeltRig rig;
        KeltInstrument instrument;
        ASSERT_NO_FATAL_FAILURE(connectAtTheRows(rig, instrument, k.chart));
        auto& c = *rig.controller;
        c.requestStop();
        instrument.script("Measure", ScriptedReply::reading());
        rig.listener.clear();
        c.measure();
        ASSERT_TRUE(rig.listener.waitFor("state 5"));
        instrument.settle();
        if (!k.endedAlready) {
            EXPECT_EQ(summary(instrument).back(), "CancelMeasure");
            EXPECT_TRUE(c.isCommandPending()) << "the scan's end is awaited";
            for (const ScriptedReply& answer : k.after) {
                EXPECT_EQ(c.state(), 5) << "the cancel is answered, the scan goes on";
                instrument.answerAgain("Measure", answer);
            }
            if (k.after.empty())
                rig.timer->fire();
        }
        ASSERT_TRUE(rig.listener.waitFor("state 106"));
        instrument.settle();
        const std::vector<std::string> sent = summary(instrument);
        ASSERT_GE(sent.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(sent.end() - 3, sent.end()),
                  (std::vector<std::string>{k.chart.measurementsPerSpot > 0 ? "Measure row 0" : "Measure", "CancelMeasure",
                                            "SetAttribute EnableElectrostaticFoil=no"}))
            << "the foil switched off once the scan has ended";
        const auto events = rig.listener.events();
        EXPECT_EQ(std::count(events.begin(), events.end(), "measurements 1"), 1) << "the row before the stop only";
        EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("fail", 0) == 0; }), 0);
        EXPECT_EQ(events.back(), "state 106");
        EXPECT_EQ(c.state(), 106);
    }
}

TEST(KeltController, FailuresReportAndKeepTheState)
{
    KeltRig rig;
    KeltInstrument instrument;
    ASSERT_NO_FATAL_FAILURE(connectAtTheRows(rig, instrument, {3, 2, true, 0, 2}));
    auto& c = *rig.controller;
    c.setState(106, false);
    instrument.script("Calibrate", ScriptedReply::failing(27));
    c.calibrate();
    ASSERT_TRUE(rig.listener.waitFor("fail 27"));
    EXPECT_EQ(c.state(), 106) << "a failed calibration keeps the state";

    rig.expectStateStays(instrument, 3);
}

TEST(KeltController, AChartReadDespiteARefusedGeometryIsScannedRowByRow)
{
    KeltRig rig;
    KeltInstrument instrument;
    const KeltDeviceController::Corners unmoved{10, 10, 10, 10, 10, 10};   // the arm never moved: no angle
    ASSERT_NO_FATAL_FAILURE(connectAtTheRows(rig, instrument, {2, 3, false, 1, 3}, &unmoved));
    auto& c = *rig.controller;
    int errorKind = -1;
    ASSERT_FALSE(c.checkChartGeometry(9, 10, 0, errorKind));
    ASSERT_EQ(c.state(), 104);

    // "Continue anyway": the rows are asked for and taken, the page is finished.
    rig.listener.clear();
    c.acceptChartGeometry();
    EXPECT_EQ(c.state(), 4);
    EXPECT_EQ(c.rowToScan(), 0);
    EXPECT_TRUE(rig.listener.events().empty()) << "nothing announced";
    instrument.script("Measure", ScriptedReply::reading());
    c.measure();
    ASSERT_TRUE(rig.listener.waitFor("state 107"));
    EXPECT_EQ(c.rowToScan(), 2);
    instrument.settle();
    const auto sent = summary(instrument);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Measure row 0"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Measure row 1"), 1);
}

TEST(KeltController, ChartGeometryNeedsARightAngleAndTheLayoutsSize)
{
    // The corners are the centres of the corner patches. The program's own table chart (A5,
    // 16 columns of 8 mm, no gaps) lies 15 pitches wide between them: 119-120 mm as printed.
    struct Case { KeltDeviceController::Corners corners; int rows, columns; double pitchX, pitchY; int chartType; bool accepted; int errorKind; };
    const Case cases[] = {
        {{10, 10, 10, 30, 40, 30}, 2, 3, 9, 10, 0, true, -1},
        {{10, 10, 10, 30, 40, 45}, 2, 3, 9, 10, 0, false, 0},   // not a right angle
        {{10, 10, 10, 10, 10, 10}, 2, 3, 9, 10, 0, false, 0},   // coincident corners: no angle at all
        {{10, 10, 10, 80, 40, 80}, 2, 3, 9, 10, 0, false, 1},   // too tall for 2 rows of 10
        {{10, 10, 10, 80, 40, 80}, 2, 3, 9, 10, 18, true, -1},  // size not checked
        {{20, 20, 20, 92, 139, 92}, 10, 16, 8, 8, 0, true, -1},   // the default layout as the lab places it
        {{20.4f, 20.3f, 20.4f, 91.6f, 139.2f, 91.9f}, 10, 16, 8, 8, 0, true, -1},   // a hand's width off
        {{20, 20, 20, 140, 92, 140}, 10, 16, 8, 8, 0, false, 1},  // the same chart turned a quarter
        {{20, 20, 20, 92, 106, 92}, 10, 16, 8, 8, 0, false, 1},   // the right corner three columns short of the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.columns << " corners " << c.corners.bottomRightX << ","
                                        << c.corners.bottomRightY << " type " << c.chartType);
        KeltDeviceController controller(std::make_unique<ManualTimer>());
        controller.setChart(c.rows, c.columns, false, 0, c.columns);   // no device: only stored
        controller.setCorners(c.corners);
        controller.setState(105, false);
        int errorKind = -1;
        EXPECT_EQ(controller.checkChartGeometry(c.pitchX, c.pitchY, c.chartType, errorKind), c.accepted);
        EXPECT_EQ(errorKind, c.errorKind);
        EXPECT_EQ(controller.state(), c.accepted ? 105 : 104);
    }
}

} // namespace
