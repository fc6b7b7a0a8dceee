/*
 * Filters colour values by their colour-space code, singly or within a measurement.
 */
#include "ColorTypeList.h"

#include "ColorValue.h"
#include "MeasuredColorValue.h"

namespace KvCT {

ColorTypeList::ColorTypeList(const QVector<int>& codes)
    : m_codes(codes)
{
}

ColorTypeList::ColorTypeList(const ColorTypeList& other)
{
    // Goes through insert, which skips codes already present: a list built from {5, 5, 8} is
    // copied as {5, 8}, in the order of first appearance.
    for (int code : other.m_codes)
        insert(code);
}

ColorTypeList::~ColorTypeList() = default;

void ColorTypeList::insert(int code)
{
    if (!m_codes.contains(code))
        m_codes.append(code);
}

bool ColorTypeList::contains(const ColorValue* value) const
{
    return value && m_codes.contains(value->colorSpace());
}

bool ColorTypeList::matchesMeasurement(const MeasuredColorValue* measurement) const
{
    if (!measurement)
        return false;
    for (int i = 0; i < measurement->colorValueCount(); ++i) {
        ColorValue* value = nullptr;
        // One matching value is enough; the rest are not looked at.
        if (measurement->colorValueByIndex(i, value) && contains(value))
            return true;
    }
    return false;
}

} // namespace KvCT
