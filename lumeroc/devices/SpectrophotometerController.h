#pragma once

#include "DeviceController.h"

#include <memory>
#include <string>
#include <vector>

namespace TorvaneDevice {

// What the spectrophotometer families' controllers do alike with their instrument's answers: the
// calibration notices and answer, the begin of a measurement told to the family's own listeners
// (Listener), the readings delivered in the measuring states, the mode answer and the calibration
// status; and the connection told to a new listener (state 1, or the running state) and the
// disconnection (state 0). A family overrides what its instrument does otherwise.
template <typename Listener>
class SpectrophotometerController : public DeviceController
{
public:
    SpectrophotometerController(const std::string& familyName, std::unique_ptr<ICommandTimer> timer)
        : DeviceController(familyName, std::move(timer))
    {
    }

protected:
    void didBeginCalibrate(const Command&) override { tellBeginCalibration(); }
    void didCalibrate(const Command& command, int errorCode) override { finishCalibration(command, errorCode); }
    void didBeginMeasure(const Command& command) override
    {
        const bool fromButton = isFromButton(command);
        forEachListener<Listener>(
            [&](Listener* listener) { listener->deviceControllerDidBeginMeasurement(this, fromButton); });
    }
    void didMeasure(const Command&, const std::vector<Measurement>& measurements, int errorCode) override
    {
        deliverInMeasuringStates(measurements, errorCode);
    }
    void didSetMode(const Command&, int errorCode) override { finishModeChange(errorCode); }
    void calibrationStatusDidChange(int status) override { takeCalibrationStatus(status); }
    void announceConnectedTo(IDeviceControllerListener* listener) override
    {
        if (reannounceRunningStateTo(listener))
            return;
        announceStateTo(listener, 1);
    }
    void announceDisconnectedTo(IDeviceControllerListener* listener) override { announceStateTo(listener, 0); }
    void didDisconnect() override { setState(0, true); }
    void refreshForState() override {}
    void broadcastState() override { announceStateToAll(); }
};

} // namespace TorvaneDevice
