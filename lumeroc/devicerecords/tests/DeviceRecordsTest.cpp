#include "CalibrationNameTables.h"
#include "DeviceBaseCalibration.h"
#include "DeviceConstants.h"
#include "DeviceException.h"
#include "Measurement.h"

#include "KvDevice.h"

#include <gtest/gtest.h>

using namespace TorvaneDevice;

namespace {

KvStringRef text(const char* value)
{
    return KvConstStringCreateWithCString(value);
}

TEST(DeviceRecordsTest, MeasurementsAndRanges)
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

    KvRelease(raw);
}

TEST(DeviceRecordsTest, ConstantsAndCalibrationNames)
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
