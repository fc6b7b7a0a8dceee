/*
 * Runs the flare page on the same cycle as the ambient page: a showing re-arms the request, and a
 * mode notification refreshes the picture, checks the mode and sets Next. The instrument is looked
 * up afresh at each use, so no pointer to it is kept between notifications.
 */
#include "SpectrelDisplayFlarePageView.h"

#include "DeviceConstants.h"
#include "DisplayPageIndicator.h"
#include "SpectrelDeviceController.h"

#include <QLabel>

namespace dc = DeviceConstants;

SpectrelDisplayFlarePageView::~SpectrelDisplayFlarePageView() = default;

void SpectrelDisplayFlarePageView::showPage()
{
    m_modeRequest.reset();
    DisplayFlarePageView::showPage();
}

QString SpectrelDisplayFlarePageView::instructionText() const
{
    return instructionWith(tr("Be sure to remove the ambient light calibration head from the Spectrel device."));
}

QPixmap SpectrelDisplayFlarePageView::positionCorrectPixmap() const
{
    // Looked up by the page's own family, while the mode check below uses the fixed Spectrel
    // identifier.
    auto* instrument = dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(deviceFamily()));
    return QPixmap(instrument && instrument->isSecondGeneration()
                       ? QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel-FlareMeasure_sm.png")
                       : QStringLiteral(":/deviceimages/Spectrel-FlareMeasure_sm.png"));
}

void SpectrelDisplayFlarePageView::onDeviceMode(TorvaneDevice::DeviceController*, const std::string&)
{
    pictureLabel()->setPixmap(positionCorrectPixmap());
    // The controller passed in is ignored; the shared one answers, and a null one gives false,
    // which keeps Next off.
    const bool ok = m_modeRequest.check(dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierSpectrel)));
    if (!isMeasuring())
        indicator()->setNextEnabled(ok);
}
