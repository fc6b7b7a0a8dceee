#include "RgbColorValue.h"

#include "ProfilesDirectory.h"

namespace KvCT {

RgbColorValue::RgbColorValue()
    : DeviceDependentColorValue(KV_CS_RGB)
{
}

RgbColorValue::RgbColorValue(const QVector<double>& coordinates)
    : DeviceDependentColorValue(KV_CS_RGB, coordinates)
{
    checkCoordinates(coordinates);
}

RgbColorValue::RgbColorValue(const QColor& color)
    : DeviceDependentColorValue(KV_CS_RGB)
{
    setColor(color);
}

RgbColorValue::RgbColorValue(double red, double green, double blue)
    : RgbColorValue(QVector<double>{red, green, blue})
{
}

RgbColorValue::RgbColorValue(const double* values, unsigned count)
    : DeviceDependentColorValue(KV_CS_RGB, values, count)
{
    checkCoordinates(coordinates());
}

RgbColorValue::RgbColorValue(const RgbColorValue& other)
    : DeviceDependentColorValue(other)
    , m_color(other.m_color)
{
}

RgbColorValue& RgbColorValue::operator=(const RgbColorValue& other)
{
    ColorValue::operator=(other);
    m_color = other.m_color;
    return *this;
}

RgbColorValue& RgbColorValue::operator=(KvColorRef color)
{
    assign(color);
    return *this;
}

void RgbColorValue::setColor(const QColor& color)
{
    const QVector<double> values{double(color.red()), double(color.green()), double(color.blue())};
    storeCoordinates(values);
    checkCoordinates(values);
    m_color = color;
}

QColor RgbColorValue::toQColor() const
{
    QColor color;
    color.setRgbF(red() / 255.0, green() / 255.0, blue() / 255.0, 1.0);
    return color;
}

bool RgbColorValue::convertToSrgb(RgbColorValue& out)
{
    out = *this;
    return true;
}

bool RgbColorValue::isWhite() const
{
    return everyAmountAt(255 * 100);
}

QString RgbColorValue::referenceProfilePath() const
{
    return ProfilesDirectory::instance()->srgbProfilePath();
}

bool RgbColorValue::checkColorSpace(int colorSpace) const
{
    return acceptColorSpace(colorSpace, KV_CS_RGB, "RgbColorValue", "RGB");
}

bool RgbColorValue::checkCoordinates(const QVector<double>& coordinates) const
{
    if (!acceptCoordinateCount(coordinates, 3, "RgbColorValue"))
        return false;
    for (double value : coordinates) {
        if (value < 0 || value > 255)
            return refuseCoordinates(coordinates, "RgbColorValue");
    }
    return true;
}

} // namespace KvCT
