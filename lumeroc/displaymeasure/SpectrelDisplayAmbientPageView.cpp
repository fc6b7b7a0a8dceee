#include "SpectrelDisplayAmbientPageView.h"

#include "DeviceConstants.h"
#include "DisplayPageIndicator.h"
#include "SpectrelDeviceController.h"

#include <QLabel>

namespace dc = DeviceConstants;

SpectrelDisplayAmbientPageView::~SpectrelDisplayAmbientPageView() = default;

void SpectrelDisplayAmbientPageView::showFullScreenPage()
{
    m_modeRequested = false;
    DisplayAmbientPageView::showFullScreenPage();
}

QString SpectrelDisplayAmbientPageView::instructionText() const
{
    return tr("<p>Place your %1 on your work surface under the lighting conditions you normally use to view your "
              "printed output. Be sure to attach the ambient light calibration head to the Spectrel device.</p>"
              "<p>Click \"Next\" when you are ready</p>")
        .arg(QString::fromStdString(dc::kKvDeviceIdentifierSpectrel));
}

QPixmap SpectrelDisplayAmbientPageView::positionCorrectPixmap() const
{
    auto* instrument = dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierSpectrel));
    return QPixmap(instrument && instrument->isSecondGeneration()
                       ? QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel_AmbientLight_sm.png")
                       : QStringLiteral(":/deviceimages/SpectrelLuminationAmbient_sm.png"));
}

void SpectrelDisplayAmbientPageView::updateForDeviceMode(TorvaneDevice::DeviceController* controller,
                                                         const std::string&)
{
    deviceImageLabel()->setPixmap(positionCorrectPixmap());
    // The notifying controller is the one asked; another family's cannot be switched.
    auto* instrument = dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(controller);
    const bool ok = instrument && instrument->mode() == dc::kKvDeviceModeSpotAmbientLight;
    // One request per showing: the instrument confirms with a mode notification, which runs this again.
    if (instrument && !ok && !m_modeRequested) {
        m_modeRequested = true;
        ++m_modeRequests;
        instrument->setPendingMode(dc::kKvDeviceModeSpotAmbientLight);
    }
    if (!isMeasuring())
        indicator()->setNextEnabled(ok);
}
