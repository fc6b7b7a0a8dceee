#pragma once

#include <QMap>

#include <functional>
#include <string>

class MeasurementDeviceSource;
class QWidget;

namespace TorvaneDevice {
class DeviceController;
}

// Picks the instrument page of the chart measurement step for the chart's instrument, falling back
// to the first-generation page when the attached instrument or the chart cannot use the second.
class MeasurementViewSelector
{
public:
    // Builds the page of an instrument kind: 0 spectrophotometer, 1 its second generation, 2 scanning
    // table, 3 its second generation, 5 chart reader, 10 the consumer spectrophotometer (null where the
    // caller has no page for it). The selector owns the pages; each is built the first time it is
    // the current one (kinds 2 and 4 share a page, as do 5 to 8).
    using PageFactory = std::function<QWidget*(int kind)>;
    using ControllerLookup = std::function<TorvaneDevice::DeviceController*(const std::string& family)>;

    // A null lookup asks the controller registry.
    MeasurementViewSelector(const MeasurementDeviceSource* model, const PageFactory& factory,
                            ControllerLookup controllers = nullptr);
    ~MeasurementViewSelector();
    MeasurementViewSelector(const MeasurementViewSelector&) = delete;
    MeasurementViewSelector& operator=(const MeasurementViewSelector&) = delete;

    QWidget* currentView();
    int spectrelViewType(int type);
    int keltViewType(int type);

private:
    const MeasurementDeviceSource* m_model;
    ControllerLookup m_controllers;
    PageFactory m_factory;
    QMap<int, QWidget*> m_views;   // by the kind the factory built it for; null where it has none
};
