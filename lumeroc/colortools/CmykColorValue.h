#pragma once

#include "DeviceDependentColorValue.h"

namespace KvCT {

// Cyan, magenta, yellow, black in percent (colour-space code 9); the base of the values with extra
// colorants.
class CmykColorValue : public DeviceDependentColorValue
{
public:
    CmykColorValue();
    explicit CmykColorValue(const QVector<double>& coordinates);
    explicit CmykColorValue(const QColor& color);
    CmykColorValue(const double* values, unsigned count);
    explicit CmykColorValue(KvColorRef color);
    CmykColorValue(int colorSpace, const QVector<double>& coordinates);
    CmykColorValue(int colorSpace, const double* values, unsigned count);
    CmykColorValue(const CmykColorValue& other);
    CmykColorValue& operator=(const CmykColorValue& other);
    CmykColorValue& operator=(KvColorRef color);

    double cyan() const { return component(0); }
    double magenta() const { return component(1); }
    double yellow() const { return component(2); }
    double black() const { return component(3); }
    QColor toQColor() const;

    // The engine's coordinate count for the code, every coordinate 0-100.
    static bool checkDeviceCoordinates(int colorSpace, const QVector<double>& coordinates);

    QString toString() const override;
    bool isWhite() const override;
    QString referenceProfilePath() const override;
    bool checkColorSpace(int colorSpace) const override;
    bool checkCoordinates(const QVector<double>& coordinates) const override;

protected:
    // A value of the code without coordinates.
    struct Empty {};
    CmykColorValue(int colorSpace, Empty);
    // Code of the class (9 for CMYK, 13-16 for the extra colorants).
    virtual int classColorSpace() const { return KV_CS_CMYK; }
    virtual QString className() const { return "CmykColorValue"; }
    virtual QString spaceName() const { return "CMYK"; }

private:
    QColor m_color;
};

} // namespace KvCT
