/*
 * Supplies the target picture and turns a press of the instrument's button into a click on Next.
 */
#include "SpectrelDisplayUniformityPageView.h"

SpectrelDisplayUniformityPageView::~SpectrelDisplayUniformityPageView() = default;

QImage* SpectrelDisplayUniformityPageView::positioningImage()
{
    // Loaded on the first call and kept; the page owns it, so callers must not delete it.
    if (!m_positionImage)
        m_positionImage = std::make_unique<QImage>(QStringLiteral(":/CircleTarget.png"));
    return m_positionImage.get();
}

void SpectrelDisplayUniformityPageView::deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController* controller,
                                                                           bool fromButton)
{
    if (controller && fromButton && isVisible() && !isMeasuring())
        onNextPageClicked();
}
