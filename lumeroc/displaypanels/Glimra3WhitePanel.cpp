/*
 * Holds what the white panels share: it requires spot emission mode and puts the subclass's page
 * and instruction in place after the base class has done its own step.
 */
#include "Glimra3WhitePanel.h"

#include "DeviceConstants.h"

#include <QLabel>
#include <QStackedWidget>

Glimra3WhitePanel::Glimra3WhitePanel(bool hideSave, bool whitePoint)
    : Glimra3DisplayMeasurementBase(hideSave, whitePoint)
{
}

Glimra3WhitePanel::~Glimra3WhitePanel() = default;

std::string Glimra3WhitePanel::requiredDeviceMode() const
{
    return DeviceConstants::kKvDeviceModeSpotEmission;
}

void Glimra3WhitePanel::showMeasurementPage()
{
    Glimra3DisplayMeasurementBase::showMeasurementPage();
    showResultOr(0, measurePage());
}

void Glimra3WhitePanel::handleMode(TorvaneDevice::DeviceController* controller, const std::string& mode)
{
    Glimra3DisplayMeasurementBase::handleMode(controller, mode);
    measurementStackedWidget->setCurrentWidget(measurePage());
    // Any other mode leaves the label as it stands, so the instruction waits for the required
    // mode.
    if (mode == requiredDeviceMode())
        instructionLabel()->setText(ownInstruction());
}
