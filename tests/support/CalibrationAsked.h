// After Re-calibrate on a measurement step: the spectrophotometer's calibration withdrawn, its panel
// asking for a new one. Header only; on the window-test support (WindowDriver).
#pragma once

#include "DeviceConstants.h"
#include "DeviceController.h"
#include "WindowDriver.h"

#include <QPushButton>
#include <QString>

#include <gtest/gtest.h>

namespace lumeroc::test {

// Until the spectrophotometer has forgotten its calibration and waits for a new one (its state 2)
// and the page offers Calibrate, at most waitMs.
inline void expectCalibrationAskedAgain(WindowDriver& window, int waitMs)
{
    TorvaneDevice::DeviceController* instrument =
        TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel);
    ASSERT_NE(instrument, nullptr);
    QPushButton* calibrate = nullptr;
    EXPECT_TRUE(WindowDriver::waitFor(
        [&] {
            calibrate = qobject_cast<QPushButton*>(window.byText(QStringLiteral("Calibrate")));
            return instrument->state() == 2 && calibrate && calibrate->isEnabled();
        },
        waitMs))
        << "the instrument in state " << instrument->state() << ", Calibrate "
        << (calibrate ? (calibrate->isEnabled() ? "offered" : "not enabled") : "not shown");
}

} // namespace lumeroc::test
