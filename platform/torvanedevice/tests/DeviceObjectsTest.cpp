/*
 * Checks the plain objects of the device library on their own: devices, commands, responses,
 * colours and measurements are built, filled through their setters and read back through their
 * getters, with nothing sent to a centre. Each test makes its own objects, so the tests share no
 * state and can run in any order. Results of Create and Copy calls go into Owned or are released
 * by hand, while results of Get calls are used bare. Many checks concern what comes back when
 * something was not set: sometimes null, sometimes an empty text or array, and callers must tell
 * these apart.
 */
#include "KvTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kvtest::Owned;
using kvtest::str;

TEST(DeviceObjects, DeviceSettersAndGetters)
{
    Owned device{KvDeviceCreate()};
    auto d = (KvDeviceRef)device.ref;
    // A fresh device is enabled but not connected. Its name is an empty text, which can be read at
    // once, whereas a missing lock holder is null and has to be tested for first.
    EXPECT_TRUE(KvDeviceGetEnabled(d));
    EXPECT_FALSE(KvDeviceGetConnected(d));
    EXPECT_STREQ(KvStringGetCString(KvDeviceGetName(d)), "");
    EXPECT_EQ(KvDeviceGetLockHolder(d), nullptr);

    KvDeviceSetName(d, kKvDeviceIdentifierSpectrel);
    KvDeviceSetPath(d, str("usb:1-2"));
    KvDeviceSetConnected(d, 1);
    // The status is a signed number, not a flag: -1 has to come back as -1, distinct from both 0
    // and 1.
    KvDeviceSetCalibrationStatus(d, -1);
    Owned modes{KvArrayCreate()};
    KvArrayAppendValue((KvArrayRef)modes.ref, kKvDeviceModeSpotReflectance);
    KvDeviceSetModes(d, (KvArrayRef)modes.ref);
    KvDeviceSetMode(d, kKvDeviceModeSpotReflectance);
    KvDeviceSetAttributeForKey(d, str("IsBlackCalibrated"), str("TRUE"));
    // Attribute values need not be texts; this one is stored as a number object to tell the two
    // attribute getters apart.
    Owned number{KvNumberCreateWithInteger(3)};
    KvDeviceSetAttributeForKey(d, kKvDeviceLastLaunchErrorCode, number.ref);
    KvDeviceSetLockHolder(d, str("pid-1"));

    EXPECT_STREQ(KvStringGetCString(KvDeviceGetName(d)), "Spectrel");
    EXPECT_TRUE(KvDeviceGetConnected(d));
    EXPECT_EQ(KvDeviceGetCalibrationStatus(d), -1);
    EXPECT_EQ(KvArrayGetCount(KvDeviceGetModes(d)), 1u);
    EXPECT_TRUE(KvEqual(KvDeviceGetMode(d), kKvDeviceModeSpotReflectance));
    EXPECT_STREQ(KvStringGetCString(KvDeviceGetAttribute(d, str("IsBlackCalibrated"))), "TRUE");
    EXPECT_EQ(KvDeviceGetAttribute(d, kKvDeviceLastLaunchErrorCode), nullptr) << "text-only getter";
    // The attribute is there all the same: this getter returns the object whatever its type and
    // leaves the cast to the caller. A null from the text getter therefore does not prove that the
    // key is absent.
    EXPECT_EQ(KvNumberGetInteger((KvNumberRef)KvDeviceGetAttributeForKey(d, kKvDeviceLastLaunchErrorCode)), 3);
    EXPECT_STREQ(KvStringGetCString(KvDeviceGetLockHolder(d)), "pid-1");
    // Null is accepted and takes the holder away, which brings back the state of a fresh device.
    KvDeviceSetLockHolder(d, nullptr);
    EXPECT_EQ(KvDeviceGetLockHolder(d), nullptr);
    // The type is given as text, including its "Ref" ending, and a match returns the very same
    // pointer.
    EXPECT_EQ(__KvDynamicCastHelper(d, "KvDeviceRef"), d);
}

TEST(DeviceObjects, CommandsCarryNameDeviceAndArguments)
{
    Owned command{KvDeviceCommandCreate(kKvDeviceCommandMeasure)};
    auto c = (KvDeviceCommandRef)command.ref;
    KvDeviceCommandSetDeviceName(c, kKvDeviceIdentifierGlimra);
    KvDeviceCommandSetDevicePath(c, str("sim:glimra-1"));
    KvDeviceCommandSetArgument(c, kKvDeviceCommandArgSource, kKvDeviceCommandArgHardware);
    EXPECT_STREQ(KvStringGetCString(KvDeviceCommandGetCommandName(c)), "Measure");
    EXPECT_STREQ(KvStringGetCString(KvDeviceCommandGetArgument(c, kKvDeviceCommandArgDevice)), "Glimra")
        << "setting the device name also sets the argument \"Device\"";
    // Set through the constants, read with a literal key: the lookup depends on the characters
    // "source".
    EXPECT_STREQ(KvStringGetCString(KvDeviceCommandGetArgument(c, str("source"))), "hardware");
    EXPECT_EQ(KvDeviceCommandGetArgument(c, str("absent")), nullptr);
    EXPECT_EQ(KvDeviceCommandGetReceipt(c), nullptr) << "no receipt before it is sent";
}

TEST(DeviceObjects, CommandsForADeviceCarryItsNamePathAndTheGivenReceipt)
{
    Owned own{KvDeviceCommandCreateForDevice(str("Unlock"), str("Kelt"), str("sim:kelt-1"), nullptr)};
    auto c = (KvDeviceCommandRef)own.ref;
    EXPECT_STREQ(KvStringGetCString(KvDeviceCommandGetCommandName(c)), "Unlock");
    EXPECT_STREQ(KvStringGetCString(KvDeviceCommandGetDeviceName(c)), "Kelt");
    EXPECT_STREQ(KvStringGetCString(KvDeviceCommandGetArgument(c, kKvDeviceCommandArgDevice)), "Kelt");
    EXPECT_STREQ(KvStringGetCString(KvDeviceCommandGetDevicePath(c)), "sim:kelt-1");
    EXPECT_EQ(KvDeviceCommandGetReceipt(c), nullptr) << "filled in when it is sent";

    // Kept outside Owned because the count is checked: one reference from creating it and one
    // taken by the command make 2. After the release below, the command's reference is the one
    // that keeps the receipt alive.
    KvReceiptRef receipt = KvReceiptCreate(str("client-a"));
    Owned forwarded{KvDeviceCommandCreateForDevice(str("Unlock"), str("Kelt"), str("sim:kelt-1"), receipt)};
    EXPECT_EQ(KvGetRetainCount(receipt), 2) << "the command holds the receipt";
    KvRelease(receipt);
    KvReceiptRef held = KvDeviceCommandGetReceipt((KvDeviceCommandRef)forwarded.ref);
    ASSERT_EQ(held, receipt);
    EXPECT_STREQ(KvStringGetCString(KvReceiptGetProcessIdentifier(held)), "client-a");

    EXPECT_EQ(KvDeviceCommandCreateForDevice(nullptr, str("Kelt"), nullptr, nullptr), nullptr) << "no name, no command";
}

TEST(DeviceObjects, ResponsesHoldCodeMessageAndMeasurementSet)
{
    Owned command{KvDeviceCommandCreate(kKvDeviceCommandMeasure)};
    KvDeviceCommandSetDeviceName((KvDeviceCommandRef)command.ref, kKvDeviceIdentifierSpectrel);
    Owned response{KvDeviceCommandResponseCreate((KvDeviceCommandRef)command.ref)};
    auto r = (KvDeviceCommandResponseRef)response.ref;
    EXPECT_EQ(KvDeviceCommandResponseGetCode(r), 0);
    EXPECT_FALSE(KvDeviceCommandResponseContainsMeasurementSet(r));
    EXPECT_EQ(KvDeviceCommandResponseCopyMeasurementSet(r), nullptr);
    KvDeviceCommandResponseSetCode(r, 11);
    KvDeviceCommandResponseSetMessage(r, str("calibrate first"));
    Owned set{KvMeasurementSetCreate()};
    KvDeviceCommandResponseSetMeasurementSet(r, (KvMeasurementSetRef)set.ref);
    EXPECT_TRUE(KvDeviceCommandResponseContainsMeasurementSet(r));
    // Copy hands out another reference to the same set, not a duplicate, so a change made through
    // either one shows in both.
    Owned copied{KvDeviceCommandResponseCopyMeasurementSet(r)};
    EXPECT_EQ(copied.ref, set.ref);
    // The response was never given a device name; it comes from the command it was created for.
    EXPECT_STREQ(KvStringGetCString(KvDeviceCommandResponseGetSourceDeviceName(r)), "Spectrel");
    Owned back{KvDeviceCommandResponseCopyCommand(r)};
    EXPECT_STREQ(KvStringGetCString(KvDeviceCommandGetCommandName((KvDeviceCommandRef)back.ref)), "Measure");
}

TEST(DeviceObjects, MeasurementColoursFromNumberTexts)
{
    Owned color{KvMeasurementColorCreate(str("Spectral"))};
    auto c = (KvMeasurementColorRef)color.ref;
    Owned values{KvArrayCreate()};
    // 1/3 has no finite decimal form, so it comes back equal only if the text carries enough
    // digits. The comparison below is exact, with no tolerance.
    for (double v : {0.25, 0.5, 1.0 / 3.0}) {
        Owned text{KvStringCreateWithDouble(v)};
        // The Owned text ends with each pass of the loop, so the array has to hold a reference of
        // its own.
        KvArrayAppendValue((KvArrayRef)values.ref, text.ref);
    }
    ASSERT_TRUE(KvMeasurementColorSetValues(c, (KvArrayRef)values.ref));
    ASSERT_EQ(KvMeasurementColorGetNumberOfValues(c), 3u);
    // The getter is given no buffer length: the caller must provide room for as many doubles as
    // the colour has values, hence the count check first.
    std::vector<double> read(3);
    ASSERT_TRUE(KvMeasurementColorGetDoubleValues(c, read.data()));
    EXPECT_EQ(read, (std::vector<double>{0.25, 0.5, 1.0 / 3.0}));

    // An element that is neither a text nor a number leaves the values as they were.
    Owned bad{KvArrayCreate()};
    Owned dict{KvDictionaryCreate()};
    KvArrayAppendValue((KvArrayRef)bad.ref, dict.ref);
    EXPECT_FALSE(KvMeasurementColorSetValues(c, (KvArrayRef)bad.ref));
    EXPECT_EQ(KvMeasurementColorGetNumberOfValues(c), 3u);

    EXPECT_EQ(KvMeasurementColorCopySpectralRange(c), nullptr);
    // The range is derived from this text: "380,730" is split at the comma into two texts, and
    // index 1 reads as 730. Without the attribute the result is null, not an empty array.
    KvMeasurementColorSetAttribute(c, str("Range"), str("380,730"));
    Owned range{KvMeasurementColorCopySpectralRange(c)};
    ASSERT_EQ(KvArrayGetCount((KvArrayRef)range.ref), 2u);
    EXPECT_EQ(KvStringGetDoubleValue((KvStringRef)KvArrayGetValueAtIndex((KvArrayRef)range.ref, 1)), 730.0);
}

TEST(DeviceObjects, MeasurementLooksUpColoursBySpace)
{
    Owned m{KvMeasurementCreate(kKvDeviceModeSpotReflectance)};
    auto meas = (KvMeasurementRef)m.ref;
    // "Spectral" comes twice on purpose: adding a second colour of the same space neither replaces
    // the first nor is refused.
    for (const char* space : {"Spectral", "Lab", "Spectral"}) {
        Owned c{KvMeasurementColorCreate(str(space))};
        // Lab gets 50 and the others 1, so the value found later shows which colour the lookup
        // picked.
        double v = space[0] == 'L' ? 50.0 : 1.0;
        KvMeasurementColorSetDoubleValues((KvMeasurementColorRef)c.ref, &v, 1);
        KvMeasurementAddColor(meas, (KvMeasurementColorRef)c.ref);
    }
    EXPECT_EQ(KvMeasurementGetColorCount(meas), 3u);
    // Valid indexes are 0 to 2; one equal to the count gives null.
    EXPECT_EQ(KvMeasurementGetColorAtIndex(meas, 3), nullptr);
    Owned spaces{KvMeasurementCopyColorSpaces(meas)};
    // One entry per colour, not per distinct space: Spectral, Lab and Spectral give 3.
    EXPECT_EQ(KvArrayGetCount((KvArrayRef)spaces.ref), 3u);
    Owned lab{KvMeasurementCopyColorValuesForColorSpace(meas, str("Lab"))};
    ASSERT_EQ(KvArrayGetCount((KvArrayRef)lab.ref), 1u);
    // The values were set as doubles but are returned as texts, so they have to be converted back.
    EXPECT_EQ(KvStringGetDoubleValue((KvStringRef)KvArrayGetValueAtIndex((KvArrayRef)lab.ref, 0)), 50.0);
    Owned none{KvMeasurementCopyColorValuesForColorSpace(meas, str("XYZ"))};
    // A space that no colour has gives an empty array, which still has to be released, rather than
    // null.
    EXPECT_EQ(KvArrayGetCount((KvArrayRef)none.ref), 0u);
}

TEST(DeviceObjects, ConstantsAreTheRegisteredCommandNames)
{
    struct Case { KvStringRef constant; const char* text; };
    // The texts are what receivers compare, so they matter more than the constants' names: a
    // device name inside a constant, as in kKvDeviceSpectrelCommandCalibrateBlack, is not part of
    // its text.
    const Case cases[] = {
        {kKvDeviceCommandMeasure, "Measure"}, {kKvDeviceCommandBeginMeasure, "BeginMeasure"},
        {kKvDeviceCommandCancelMeasure, "CancelMeasure"}, {kKvDeviceCommandCalibrate, "Calibrate"},
        {kKvDeviceCommandBeginCalibrate, "BeginCalibrate"}, {kKvDeviceSpectrelCommandCalibrateBlack, "CalibrateBlack"},
        {kKvDeviceCommandClearCalibration, "ClearCalibration"}, {kKvDeviceCommandSetMode, "SetMode"},
        {kKvDeviceCommandSetAttribute, "SetAttribute"}, {kKvDeviceCommandSetAttributes, "SetAttributes"},
        {kKvDeviceTabroCommandPrescan, "Prescan"}, {kKvDeviceKeltCommandSetDevicePosition, "SetDevicePosition"},
        {kKvDeviceGlimra3CommandGetCalibrations, "GetCalibrations"}, {kKvDeviceGlimra3CommandSetLed, "SetLed"},
        {kKvDeviceCommandArgSource, "source"}, {kKvDeviceCommandArgHardware, "hardware"},
        {kKvDeviceLastLaunchErrorCode, "LastLaunchErrorCode"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(KvStringGetCString(c.constant), c.text);
    // Constants are shared texts: the same reference as any other constant of those characters.
    EXPECT_EQ(kKvDeviceIdentifierSpectrel, KvConstStringCreateWithCString("Spectrel"));
}

} // namespace
