/*
 * Drops text messages and hands status codes to the controller, progress first and then message.
 */
#include "LoadCalibrationMessageObserver.h"

#include "BaseDisplayController.h"

#include <QDebug>

void LoadCalibrationMessageObserver::update(const std::string&)
{
}

void LoadCalibrationMessageObserver::statusUpdate(int status)
{
    qDebug().nospace() << "LoadCalibrationMessageObserver::statusUpdate = " << status;
    // The QPointer turns null when the controller is destroyed; later codes are then only logged.
    if (BaseDisplayController* controller = m_controller.data()) {
        controller->updateProgress(status);
        controller->updateMessage(status);
    }
}

void LoadCalibrationMessageObserver::setDisplayController(BaseDisplayController* controller)
{
    m_controller = controller;
}
