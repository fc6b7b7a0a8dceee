/*
 * Builds a two-coordinate chromaticity value, {0, 0} by default, and leaves storage and conversion
 * from engine colours to ChromaticityColorValue.
 */
#include "xyColorValue.h"

namespace KvCT {

xyColorValue::xyColorValue()
    : xyColorValue(QVector<double>{0, 0})
{
}

xyColorValue::xyColorValue(const QVector<double>& coordinates)
    : ChromaticityColorValue(KV_CS_XY, coordinates, 0.75, 0.85, "xy")
{
}

xyColorValue& xyColorValue::operator=(KvColorRef color)
{
    assign(color);
    return *this;
}

void xyColorValue::set(double x, double y)
{
    storeCoordinates(QVector<double>{x, y});
}

} // namespace KvCT
