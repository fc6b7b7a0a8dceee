#include "CalibrationNameTables.h"
#include "Command.h"
#include "CommandResponse.h"
#include "Device.h"
#include "DeviceBaseCalibration.h"
#include "DeviceConstants.h"
#include "DeviceException.h"
#include "KvMeasurementSetWrapper.h"
#include "Measurement.h"

#include "CorvexString.h"
#include "KvDevice.h"

#include <gtest/gtest.h>

using namespace TorvaneDevice;

namespace {

KvStringRef text(const char* value)
{
    return KvConstStringCreateWithCString(value);
}

TEST(DeviceObjectsTest, WrappersReleaseWhatTheyRetain)
{
    KvDeviceRef raw = KvDeviceCreate();
    const long before = KvGetRetainCount(raw);
    {
        Device borrowed(raw, false);
        Device copy(borrowed);
        Device assigned(raw, false);
        assigned = copy;
        assigned = assigned;
        EXPECT_EQ(KvGetRetainCount(raw), before + 3);
    }
    EXPECT_EQ(KvGetRetainCount(raw), before);
    KvRelease(raw);

    // An owner releases the reference its create call handed over as well as its own.
    KvDeviceCommandRef keep;
    {
        Command measure(DeviceConstants::kKvDeviceCommandMeasure);
        keep = static_cast<KvDeviceCommandRef>(const_cast<void*>(KvRetain(measure.ref())));
        EXPECT_EQ(KvGetRetainCount(keep), 3);
        Command copy(measure);
        EXPECT_FALSE(copy.owned());
        EXPECT_EQ(copy.name(), "Measure");
        copy.setIntArgumentForKey(5, "Count");
        copy.setFloatArgumentForKey(0.5f, "Gain");
        EXPECT_EQ(measure.argumentForKey("Count"), "5");
        EXPECT_EQ(measure.argumentForKey("Gain"), "0.500000");
        EXPECT_FLOAT_EQ(measure.floatAttributeForKey("Gain"), 0.5f);
    }
    EXPECT_EQ(KvGetRetainCount(keep), 1);
    KvRelease(keep);

    EXPECT_THROW(Device(nullptr, false), DeviceException);
    try {
        Device(nullptr, false);
    } catch (const DeviceException& e) {
        EXPECT_STREQ(e.what(), "NULL value");
    }
}

TEST(DeviceObjectsTest, DeviceAttributesByKind)
{
    KvDeviceRef raw = KvDeviceCreate();
    KvDeviceSetAttributeForKey(raw, text("Text"), text("42"));
    KvNumberRef seven = KvNumberCreateWithInteger(7);
    KvDeviceSetAttributeForKey(raw, text("Number"), seven);
    KvDictionaryRef features = KvDictionaryCreate();
    KvNumberRef yes = KvNumberCreateWithBoolean(1);
    KvDictionarySetObjectForCKey(features, "HasUVLed", yes);
    KvDictionarySetObjectForCKey(features, "Name", text("x"));
    KvDeviceSetAttributeForKey(raw, text("Features"), features);
    Device device(raw, false);

    int value = 0;
    EXPECT_FALSE(device.intAttributeForKey("Missing", value));
    EXPECT_EQ(value, 14);
    EXPECT_TRUE(device.intAttributeForKey("Text", value));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(device.intAttributeForKey("Features", value));
    EXPECT_EQ(value, -1);
    EXPECT_EQ(device.intAttributeForKey("Number"), 7);
    EXPECT_TRUE(device.boolAttributeForKey("Missing"));
    EXPECT_EQ(device.floatAttributeForKey("Missing"), -1.0f);
    const auto attributes = device.attributes();
    EXPECT_EQ(attributes.size(), 1u);
    EXPECT_EQ(attributes.at("Text"), "42");
    const auto map = device.features();
    ASSERT_EQ(map.size(), 1u);
    EXPECT_TRUE(map.at("HasUVLed"));

    KvRelease(yes);
    KvRelease(features);
    KvRelease(seven);
    KvRelease(raw);
}

TEST(DeviceObjectsTest, MeasurementsAndRanges)
{
    KvMeasurementRef raw = KvMeasurementCreate(text("Reflective"));
    for (const char* space : {"Spectral", "Lab", "Spectral"}) {
        KvMeasurementColorRef color = KvMeasurementColorCreate(text(space));
        const double values[3] = {1, 2, 3};
        KvMeasurementColorSetDoubleValues(color, values, 3);
        KvMeasurementColorSetAttribute(color, text("Range"), text(std::string(space) == "Lab" ? "380,730" : "380,730,740"));
        KvMeasurementAddColor(raw, color);
        KvRelease(color);
    }
    Measurement measurement(raw, false);
    EXPECT_EQ(measurement.mode(), "Reflective");
    EXPECT_EQ(measurement.availableColorspaceRepresentations(), (std::vector<std::string>{"Spectral", "Lab"}));
    EXPECT_EQ(measurement.representationCount(), 3u);
    EXPECT_EQ(measurement.representationsForColorspace("Spectral").size(), 2u);
    EXPECT_EQ(measurement.representationAtIndex(1).colorspace(), "Lab");
    EXPECT_THROW(measurement.representationAtIndex(3), DeviceException);
    const SpectralRange range = measurement.representationAtIndex(1).spectralRange();
    EXPECT_EQ(range.start, 380);
    EXPECT_EQ(range.end, 730);
    EXPECT_EQ(range.interval, 10);
    try {
        measurement.representationAtIndex(0).spectralRange();
        ADD_FAILURE();
    } catch (const DeviceException& e) {
        EXPECT_STREQ(e.what(), "Invalid number of indexes in spectral range");
    }
    EXPECT_EQ(measurement.representationForColorspace("Lab").values(), (std::vector<double>{1, 2, 3}));

    // The set wrapper takes the set over and releases it.
    KvMeasurementSetRef set = KvMeasurementSetCreate();
    KvMeasurementSetAddMeasurement(set, raw);
    KvMeasurementSetWrapper wrapper(set);
    EXPECT_EQ(wrapper.measurementCount(), 1);
    EXPECT_EQ(wrapper.labValues(0), (QList<double>{1, 2, 3}));
    EXPECT_EQ(wrapper.luxValue(0), -1);
    EXPECT_EQ(wrapper.rowIndex(0), -1);
    EXPECT_EQ(wrapper.rowIndex(5), -1);
    KvRelease(raw);
}

TEST(DeviceObjectsTest, NameValueMapsBothWays)
{
    KvNameValueMapRef map = KvNameValueMapCreate(nullptr);
    QString error = "untouched";
    EXPECT_TRUE(qMapToNameValueMap(map, {}, error));
    EXPECT_EQ(error, "untouched");
    const QMap<QString, QString> entries{{"Row", "3"}, {"SampleName", QString::fromUtf8("Grün")}};
    ASSERT_TRUE(qMapToNameValueMap(map, entries, error));
    QMap<QString, QString> back;
    ASSERT_TRUE(nameValueMapToQMap(map, back, error));
    EXPECT_EQ(back, entries);
    KvNameValueMapRelease(map);
    EXPECT_FALSE(qMapToNameValueMap(nullptr, entries, error));
    EXPECT_EQ(error, "Error converting QMap entry to KvnameValueMap entry. key: Row");
}

TEST(DeviceObjectsTest, ConstantsAndCalibrationNames)
{
    EXPECT_EQ(DeviceConstants::kKvDeviceCommandMeasure, KvStringGetCString(kKvDeviceCommandMeasure));
    EXPECT_EQ(DeviceConstants::kKvDeviceModeSpotEmission, KvStringGetCString(kKvDeviceModeSpotEmission));

    CalibrationNameTables* tables = DeviceBaseCalibration::instance();
    EXPECT_EQ(tables->calibrationStandardNames(3)->value(0), "unknown");
    EXPECT_EQ(tables->calibrationStandardNames(1)->value(0), "Unknown");
    EXPECT_EQ(tables->calibrationStandardNames(4), nullptr);
    const auto& choices = tables->conversionChoices(3, 1);
    EXPECT_EQ(choices.value(3).value(1), "KVGA (recommended)");
    EXPECT_EQ(choices.value(3).value(2), "HKDI ");
    EXPECT_EQ(choices.value(3).value(3), "KVDI (no conversion)");
    EXPECT_EQ(choices.value(4).keys(), QList<int>{4});
    EXPECT_EQ(tables->conversionChoices(1, 1).value(1).value(1), "KVGA (no conversion)");
    EXPECT_EQ(DeviceBaseCalibration::calibrationTransformCodes().value(4), -1);
    EXPECT_EQ(DeviceBaseCalibration::densityStatusToColorSpace(7), 21);
    EXPECT_FALSE(DeviceBaseCalibration::densityStatusNames().contains(7));
    EXPECT_EQ(DeviceBaseCalibration::colorSpaceToDensityStatus(29), -1);
}

} // namespace
