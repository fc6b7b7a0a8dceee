// The registry of shared controllers. Its controllers follow every instrument of their family, so
// each test ends them again: the scripted-instrument tests, in any order, meet no shared controller.

#include "ControllerTestSupport.h"

#include "Customization.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "Logger.h"
#include "MainLogText.h"
#include "SpectrelGen2DeviceController.h"
#include "TabroDeviceController.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace devicetest;
using namespace TorvaneDevice;
namespace dc = DeviceConstants;

namespace {

class ControllerRegistry : public ::testing::Test
{
protected:
    void TearDown() override { DeviceController::destroySharedControllers(); }
};

TEST_F(ControllerRegistry, OneControllerPerSupportedFamilyAndNoneForOthers)
{
    DeviceController* spectrel = DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierSpectrel);
    ASSERT_NE(spectrel, nullptr);
    EXPECT_EQ(spectrel, DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierSpectrel));
    EXPECT_NE(dynamic_cast<SpectrelGen2DeviceController*>(spectrel), nullptr);
    EXPECT_NE(dynamic_cast<TabroDeviceController*>(DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierTabro)),
              nullptr);
    EXPECT_NE(DeviceController::sharedControllerForDevice(dc::kGlimra3FamilyName), nullptr);
    EXPECT_NE(DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierKelt), nullptr);
    // The base edition does not offer the consumer spectrophotometer.
    EXPECT_EQ(DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierPembrel), nullptr);
    EXPECT_EQ(DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierPembrel), nullptr);

    EXPECT_EQ(DeviceController::sharedControllerForDevice("Toaster"), nullptr);
    EXPECT_TRUE(lumeroc::test::mainLogText().contains("Unhandled device: Toaster"));
}

// Ended shared controllers hear nothing more (a callback would reach freed memory), and a new
// request builds a new controller that takes the family's instrument up.
TEST_F(ControllerRegistry, EndedControllersLetGoOfTheirFamily)
{
    auto* first = DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierSpectrel);
    ASSERT_NE(first, nullptr);
    ScriptedSpectrel instrument("shared", "C");
    instrument.post();
    EXPECT_EQ(first->devicePath(), instrument.path());
    DeviceController::destroySharedControllers();

    instrument.setCalibrationStatus(1);
    instrument.post();
    instrument.answerUnasked(dc::kKvDeviceCommandMeasure, {}, ScriptedReply::reading());

    auto* second = DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierSpectrel);
    ASSERT_NE(second, nullptr);
    instrument.settle();
    EXPECT_EQ(second->devicePath(), instrument.path());
    EXPECT_TRUE(second->isConnected());
}

} // namespace
