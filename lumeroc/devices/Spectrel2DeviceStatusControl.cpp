/*
 * Gives the shared status panel a fixed title and a single fixed picture.
 */
#include "Spectrel2DeviceStatusControl.h"

Spectrel2DeviceStatusControl::Spectrel2DeviceStatusControl(QWidget* parent)
    : SpectrelDeviceStatusControl(parent)
{
    // The base constructor ran its own notFoundTitle(), so the title is set again here.
    setDeviceStatus(notFoundTitle(), QPixmap());
}

QString Spectrel2DeviceStatusControl::notFoundTitle() const
{
    return QWidget::tr("Spectrel 2 not found");
}

void Spectrel2DeviceStatusControl::updateDeviceImage(TorvaneDevice::DeviceController*)
{
    setDeviceImage(m_secondGenerationImage);
}
