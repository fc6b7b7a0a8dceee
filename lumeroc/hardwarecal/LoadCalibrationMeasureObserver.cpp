/*
 * Only logs the display and measure requests of a send, and emits its completion code unchanged as
 * a signal.
 */
#include "LoadCalibrationMeasureObserver.h"

#include <QDebug>

void LoadCalibrationMeasureObserver::display()
{
    qDebug() << "LoadCalibrationMeasureObserver::display";
}

void LoadCalibrationMeasureObserver::measure()
{
    qDebug() << "LoadCalibrationMeasureObserver::measure";
}

void LoadCalibrationMeasureObserver::complete(int statusCode)
{
    emit sgSendComplete(statusCode);
}
