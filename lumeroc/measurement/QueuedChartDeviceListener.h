#pragma once

#include "TabroDeviceControllerListener.h"

#include <QObject>
#include <QPointer>

#include <functional>

// Stands between a scanning-table or chart-reader controller and its page: callbacks that arrive on
// another thread (the device services') are queued, in their order, to the page's thread and
// dropped when the page has gone by then; callbacks on the page's own thread run at once. The
// chart reader's prescan report reaches pages that listen for it.
class QueuedChartDeviceListener : public QObject, public TorvaneDevice::TabroDeviceControllerListener
{
public:
    QueuedChartDeviceListener(TorvaneDevice::IDeviceControllerListener* page, QObject* alive);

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
    void deviceControllerDidReadChart(TorvaneDevice::DeviceController* controller) override;

private:
    void deliver(std::function<void(TorvaneDevice::IDeviceControllerListener*)> call);

    TorvaneDevice::IDeviceControllerListener* m_page;
    QPointer<QObject> m_alive;
};
