#pragma once

#include "DeviceController.h"

#include <memory>
#include <string>
#include <vector>

namespace TorvaneDevice {

// What the spectrophotometer families' controllers do alike with their instrument's answers: the
// calibration notices and answer, the begin of a measurement told to the family's own listeners
// (Listener), the readings delivered in the measuring states, the mode answer and the calibration
// status. A family overrides what its instrument does otherwise.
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
};

} // namespace TorvaneDevice
