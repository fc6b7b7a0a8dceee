/*
 * Gives a stored coordinate triple the reading of blue, green and red density, and overrides the
 * checks, text and reference profile of its base to suit.
 */
#pragma once

#include "ColorValue.h"

namespace KvCT {

// Three optical densities (blue, green, red) under one ISO density definition (codes 21 to 28,
// fixed at construction).
class DensityColorValue : public ColorValue
{
public:
    // Explicit, so that a bare number is not taken for a colour value: the argument is the density
    // code, and the three densities start at 0.
    explicit DensityColorValue(int colorSpace);
    DensityColorValue(const QVector<double>& coordinates, int colorSpace);
    DensityColorValue(double blue, double green, double red, int colorSpace);
    DensityColorValue(const double* values, unsigned count, int colorSpace);
    DensityColorValue(const DensityColorValue& other) = default;
    DensityColorValue& operator=(const DensityColorValue& other) = default;
    DensityColorValue& operator=(KvColorRef color);

    // Index 0 is blue and index 2 is red, the reverse of the usual RGB order.
    double blue() const { return component(0); }
    double green() const { return component(1); }
    double red() const { return component(2); }
    void setBlue(double value) { setComponent(0, value); }
    void setGreen(double value) { setComponent(1, value); }
    void setRed(double value) { setComponent(2, value); }

    QString toString() const override;
    QString referenceProfilePath() const override;
    bool checkColorSpace(int colorSpace) const override;
    bool checkCoordinates(const QVector<double>& coordinates) const override;
};

} // namespace KvCT
