#pragma once

#include "ColorValue.h"
#include "WavelengthRange.h"

class ViewingIlluminant;

namespace KvCT {

class DensityColorValue;
class LabColorValue;
class XYZColorValue;

// How the values a caller hands over are scaled: factors (reflectance 1 for the perfect white, or
// emission as it is) or reflectance in percent. The caller says which; the values never decide.
enum class SpectralScale { Factors, Percent };

// One spectrum (colour-space code 12) with its band layout and instrument calibration standard. The
// values are kept as factors.
class SpectralColorValue : public ColorValue
{
public:
    SpectralColorValue();
    SpectralColorValue(const QVector<double>& values, int calibrationStandard,
                       SpectralScale scale = SpectralScale::Factors);
    SpectralColorValue(const QVector<double>& values, const WavelengthRange& range, int calibrationStandard,
                       SpectralScale scale = SpectralScale::Factors);
    SpectralColorValue(const SpectralColorValue& other);
    SpectralColorValue& operator=(const SpectralColorValue& other);
    SpectralColorValue& operator=(KvColorRef color);

    using ColorValue::setCoordinates;
    // An instrument's spectrum (factors): the layout is the representation's first and last
    // wavelength with as many bands as it has values, and replaces the value's together with them.
    void setCoordinates(const TorvaneDevice::MeasurementRep& rep) override;
    const QVector<double>& coordinates() const override;
    // The values as factors, one per band of the current range.
    bool setCoordinates(const QVector<double>& values) override;
    bool setCoordinates(const QVector<double>& values, SpectralScale scale);
    bool setCoordinates(const QVector<double>& values, int calibrationStandard,
                        SpectralScale scale = SpectralScale::Factors);
    // Range and values together: when the values are refused the value keeps its old range too.
    bool setSpectrum(const QVector<double>& values, const WavelengthRange& range, int calibrationStandard,
                     SpectralScale scale = SpectralScale::Factors);

    const WavelengthRange& range() const { return m_range; }
    int calibrationStandard() const { return m_calibrationStandard; }
    void setCalibrationStandard(int standard) { m_calibrationStandard = standard; }

    void readSpectralParams(KvColorRef color);
    // Appends the spectrum laid out on another range: the value at each band's wavelength, linear
    // between the own bands and held at the end values outside them (any interval on either side).
    bool coordinates(const WavelengthRange& range, QVector<double>& out) const;
    bool convertToRange(SpectralColorValue& out, const WavelengthRange& range, int calibrationStandard) const;
    // False also when there is nothing to convert (see canConvertCalibration).
    bool convertCalibration(int targetStandard);
    // Whether a spectrum in one calibration standard can be converted to another: both known (not -1,
    // 0 or NIST 4), the target not 6, different, and a correction between them known to the
    // calibration-transform library (none is today: spectra keep the standard they were measured in).
    static bool canConvertCalibration(int from, int to);

    // Conversions through the colour engine.
    bool convertTo(LabColorValue& out, int illuminant, int observer);
    bool convertTo(LabColorValue& out, const ViewingIlluminant& illuminant, int adaptation);
    bool convertTo(XYZColorValue& out, int mode);
    bool convertTo(DensityColorValue& out);
    bool convertToSrgb(RgbColorValue& out) override;
    bool convertToD50Lab(LabColorValue& out, const ColorValue& white, QVector<double>& parameters);
    // Illuminance of an emissive spectrum; -1 when the engine cannot compute it.
    double lux();
    bool colorTemperature(double& out);
    bool setDisplayRGB(int display, QColor& out) override;

    QString referenceProfilePath() const override;
    bool applyTransform(KvTransformRef transform, ColorValue* out) override;
    bool checkColorSpace(int colorSpace) const override;
    bool checkCoordinates(const QVector<double>& values) const override;

    // The spectrum resampled onto 380-730 nm by 10 nm (linear between bands, end values held).
    QVector<double> standardBands() const;

private:
    QVector<double> resampled(const WavelengthRange& target) const;
    // Whether the values lie in the engine's default layout for their count (380 nm, or 400 nm for
    // 31 values, by 10 nm); else the engine gets the 36 standard bands.
    bool hasEngineLayout() const;
    QVector<double> engineValues() const;

protected:
    bool engineRange(KvSpectralRange& range) const override;

private:
    WavelengthRange m_range;
    int m_calibrationStandard = 0;
};

} // namespace KvCT
