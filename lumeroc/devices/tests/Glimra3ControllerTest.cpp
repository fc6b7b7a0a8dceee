// The gen-3 display colorimeter controller against a scripted instrument.

#include "ControllerTestSupport.h"

#include "DeviceException.h"
#include "MultiGlimra3DeviceController.h"

using namespace devicetest;
using namespace TorvaneDevice;
namespace dc = DeviceConstants;

namespace {

using Glimra3Rig = ControllerRig<MultiGlimra3DeviceController, Glimra3Recorder>;

std::vector<std::string> sentAttributes(const ScriptedInstrument& instrument)
{
    std::vector<std::string> sent;
    for (const auto& r : instrument.received()) {
        auto key = r.arguments.find("key");
        sent.push_back(key == r.arguments.end() ? r.name : r.name + " " + key->second + "=" + r.arguments.at("value"));
    }
    return sent;
}

// Connected with the answer to the next measurement scripted before the instrument arrives.
void connectAnsweringMeasure(Glimra3Rig& rig, Glimra3Instrument& instrument, const ScriptedReply& measure)
{
    instrument.script("Measure", measure);
    ASSERT_TRUE(rig.connect(instrument));
}

TEST(Glimra3Controller, AMeasurementFlashesFirstAndDeliversOnlyInState3)
{
    Glimra3Rig rig;
    Glimra3Instrument instrument;
    ASSERT_NO_FATAL_FAILURE(connectAnsweringMeasure(rig, instrument, ScriptedReply::reading()));

    rig.controller->measure();
    instrument.settle();
    EXPECT_EQ(instrument.receivedNames(), (std::vector<std::string>{"SetLed", "Measure"}));
    EXPECT_EQ(instrument.received()[0].arguments.at("LEDOnTime"), "0.08");
    EXPECT_EQ(rig.listener.events(), (std::vector<std::string>{"state 0", "state 1"})) << "state 1: dropped";

    rig.controller->updateState();
    EXPECT_EQ(rig.controller->state(), 3);
    rig.controller->measure();
    ASSERT_TRUE(rig.listener.waitFor("measurements 1"));
    rig.controller->updateState();
    EXPECT_EQ(rig.controller->state(), 1);

    instrument.script("Measure", ScriptedReply::failing(6));
    rig.controller->measure();
    ASSERT_TRUE(rig.listener.waitFor("fail 6"));
    ASSERT_TRUE(rig.listener.waitFor("state 6"));
    rig.controller->updateState();
    EXPECT_EQ(rig.controller->state(), 1);
}

// The waiting pulse and blink the pages show while a reading is on its way (a diffuser turned, a
// mode announced) neither take the reading's place nor the flash's: the reading still arrives.
TEST(Glimra3Controller, AWaitingLightSentDuringAMeasurementLosesNoReading)
{
    Glimra3Rig rig;
    Glimra3Instrument instrument;
    ASSERT_NO_FATAL_FAILURE(connectAnsweringMeasure(rig, instrument, ScriptedReply::heldReading()));
    rig.controller->updateState();
    ASSERT_EQ(rig.controller->state(), 3);

    rig.controller->measure();
    ASSERT_TRUE(instrument.waitForCommands(2)) << "the flash, then the measurement";
    // The instrument answers in turn: the reading before the lights sent after it.
    ScriptedReply hold;
    hold.held = true;
    instrument.script("SetLed", hold);
    rig.controller->pulseWaiting();
    rig.controller->blinkWaiting();
    ASSERT_TRUE(instrument.waitForCommands(4));
    instrument.answerHeld();
    EXPECT_TRUE(rig.listener.waitFor("measurements 1")) << "the reading answered after the lights";

    // The lights sent between the flash and its answer: the measurement still follows the flash.
    instrument.script("Measure", ScriptedReply::reading());
    for (int i = 0; i < 2 && rig.controller->state() != 3; ++i)
        rig.controller->updateState();
    ASSERT_EQ(rig.controller->state(), 3);
    rig.controller->measure();
    ASSERT_TRUE(instrument.waitForCommands(5));
    rig.controller->pulseWaiting();
    ASSERT_TRUE(instrument.waitForCommands(6));
    instrument.answerHeld();
    EXPECT_TRUE(rig.listener.waitFor("measurements 1")) << "the flash answered after the pulse";
}

TEST(Glimra3Controller, AWaitingLightsAnswerNeverSendsTheMeasurementOfAFlash)
{
    Glimra3Rig rig;
    Glimra3Instrument instrument;
    ASSERT_TRUE(rig.connect(instrument));
    rig.controller->updateState();
    ASSERT_EQ(rig.controller->state(), 3);

    // The flash goes unanswered and its watch ends the wait; a waiting light answered afterwards
    // (nothing awaited) is no flash's answer.
    instrument.script("SetLed", ScriptedReply::none());
    rig.controller->measure();
    ASSERT_TRUE(instrument.waitForCommands(1));
    rig.timer->fire();
    instrument.script("SetLed", ScriptedReply());
    rig.controller->pulseWaiting();
    ASSERT_TRUE(instrument.waitForCommands(2));
    instrument.settle();
    instrument.settle();
    EXPECT_EQ(instrument.receivedNames(), (std::vector<std::string>{"SetLed", "SetLed"}))
        << "no measurement sent on the light's answer";

    // The next measurement starts with its own flash again.
    rig.controller->updateState();
    for (int i = 0; i < 2 && rig.controller->state() != 3; ++i)
        rig.controller->updateState();
    ASSERT_EQ(rig.controller->state(), 3);
    instrument.script("Measure", ScriptedReply::reading());
    rig.controller->measure();
    EXPECT_TRUE(rig.listener.waitFor("measurements 1"));
}

TEST(Glimra3Controller, ANewCalibrationKeyChainsScreenModeFlashAndMeasure)
{
    Glimra3Rig rig;
    Glimra3Instrument instrument;
    instrument.setAttribute(dc::kKvDeviceGlimra3AIOModeSupported, "false");
    ASSERT_TRUE(rig.connect(instrument));
    rig.controller->setDisplayTechnologyProvider([] { return std::string("Generic Type 2"); });

    EXPECT_FALSE(rig.controller->setCalibrationKey("LCD-White-LED", true)) << "the instrument holds it already";
    instrument.settle();
    EXPECT_TRUE(instrument.received().empty());

    EXPECT_TRUE(rig.controller->setCalibrationKey("CRT", true));
    instrument.settle();
    EXPECT_EQ(sentAttributes(instrument), (std::vector<std::string>{"SetAttribute Calibration_InternalKey=CRT",
                                                                     "SetAttribute MeasurementMode=CRT", "SetLed",
                                                                     "Measure"}));
}

TEST(Glimra3Controller, ScreenModeFollowsTheTechnologyUnlessTheInstrumentOffersAio)
{
    struct Case { const char* aio; std::string technology; std::string mode; };
    const Case cases[] = {
        {"false", "Generic Type 2", "CRT"},   {"false", "Generic Type 17", "Burst"},
        {"false", "Generic Type 9", "LCD"},   {"false", "", "LCD"},
        {"true", "Generic Type 2", "AIO"},    {nullptr, "Generic Type 17", "AIO"},   // not reported: supported
    };
    Glimra3Rig rig;
    Glimra3Instrument instrument;
    for (const Case& c : cases) {
        if (c.aio)
            instrument.setAttribute(dc::kKvDeviceGlimra3AIOModeSupported, c.aio);
        else
            instrument.removeAttribute(dc::kKvDeviceGlimra3AIOModeSupported);
        instrument.post();
        rig.controller->setScreenMeasureMode(c.technology);
        instrument.settle();
        EXPECT_EQ(instrument.received().back().arguments.at("value"), c.mode) << c.technology;
    }
}

TEST(Glimra3Controller, TheCalibrationListSkipsNegativeTypesAndEntriesWithoutKeys)
{
    EXPECT_EQ(Glimra3DeviceController::calibrationKeys({{{"Type", "0"}, {"InternalKey", "A"}},
                                                        {{"Type", "-2"}, {"InternalKey", "B"}},
                                                        {{"Type", "3"}},
                                                        {{"InternalKey", "D"}},
                                                        {{"Type", "x1"}, {"InternalKey", "E"}},
                                                        {{"Type", "+4abc"}, {"InternalKey", "F"}}}),
              (std::vector<std::string>{"A", "E", "F"}));

    Glimra3Rig rig;
    Glimra3Instrument instrument;
    ScriptedReply list;
    list.dictionaries = {{{"Type", "1"}, {"InternalKey", "OLED"}}, {{"Type", "-1"}, {"InternalKey", "Hidden"}}};
    instrument.script("GetCalibrations", list);
    instrument.post();
    rig.controller->getCalibrations();
    ASSERT_TRUE(rig.listener.waitFor("keys OLED"));
}

TEST(Glimra3Controller, AnInstrumentOfAnotherProductTypeIsNeverAnnounced)
{
    Glimra3Rig rig;
    Glimra3Instrument instrument;
    instrument.setAttribute("ProductType", "2");
    instrument.post();
    Glimra3Recorder late;
    rig.controller->addListener(&late);
    EXPECT_TRUE(late.events().empty());
    EXPECT_EQ(rig.listener.events(), (std::vector<std::string>{"state 0"}));
    // State 0 with a device has no next step: a page that asks gets no exception and no state.
    EXPECT_NO_THROW(rig.controller->updateState());
    EXPECT_EQ(rig.controller->state(), 0);
    EXPECT_TRUE(late.events().empty());
    rig.controller->removeListener(&late);

    instrument.close();
    ASSERT_TRUE(rig.listener.waitFor("disconnected"));
}

} // namespace
