#pragma once

#include "ScriptedInstrument.h"

#include "DeviceConstants.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

namespace devicetest {

// A unique device path per test, so that no test sees another's device in the centre's cache.
inline std::string uniquePath(const std::string& family)
{
    static std::atomic<int> counter{0};
    return "sim:" + family + "-" + std::to_string(++counter);
}

// A scripted hand-held spectrophotometer of a hardware revision ("C" the first generation, "E" the
// second), at a device path of its own made from `name`.
struct ScriptedSpectrel : ScriptedInstrument
{
    explicit ScriptedSpectrel(const std::string& name, const std::string& revision = "E")
        : ScriptedInstrument(DeviceConstants::kKvDeviceIdentifierSpectrel, uniquePath(name))
    {
        setAttribute(DeviceConstants::kKvDeviceHardwareRevision, revision);
    }
};

// A scripted gen-3 display colorimeter of product type 1 with the LCD white-LED calibration.
struct Glimra3Instrument : ScriptedInstrument
{
    Glimra3Instrument()
        : ScriptedInstrument(DeviceConstants::kGlimra3FamilyName, uniquePath("glimra3"))
    {
        setAttribute("ProductType", "1");
        setAttribute("Calibration_InternalKey", "LCD-White-LED");
    }
};

// A scripted scanning table in spot reflectance, calibrated, its foil button switched off.
struct KeltInstrument : ScriptedInstrument
{
    KeltInstrument()
        : ScriptedInstrument(DeviceConstants::kKvDeviceIdentifierKelt, uniquePath("kelt"))
    {
        setMode(DeviceConstants::kKvDeviceModeSpotReflectance);
        setCalibrationStatus(1);
        setAttribute(DeviceConstants::kKvDeviceKeltAttributeEnableElectrostaticFoilButton, "no");
    }
};

// A scripted consumer spectrophotometer with the spot and dual spot modes, in dual spot, that does
// not calibrate on a button press.
struct PembrelInstrument : ScriptedInstrument
{
    PembrelInstrument()
        : ScriptedInstrument(DeviceConstants::kKvDeviceIdentifierPembrel, uniquePath("pembrel"))
    {
        setModes({DeviceConstants::kKvDeviceModeSpotReflectance, DeviceConstants::kKvDeviceModeSpotReflectanceDual});
        setMode(DeviceConstants::kKvDeviceModeSpotReflectanceDual);
        setAttribute("AutoCalibratesOnButtonPress", "false");
    }
};

// A scripted automatic chart reader without a chart in it.
struct TabroInstrument : ScriptedInstrument
{
    TabroInstrument()
        : ScriptedInstrument(DeviceConstants::kKvDeviceIdentifierTabro, uniquePath("tabro"))
    {
        setAttribute(DeviceConstants::kKvDeviceTabroAttributeIsChartInDevice, "NO");
    }
};

// A family controller built on its own (outside the registry) with a hand-fired command timer,
// registered with the device centre for its family, and one recorder listening to it.
template <typename Controller, typename Listener = Recorder>
struct ControllerRig
{
    ManualTimer* timer = new ManualTimer();
    std::unique_ptr<Controller> controller{new Controller(std::unique_ptr<TorvaneDevice::ICommandTimer>(timer))};
    Listener listener;

    ControllerRig()
    {
        controller->registerWithDeviceCenter();
        controller->addListener(&listener);
    }
    ~ControllerRig()
    {
        controller->removeListener(&listener);
    }

    // Posts the instrument to the device centre and waits until the controller has it (state 1).
    bool connect(ScriptedInstrument& instrument)
    {
        instrument.post();
        return listener.waitFor("state 1");
    }

    // A step without a successor is no exception: from `state` updateState neither throws nor moves,
    // and nothing is announced.
    void expectStateStays(ScriptedInstrument& instrument, int state)
    {
        controller->setState(state, false);
        listener.clear();
        EXPECT_NO_THROW(controller->updateState()) << "no successor: the state stays";
        EXPECT_EQ(controller->state(), state);
        instrument.settle();
        EXPECT_TRUE(listener.events().empty()) << "nothing announced";
    }
};

} // namespace devicetest
