#include "KvTestHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvtest::Owned;
using kvtest::str;

KvMeasurementSetRef makeSet(int count)
{
    KvMeasurementSetRef set = KvMeasurementSetCreate();
    for (int i = 0; i < count; ++i) {
        Owned m{KvMeasurementCreate(kKvDeviceModeSpotReflectance)};
        Owned spectral{KvMeasurementColorCreate(str("Spectral"))};
        double values[36];
        for (int b = 0; b < 36; ++b)
            values[b] = 0.01 * (b + i);
        KvMeasurementColorSetDoubleValues((KvMeasurementColorRef)spectral.ref, values, 36);
        KvMeasurementColorSetAttribute((KvMeasurementColorRef)spectral.ref, str("Range"), str("380,730"));
        Owned row{KvStringCreateWithInt(i)};
        KvMeasurementColorSetAttribute((KvMeasurementColorRef)spectral.ref, str("Row"), (KvStringRef)row.ref);
        KvMeasurementAddColor((KvMeasurementRef)m.ref, (KvMeasurementColorRef)spectral.ref);
        Owned lab{KvMeasurementColorCreate(str("Lab"))};
        double l[3] = {50.0 + i, -1.5, 2.25};
        KvMeasurementColorSetDoubleValues((KvMeasurementColorRef)lab.ref, l, 3);
        KvMeasurementAddColor((KvMeasurementRef)m.ref, (KvMeasurementColorRef)lab.ref);
        KvMeasurementSetAddMeasurement(set, (KvMeasurementRef)m.ref);
    }
    return set;
}

// A tree holding every kind of object the coder knows.
KvDictionaryRef makeTree()
{
    KvDictionaryRef root = KvDictionaryCreate();
    Owned i{KvNumberCreateWithInteger(-123456789012345LL)}, f{KvNumberCreateWithDouble(0.1)}, b{KvNumberCreateWithBoolean(1)};
    KvDictionarySetObjectForCKey(root, "int", i.ref);
    KvDictionarySetObjectForCKey(root, "float", f.ref);
    KvDictionarySetObjectForCKey(root, "bool", b.ref);
    KvDictionarySetObjectForCKey(root, "text", str("Gr\xc3\xbcn"));
    Owned data{KvDataCreateWithBytes("\0\xff\x10", 3)};
    KvDictionarySetObjectForCKey(root, "data", data.ref);
    Owned list{KvArrayCreate()};
    KvArrayAppendValue((KvArrayRef)list.ref, str(""));
    Owned empty{KvDictionaryCreate()};
    KvArrayAppendValue((KvArrayRef)list.ref, empty.ref);
    KvDictionarySetObjectForCKey(root, "list", list.ref);

    Owned device{KvDeviceCreate()};
    auto d = (KvDeviceRef)device.ref;
    KvDeviceSetName(d, kKvDeviceIdentifierSpectrel);
    KvDeviceSetPath(d, str("usb:3-1"));
    KvDeviceSetConnected(d, 1);
    KvDeviceSetProxy(d, 1);
    KvDeviceSetCalibrationStatus(d, -1);
    KvDeviceSetLockHolder(d, str("uid-9"));
    KvDeviceSetAttributeForKey(d, str("IsBlackCalibrated"), str("true"));
    KvDictionarySetObjectForCKey(root, "device", d);

    Owned command{KvDeviceCommandCreate(kKvDeviceCommandMeasure)};
    KvDeviceCommandSetDeviceName((KvDeviceCommandRef)command.ref, kKvDeviceIdentifierSpectrel);
    KvDeviceCommandSetData((KvDeviceCommandRef)command.ref, (KvDataRef)data.ref);
    Owned response{KvDeviceCommandResponseCreate((KvDeviceCommandRef)command.ref)};
    KvDeviceCommandResponseSetCode((KvDeviceCommandResponseRef)response.ref, -1022);
    Owned set{makeSet(2)};
    KvDeviceCommandResponseSetMeasurementSet((KvDeviceCommandResponseRef)response.ref, (KvMeasurementSetRef)set.ref);
    KvDictionarySetObjectForCKey(root, "response", response.ref);
    Owned receipt{KvReceiptCreate(str("uid-1"))};
    KvDictionarySetObjectForCKey(root, "receipt", receipt.ref);
    return root;
}

std::string encode(KvTypeRef root)
{
    Owned data{KvCoderCopyEncodedDataWithRootObject(root)};
    return std::string(static_cast<const char*>(KvDataGetBytes((KvDataRef)data.ref)), KvDataGetLength((KvDataRef)data.ref));
}

TEST(Coder, RoundTripKeepsEveryValue)
{
    Owned tree{makeTree()};
    std::string bytes = encode(tree.ref);
    EXPECT_EQ(bytes.substr(0, 4), std::string("KvC\x01", 4));
    Owned back{KvCoderCopyDecodedObjectFromBytes(bytes.data(), bytes.size())};
    ASSERT_NE(back.ref, nullptr);
    auto d = (KvDictionaryRef)back.ref;
    // Values compare equal one by one (responses and devices compare by their encoded form).
    for (const char* key : {"int", "float", "bool", "text", "data", "list", "receipt"})
        EXPECT_TRUE(KvEqual(KvDictionaryGetObjectForCKey(d, key), KvDictionaryGetObjectForCKey((KvDictionaryRef)tree.ref, key))) << key;
    EXPECT_TRUE(KvNumberIsFloat((KvNumberRef)KvDictionaryGetObjectForCKey(d, "float")));
    EXPECT_EQ(encode(back.ref), bytes) << "decoding then encoding gives the same bytes";

    auto device = (KvDeviceRef)KvDictionaryGetObjectForCKey(d, "device");
    ASSERT_NE(__KvDynamicCastHelper(device, "KvDeviceRef"), nullptr);
    EXPECT_TRUE(KvDeviceGetProxy(device));
    EXPECT_EQ(KvDeviceGetCalibrationStatus(device), -1);
    EXPECT_STREQ(KvStringGetCString(KvDeviceGetLockHolder(device)), "uid-9");

    auto response = (KvDeviceCommandResponseRef)KvDictionaryGetObjectForCKey(d, "response");
    EXPECT_EQ(KvDeviceCommandResponseGetCode(response), -1022);
    Owned set{KvDeviceCommandResponseCopyMeasurementSet(response)};
    Owned expected{makeSet(2)};
    EXPECT_TRUE(KvEqual(set.ref, expected.ref));
}

TEST(Coder, RefusesDamagedBlocks)
{
    Owned tree{makeTree()};
    const std::string good = encode(tree.ref);
    // Every truncation is refused without reading past the end (the sanitizers watch).
    for (size_t n = 0; n < good.size(); ++n) {
        KvTypeRef back = KvCoderCopyDecodedObjectFromBytes(good.data(), n);
        EXPECT_EQ(back, nullptr) << "truncated at " << n;
        KvRelease(back);
    }
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"trailing byte", good + "x"},
        {"wrong magic", "KvD" + good.substr(3)},
        {"future version", std::string("KvC\x02", 4) + good.substr(4)},
        {"unknown tag", std::string("KvC\x01" "Q", 5)},
        {"null root", std::string("KvC\x01" "Z", 5)},
        {"array count far beyond the bytes", std::string("KvC\x01" "A\xff\xff\xff\xff", 9)},
        {"colour value count beyond the bytes", std::string("KvC\x01" "C" "S\0\0\0\0" "\0\0\0\x02", 14) + std::string(15, '\0')},
        {"boolean other than 0 or 1", std::string("KvC\x01" "B\x02", 6)},
        {"null array element", std::string("KvC\x01" "A\0\0\0\x01" "Z", 10)},
        {"text where a command's name must be", std::string("KvC\x01" "K" "I", 6) + std::string(8, '\0')},
    };
    for (const Case& c : cases) {
        KvTypeRef back = KvCoderCopyDecodedObjectFromBytes(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(back, nullptr) << c.what;
        KvRelease(back);
    }
}

std::string be32(uint32_t v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return std::string(b, 4);
}

// A dictionary of 80,000 keys (about 1 MB) decodes whole, in order; a key sent twice keeps its first
// place and its last value. A block of more entries than any real one is refused as soon as its
// count is read.
TEST(Coder, DecodesLargeDictionariesAndBoundsEntries)
{
    const uint32_t keys = 80000;
    auto key = [](uint32_t i) { return "argument" + std::to_string(i); };
    std::string bytes = std::string("KvC\x01" "M", 5) + be32(keys + 1);
    for (uint32_t i = 0; i < keys; ++i)
        bytes += be32(uint32_t(key(i).size())) + key(i) + std::string("B\0", 2);
    bytes += be32(uint32_t(key(7).size())) + key(7) + std::string("B\x01", 2);
    Owned back{KvCoderCopyDecodedObjectFromBytes(bytes.data(), bytes.size())};
    ASSERT_NE(back.ref, nullptr);
    auto d = (KvDictionaryRef)back.ref;
    ASSERT_EQ(KvDictionaryGetCount(d), size_t(keys));
    for (uint32_t i : {0u, 7u, 41234u, keys - 1})
        EXPECT_STREQ(KvStringGetCString(KvDictionaryGetKeyAtIndex(d, i)), key(i).c_str());
    EXPECT_TRUE(KvNumberGetBoolean((KvNumberRef)KvDictionaryGetObjectForCKey(d, key(7).c_str())));
    EXPECT_FALSE(KvNumberGetBoolean((KvNumberRef)KvDictionaryGetObjectForCKey(d, key(8).c_str())));

    std::string tooMany = std::string("KvC\x01" "A", 5) + be32(kKvCoderMaxEntries + 1);
    for (uint32_t i = 0; i <= uint32_t(kKvCoderMaxEntries); ++i)
        tooMany += std::string("B\0", 2);
    EXPECT_EQ(KvCoderCopyDecodedObjectFromBytes(tooMany.data(), tooMany.size()), nullptr);
}

TEST(Coder, RefusesNestingBeyondTheLimit)
{
    auto nested = [](int depth) {
        std::string bytes("KvC\x01", 4);
        for (int i = 0; i < depth; ++i)
            bytes += std::string("A\0\0\0\x01", 5);
        bytes += std::string("S\0\0\0\0", 5);
        return bytes;
    };
    std::string ok = nested(60), deep = nested(100000);
    Owned shallow{KvCoderCopyDecodedObjectFromBytes(ok.data(), ok.size())};
    EXPECT_NE(shallow.ref, nullptr);
    EXPECT_EQ(KvCoderCopyDecodedObjectFromBytes(deep.data(), deep.size()), nullptr);
}

} // namespace
