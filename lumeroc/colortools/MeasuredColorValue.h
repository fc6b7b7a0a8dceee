#pragma once

#include "Color.h"
#include "ColorTypeList.h"

#include <QObject>
#include <QString>

class ViewingIlluminant;

namespace TorvaneDevice {
class Measurement;
class MeasurementRep;
} // namespace TorvaneDevice

namespace KvCT {

class ColorValue;
class LabColorValue;
class Patch;
class RgbColorValue;
class SpectralColorValue;

// One measurement of one patch under one measurement condition (-1 none, 0 M0, 1 M1, 2 M2, 3 custom,
// 4 ambient, 5 emissive): its colour values, illuminance and colour temperature.
class MeasuredColorValue : public QObject
{
public:
    MeasuredColorValue();
    MeasuredColorValue(int condition, Patch* owner);
    MeasuredColorValue(const MeasuredColorValue& other);
    MeasuredColorValue& operator=(const MeasuredColorValue& other);
    ~MeasuredColorValue() override;

    void clear();
    int measurementCondition() const { return m_condition; }
    void setMeasurementCondition(int condition);
    Patch* owner() const { return m_owner; }
    void setOwner(Patch* owner);

    bool addColorValue(ColorValue* value);
    bool setColorValue(ColorValue* value);
    // Deletes the held values of that colour space; false when there was none.
    bool removeColorValue(int colorSpace);
    bool colorValue(int colorSpace, ColorValue*& out) const;
    bool colorValueByIndex(int index, ColorValue*& out) const;
    int colorValueCount() const { return m_values.size(); }
    int colorSpaceCount(int colorSpace) const;
    bool findColorValue(const ColorTypeList& types, ColorValue*& out) const;
    bool firstColorValue(bool flag, ColorValue*& out) const;
    // The measurement's spectrum (its value in the spectral colour space); false when it has none.
    bool spectralValue(SpectralColorValue*& out) const;
    const Color& colorValues() const { return m_values; }

    bool lux(double& out) const;
    void setLux(double lux) { m_lux = lux; }
    bool colorTemperature(double& out) const;
    void setColorTemperature(double kelvin) { m_colorTemperature = kelvin; }

    // Lab for D50 and the 2 degree observer, from XYZ, spectrum or a stored D50 Lab.
    bool labValue(LabColorValue& out) const;
    bool convertTo(ColorValue& out, const ViewingIlluminant& illuminant, int adaptation) const;
    bool convertTo(RgbColorValue& out) const;
    // Whether the other holds values that can be added to these: as many, and at each position one of
    // the same colour space with as many coordinates.
    bool matches(const MeasuredColorValue& other) const;
    // Adds the other's values by position (for averaging) and divides every value. Unless the other
    // matches, nothing is added and false is returned (logged).
    bool sum(const MeasuredColorValue& other);
    bool divide(int n);
    QString conditionName() const;

    bool setFromDeviceMeasurement(const TorvaneDevice::Measurement& measurement);
    bool setFromMeasurementRep(const TorvaneDevice::MeasurementRep& rep);
    // Colour-space code of an instrument representation's name ("XYZ", "Lab", "Spectral", "yxY";
    // 29 for any other).
    static int colorSpaceOfName(const QString& name);

private:
    int m_condition = -1;
    Color m_values;
    Patch* m_owner = nullptr;
    double m_lux = -1;
    double m_colorTemperature = -1;
};

} // namespace KvCT
