#pragma once

#include "IDeviceControllerListener.h"
#include "PembrelDeviceControllerListener.h"
#include "SpectrelDeviceControllerListener.h"
#include "TabroDeviceControllerListener.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Runs a page's controller callbacks on the page's thread, one at a time and in the order they
// came. A callback made on that thread runs at once. One from another thread (the device
// services') is queued; when it comes up while another callback is still running (a page that
// lets pending events through, e.g. to paint its scene, re-enters the event loop) it waits until
// that one has returned, so a page never handles a controller's next event in the middle of the
// last. Callbacks still queued when the page has gone are dropped.
class QueuedDelivery : public QObject
{
public:
    explicit QueuedDelivery(QObject* alive);

    void deliver(std::function<void()> call);

private:
    void run(std::function<void()>& call);
    void drain();

    QPointer<QObject> m_alive;
    std::deque<std::function<void()>> m_waiting;
    int m_depth = 0;
};

// Stands between a controller and a page (`Listener` is the page's listener interface): the page
// adds this adapter to the controller in its place.
template <class Listener>
class QueuedDeviceListener : public Listener
{
public:
    // `page` receives the callbacks; `alive` is the page's QObject, watched for its end.
    QueuedDeviceListener(Listener* page, QObject* alive)
        : m_page(page)
        , m_delivery(alive)
    {
    }

    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override
    {
        deliver([=](Listener* p) { p->deviceControllerDidChangeState(controller, state); });
    }
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override
    {
        deliver([controller, measurements](Listener* p) { p->deviceControllerDidReceiveMeasurement(controller, measurements); });
    }
    void deviceControllerDidBeginCalibration(TorvaneDevice::DeviceController* controller) override
    {
        deliver([=](Listener* p) { p->deviceControllerDidBeginCalibration(controller); });
    }
    void deviceControllerDidCalibrate(TorvaneDevice::DeviceController* controller, bool fromButton, int errorCode) override
    {
        deliver([=](Listener* p) { p->deviceControllerDidCalibrate(controller, fromButton, errorCode); });
    }
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override
    {
        deliver([controller, mode](Listener* p) { p->deviceControllerDidChangeMode(controller, mode); });
    }
    void deviceControllerDidChangeCalibrationStatus(TorvaneDevice::DeviceController* controller, int status) override
    {
        deliver([=](Listener* p) { p->deviceControllerDidChangeCalibrationStatus(controller, status); });
    }
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override
    {
        deliver([=](Listener* p) { p->deviceControllerDidFail(controller, errorCode); });
    }
    void deviceControllerDidChangeAttributes(TorvaneDevice::DeviceController* controller,
                                             const std::map<std::string, std::string>& changes) override
    {
        deliver([controller, changes](Listener* p) { p->deviceControllerDidChangeAttributes(controller, changes); });
    }
    void deviceControllerDidChangeDevice(TorvaneDevice::DeviceController* controller) override
    {
        deliver([=](Listener* p) { p->deviceControllerDidChangeDevice(controller); });
    }

protected:
    void deliver(std::function<void(Listener*)> call)
    {
        m_delivery.deliver([page = m_page, call = std::move(call)] { call(page); });
    }

private:
    Listener* m_page;
    QueuedDelivery m_delivery;
};

// A spectrophotometer page's adapter (`Family` as in SpectrophotometerListener): also passes on the
// start of a measurement.
template <class Family>
class QueuedSpectrophotometerListener final
    : public QueuedDeviceListener<TorvaneDevice::SpectrophotometerListener<Family>>
{
    using Listener = TorvaneDevice::SpectrophotometerListener<Family>;

public:
    using QueuedDeviceListener<Listener>::QueuedDeviceListener;

    void deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController* controller, bool fromButton) override
    {
        this->deliver([=](Listener* p) { p->deviceControllerDidBeginMeasurement(controller, fromButton); });
    }
};

// The hand-held spectrophotometer pages' adapter and the consumer spectrophotometer page's.
using QueuedSpectrelListener = QueuedSpectrophotometerListener<TorvaneDevice::SpectrelFamily>;
using QueuedPembrelListener = QueuedSpectrophotometerListener<TorvaneDevice::PembrelFamily>;

// The chart reader page's adapter: also passes on the prescan's report.
class QueuedTabroListener final : public QueuedDeviceListener<TorvaneDevice::TabroDeviceControllerListener>
{
public:
    using QueuedDeviceListener::QueuedDeviceListener;

    void deviceControllerDidReadChart(TorvaneDevice::DeviceController* controller) override
    {
        deliver([=](TorvaneDevice::TabroDeviceControllerListener* p) { p->deviceControllerDidReadChart(controller); });
    }
};

// The scanning-table pages' adapter.
class QueuedKeltListener final : public QueuedDeviceListener<TorvaneDevice::IDeviceControllerListener>
{
public:
    using QueuedDeviceListener::QueuedDeviceListener;
};

