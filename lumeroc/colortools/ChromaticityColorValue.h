#pragma once

#include "ColorValue.h"

namespace KvCT {

// Shared part of the two-coordinate chromaticity values (xy and u'v'): no reference profile, no
// transforms, both coordinates checked against their upper bounds.
class ChromaticityColorValue : public ColorValue
{
public:
    ChromaticityColorValue(int colorSpace, const QVector<double>& coordinates, double firstMax, double secondMax,
                           const char* spaceName);

    QString referenceProfilePath() const override;
    bool applyTransform(KvTransformRef transform, ColorValue* out) override;
    bool checkColorSpace(int colorSpace) const override;
    bool checkCoordinates(const QVector<double>& coordinates) const override;

private:
    double m_firstMax;
    double m_secondMax;
    const char* m_spaceName;
};

} // namespace KvCT
