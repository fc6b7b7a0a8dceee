#include "Command.h"
#include "CommandResponse.h"
#include "Device.h"
#include "DeviceConstants.h"
#include "DeviceException.h"
#include "KvMeasurementSetWrapper.h"
#include "Measurement.h"

#include "CorvexString.h"
#include "KvDevice.h"

#include <gtest/gtest.h>

using namespace TorvaneDevice;

namespace {

KvStringRef kvText(const char* value)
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
    KvDeviceSetAttributeForKey(raw, kvText("Text"), kvText("42"));
    KvNumberRef seven = KvNumberCreateWithInteger(7);
    KvDeviceSetAttributeForKey(raw, kvText("Number"), seven);
    KvDictionaryRef features = KvDictionaryCreate();
    KvNumberRef yes = KvNumberCreateWithBoolean(1);
    KvDictionarySetObjectForCKey(features, "HasUVLed", yes);
    KvDictionarySetObjectForCKey(features, "Name", kvText("x"));
    KvDeviceSetAttributeForKey(raw, kvText("Features"), features);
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

TEST(DeviceObjectsTest, MeasurementSetWrapperTakesTheSetOver)
{
    KvMeasurementRef raw = KvMeasurementCreate(kvText("Reflective"));
    KvMeasurementColorRef color = KvMeasurementColorCreate(kvText("Lab"));
    const double values[3] = {1, 2, 3};
    KvMeasurementColorSetDoubleValues(color, values, 3);
    KvMeasurementAddColor(raw, color);
    KvRelease(color);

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

} // namespace
