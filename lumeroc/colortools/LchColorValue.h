#pragma once

#include "ColorValue.h"
#include "IlluminantObserver.h"

namespace KvCT {

class LabColorValue;

// Lightness, chroma and hue in degrees (colour-space code 17), relative to an illuminant and observer
// as Lab values are. Chroma has no upper bound: saturated colours exceed 100.
class LchColorValue : public ColorValue, public IlluminantObserver
{
public:
    LchColorValue();
    explicit LchColorValue(const QVector<double>& coordinates);
    LchColorValue(double L, double C, double h, int illuminant, int observer);
    LchColorValue(const double* values, unsigned count);
    LchColorValue(const LchColorValue& other);
    LchColorValue& operator=(const LchColorValue& other) = default;
    LchColorValue& operator=(KvColorRef color);

    double L() const { return component(0); }
    double C() const { return component(1); }
    double h() const { return component(2); }
    // The Lab value takes this value's illuminant and observer. False when it refuses the result (it
    // then stays as it was).
    bool convertTo(LabColorValue& out) const;

    QString referenceProfilePath() const override;
    bool applyTransform(KvTransformRef transform, ColorValue* out) override;
    bool checkColorSpace(int colorSpace) const override;
    bool checkCoordinates(const QVector<double>& coordinates) const override;
};

} // namespace KvCT
