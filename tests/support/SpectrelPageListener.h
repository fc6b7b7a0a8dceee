// The hand-held's controller heard as a page hears it: every callback handed to the GUI thread and
// kept there (the states, the calibrations' error codes, the failures, the modes, and each reading
// as a KvCT::MeasuredColor), and the states since the instrument was first connected. For test
// targets that link lumeroc_devices. Header only.
#pragma once

#include "MeasuredColor.h"
#include "SpectrelDeviceControllerListener.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lumeroc::test {

// What a page keeps of the controller's callbacks, written on the GUI thread only.
class SpectrelPageListener : public TorvaneDevice::SpectrelDeviceControllerListener
{
public:
    std::vector<int> states;
    std::vector<int> calibrations;   // error codes
    std::vector<int> failures;
    std::vector<std::string> modes;
    std::vector<std::shared_ptr<KvCT::MeasuredColor>> colours;

    void deviceControllerDidChangeState(TorvaneDevice::DeviceController*, int state) override
    {
        onGuiThread([this, state] { states.push_back(state); });
    }
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController*,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override
    {
        onGuiThread([this, measurements] {
            auto colour = std::make_shared<KvCT::MeasuredColor>();
            colours.push_back(!measurements.empty() && colour->setMeasuredColorValues(measurements.front()) ? colour
                                                                                                        : nullptr);
        });
    }
    void deviceControllerDidBeginCalibration(TorvaneDevice::DeviceController*) override {}
    void deviceControllerDidCalibrate(TorvaneDevice::DeviceController*, bool, int errorCode) override
    {
        onGuiThread([this, errorCode] { calibrations.push_back(errorCode); });
    }
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController*, std::string mode) override
    {
        onGuiThread([this, mode] { modes.push_back(mode); });
    }
    void deviceControllerDidChangeCalibrationStatus(TorvaneDevice::DeviceController*, int) override {}
    void deviceControllerDidFail(TorvaneDevice::DeviceController*, int errorCode) override
    {
        onGuiThread([this, errorCode] { failures.push_back(errorCode); });
    }
    void deviceControllerDidChangeAttributes(TorvaneDevice::DeviceController*,
                                             const std::map<std::string, std::string>&) override {}
    void deviceControllerDidChangeDevice(TorvaneDevice::DeviceController*) override {}
    void deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController*, bool) override {}

    // The states heard since the instrument was first connected, with repeats taken as one.
    std::vector<int> steps() const
    {
        std::vector<int> out;
        for (int state : states)
            if ((!out.empty() || state == 1) && (out.empty() || out.back() != state))
                out.push_back(state);
        return out;
    }

private:
    void onGuiThread(std::function<void()> call)
    {
        QMetaObject::invokeMethod(&m_receiver, std::move(call), Qt::QueuedConnection);
    }

    QObject m_receiver;   // of the GUI thread; queued calls end with it
};

} // namespace lumeroc::test
