/*
 * Hands device controller callbacks to a page on the page's own thread. Each override packs its
 * arguments into a function for deliver(), which either calls the page at once or posts the
 * function to this object's event loop. The constructor moves the object to the thread of the
 * watched QObject, so the thread comparison and the queued call both refer to that thread.
 */
#include "QueuedChartDeviceListener.h"

#include <QThread>

using TorvaneDevice::DeviceController;
using TorvaneDevice::IDeviceControllerListener;

QueuedChartDeviceListener::QueuedChartDeviceListener(IDeviceControllerListener* page, QObject* alive)
    : m_page(page)
    , m_alive(alive)
{
    if (alive)
        moveToThread(alive->thread());
}

void QueuedChartDeviceListener::deliver(std::function<void(IDeviceControllerListener*)> call)
{
    if (QThread::currentThread() == thread()) {
        // m_page is a plain pointer. m_alive clears itself when the watched object is destroyed
        // and so tells whether m_page may still be used.
        if (m_alive)
            call(m_page);
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, call = std::move(call)] {
            // Tested when the call runs and not when it is posted, since the page can be destroyed
            // in between.
            if (m_alive)
                call(m_page);
        },
        Qt::QueuedConnection);
}

void QueuedChartDeviceListener::deviceControllerDidChangeState(DeviceController* controller, int state)
{
    deliver([=](IDeviceControllerListener* p) { p->deviceControllerDidChangeState(controller, state); });
}

void QueuedChartDeviceListener::deviceControllerDidReceiveMeasurement(
    DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    // The measurements are captured by value, because a queued call runs after the caller's
    // reference may have ended.
    deliver([controller, measurements](IDeviceControllerListener* p) {
        p->deviceControllerDidReceiveMeasurement(controller, measurements);
    });
}

void QueuedChartDeviceListener::deviceControllerDidBeginCalibration(DeviceController* controller)
{
    deliver([=](IDeviceControllerListener* p) { p->deviceControllerDidBeginCalibration(controller); });
}

void QueuedChartDeviceListener::deviceControllerDidCalibrate(DeviceController* controller, bool fromButton, int errorCode)
{
    deliver([=](IDeviceControllerListener* p) { p->deviceControllerDidCalibrate(controller, fromButton, errorCode); });
}

void QueuedChartDeviceListener::deviceControllerDidChangeMode(DeviceController* controller, std::string mode)
{
    deliver([controller, mode](IDeviceControllerListener* p) { p->deviceControllerDidChangeMode(controller, mode); });
}

void QueuedChartDeviceListener::deviceControllerDidChangeCalibrationStatus(DeviceController* controller, int status)
{
    deliver([=](IDeviceControllerListener* p) { p->deviceControllerDidChangeCalibrationStatus(controller, status); });
}

void QueuedChartDeviceListener::deviceControllerDidFail(DeviceController* controller, int errorCode)
{
    deliver([=](IDeviceControllerListener* p) { p->deviceControllerDidFail(controller, errorCode); });
}

void QueuedChartDeviceListener::deviceControllerDidChangeAttributes(DeviceController* controller,
                                                                    const std::map<std::string, std::string>& changes)
{
    deliver([controller, changes](IDeviceControllerListener* p) { p->deviceControllerDidChangeAttributes(controller, changes); });
}

void QueuedChartDeviceListener::deviceControllerDidChangeDevice(DeviceController* controller)
{
    deliver([=](IDeviceControllerListener* p) { p->deviceControllerDidChangeDevice(controller); });
}

void QueuedChartDeviceListener::deviceControllerDidReadChart(DeviceController* controller)
{
    deliver([=](IDeviceControllerListener* p) {
        // A page without the chart reader's interface gives a null cast, and the report is
        // dropped.
        if (auto* reader = dynamic_cast<TorvaneDevice::TabroDeviceControllerListener*>(p))
            reader->deviceControllerDidReadChart(controller);
    });
}
