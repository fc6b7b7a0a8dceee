// Fixtures of the flare and contrast page tests: an instrument controller that reports the
// emission mode without a device, and a page wrapper whose measure commands are answered, queued
// as the device factory would deliver them, with a reading from a function of the painted colour.
#pragma once

#include "DisplayTestSupport.h"

#include "DeviceConstants.h"
#include "DeviceController.h"

#include <QMetaObject>

#include <functional>
#include <optional>

namespace displaytest {

class EmissionController : public TorvaneDevice::DeviceController
{
public:
    EmissionController()
        : TorvaneDevice::DeviceController(DeviceConstants::kKvDeviceIdentifierSpectrel)
    {
    }
    std::string mode() override { return currentMode; }
    std::string currentMode = DeviceConstants::kKvDeviceModeSpotEmission;

protected:
    void didCalibrate(const TorvaneDevice::Command&, int) override {}
    void didMeasure(const TorvaneDevice::Command&, const std::vector<TorvaneDevice::Measurement>&, int) override {}
    void announceConnectedTo(TorvaneDevice::IDeviceControllerListener*) override {}
    void didConnect() override {}
    void announceDisconnectedTo(TorvaneDevice::IDeviceControllerListener*) override {}
    void didDisconnect() override {}
    void refreshForState() override {}
    int nextStep() override { return 0; }
    void broadcastState() override {}
};

// What the simulated instrument answers to one measure command: a reading, or none (no reply).
using Answer = std::function<std::optional<TorvaneDevice::Measurement>(const QColor& painted, int command)>;

template <class Page>
class AnsweringPage : public Page
{
public:
    template <class... Args>
    explicit AnsweringPage(Args&&... args)
        : Page(std::forward<Args>(args)...)
    {
    }

    EmissionController* controller = nullptr;
    Answer answer;
    int commands = 0;

    bool takeMeasurement() override
    {
        ++commands;
        if (!answer)
            return true;
        std::optional<TorvaneDevice::Measurement> reading = answer(this->patchColor(), commands);
        if (reading)
            QMetaObject::invokeMethod(
                this, [this, r = *reading] { this->deviceControllerDidReceiveMeasurement(controller, {r}); },
                Qt::QueuedConnection);
        return true;
    }

    // The instrument's notices, queued as the device factory delivers them: it is lost (state 0),
    // or it fails with an error code.
    void loseInstrumentLater()
    {
        QMetaObject::invokeMethod(
            this, [this] { this->deviceControllerDidChangeState(controller, 0); }, Qt::QueuedConnection);
    }
    void failLater(int errorCode)
    {
        QMetaObject::invokeMethod(
            this, [this, errorCode] { this->deviceControllerDidFail(controller, errorCode); }, Qt::QueuedConnection);
    }
};

// The display model's XYZ of the painted colour.
inline Answer displayModelAnswer()
{
    return [](const QColor& painted, int) { return std::optional(instrumentReading(displayXyz(painted))); };
}

} // namespace displaytest
