/*
 * Names the two stored coordinates: x is component 0 and y is component 1, so a vector passed in
 * must hold them in that order.
 */
#pragma once

#include "ChromaticityColorValue.h"

namespace KvCT {

// Chromaticity x, y (colour-space code 18).
class xyColorValue : public ChromaticityColorValue
{
public:
    xyColorValue();
    explicit xyColorValue(const QVector<double>& coordinates);
    xyColorValue& operator=(KvColorRef color);

    double x() const { return component(0); }
    double y() const { return component(1); }
    void setX(double value) { setComponent(0, value); }
    void setY(double value) { setComponent(1, value); }
    void set(double x, double y);
};

} // namespace KvCT
