#pragma once

#include "ColorValue.h"
#include "WavelengthRange.h"

class ViewingIlluminant;

namespace KvCT {

class DensityColorValue;
class LabColorValue;
class XYZColorValue;

// One spectrum (colour-space code 12) with its band layout and instrument calibration standard.
class SpectralColorValue : public ColorValue
{
public:
    SpectralColorValue();
    SpectralColorValue(const QVector<double>& values, int calibrationStandard);
    SpectralColorValue(const QVector<double>& values, const WavelengthRange& range, int calibrationStandard);
    SpectralColorValue(const SpectralColorValue& other);
    SpectralColorValue& operator=(const SpectralColorValue& other);
    SpectralColorValue& operator=(KvColorRef color);

    using ColorValue::setCoordinates;
    void setCoordinates(const TorvaneDevice::MeasurementRep& rep) override;
    const QVector<double>& coordinates() const override;
    // Values above 2 are percent and are scaled to factors.
    bool setCoordinates(const QVector<double>& values) override;
    bool setCoordinates(const QVector<double>& values, int calibrationStandard);
    bool setSpectrum(const QVector<double>& values, const WavelengthRange& range, int calibrationStandard);

    const WavelengthRange& range() const { return m_range; }
    int calibrationStandard() const { return m_calibrationStandard; }
    void setCalibrationStandard(int standard) { m_calibrationStandard = standard; }

    void readSpectralParams(KvColorRef color);
    // Appends the spectrum laid out on another range (bands taken one to one).
    bool coordinates(const WavelengthRange& range, QVector<double>& out) const;
    bool convertToRange(SpectralColorValue& out, const WavelengthRange& range, int calibrationStandard) const;
    bool convertCalibration(int targetStandard);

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
