#pragma once

#include "SpectrelDeviceControllerListener.h"

#include <QObject>
#include <QPointer>

#include <functional>

// Stands between a spectrophotometer controller and a page: callbacks that arrive on another thread
// (the device services') are queued, in the order they came, to the thread of the page's object
// and dropped when the page has gone by then; callbacks on the page's own thread run at once.
// The page adds this adapter to the controller in its place.
class QueuedSpectrelListener : public QObject, public TorvaneDevice::SpectrelDeviceControllerListener
{
public:
    // `page` receives the callbacks; `alive` is the page's QObject, watched for its end.
    QueuedSpectrelListener(TorvaneDevice::SpectrelDeviceControllerListener* page, QObject* alive);

    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidBeginCalibration(TorvaneDevice::DeviceController* controller) override;
    void deviceControllerDidCalibrate(TorvaneDevice::DeviceController* controller, bool fromButton,
                                      int errorCode) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;
    void deviceControllerDidChangeCalibrationStatus(TorvaneDevice::DeviceController* controller, int status) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;
    void deviceControllerDidChangeAttributes(TorvaneDevice::DeviceController* controller,
                                             const std::map<std::string, std::string>& changes) override;
    void deviceControllerDidChangeDevice(TorvaneDevice::DeviceController* controller) override;
    void deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController* controller, bool fromButton) override;

private:
    void deliver(std::function<void(TorvaneDevice::SpectrelDeviceControllerListener*)> call);

    TorvaneDevice::SpectrelDeviceControllerListener* m_page;
    QPointer<QObject> m_alive;
};
