/*
 * Picks the setup picture and holds Next back until the instrument measures emission. It follows
 * the same rule as SpectrelModeRequest, one request per showing, but with a flag and a counter of
 * its own: showPage clears the flag, the counter runs on.
 */
#include "SpectrelDisplayInstructionPageView.h"

#include "DeviceConstants.h"
#include "SpectrelDeviceController.h"

#include <QPushButton>

namespace dc = DeviceConstants;

namespace {

// The shared instrument, or null when there is none or it is of another type; callers must check.
TorvaneDevice::SpectrelDeviceController* spectrel()
{
    return dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierSpectrel));
}

} // namespace

SpectrelDisplayInstructionPageView::~SpectrelDisplayInstructionPageView() = default;

void SpectrelDisplayInstructionPageView::showPage(ePageAction pageAction)
{
    m_modeRequested = false;
    DisplayInstructionPageView::showPage(pageAction);
}

QPixmap SpectrelDisplayInstructionPageView::instructionPixmap()
{
    TorvaneDevice::SpectrelDeviceController* instrument = spectrel();
    // No instrument counts as not second generation, so a picture is chosen in that case too.
    const bool second = instrument && instrument->isSecondGeneration();
    if (isProjector())
        return QPixmap(second ? QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel_ProjectorScreen_sm.png")
                              : QStringLiteral(":/deviceimages/ProjectorScreen_sm.png"));
    return QPixmap(second ? QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel_DisplaySetup_sm.png")
                          : QStringLiteral(":/deviceimages/SpectrelMonitorCal_place_sm.png"));
}

void SpectrelDisplayInstructionPageView::onDeviceModeChanged()
{
    TorvaneDevice::SpectrelDeviceController* instrument = spectrel();
    const bool ok = instrument && instrument->mode() == dc::kKvDeviceModeSpotEmission;
    if (instrument && !ok && !m_modeRequested) {
        // Set before the request goes out, so that a mode change reported from inside the call
        // does not send a second one.
        m_modeRequested = true;
        ++m_modeRequests;
        instrument->setPendingMode(dc::kKvDeviceModeSpotEmission);
    }
    nextButton()->setEnabled(ok);
}
