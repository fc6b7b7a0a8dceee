#pragma once

#include "DeviceDependentColorValue.h"

namespace KvCT {

// Red, green, blue 0-255 (colour-space code 5).
class RgbColorValue : public DeviceDependentColorValue
{
public:
    RgbColorValue();
    explicit RgbColorValue(const QVector<double>& coordinates);
    explicit RgbColorValue(const QColor& color);
    RgbColorValue(double red, double green, double blue);
    RgbColorValue(const double* values, unsigned count);
    RgbColorValue(const RgbColorValue& other);
    RgbColorValue& operator=(const RgbColorValue& other);
    RgbColorValue& operator=(KvColorRef color);

    double red() const { return component(0); }
    double green() const { return component(1); }
    double blue() const { return component(2); }
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    QColor toQColor() const;

    bool convertToSrgb(RgbColorValue& out) override;
    bool isWhite() const override;
    QString referenceProfilePath() const override;
    bool checkColorSpace(int colorSpace) const override;
    bool checkCoordinates(const QVector<double>& coordinates) const override;

private:
    QColor m_color;
};

} // namespace KvCT
