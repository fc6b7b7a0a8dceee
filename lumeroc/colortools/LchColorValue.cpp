/*
 * Holds CIELAB in polar form: lightness, chroma and a hue angle in degrees. The way to Lab is
 * computed here with plain trigonometry, while the way from Lab uses the engine. Transforms also
 * run by way of a temporary Lab value, as the reference profile of this class is the Lab one.
 */
#include "LchColorValue.h"

#include "LabColorValue.h"
#include "ProfilesDirectory.h"

#include <cmath>

namespace KvCT {

LchColorValue::LchColorValue()
    : ColorValue(KV_CS_LCH)
{
}

// Leaves illuminant and observer at their defaults, 1 and 0; other conditions have to be set
// afterwards.
LchColorValue::LchColorValue(const QVector<double>& coordinates)
    : ColorValue(KV_CS_LCH, coordinates)
{
    checkCoordinates(coordinates);
}

LchColorValue::LchColorValue(double L, double C, double h, int illuminant, int observer)
    : ColorValue(KV_CS_LCH, QVector<double>{L, C, h})
    , IlluminantObserver(illuminant, observer)
{
    checkCoordinates(ColorValue::coordinates());
}

LchColorValue::LchColorValue(const double* values, unsigned count)
    : ColorValue(KV_CS_LCH, values, count)
{
    checkCoordinates(ColorValue::coordinates());
}

LchColorValue::LchColorValue(const LchColorValue& other)
    : ColorValue(other)
    , IlluminantObserver(other)
{
}

LchColorValue& LchColorValue::operator=(KvColorRef color)
{
    // Unlike in LabColorValue, the illuminant and observer stay as they were.
    assign(color);
    return *this;
}

bool LchColorValue::convertTo(LabColorValue& out) const
{
    // The library functions take radians. With C = 50 and h = 90 the result is a = 0, up to
    // rounding, and b = 50.
    const double radians = h() * M_PI / 180.0;
    if (!out.setCoordinates(QVector<double>{L(), C() * std::cos(radians), C() * std::sin(radians)}))
        return false;
    out.setIlluminant(illuminant());
    out.setObserver(observer());
    return true;
}

QString LchColorValue::referenceProfilePath() const
{
    return ProfilesDirectory::instance()->labProfilePath();
}

bool LchColorValue::applyTransform(KvTransformRef transform, ColorValue* out)
{
    LabColorValue lab;
    convertTo(lab);
    return lab.applyTransform(transform, out);
}

bool LchColorValue::checkColorSpace(int colorSpace) const
{
    return acceptColorSpace(colorSpace, KV_CS_LCH, "LchColorValue", "LCh");
}

bool LchColorValue::checkCoordinates(const QVector<double>& coordinates) const
{
    if (!acceptCoordinateCount(coordinates, 3, "LchColorValue"))
        return false;
    // Hue may be 0 or 360, but nothing is wrapped: -10 is refused and has to be given as 350.
    if (coordinates[0] < 0 || coordinates[0] > 100 || coordinates[1] < 0 || coordinates[2] < 0 ||
        coordinates[2] > 360)
        return refuseCoordinates(coordinates, "LchColorValue");
    return true;
}

} // namespace KvCT
