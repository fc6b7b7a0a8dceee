#include "VelmireMeasureObserver.h"

#include "Customization.h"
#include "Logger.h"
#include "RgbColorValue.h"

void VelmireMeasureObserver::display()
{
    CVAL::RgbColorValue value;
    target(value);
    Logger* log = Logger::instance(Customization::instance()->displayLoggerFileName());
    log->info(QStringLiteral("Target: R: %1 G: %2 B: %3").arg(value.r).arg(value.g).arg(value.b));
    KvCT::RgbColorValue rgb(value.r, value.g, value.b);
    emit sgDisplayColor(rgb);
}

void VelmireMeasureObserver::measure()
{
    emit sgMeasure();
}

void VelmireMeasureObserver::complete(int statusCode)
{
    Logger::instance(Customization::instance()->displayLoggerFileName())
        ->error(QStringLiteral("Sources/Display/DisplayCalibration/VelmireMeasureObserver:51"),
                QStringLiteral("Calibration complete: code = %1").arg(statusCode));
    emit sgCalibrationComplete(statusCode);
}
