/*
 * Reads one device coordinate from the patch's target colour; an index past what the target holds,
 * such as 3 for three coordinates, gives NoValue.
 */
#include "DeviceValueDataMapper.h"

#include "ColorValue.h"
#include "Patch.h"

double DeviceValueDataMapper::value(int index, const KvCT::Patch& patch)
{
    if (isIndexOutOfRange(index))
        return NoValue;
    KvCT::ColorValue* target = nullptr;
    if (!patch.targetColor(target) || !target)
        return NoValue;
    const QVector<double>& c = target->coordinates();
    return index < c.size() ? c.at(index) : NoValue;
}
