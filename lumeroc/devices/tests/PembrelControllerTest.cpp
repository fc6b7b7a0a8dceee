// The consumer spectrophotometer controller against a scripted instrument.

#include "ControllerTestSupport.h"

#include "PembrelDeviceController.h"

using namespace devicetest;
using namespace TorvaneDevice;
namespace dc = DeviceConstants;

namespace {

using PembrelRig = ControllerRig<PembrelDeviceController, PembrelRecorder>;

TEST(PembrelController, OnlyState200ChecksTheCalibration)
{
    PembrelRig rig;
    PembrelInstrument instrument;
    ASSERT_TRUE(rig.connect(instrument));
    auto& c = *rig.controller;
    c.updateState();
    c.updateState();
    EXPECT_EQ(c.state(), 200);
    c.updateState();
    EXPECT_EQ(c.state(), 2) << "not calibrated";
    c.updateState();
    EXPECT_EQ(c.state(), 4) << "from 2 without a check; the dual spot mode counts as scanning";
    instrument.settle();
    // The list is read after settle(), so the count is final: one command for all four steps, the
    // calibration query sent from state 200. The move from 2 to 4 sent nothing.
    EXPECT_EQ(instrument.received().size(), 1u);
    EXPECT_EQ(instrument.received()[0].arguments.at("key"), "AutoCalibratesOnButtonPress");

    instrument.script("Measure", ScriptedReply::reading());
    c.measure();
    ASSERT_TRUE(rig.listener.waitFor("measurements 1"));
    instrument.answerUnasked("BeginMeasure", {{"source", "hardware"}}, ScriptedReply{});
    ASSERT_TRUE(rig.listener.waitFor("begin measurement button"));

    // A failure of another command is not reported.
    rig.listener.clear();
    instrument.script("Enable", ScriptedReply::failing(12));
    c.enable();
    // An event that must not come cannot be waited for. settle() lets the failing answer be
    // delivered first, otherwise the empty list below would prove nothing.
    instrument.settle();
    EXPECT_TRUE(rig.listener.events().empty());
}

TEST(PembrelController, AnEmptyModeListAsksForCalibration)
{
    PembrelRig rig;
    PembrelInstrument instrument;
    ASSERT_TRUE(rig.connect(instrument));
    instrument.setModes({});
    // The changed mode list goes out with the status that post() sends; post() also settles before
    // it returns.
    instrument.post();
    ASSERT_TRUE(rig.listener.waitFor("state 2"));
}

} // namespace
