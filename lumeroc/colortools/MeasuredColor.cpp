/*
 * Sorts the values of a patch by measurement condition and fills the list from instrument
 * measurements. Each representation of a measurement is mapped to a condition code; the value
 * already held for that code takes it in, or a new one is made and inserted. The lookups hand out
 * pointers that stay owned by the list, so they dangle once the value is replaced or the list
 * cleared. Copied and newly built values have no owner until setOwner is called for the whole
 * list.
 */
#include "MeasuredColor.h"

#include "ColorToolsLogger.h"
#include "DeviceConstants.h"
#include "MeasuredColorValue.h"
#include "Measurement.h"

#include <memory>

namespace KvCT {

MeasuredColor::MeasuredColor(const MeasuredColor& other)
    : OwningList<MeasuredColorValue>()
{
    // Plain appending keeps the source's order and skips the search by condition that insert
    // makes.
    for (const MeasuredColorValue* value : other)
        QVector<MeasuredColorValue*>::append(new MeasuredColorValue(*value));
}

MeasuredColor& MeasuredColor::operator=(const MeasuredColor& other)
{
    // Without this test, clearing would delete the very values about to be copied.
    if (this != &other) {
        clear();
        for (const MeasuredColorValue* value : other)
            QVector<MeasuredColorValue*>::append(new MeasuredColorValue(*value));
    }
    return *this;
}

bool MeasuredColor::insert(MeasuredColorValue* value)
{
    // The lambda reads value without a check because replaceOrAppend turns null away before it
    // compares anything. A replaced value keeps its position in the list.
    return replaceOrAppend(value, [value](const MeasuredColorValue* held) {
        return held->measurementCondition() == value->measurementCondition();
    });
}

bool MeasuredColor::insertCopy(const MeasuredColorValue& value)
{
    return insert(new MeasuredColorValue(value));
}

bool MeasuredColor::measuredColorValue(int condition, MeasuredColorValue*& out) const
{
    return findFirst([condition](const MeasuredColorValue* value) { return value->measurementCondition() == condition; },
                     out);
}

bool MeasuredColor::at(int index, MeasuredColorValue*& out) const
{
    // Unlike the searches by condition or type, which leave out as it was on a miss, an index out
    // of range sets it to null.
    out = index >= 0 && index < size() ? QVector<MeasuredColorValue*>::at(index) : nullptr;
    return out != nullptr;
}

bool MeasuredColor::first(MeasuredColorValue*& out) const
{
    return at(0, out);
}

void MeasuredColor::setOwner(Patch* owner)
{
    for (MeasuredColorValue* value : *this)
        value->setOwner(owner);
}

bool MeasuredColor::findMeasuredColorValue(const ColorTypeList& types, MeasuredColorValue*& out) const
{
    return findFirst([&types](const MeasuredColorValue* value) { return types.matchesMeasurement(value); }, out);
}

bool MeasuredColor::setMeasuredColorValues(const TorvaneDevice::Measurement& measurement)
{
    const std::string mode = measurement.mode();
    for (const std::string& name : measurement.availableColorspaceRepresentations()) {
        // A measurement can hold several representations per colour space, for instance Lab under
        // M0 and under M1; these end up in two values, conditions 0 and 1.
        for (TorvaneDevice::MeasurementRep rep : measurement.representationsForColorspace(name)) {
            int condition = -1;
            if (mode == "Reflective" || mode == "OBC") {
                const std::string illumination = rep.attributeForKey(DeviceConstants::kKvDeviceAttributeIllumination);
                // An illumination other than these three leaves -1, and the representation is
                // skipped further down without a message.
                condition = illumination == DeviceConstants::kKvDeviceIlluminationM0   ? 0
                            : illumination == DeviceConstants::kKvDeviceIlluminationM1 ? 1
                            : illumination == DeviceConstants::kKvDeviceIlluminationM2 ? 2
                                                                      : -1;
            } else if (mode == "Emissive") {
                condition = 5;
            } else if (mode == "Ambient") {
                condition = 4;
            } else {
                // An unknown mode is reported once per representation and skipped; it does not
                // make the result false.
                ColorToolsLogger::reportMessage(
                    QString("Unable to create MeasureColorValue from KvD Measurement for illumination mode [%1]")
                        .arg(QString::fromStdString(mode)));
            }
            if (condition == -1)
                continue;
            MeasuredColorValue* held = nullptr;
            // Representations of one condition collect in one value: Spectral and Lab, both M0,
            // give a single value with two colour values. On a failure, what was stored before it
            // remains in the list.
            if (measuredColorValue(condition, held)) {
                if (!held->setFromMeasurementRep(rep)) {
                    KVCT_LOG_ERROR("MeasuredColor::setMeasuredColorValues: Unable to convert MeasurementRep into MeasureColorValue");
                    return false;
                }
                continue;
            }
            std::unique_ptr<MeasuredColorValue> value(new MeasuredColorValue(condition, nullptr));
            if (!value->setFromMeasurementRep(rep)) {
                KVCT_LOG_ERROR("MeasuredColor::setMeasuredColorValues: Unable to convert MeasurementRep into MeasureColorValue");
                return false;
            }
            if (!insert(value.release())) {
                KVCT_LOG_ERROR("MeasuredColor::setMeasuredColorValues: Unable to add MeasureColorValue into MeasureColor");
                return false;
            }
        }
    }
    return true;
}

} // namespace KvCT
