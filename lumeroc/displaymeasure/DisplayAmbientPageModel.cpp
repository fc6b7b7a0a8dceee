/*
 * Reads the lux value of one reading into a local and writes the options only after that
 * succeeded, so a null or lux-less reading leaves an earlier ambient value standing.
 */
#include "DisplayAmbientPageModel.h"

#include "Customization.h"
#include "DisplayLog.h"
#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"
#include "MeasuredColorValue.h"

DisplayAmbientPageModel::DisplayAmbientPageModel(DisplayProfileOptionsInfo* options)
    : m_options(options)
{
}

bool DisplayAmbientPageModel::storeMeasuredAmbient(const KvCT::MeasuredColorValue* reading)
{
    double lux = -1;
    if (!reading || !reading->lux(lux)) {
        displayLog()->info(QStringLiteral("Data measurement data not contain any LUX data"));
        return false;
    }
    m_options->ambientIlluminance = lux;
    return true;
}
