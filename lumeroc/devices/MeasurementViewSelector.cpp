#include "MeasurementViewSelector.h"

#include "DeviceConstants.h"
#include "KeltDeviceController.h"
#include "MeasurementDeviceSource.h"
#include "SpectrelDeviceController.h"

#include <QSet>
#include <QWidget>

namespace dc = DeviceConstants;

MeasurementViewSelector::MeasurementViewSelector(const MeasurementDeviceSource* model, const PageFactory& factory,
                                                 ControllerLookup controllers)
    : m_model(model)
    , m_controllers(controllers ? std::move(controllers) : [](const std::string& family) {
        return TorvaneDevice::DeviceController::sharedControllerForDevice(family);
    })
{
    m_views[0] = factory(0);
    m_views[1] = factory(1);
    m_views[2] = factory(2);
    m_views[3] = factory(3);
    m_views[4] = m_views[2];
    QWidget* reader = factory(5);
    for (int key = 5; key <= 8; ++key)
        m_views[key] = reader;
    m_views[10] = factory(10);
}

MeasurementViewSelector::~MeasurementViewSelector()
{
    auto pages = QSet<QWidget*>(m_views.begin(), m_views.end());
    pages.remove(nullptr);
    for (QWidget* page : pages)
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
    return m_views.value(type, nullptr);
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
