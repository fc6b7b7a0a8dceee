/*
 * Returns one Yxy coordinate, taking a stored value first and otherwise going from the
 * measurement's XYZ to Yxy and adding that to the measurement.
 */
#include "YxyDataMapper.h"

#include "MeasuredColorValue.h"
#include "XYZColorValue.h"
#include "XyzDataMapper.h"
#include "YxyColorValue.h"

double YxyDataMapper::value(int index, const KvCT::Patch& patch)
{
    if (isIndexOutOfRange(index))
        return NoValue;
    KvCT::MeasuredColorValue* measured = nullptr;
    const double stored = storedCoordinate(patch, KV_CS_YXY, index, measured);
    // With no measurement there is nothing to convert, so stored is returned as it is.
    if (!measured || !isNoValue(stored))
        return stored;
    QVector<double> xyz;
    if (!XyzDataMapper::xyzOf(measured, m_condition, xyz, false))
        return NoValue;
    KvCT::XYZColorValue xyzValue(xyz.at(0), xyz.at(1), xyz.at(2));
    auto* yxy = new KvCT::YxyColorValue;
    if (!xyzValue.toYxy(*yxy) || yxy->coordinates().size() < 3) {
        delete yxy;
        return NoValue;
    }
    // Read before the hand-over, since a refused yxy is deleted.
    const double result = yxy->coordinates().at(index);
    if (!measured->addColorValue(yxy))
        delete yxy;
    return result;
}
