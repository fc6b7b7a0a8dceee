#include "Glimra3DisplayFlarePageView.h"

#include "DeviceConstants.h"
#include "DisplayPageIndicator.h"
#include "Glimra3Light.h"

#include <QLabel>

Glimra3DisplayFlarePageView::~Glimra3DisplayFlarePageView() = default;

QString Glimra3DisplayFlarePageView::instructionText() const
{
    return instructionWith(tr("Be sure to rotate the ambient diffuser to instrument rear position."));
}

QPixmap Glimra3DisplayFlarePageView::positionCorrectPixmap() const
{
    return QPixmap(QStringLiteral(":/deviceimages/Glimra3/Glimra3-FlareMeasure_sm.png"));
}

void Glimra3DisplayFlarePageView::onDeviceMode(TorvaneDevice::DeviceController* controller, const std::string& mode)
{
    const bool right = mode == DeviceConstants::kKvDeviceModeSpotEmission;
    Glimra3Light::showWaiting(controller, right);
    pictureLabel()->setPixmap(right ? positionCorrectPixmap()
                                    : QPixmap(QStringLiteral(":/deviceimages/Glimra3/Glimra3-DisplayMeasure01_sm.png")));
    if (!isMeasuring())
        indicator()->setNextEnabled(right);
}

void Glimra3DisplayFlarePageView::onPreviousPageClicked()
{
    Glimra3Light::pulseOnLeaving(deviceFamily());
    DisplayFlarePageView::onPreviousPageClicked();
}
