#include "Glimra3DisplayAmbientPageView.h"

#include "DeviceConstants.h"
#include "DisplayPageIndicator.h"
#include "Glimra3Light.h"

#include <QLabel>

Glimra3DisplayAmbientPageView::~Glimra3DisplayAmbientPageView() = default;

QString Glimra3DisplayAmbientPageView::instructionText() const
{
    return tr("<p>Place your Glimra on your work surface under the lighting conditions you normally use to view your "
              "printed output. Be sure the ambient diffuser is in place over the instrument optics.</p><p>Click "
              "\"Next\" when you are ready</p>");
}

QPixmap Glimra3DisplayAmbientPageView::positionCorrectPixmap() const
{
    return QPixmap(QStringLiteral(":/deviceimages/Glimra3/Glimra3-AmbientMode_sm.png"));
}

QPixmap Glimra3DisplayAmbientPageView::positionWrongPixmap()
{
    return QPixmap(QStringLiteral(":/deviceimages/Glimra3/Glimra3-AmbientMeasurement_sm.png"));
}

void Glimra3DisplayAmbientPageView::updateForDeviceMode(TorvaneDevice::DeviceController* controller,
                                                        const std::string& mode)
{
    const bool right = mode == DeviceConstants::kKvDeviceModeSpotAmbientLight;
    Glimra3Light::showWaiting(controller, right);
    deviceImageLabel()->setPixmap(right ? positionCorrectPixmap() : positionWrongPixmap());
    // A reading on its way keeps Next off; the reading itself is refused outside the ambient mode.
    if (!isMeasuring())
        indicator()->setNextEnabled(right);
}

void Glimra3DisplayAmbientPageView::onPreviousPageClicked()
{
    Glimra3Light::pulseOnLeaving(deviceFamily());
    DisplayAmbientPageView::onPreviousPageClicked();
}
