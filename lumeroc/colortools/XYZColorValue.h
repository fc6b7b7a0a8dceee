#pragma once

#include "ColorValue.h"

class ViewingIlluminant;

namespace KvCT {

class LabColorValue;
class UVPrimeColorValue;
class YxyColorValue;

// CIE tristimulus values X, Y, Z (colour-space code 0).
class XYZColorValue : public ColorValue
{
public:
    XYZColorValue();
    explicit XYZColorValue(const QVector<double>& coordinates);
    XYZColorValue(double X, double Y, double Z);
    XYZColorValue(const double* values, unsigned count);
    XYZColorValue(const XYZColorValue& other);
    XYZColorValue& operator=(const XYZColorValue& other);
    // Takes only an XYZ engine colour (or null); anything else leaves the value unchanged.
    XYZColorValue& operator=(KvColorRef color);

    double X() const { return component(0); }
    double Y() const { return component(1); }
    double Z() const { return component(2); }
    int displayMethod() const { return m_displayMethod; }
    void setDisplayMethod(int method) { m_displayMethod = method; }

    bool colorTemperature(double& kelvin);
    bool convertTo(LabColorValue& out, int illuminant, int observer);
    bool convertTo(LabColorValue& out, const ViewingIlluminant& illuminant, int adaptation);
    bool toYxy(YxyColorValue& out);
    bool toUVPrime(UVPrimeColorValue& out) const;
    bool displayMeasurementToD50Lab(LabColorValue& out, const XYZColorValue& reference, QVector<double>& parameters);
    bool setDisplayRGB(int display, QColor& out) override;
    // The white of each display, shared by every thread: a registered white replaces the earlier one,
    // and a reader gets its own copy, so a later registration never pulls a white from under it.
    static bool setDisplayWhite(const XYZColorValue& white, int display);
    static XYZColorValue displayWhite(int display);
    double distance(const XYZColorValue& other) const;
    bool sum(double& total) const;

    QString toString() const override;
    QString referenceProfilePath() const override;
    bool applyTransform(KvTransformRef transform, ColorValue* out) override;
    bool checkColorSpace(int colorSpace) const override;
    bool checkCoordinates(const QVector<double>& coordinates) const override;

private:
    int m_displayMethod = 1;
};

// Lab of an engine colour through a Lab definition set to a standard illuminant and observer; false
// at the first failing step (logged with prefix when it is not empty).
bool labUnderIlluminant(KvColorRef color, int illuminant, int observer, LabColorValue& out, const QString& prefix);

// X, Y, Z (Y = 100) of the white of a standard illuminant (engine code) for an observer code (0: 2
// degrees, 1: 10 degrees): the perfect reflector through a definition set to them, the same white the
// Lab conversions above are relative to. False with the engine's error code when either is refused.
bool standardWhite(int illuminant, int observer, double white[3], int& error);

} // namespace KvCT
