/*
 * Turns each observer call into a log entry, a signal or both, holding no state between calls.
 */
#include "VelmireMeasureObserver.h"

#include "Customization.h"
#include "DisplayLog.h"
#include "Logger.h"
#include "RgbColorValue.h"

void VelmireMeasureObserver::display()
{
    CVAL::RgbColorValue value;
    target(value);
    Logger* log = displayLog();
    log->info(QStringLiteral("Target: R: %1 G: %2 B: %3").arg(value.R()).arg(value.G()).arg(value.B()));
    // The signal takes a non-const reference, so it needs a named object; this one lives only
    // until display() returns.
    KvCT::RgbColorValue rgb(value.R(), value.G(), value.B());
    emit sgDisplayColor(rgb);
}

void VelmireMeasureObserver::measure()
{
    emit sgMeasure();
}

void VelmireMeasureObserver::complete(int statusCode)
{
    displayLog()->error(LOG_HERE,
                        QStringLiteral("Calibration complete: code = %1").arg(statusCode));
    emit sgCalibrationComplete(statusCode);
}
