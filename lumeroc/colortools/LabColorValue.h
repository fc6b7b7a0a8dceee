#pragma once

#include "ColorValue.h"
#include "IlluminantObserver.h"

namespace KvCT {

class Color;
class LchColorValue;
class XYZColorValue;

// CIELAB L*, a*, b* (colour-space code 1) relative to an illuminant and observer.
class LabColorValue : public ColorValue, public IlluminantObserver
{
public:
    LabColorValue();
    LabColorValue(const QVector<double>& coordinates, int illuminant, int observer);
    LabColorValue(double L, double a, double b, int illuminant = 1, int observer = 0);
    LabColorValue(const double* values, unsigned count, int illuminant, int observer);
    LabColorValue(const LabColorValue& other);
    LabColorValue& operator=(const LabColorValue& other);
    // A Lab engine colour (or null) also resets the codes to D50 and 2 degrees.
    LabColorValue& operator=(KvColorRef color);

    double L() const { return component(0); }
    double a() const { return component(1); }
    double b() const { return component(2); }
    void setL(double value) { setComponent(0, value); }
    void setA(double value) { setComponent(1, value); }
    void setB(double value) { setComponent(2, value); }

    // Both keep this value's illuminant and observer.
    bool convertTo(LchColorValue& out);
    // X, Y, Z (Y = 100 for the white) relative to the white of this value's illuminant and observer.
    bool convertTo(XYZColorValue& out);
    // 1: CIE 1976, 2: CMC(1:1), 3: CIE94 (graphic arts, 1:1:1), 4: CIEDE2000 (1:1:1); this value is the
    // reference (standard) of CMC and CIE94. -1 on failure.
    double deltaE(int type, const LabColorValue& other) const;
    bool exportWithProfile(const QString& deviceProfile, ColorValue*& out);
    bool exportWithProfile(const QString& deviceProfile, QVector<double>& coordinates);
    bool importWithProfile(const QString& deviceProfile, const QVector<double>& deviceCoordinates);
    static bool findD50Lab(const Color& values, LabColorValue*& out);

    QString toString() const override;
    QString referenceProfilePath() const override;
    bool checkColorSpace(int colorSpace) const override;
    bool checkCoordinates(const QVector<double>& coordinates) const override;
};

} // namespace KvCT
