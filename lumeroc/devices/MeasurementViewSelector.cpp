#include "MeasurementViewSelector.h"

#include "DeviceConstants.h"
#include "KeltDeviceController.h"
#include "MeasurementDeviceSource.h"
#include "SpectrelDeviceController.h"

#include <QWidget>

namespace dc = DeviceConstants;

MeasurementViewSelector::MeasurementViewSelector(const MeasurementDeviceSource* model, const PageFactory& factory,
                                                 ControllerLookup controllers)
    : m_model(model)
    , m_controllers(controllers ? std::move(controllers) : [](const std::string& family) {
        return TorvaneDevice::DeviceController::sharedControllerForDevice(family);
    })
    , m_factory(factory)
{
}

MeasurementViewSelector::~MeasurementViewSelector()
{
    for (QWidget* page : m_views)
        delete page;
}

QWidget* MeasurementViewSelector::currentView()
{
    int type = m_model ? m_model->measurementDevice() : -1;
    if (type < 0)
        type = 1;
    else if (type == 1)
        type = spectrelViewType(type);
    else if (type == 3)
        type = keltViewType(type);
    // The kinds with a page of their own; the rest share one or have none.
    switch (type) {
    case 0: case 1: case 2: case 3: case 10: break;
    case 4: type = 2; break;
    case 5: case 6: case 7: case 8: type = 5; break;
    default: return nullptr;
    }
    auto built = m_views.find(type);
    if (built == m_views.end())
        built = m_views.insert(type, m_factory(type));
    return built.value();
}

int MeasurementViewSelector::spectrelViewType(int type)
{
    auto* controller = dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(m_controllers(dc::kKvDeviceIdentifierSpectrel));
    const bool legacy = m_model && m_model->usesLegacyTestChart();
    if (controller && controller->state() != 0 && controller->isSecondGeneration()
        && (legacy || !controller->supportsObcMeasurement()))
        return 0;
    return type;
}

int MeasurementViewSelector::keltViewType(int type)
{
    auto* controller = dynamic_cast<TorvaneDevice::KeltDeviceController*>(m_controllers(dc::kKvDeviceIdentifierKelt));
    const bool legacy = m_model && m_model->usesLegacyTestChart();
    if (controller && controller->isSecondGenerationInstrument() && (!controller->hasUVLed() || legacy)
        && controller->state() != 0)
        return 2;
    return type;
}
