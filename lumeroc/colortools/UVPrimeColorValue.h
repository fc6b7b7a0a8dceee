#pragma once

#include "ChromaticityColorValue.h"

namespace KvCT {

// CIE 1976 u', v' chromaticity (colour-space code 19).
class UVPrimeColorValue : public ChromaticityColorValue
{
    Q_OBJECT

public:
    UVPrimeColorValue();
    explicit UVPrimeColorValue(const QVector<double>& coordinates);
    UVPrimeColorValue& operator=(KvColorRef color);

    double uPrime() const { return component(0); }
    double vPrime() const { return component(1); }
    // Replaces the coordinates with u' and v' of the chromaticity x, y.
    bool setFromxy(double x, double y);
    bool toxy(double& x, double& y) const;
};

} // namespace KvCT
