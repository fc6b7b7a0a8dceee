/*
 * Fills value from an instrument measurement, looks up its spectrum and, if the reading has no XYZ
 * yet, computes one from that spectrum and adds it.
 */
#include "DeviceReading.h"

#include "Customization.h"
#include "DisplayLog.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"
#include "Utilities.h"
#include "XYZColorValue.h"

#include "Corvex.h"

#include <memory>

bool takeReadingWithXyz(const TorvaneDevice::Measurement& measurement, KvCT::MeasuredColorValue& value,
                        KvCT::SpectralColorValue*& spectrum, const char* ownerName, const QMessageLogContext& where)
{
    const QString owner = QLatin1String(ownerName);
    spectrum = nullptr;
    if (!value.setFromDeviceMeasurement(measurement)) {
        displayLog()->error(where,
                            owner + QStringLiteral("::processMeasurements(): addColorValue() failed."));
        return false;
    }
    KvCT::ColorValue* held = nullptr;
    // A reading without a spectrum is a success, not an error: the caller sees a null spectrum and
    // true.
    if (!value.colorValue(KV_CS_SPECTRAL, held) || !held->asSpectral(spectrum) || !spectrum) {
        spectrum = nullptr;
        return true;
    }
    if (value.colorValue(KV_CS_XYZ, held))
        return true;
    auto xyz = std::make_unique<KvCT::XYZColorValue>();
    const int mode = Utilities::spectralConversionMode(value.measurementCondition());
    // Until addColorValue() succeeds the unique_ptr owns the object and frees it on failure;
    // release() below then leaves it to value.
    if (!spectrum->convertTo(*xyz, mode) || !value.addColorValue(xyz.get())) {
        displayLog()->error(where,
                            owner + QStringLiteral("::processMeasurements(): Convert-Spectral-to-XYZ failed."));
        return false;
    }
    xyz.release();
    return true;
}
