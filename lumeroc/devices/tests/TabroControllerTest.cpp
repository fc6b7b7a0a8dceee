// The automatic chart reader controller against a scripted reader.

#include "ControllerTestSupport.h"

#include "DeviceException.h"
#include "TabroDeviceController.h"

using namespace devicetest;
using namespace TorvaneDevice;
namespace dc = DeviceConstants;

namespace {

using TabroRig = ControllerRig<TabroDeviceController, TabroRecorder>;

// The controller tells how far a sheet has got from the "Row" attribute, a zero-based decimal
// text: for a chart of 2 rows, "1" marks the last one.
ScriptedMeasurement row(int number)
{
    ScriptedMeasurement m;
    m.attributes = {{"Row", std::to_string(number)}};
    return m;
}

// Only the row count varies between tests. The widths 12.5 and 6.35 are fractional, so the option
// text sent to the instrument shows whether decimals survive the conversion.
TabroChartInfo layout(int rows)
{
    TabroChartInfo info;
    info.rows = rows;
    info.columns = 4;
    info.chartWidth = 12.5f;
    info.largeBarWidth = 3;
    info.patchWidth = 6.35f;
    return info;
}

// Walks one sheet through the states: 301 without a chart, 302 once it is inserted, 300 once the
// layout is answered, 4 while rows are read, 305 after the last row, then back to 1.
TEST(TabroController, AReadFromInsertingTheChartToTheLastRow)
{
    TabroRig rig;
    TabroInstrument instrument;
    ASSERT_TRUE(rig.connect(instrument));
    auto& c = *rig.controller;
    c.updateState();
    EXPECT_EQ(c.state(), 301) << "no chart in the reader yet";

    instrument.setAttribute(dc::kKvDeviceTabroAttributeIsChartInDevice, "YES");
    instrument.post();
    // This change comes from the posted attribute alone; no updateState() call is needed between
    // 301 and 302.
    ASSERT_TRUE(rig.listener.waitFor("state 302"));

    c.setChartInfo(layout(2));
    ASSERT_TRUE(rig.listener.waitFor("state 300"));
    // Taken only after state 300 was heard, so the last command the instrument received is the one
    // carrying the layout.
    const auto sent = instrument.received().back();
    // Values and keys are parallel lists of 13 entries matched by position, so an entry added or
    // moved in one must be added or moved in the other. Here the third value, 2, belongs to
    // NumberOfRows and the eleventh, 6.35, to PatchSizeX.
    EXPECT_EQ(sent.arguments.at("values"), "Native,1,2,4,12.5,3,0,0,0,0,6.35,0,0");
    // The reader's own option names, which the plug-in hands to the instrument.
    EXPECT_EQ(sent.arguments.at("keys"), "ChartType,IlluminationMode,NumberOfRows,NumberOfColumns,ChartSizeX,"
                                         "LargeBarSizeX,LargeBarSizeY,DistToLargeBar,DistToFirstLineY,MarkerDistance,"
                                         "PatchSizeX,PatchSizeY,DistToFirstField");

    c.prescan();
    ASSERT_TRUE(rig.listener.waitFor("read chart"));
    c.updateState();
    c.updateState();
    EXPECT_EQ(c.state(), 4);

    instrument.answerUnasked("Measure", {}, ScriptedReply::reading({row(0)}));
    EXPECT_EQ(c.state(), 4) << "row 0 of 2 is not the last";
    // This delivery repeats row 0 along with row 1. The sheet ends because row 1 is rows - 1, not
    // because two deliveries came.
    instrument.answerUnasked("Measure", {}, ScriptedReply::reading({row(0), row(1)}));
    ASSERT_TRUE(rig.listener.waitFor("state 305"));
    c.updateState();
    EXPECT_EQ(c.state(), 1);
}

// The sheet ends with the last row the reader scans: after the prescan the controller takes the
// row count the instrument reports, also for a layout it sent itself; without a report it keeps
// the layout sent.
TEST(TabroController, ASheetEndsWithTheLastRowTheReaderReportsAfterThePrescan)
{
    // With "3" reported the last row is 2, although the layout sent says 5 rows; with nothing
    // reported those 5 rows stand and the last row is 4.
    for (const auto& [reported, lastRow] : {std::pair{std::string("3"), 2}, std::pair{std::string(), 4}}) {
        SCOPED_TRACE(reported.empty() ? "no rows reported" : "rows reported: " + reported);
        TabroRig rig;
        TabroInstrument instrument;
        instrument.setAttribute(dc::kKvDeviceTabroAttributeIsChartInDevice, "YES");
        if (!reported.empty()) {
            instrument.setAttribute(dc::kKvDeviceTabroAttributeChartNumberOfRows, reported);
            instrument.setAttribute(dc::kKvDeviceTabroAttributeChartNumberOfColumns, "4");
        }
        ASSERT_TRUE(rig.connect(instrument));
        auto& c = *rig.controller;
        c.updateState();
        ASSERT_TRUE(rig.listener.waitFor("state 302"));
        // Five rows differ from the reported 3 on purpose: equal counts could not show which of
        // the two the controller uses.
        c.setChartInfo(layout(5));
        ASSERT_TRUE(rig.listener.waitFor("state 300"));
        c.prescan();
        ASSERT_TRUE(rig.listener.waitFor("read chart"));
        EXPECT_EQ(c.chartInfo().rows, lastRow + 1);
        c.updateState();
        c.updateState();
        ASSERT_EQ(c.state(), 4);
        // Here each row comes in a delivery of its own, and every one before the last must leave
        // the state at 4.
        for (int r = 0; r < lastRow; ++r) {
            instrument.answerUnasked("Measure", {}, ScriptedReply::reading({row(r)}));
            EXPECT_EQ(c.state(), 4) << "row " << r;
        }
        instrument.answerUnasked("Measure", {}, ScriptedReply::reading({row(lastRow)}));
        ASSERT_TRUE(rig.listener.waitFor("state 305"));
    }
}

// With several illuminations the last row ends a pass, not the sheet. The number of passes follows
// the illuminations the instrument lists: three with M1, two without, so the second pass already
// gives 305 when only M0 and M2 are offered.
TEST(TabroController, SeveralIlluminationsFinishAfterTheLastPassThatTheReaderOffers)
{
    for (bool m1 : {true, false}) {
        TabroRig rig;
        TabroInstrument instrument;
        instrument.setArrayAttribute(dc::kKvDeviceAttributeAvailableIlluminations,
                                     m1 ? std::vector<std::string>{"M0", "M1", "M2"} : std::vector<std::string>{"M0", "M2"});
        ASSERT_TRUE(rig.connect(instrument));
        EXPECT_EQ(rig.controller->supportsM1(), m1);
        // With a single row, each delivery of row 0 is a complete pass.
        TabroChartInfo info = layout(1);
        info.severalIlluminations = true;
        rig.controller->setChartInfo(info);
        // The answer to the layout also moves the state, so it has to be in before the test sets
        // 4, or it could overwrite that value.
        instrument.settle();
        rig.controller->setState(4, false);
        const int passes = m1 ? 3 : 2;
        for (int pass = 1; pass <= passes; ++pass) {
            instrument.answerUnasked("Measure", {}, ScriptedReply::reading({row(0)}));
            EXPECT_EQ(rig.controller->state(), pass == passes ? 305 : 4) << "pass " << pass << (m1 ? " with M1" : "");
        }
    }
}

TEST(TabroController, RowsThatComeAfterACancelAreDroppedAndTheNextSheetReadsEveryPass)
{
    TabroRig rig;
    TabroInstrument instrument;
    instrument.setArrayAttribute(dc::kKvDeviceAttributeAvailableIlluminations, std::vector<std::string>{"M0", "M1", "M2"});
    instrument.setAttribute(dc::kKvDeviceTabroAttributeIsChartInDevice, "YES");
    ASSERT_TRUE(rig.connect(instrument));
    auto& c = *rig.controller;
    TabroChartInfo info = layout(2);
    info.severalIlluminations = true;
    c.setChartInfo(info);
    instrument.settle();
    c.setState(4, false);
    instrument.answerUnasked("Measure", {}, ScriptedReply::reading({row(0), row(1)}));   // pass 1 of 3
    c.cancel();
    ASSERT_TRUE(rig.listener.waitFor("state 304"));
    c.updateState();
    ASSERT_EQ(c.state(), 1);
    // Drops the events of the cancel itself, so that the empty list checked below speaks only of
    // what arrives afterwards.
    rig.listener.clear();
    // The reader's rows of the cancelled sheet, up to its last pass, arrive late: no listener hears
    // them and no new sheet starts, though a chart lies in the reader.
    for (int pass = 2; pass <= 3; ++pass)
        instrument.answerUnasked("Measure", {}, ScriptedReply::reading({row(0), row(1)}));
    // A late failure must stay as silent as the late rows: no fail event and no state 6.
    instrument.answerUnasked("Measure", {}, ScriptedReply::failing(-1023));
    // Waits until the late answers are handled; without this the checks for silence could pass
    // before anything had arrived.
    instrument.settle();
    EXPECT_EQ(c.state(), 1);
    EXPECT_TRUE(rig.listener.events().empty()) << rig.listener.events().size() << " events";

    // The next sheet reads all three passes again.
    c.setState(302, false);
    c.updateState();
    c.updateState();
    c.updateState();
    ASSERT_EQ(c.state(), 4);
    // Counting starts at pass 1 again. Had the pass finished before the cancel been carried over,
    // 305 would come after the second delivery instead of the third.
    for (int pass = 1; pass <= 3; ++pass) {
        instrument.answerUnasked("Measure", {}, ScriptedReply::reading({row(0), row(1)}));
        EXPECT_EQ(c.state(), pass == 3 ? 305 : 4) << "pass " << pass;
    }
}

TEST(TabroController, FailuresResetTheChartTypeAndReachTheListenersWithTheAnswer)
{
    TabroRig rig;
    TabroInstrument instrument;
    ASSERT_TRUE(rig.connect(instrument));
    auto& c = *rig.controller;

    // No layout has been set yet, so this fails with -1 and no measurement is scripted for it.
    c.measure();
    ASSERT_TRUE(rig.listener.waitFor("fail -1")) << "no chart layout";
    ASSERT_TRUE(rig.listener.waitFor("state 6"));
    c.updateState();

    c.setChartInfo(layout(2));   // its answer advances 1 -> 301
    instrument.settle();
    c.setState(4, false);
    rig.listener.clear();
    instrument.script("Measure", ScriptedReply::failing(25));
    c.measure();
    ASSERT_TRUE(rig.listener.waitFor("fail 25"));
    ASSERT_TRUE(rig.listener.waitFor("state 6"));
    // After the failed reading the last command is a single option, sent under "key" and "value"
    // rather than the "keys" and "values" lists of a layout. It puts ChartType back to the barcode
    // type.
    const auto errorCommand = instrument.received().back();
    EXPECT_EQ(errorCommand.arguments.at("key"), "ChartType");
    EXPECT_EQ(errorCommand.arguments.at("value"), "BarcodeChartInfo");

    // An empty answer is a failure too: the listeners hear the no-data code and the state leaves 4.
    c.setState(4, false);
    // The failure with code 25 also gave a state 6; clearing it makes the wait below depend on the
    // new one.
    rig.listener.clear();
    // This reply carries neither measurements nor an error code, yet it must end as code 10 and
    // not leave the controller waiting in 4.
    instrument.script("Measure", ScriptedReply{});
    c.measure();
    ASSERT_TRUE(rig.listener.waitFor("fail 10"));
    ASSERT_TRUE(rig.listener.waitFor("state 6"));
    EXPECT_EQ(c.state(), 6);

    c.setState(300, false);
    c.cancel();
    ASSERT_TRUE(rig.listener.waitFor("state 304"));
    rig.expectStateStays(instrument, 2);
}

TEST(TabroController, ABarcodeChartSendsTypeAndIlluminationOnlyAndReadsItsLayoutAfterThePrescan)
{
    // Option values are written without trailing zeros: 3.0 becomes "3", as in the values list of
    // the first test.
    EXPECT_EQ(TabroDeviceController::floatText(12.5f), "12.5");
    EXPECT_EQ(TabroDeviceController::floatText(3.0f), "3");

    TabroRig rig;
    TabroInstrument instrument;
    instrument.setAttribute(dc::kKvDeviceTabroAttributeChartNumberOfRows, "17");
    instrument.setAttribute(dc::kKvDeviceTabroAttributeChartPatchWidth, "6.5");
    instrument.post();
    TabroChartInfo info;
    info.barcodeChart = true;
    info.severalIlluminations = true;
    rig.controller->setChartInfo(info);
    instrument.settle();
    // Only two of the 13 options go out, since the dimensions of a barcode chart come from the
    // reader.
    EXPECT_EQ(instrument.received().back().arguments.at("keys"), "ChartType,IlluminationMode");
    // IlluminationMode is 0 with several illuminations requested; the plain layout in the first
    // test sends 1.
    EXPECT_EQ(instrument.received().back().arguments.at("values"), "BarcodeChartInfo,0");
    rig.controller->prescan();
    ASSERT_TRUE(rig.listener.waitFor("read chart"));
    // The info passed in held no row count; 17 is the attribute posted above, taken over by the
    // prescan.
    EXPECT_EQ(rig.controller->chartInfo().rows, 17);
    EXPECT_EQ(rig.controller->chartInfo().patchWidth, 6.5f);
    EXPECT_EQ(rig.controller->chartInfo().columns, -1) << "not reported by the reader";
}

} // namespace
