#include "SpectralColorValue.h"

#include "ColorToolsLogger.h"
#include "CorvexString.h"
#include "DensityColorValue.h"
#include "DeviceBaseCalibration.h"
#include "EngineIlluminant.h"
#include "EngineCodes.h"
#include "IlluminantLabConversion.h"
#include "LabColorValue.h"
#include "MeasurementRep.h"
#include "ProfilesDirectory.h"
#include "RgbColorValue.h"
#include "TorvaneStandard.h"
#include "ViewingIlluminant.h"
#include "XYZColorValue.h"

#include <algorithm>
#include <cmath>

namespace KvCT {

namespace {

QVector<double> asFactors(const QVector<double>& values, SpectralScale scale)
{
    if (scale == SpectralScale::Factors)
        return values;
    QVector<double> scaled(values);
    for (double& value : scaled)
        value *= 0.01;
    return scaled;
}

} // namespace

KvIlluminantRef createEngineIlluminant(const ViewingIlluminant& illuminant, const QString& prefix)
{
    int error = 0;
    KvIlluminantRef created = nullptr;
    QString failure;
    switch (illuminant.kind()) {
    case 0:
        created = KvIlluminantCreateForStandard(illuminant.standardIlluminant(), &error);
        failure = "KvIlluminantCreateForStandard() failed";
        break;
    case 1:
        created = KvIlluminantCreateForDaylight(illuminant.temperature(), &error);
        failure = "KvIlluminantCreateForDaylight() failed";
        break;
    case 2: {
        SpectralColorValue spectrum(illuminant.spectrum());
        created = KvIlluminantCreateForCustom(spectrum.kvUpdate(), &error);
        failure = "KvIlluminantCreateForCustom() failed";
        if (!error && created) {
            CorvexString name(illuminant.name());
            KvIlluminantSetName(created, name.uniString(), &error);
            if (error) {
                KvIlluminantRelease(created);
                KVCT_LOG_ERROR("");
                return nullptr;
            }
        }
        break;
    }
    default:
        KVCT_LOG_ERROR("Unknown illuminant type");
        return nullptr;
    }
    if (error || !created) {
        KvIlluminantRelease(created);
        KVCT_LOG_ERROR(prefix + failure);
        return nullptr;
    }
    return created;
}

SpectralColorValue::SpectralColorValue()
    : ColorValue(KV_CS_SPECTRAL)
{
}

SpectralColorValue::SpectralColorValue(const QVector<double>& values, int calibrationStandard, SpectralScale scale)
    : SpectralColorValue(values, WavelengthRange(), calibrationStandard, scale)
{
}

SpectralColorValue::SpectralColorValue(const QVector<double>& values, const WavelengthRange& range,
                                       int calibrationStandard, SpectralScale scale)
    : ColorValue(KV_CS_SPECTRAL)
    , m_range(range)
    , m_calibrationStandard(calibrationStandard)
{
    setCoordinates(values, scale);
    checkCoordinates(ColorValue::coordinates());
}

SpectralColorValue::SpectralColorValue(const SpectralColorValue& other)
    : ColorValue(other)
    , m_range(other.m_range)
    , m_calibrationStandard(other.m_calibrationStandard)
{
}

SpectralColorValue& SpectralColorValue::operator=(const SpectralColorValue& other)
{
    ColorValue::operator=(other);
    m_range = other.m_range;
    m_calibrationStandard = other.m_calibrationStandard;
    return *this;
}

SpectralColorValue& SpectralColorValue::operator=(KvColorRef color)
{
    if (assign(color))
        readSpectralParams(color);
    return *this;
}

void SpectralColorValue::setCoordinates(const TorvaneDevice::MeasurementRep& rep)
{
    const std::vector<double> delivered = rep.values();
    const QVector<double> values(delivered.begin(), delivered.end());
    const TorvaneDevice::SpectralRange range = rep.spectralRange();
    // The device layer gives the first and last wavelength; its interval field is a fixed 10 nm and
    // does not describe 20 nm data, so the interval follows from the number of values.
    const int count = values.size();
    const double interval = count > 1 ? (range.end - range.start) / (count - 1) : range.interval;
    if (count < 1 || !std::isfinite(interval) || interval <= 0) {
        KVCT_LOG_ERROR(QString("SpectralColorValue::setCoordinates(): %1 values do not fit the range %2-%3 nm.")
                           .arg(count)
                           .arg(numberText(range.start), numberText(range.end)));
        return;
    }
    setSpectrum(values, WavelengthRange(count, range.start, interval), m_calibrationStandard);
}

const QVector<double>& SpectralColorValue::coordinates() const
{
    return ColorValue::coordinates();
}

bool SpectralColorValue::setCoordinates(const QVector<double>& values)
{
    return setCoordinates(values, SpectralScale::Factors);
}

bool SpectralColorValue::setCoordinates(const QVector<double>& values, SpectralScale scale)
{
    if (!ColorValue::setCoordinates(asFactors(values, scale))) {
        KVCT_LOG_ERROR("SpectralColorValue::setCoordinates() failed.");
        return false;
    }
    return true;
}

bool SpectralColorValue::setCoordinates(const QVector<double>& values, int calibrationStandard, SpectralScale scale)
{
    if (!setCoordinates(values, scale))
        return false;
    m_calibrationStandard = calibrationStandard;
    return true;
}

bool SpectralColorValue::setSpectrum(const QVector<double>& values, const WavelengthRange& range,
                                     int calibrationStandard, SpectralScale scale)
{
    const WavelengthRange previous = m_range;
    m_range = range;
    if (setCoordinates(values, calibrationStandard, scale))
        return true;
    m_range = previous;
    return false;
}

bool SpectralColorValue::checkColorSpace(int colorSpace) const
{
    return acceptColorSpace(colorSpace, KV_CS_SPECTRAL, "SpectralColorValue", "Spectral");
}

bool SpectralColorValue::checkCoordinates(const QVector<double>& values) const
{
    return acceptCoordinateCount(values, m_range.count(), "SpectralColorValue");
}

QString SpectralColorValue::referenceProfilePath() const
{
    return ProfilesDirectory::instance()->labProfilePath();
}

bool SpectralColorValue::applyTransform(KvTransformRef, ColorValue*)
{
    return false;
}

bool SpectralColorValue::engineRange(KvSpectralRange& range) const
{
    const int count = ColorValue::coordinates().size();
    const double first = m_range.firstWavelength, interval = m_range.interval;
    if (count < 2 || count != m_range.count() || interval < 1 || first != std::floor(first) ||
        interval != std::floor(interval))
        return false;
    range.first = int(first);
    range.interval = int(interval);
    range.last = int(first + (count - 1) * interval);
    return true;
}

void SpectralColorValue::readSpectralParams(KvColorRef color)
{
    if (!color || !checkEngineColorSpace(color))
        return;
    int error = 0;
    const int count = KvColorGetNumberOfCoordinates(color, &error);
    if (error) {
        KVCT_LOG_ERROR("");
        return;
    }
    int first = 0, last = 0, interval = 0;
    KvColorGetSpectralParams(color, &first, &last, &interval, &error);
    if (error) {
        KVCT_LOG_ERROR("");
        return;
    }
    if (last != first + (count - 1) * interval) {
        KVCT_LOG_ERROR("");
        return;
    }
    m_range = WavelengthRange(count, first, interval);
    m_calibrationStandard = 1;
}

bool SpectralColorValue::coordinates(const WavelengthRange& target, QVector<double>& out) const
{
    const int n = target.count();
    if (n < 1 || n > 4096) {
        KVCT_LOG_ERROR(QString("SpectralColorValue::coordinates(): Bad range: count=%1.").arg(n));
        return false;
    }
    const QVector<double>& values = ColorValue::coordinates();
    if (values.isEmpty()) {
        KVCT_LOG_ERROR("SpectralColorValue::coordinates(): No spectral data.");
        return false;
    }
    const double ownFirst = m_range.firstWavelength, ownLast = m_range.lastWavelength;
    if (ownFirst < 0 || ownFirst > 400 || ownLast < 700) {
        KVCT_LOG_ERROR(QString("SpectralColorValue::coordinates(): Bad spectral data: start=%1, end=%2")
                           .arg(numberText(ownFirst), numberText(ownLast)));
        return false;
    }
    if (target.firstWavelength == ownFirst && target.interval == m_range.interval && n == values.size()) {
        out += values;
        return true;
    }
    // Each target band takes the spectrum at its own wavelength: with another interval on either side
    // the bands do not pair off one to one.
    out += resampled(WavelengthRange(n, target.firstWavelength, target.interval));
    return true;
}

bool SpectralColorValue::convertToRange(SpectralColorValue& out, const WavelengthRange& range,
                                        int calibrationStandard) const
{
    QVector<double> values;
    if (!coordinates(range, values))
        return false;
    out.m_range = range;
    if (!out.setCoordinates(values))
        return false;
    out.m_calibrationStandard = m_calibrationStandard;
    if (calibrationStandard != m_calibrationStandard)
        return out.convertCalibration(calibrationStandard);
    return true;
}

bool SpectralColorValue::canConvertCalibration(int from, int to)
{
    auto unconvertible = [](int code) { return code == -1 || code == 0 || code == 4; };
    if (from == to || unconvertible(from) || unconvertible(to) || to == 6)
        return false;
    // Only where the calibration library knows a correction: unchanged values are never relabelled.
    const QMap<int, int>& codes = DeviceBaseCalibration::calibrationTransformCodes();
    return KvCalTransformIsAvailable(codes.value(from, -1), codes.value(to, -1)) == 1;
}

bool SpectralColorValue::convertCalibration(int target)
{
    const int current = m_calibrationStandard;
    if (!canConvertCalibration(current, target))
        return false;
    const QMap<int, int>& codes = DeviceBaseCalibration::calibrationTransformCodes();
    QVector<double> values = ColorValue::coordinates();
    if (!KvCalTransform(values.constData(), values.size(), codes.value(current, -1), codes.value(target, -1), 0,
                        values.data())) {
        KVCT_LOG_ERROR("SpectralColorValue::convertCalibration(): Transform failed.");
        return false;
    }
    return setCoordinates(values, target);
}

QVector<double> SpectralColorValue::standardBands() const
{
    const QVector<double>& values = ColorValue::coordinates();
    const WavelengthRange standard;
    if (values.isEmpty())
        return QVector<double>(36, 0.0);
    if (m_range.firstWavelength == standard.firstWavelength && m_range.interval == standard.interval &&
        values.size() == 36)
        return values;
    return resampled(standard);
}

QVector<double> SpectralColorValue::resampled(const WavelengthRange& target) const
{
    const QVector<double>& values = ColorValue::coordinates();
    const int n = target.count();
    QVector<double> bands(n);
    const double step = m_range.interval > 0 ? m_range.interval : 10;
    for (int i = 0; i < n; ++i) {
        const double position = (target.firstWavelength + target.interval * i - m_range.firstWavelength) / step;
        if (position <= 0) {
            bands[i] = values.first();
        } else if (position >= values.size() - 1) {
            bands[i] = values.last();
        } else {
            const int below = int(position);
            const double t = position - below;
            bands[i] = values[below] * (1 - t) + values[below + 1] * t;
        }
    }
    return bands;
}

bool SpectralColorValue::convertTo(LabColorValue& out, int illuminant, int observer)
{
    if (observer != 0 && observer != 1) {
        KVCT_LOG_ERROR(QString("SpectralColorValue::convertTo(Lab): Unsupported observer %1.").arg(observer));
        return false;
    }
    const QString name = EngineCodes::illuminantName(illuminant);
    if (name.isEmpty()) {
        KVCT_LOG_ERROR(QString("SpectralColorValue::convertTo(Lab): Unsupported illuminant %1.").arg(illuminant));
        return false;
    }
    const QVector<double>& values = ColorValue::coordinates();
    int error = 0;
    KvColorRef result = KvConvertSpectralToLabWithIlluminant(
        values.constData(), name.toUtf8().constData(), observer == 0 ? 2 : 10, int(m_range.firstWavelength),
        int(m_range.lastWavelength), int(m_range.interval), &error);
    if (!takeResult(result, error, out,
                    "SpectralColorValue::convertTo(Lab): KvConvertSpectralToLabWithIlluminant() failed. Error=%1."))
        return false;
    out.setIlluminant(illuminant);
    out.setObserver(observer);
    return true;
}

bool SpectralColorValue::convertTo(LabColorValue& out, const ViewingIlluminant& illuminant, int adaptation)
{
    const IlluminantLabConversion conversion(illuminant, QStringLiteral("SpectralColorValue::convertTo(): "));
    if (!conversion.ready())
        return false;
    // The spectrum resampled onto the engine's 36 standard bands.
    const QVector<double> bands = standardBands();
    return conversion.adapt(bands.constData(), 36, KV_CS_SPECTRAL, adaptation, out);
}

bool SpectralColorValue::hasEngineLayout() const
{
    const int count = ColorValue::coordinates().size();
    if (m_range.interval != 10 || count != m_range.count())
        return false;
    return count == 31 ? m_range.firstWavelength == 400 : m_range.firstWavelength == 380;
}

QVector<double> SpectralColorValue::engineValues() const
{
    return hasEngineLayout() ? ColorValue::coordinates() : standardBands();
}

bool SpectralColorValue::convertTo(XYZColorValue& out, int mode)
{
    // The engine reads a bare list of values in its default layout for the count.
    const QVector<double> values = engineValues();
    int error = 0;
    KvColorRef result = KvConvertSpectralToXyz(values.constData(), nullptr, mode, values.size(), &error);
    return takeResult(result, error, out, "SpectralColorValue::convertTo(): KvConvertSpectralToXyz failed: %1");
}

bool SpectralColorValue::convertToSrgb(RgbColorValue& out)
{
    const QVector<double>& values = ColorValue::coordinates();
    int error = 0;
    KvColorRef result = KvConvertSpectralToSrgb(values.constData(), "D50", 2, int(m_range.firstWavelength),
                                                int(m_range.lastWavelength), int(m_range.interval), &error);
    return takeResult(result, error, out, "SpectralColorValue::convertTo(sRGB): KvConvertSpectralToSrgb() failed. Error=%1.");
}

bool SpectralColorValue::convertTo(DensityColorValue& out)
{
    using Create = KvColorSpaceDefinitionRef (*)(int*);
    static const QMap<int, Create> definitions{
        {KV_CS_DENSITY_VISUAL, KvCreate_ISO_Density_Visual_ColorSpaceDefinition},
        {KV_CS_DENSITY_TYPE1, KvCreate_ISO_Density_Type1_ColorSpaceDefinition},
        {KV_CS_DENSITY_TYPE2, KvCreate_ISO_Density_Type2_ColorSpaceDefinition},
        {KV_CS_DENSITY_STATUS_A, KvCreate_ISO_Density_Status_A_ColorSpaceDefinition},
        {KV_CS_DENSITY_STATUS_M, KvCreate_ISO_Density_Status_M_ColorSpaceDefinition},
        {KV_CS_DENSITY_STATUS_T, KvCreate_ISO_Density_Status_T_ColorSpaceDefinition},
        {KV_CS_DENSITY_STATUS_E, KvCreate_ISO_Density_Status_E_ColorSpaceDefinition},
        {KV_CS_DENSITY_STATUS_I, KvCreate_ISO_Density_Status_I_ColorSpaceDefinition}};
    const Create create = definitions.value(out.colorSpace(), nullptr);
    if (!create) {
        KVCT_LOG_ERROR("SpectralColorValue::convertTo(): Invalid density color space");
        return false;
    }
    int error = 0;
    KvColorSpaceDefinitionRef definition = create(&error);
    if (error || !definition) {
        KvColorSpaceDefinitionRelease(definition);
        KVCT_LOG_ERROR("SpectralColorValue::convertTo(): KvCreateD502degLabColorSpaceDefinition() failed.");
        return false;
    }
    const QVector<double> bands = standardBands();
    KvColorRef color = KvColorCreate(bands.constData(), 36, KV_CS_SPECTRAL, nullptr, &error);
    if (error) {
        KvColorRelease(color);
        KvColorSpaceDefinitionRelease(definition);
        KVCT_LOG_ERROR("SpectralColorValue::convertTo(): KvColorCreate() failed.");
        return false;
    }
    KvColorRef* results = KvConvertColorsWithColorSpaceDefinition(&color, 1, definition, &error);
    const bool ok = !error && results;
    if (ok)
        out = results[0];
    else
        KVCT_LOG_ERROR("SpectralColorValue::convertTo(): KvConvertColorsWithColorSpaceDefinition() failed.");
    KvColorArrayRelease(results, results ? 1 : 0);
    KvColorRelease(color);
    KvColorSpaceDefinitionRelease(definition);
    return ok;
}

bool SpectralColorValue::convertToD50Lab(LabColorValue& out, const ColorValue& white, QVector<double>& parameters)
{
    const int count = ColorValue::coordinates().size();
    if (count != 31 && count != 36)
        KVCT_LOG_ERROR(QString("This spectral has %1 coordinates. Conversion to Lab D50 is only supported for "
                               "emissive spectrals of 31 or 36 coordinates.")
                           .arg(count));
    KvColorRef color = kvUpdate();
    KvColorRef whiteColor = const_cast<ColorValue&>(white).kvUpdate();
    int error = 0;
    KvColorRef* results =
        KvConvertDisplayMeasurmentsToD50Lab(&color, 1, whiteColor, parameters.isEmpty() ? nullptr : parameters.constData(), &error);
    const bool ok = !error && results;
    if (ok)
        out = results[0];
    KvColorArrayRelease(results, results ? 1 : 0);
    return ok;
}

double SpectralColorValue::lux()
{
    const QVector<double> values = engineValues();
    int error = 0;
    const double lux = KvGetLUXFromEmissiveSpectral31Or36(values.constData(), 1, values.size(), &error);
    if (error) {
        KVCT_LOG_ERROR(QString("SpectralColorValue::lux. Failed to convert spectral to LUX. ErrorCode [%1]").arg(error));
        return -1;
    }
    return lux;
}

bool SpectralColorValue::colorTemperature(double& out)
{
    int error = 0;
    out = KvGetColorTempFromSpectralEmissive(kvUpdate(), &error);
    if (error) {
        KVCT_LOG_ERROR(QString("SpectralColorValue::colorTemperature. Failed to convert spectral to colorTemperature. "
                               "ErrorCode [%1]")
                           .arg(error));
        return false;
    }
    return true;
}

bool SpectralColorValue::setDisplayRGB(int display, QColor& out)
{
    LabColorValue lab;
    if (!convertTo(lab, 1, 0)) {
        out = QColor(255, 255, 255, 255);
        return false;
    }
    out = lab.displayRGB(display);
    return true;
}

} // namespace KvCT
