/*
 * Hands controller notifications on to a page listener in the page's thread, whichever thread they
 * come from. Each callback packs its arguments by value into a function and gives it to deliver(),
 * which runs it at once or queues it on this object's event loop. Both paths test m_alive just
 * before the call, so a notification that finds no living page is dropped.
 */
#include "QueuedSpectrelListener.h"

#include <QThread>

using TorvaneDevice::DeviceController;
using TorvaneDevice::SpectrelDeviceControllerListener;

QueuedSpectrelListener::QueuedSpectrelListener(SpectrelDeviceControllerListener* page, QObject* alive)
    : m_page(page)
    , m_alive(alive)
{
    // Queued calls run in the thread this object belongs to, so it must share the page's thread.
    // With a null object it stays in the constructing thread and deliver() calls nothing.
    if (alive)
        moveToThread(alive->thread());
}

void QueuedSpectrelListener::deliver(std::function<void(SpectrelDeviceControllerListener*)> call)
{
    // A call from the object's own thread runs before deliver() returns, ahead of calls still
    // waiting in the queue.
    if (QThread::currentThread() == thread()) {
        if (m_alive)
            call(m_page);
        return;
    }
    // Queued events to one receiver keep their order.
    QMetaObject::invokeMethod(
        this,
        [this, call = std::move(call)] {
            // The page may go away between posting and running, so the test belongs here and not
            // where the call is queued. Qt discards calls still queued for this object when it is
            // destroyed, which keeps the captured this valid.
            if (m_alive)
                call(m_page);
        },
        Qt::QueuedConnection);
}

void QueuedSpectrelListener::deviceControllerDidChangeState(DeviceController* controller, int state)
{
    deliver([=](SpectrelDeviceControllerListener* p) { p->deviceControllerDidChangeState(controller, state); });
}

void QueuedSpectrelListener::deviceControllerDidReceiveMeasurement(
    DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    // The readings are copied because the caller's vector may be gone when a queued call runs. The
    // controller is captured as a bare pointer, so it must outlive the queued calls.
    deliver([controller, measurements](SpectrelDeviceControllerListener* p) {
        p->deviceControllerDidReceiveMeasurement(controller, measurements);
    });
}

void QueuedSpectrelListener::deviceControllerDidBeginCalibration(DeviceController* controller)
{
    deliver([=](SpectrelDeviceControllerListener* p) { p->deviceControllerDidBeginCalibration(controller); });
}

void QueuedSpectrelListener::deviceControllerDidCalibrate(DeviceController* controller, bool fromButton, int errorCode)
{
    deliver([=](SpectrelDeviceControllerListener* p) { p->deviceControllerDidCalibrate(controller, fromButton, errorCode); });
}

void QueuedSpectrelListener::deviceControllerDidChangeMode(DeviceController* controller, std::string mode)
{
    deliver([controller, mode](SpectrelDeviceControllerListener* p) { p->deviceControllerDidChangeMode(controller, mode); });
}

void QueuedSpectrelListener::deviceControllerDidChangeCalibrationStatus(DeviceController* controller, int status)
{
    deliver([=](SpectrelDeviceControllerListener* p) { p->deviceControllerDidChangeCalibrationStatus(controller, status); });
}

void QueuedSpectrelListener::deviceControllerDidFail(DeviceController* controller, int errorCode)
{
    deliver([=](SpectrelDeviceControllerListener* p) { p->deviceControllerDidFail(controller, errorCode); });
}

void QueuedSpectrelListener::deviceControllerDidChangeAttributes(DeviceController* controller,
                                                                 const std::map<std::string, std::string>& changes)
{
    deliver([controller, changes](SpectrelDeviceControllerListener* p) {
        p->deviceControllerDidChangeAttributes(controller, changes);
    });
}

void QueuedSpectrelListener::deviceControllerDidChangeDevice(DeviceController* controller)
{
    deliver([=](SpectrelDeviceControllerListener* p) { p->deviceControllerDidChangeDevice(controller); });
}

void QueuedSpectrelListener::deviceControllerDidBeginMeasurement(DeviceController* controller, bool fromButton)
{
    deliver([=](SpectrelDeviceControllerListener* p) { p->deviceControllerDidBeginMeasurement(controller, fromButton); });
}
