/*
 * Ties the Next button to the instrument's mode. Showing the page re-arms the mode request; a mode
 * notification then picks the picture again, runs the request's check and sets Next from its
 * answer.
 */
#include "SpectrelDisplayAmbientPageView.h"

#include "DeviceConstants.h"
#include "DisplayPageIndicator.h"
#include "SpectrelDeviceController.h"

#include <QLabel>

namespace dc = DeviceConstants;

SpectrelDisplayAmbientPageView::~SpectrelDisplayAmbientPageView() = default;

void SpectrelDisplayAmbientPageView::showFullScreenPage()
{
    // Re-armed before the base shows the page, so that a check made during the showing already
    // counts as part of it.
    m_modeRequest.reset();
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
    // With no spectrophotometer connected the cast is null and the first picture of the two is not
    // chosen, but the second.
    return QPixmap(instrument && instrument->isSecondGeneration()
                       ? QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel_AmbientLight_sm.png")
                       : QStringLiteral(":/deviceimages/SpectrelLuminationAmbient_sm.png"));
}

void SpectrelDisplayAmbientPageView::updateForDeviceMode(TorvaneDevice::DeviceController* controller,
                                                         const std::string&)
{
    // Chosen again at each notification, since the generation is known only from the connected
    // controller.
    deviceImageLabel()->setPixmap(positionCorrectPixmap());
    // The notifying controller is the one asked; another family's cannot be switched.
    const bool ok = m_modeRequest.check(dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(controller));
    // During a reading Next is left as it is, though the mode check above has still been made.
    if (!isMeasuring())
        indicator()->setNextEnabled(ok);
}
