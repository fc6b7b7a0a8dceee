/*
 * Holds a u'v' chromaticity and maps it to and from CIE x, y; both directions report a zero
 * denominator as false before writing anything.
 */
#include "UVPrimeColorValue.h"

namespace KvCT {

UVPrimeColorValue::UVPrimeColorValue()
    : UVPrimeColorValue(QVector<double>())
{
}

UVPrimeColorValue::UVPrimeColorValue(const QVector<double>& coordinates)
    : ChromaticityColorValue(KV_CS_UVPRIME, coordinates, 0.6, 0.6, "u'v'")
{
}

UVPrimeColorValue& UVPrimeColorValue::operator=(KvColorRef color)
{
    assign(color);
    return *this;
}

bool UVPrimeColorValue::setFromxy(double x, double y)
{
    // For example x 0.3457, y 0.3585 gives c = 6.6106, hence u' 0.2092 and v' 0.4881.
    const double c = 12 * y - 2 * x + 3;
    if (c == 0)
        return false;
    storeCoordinates(QVector<double>{4 * x / c, 9 * y / c});
    return true;
}

bool UVPrimeColorValue::toxy(double& x, double& y) const
{
    const double u = uPrime(), v = vPrime();
    const double e = 6 * u - 16 * v + 12;
    if (e == 0)
        return false;
    x = 9 * u / e;
    y = 4 * v / e;
    return true;
}

} // namespace KvCT
