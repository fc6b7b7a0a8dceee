// The registry of shared controllers. Its controllers live for the rest of the program and follow
// every instrument of their family, so this file is linked last: the scripted-instrument tests run
// before the shared controllers exist.

#include "Customization.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "Logger.h"
#include "SpectrelGen2DeviceController.h"
#include "TabroDeviceController.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace TorvaneDevice;
namespace dc = DeviceConstants;

namespace {

TEST(ControllerRegistry, OneControllerPerSupportedFamilyAndNoneForOthers)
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
    QFile log(Logger::instance(Customization::instance()->loggerFileName())->filePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Unhandled device: Toaster"));
}

} // namespace
