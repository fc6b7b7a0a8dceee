/*
 * Declares a colour value that separates luminance from chromaticity, with conversions to XYZ, Lab
 * and display RGB. The engine-based conversions are not const, while toXYZ is, as it only reads
 * the components.
 */
#pragma once

#include "ColorValue.h"

namespace KvCT {

class LabColorValue;
class XYZColorValue;

// Luminance Y with chromaticity x, y (colour-space code 4).
class YxyColorValue : public ColorValue
{
public:
    YxyColorValue();
    explicit YxyColorValue(const QVector<double>& coordinates);
    YxyColorValue(double Y, double x, double y);
    YxyColorValue(const double* values, unsigned count);
    YxyColorValue(const YxyColorValue& other) = default;
    YxyColorValue& operator=(const YxyColorValue& other) = default;
    YxyColorValue& operator=(KvColorRef color);

    using ColorValue::setCoordinates;
    // Device representations carry y, x, Y.
    void setCoordinates(const TorvaneDevice::MeasurementRep& rep) override;

    // The accessors fix the component order as Y, x, y; code that passes a coordinate vector must
    // follow it.
    double Y() const { return component(0); }
    double x() const { return component(1); }
    double y() const { return component(2); }
    // The setters return whether the whole value, not just the changed component, passes
    // checkCoordinates.
    bool setY(double value);
    bool setx(double value);
    bool sety(double value);

    // False when y is below 0.001.
    bool toXYZ(XYZColorValue& out) const;
    bool convertTo(LabColorValue& out, int illuminant, int observer);
    bool setDisplayRGB(int display, QColor& out) override;

    QString referenceProfilePath() const override;
    bool applyTransform(KvTransformRef transform, ColorValue* out) override;
    bool checkColorSpace(int colorSpace) const override;
    bool checkCoordinates(const QVector<double>& coordinates) const override;
};

} // namespace KvCT
