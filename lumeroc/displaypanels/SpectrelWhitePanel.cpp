/*
 * Sets the spot emission mode for white readings and picks between the result page and the derived
 * panel's own measurement page.
 */
#include "SpectrelWhitePanel.h"

#include "DeviceConstants.h"
#include "Utilities.h"

SpectrelWhitePanel::SpectrelWhitePanel(bool hideSave, bool whitePoint, int resultKind)
    : SpectrelPicturePanel(hideSave, whitePoint), m_resultKind(resultKind)
{
}

SpectrelWhitePanel::~SpectrelWhitePanel() = default;

std::string SpectrelWhitePanel::requiredDeviceMode() const
{
    return DeviceConstants::kKvDeviceModeSpotEmission;
}

void SpectrelWhitePanel::showMeasurementPage()
{
    SpectrelPicturePanel::showMeasurementPage();
    // Runs after the base class's version, so this choice of page has the last word.
    showResultOr(m_resultKind, measurePage());
}

void SpectrelWhitePanel::showEvent(QShowEvent* event)
{
    SpectrelPicturePanel::showEvent(event);
    Utilities::processEvents();
}
