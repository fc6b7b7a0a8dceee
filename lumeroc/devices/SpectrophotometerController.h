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

    // Whether the requested mode still wants a calibration.
    virtual bool needsCalibration() = 0;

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
    void refreshForState() override {}

    // The steps of both families: 1 -> 201 -> 200 -> 2 while the mode wants a calibration, else the
    // measuring step; from a reading or a failure (3, 4, 6) back to 1. Where the calibration step 2
    // goes is the family's (stepAfterCalibration).
    int nextStep() override
    {
        auto device = currentDevice();
        if (!device)
            return 0;
        switch (state()) {
        case 1:
            return 201;
        case 2:
            return stepAfterCalibration(*device);
        case 200:
            return needsCalibration() ? 2 : measuringStep(*device);
        case 3:
        case 4:
        case 6:
            return 1;
        case 201:
            return 200;
        default:
            TORVANE_UNDEFINED_STEP();
        }
    }
    // 3 for a spot mode, 4 for a scanning one.
    virtual int measuringStep(const Device& device) const = 0;
    // From the calibration step: there again until the mode is calibrated, then measuring.
    virtual int stepAfterCalibration(const Device& device) { return needsCalibration() ? 2 : measuringStep(device); }
};

} // namespace TorvaneDevice
