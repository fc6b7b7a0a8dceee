#include "DisplayAmbientPageModel.h"

#include "Customization.h"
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
        Logger::instance(Customization::instance()->displayLoggerFileName())
            ->info(QStringLiteral("Data measurement data not contain any LUX data"));
        return false;
    }
    m_options->ambientIlluminance = lux;
    return true;
}
