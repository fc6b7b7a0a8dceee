#pragma once

#include "ColorTypeList.h"
#include "OwningList.h"

namespace TorvaneDevice {
class Measurement;
}

namespace KvCT {

class MeasuredColorValue;
class Patch;

// The owning list of a patch's measured values, at most one per measurement condition.
class MeasuredColor : public OwningList<MeasuredColorValue>
{
public:
    MeasuredColor() = default;
    MeasuredColor(const MeasuredColor& other);
    MeasuredColor& operator=(const MeasuredColor& other);

    // Takes the value over, replacing the one of the same condition; false for null.
    bool insert(MeasuredColorValue* value);
    bool insertCopy(const MeasuredColorValue& value);
    bool measuredColorValue(int condition, MeasuredColorValue*& out) const;
    using QVector<MeasuredColorValue*>::at;
    using QVector<MeasuredColorValue*>::first;
    using QVector<MeasuredColorValue*>::insert;
    bool at(int index, MeasuredColorValue*& out) const;
    bool first(MeasuredColorValue*& out) const;
    void setOwner(Patch* owner);
    bool findMeasuredColorValue(const ColorTypeList& types, MeasuredColorValue*& out) const;
    // Adds the representations of an instrument measurement under their conditions.
    bool setMeasuredColorValues(const TorvaneDevice::Measurement& measurement);
};

} // namespace KvCT
