/*
 * Checks the encoded block format from both ends: trees built through the C calls must survive
 * encoding and decoding, and blocks written by hand must be accepted or refused as listed.
 * makeSet, makeTree and relayedResponse build the input, and encode gives the byte string in which
 * results are compared. The second half holds decodeResponseHead to the full decoder: both run on
 * the same bytes, and expectedHead strips the full result down to what the head must equal. That
 * stripping alters the object it is given, so the full result must not be needed afterwards.
 */
#include "Coder.h"
#include "KvResponse.h"
#include "KvTestHelpers.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using kvtest::Owned;
using kvtest::str;

// Gives the same contents for the same count, so a test can build its expected set afresh. The
// caller owns the returned reference.
KvMeasurementSetRef makeSet(int count)
{
    KvMeasurementSetRef set = KvMeasurementSetCreate();
    for (int i = 0; i < count; ++i) {
        Owned m{KvMeasurementCreate(kKvDeviceModeSpotReflectance)};
        Owned spectral{KvMeasurementColorCreate(str("Spectral"))};
        // Reading i holds 0.01 * (b + i) in band b, so reading 1 runs from 0.01 to 0.36, and
        // swapped or repeated readings would not compare equal.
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
    // The integer needs more than 32 bits and 0.1 has no exact binary form, so a narrowed integer
    // or a double cut to float would show.
    Owned i{KvNumberCreateWithInteger(-123456789012345LL)}, f{KvNumberCreateWithDouble(0.1)}, b{KvNumberCreateWithBoolean(1)};
    KvDictionarySetObjectForCKey(root, "int", i.ref);
    KvDictionarySetObjectForCKey(root, "float", f.ref);
    KvDictionarySetObjectForCKey(root, "bool", b.ref);
    KvDictionarySetObjectForCKey(root, "text", str("Gr\xc3\xbcn"));
    // The first byte is zero, so the data survives only if its length is carried rather than found
    // by a terminator.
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
    // Negative, like the response code below, so that a lost sign shows after decoding.
    KvDeviceSetCalibrationStatus(d, -1);
    KvDeviceSetLockHolder(d, str("uid-9"));
    KvDeviceSetAttributeForKey(d, str("IsBlackCalibrated"), str("true"));
    KvDictionarySetObjectForCKey(root, "device", d);

    Owned command{KvDeviceCommandCreate(kKvDeviceCommandMeasure)};
    KvDeviceCommandSetDeviceName((KvDeviceCommandRef)command.ref, kKvDeviceIdentifierSpectrel);
    KvDeviceCommandSetData((KvDeviceCommandRef)command.ref, (KvDataRef)data.ref);
    Owned response{KvDeviceCommandResponseCreate((KvDeviceCommandRef)command.ref)};
    KvDeviceCommandResponseSetCode((KvDeviceCommandResponseRef)response.ref, -1022);
    // RoundTripKeepsEveryValue compares the decoded set with a fresh makeSet(2), so both counts
    // must change together.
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
    // Three letters of magic and a version byte open the block; RefusesDamagedBlocks alters both
    // parts in turn.
    EXPECT_EQ(bytes.substr(0, 4), std::string("KvC\x01", 4));
    Owned back{KvCoderCopyDecodedObjectFromBytes(bytes.data(), bytes.size())};
    ASSERT_NE(back.ref, nullptr);
    auto d = (KvDictionaryRef)back.ref;
    // Values compare equal one by one (responses and devices compare by their encoded form).
    for (const char* key : {"int", "float", "bool", "text", "data", "list", "receipt"})
        EXPECT_TRUE(KvEqual(KvDictionaryGetObjectForCKey(d, key), KvDictionaryGetObjectForCKey((KvDictionaryRef)tree.ref, key))) << key;
    EXPECT_TRUE(KvNumberIsFloat((KvNumberRef)KvDictionaryGetObjectForCKey(d, "float")));
    // Also covers the device and the response, which the loop above leaves out; it needs the
    // encoder to write a dictionary in a stable order.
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
    // The literals are split after \x01 because a hex escape takes in any hex digits that follow:
    // "\x01A" would be the single byte 0x1A. Lengths are given because many of the blocks hold
    // zero bytes. The colour case announces two doubles, 16 bytes, and supplies 15.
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
    // Most significant byte first: 80001 becomes 00 01 38 81, the order the block uses for counts
    // and lengths.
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
    // The count is one above the number of distinct keys, since "argument7" is written a second
    // time after the loop.
    std::string bytes = std::string("KvC\x01" "M", 5) + be32(keys + 1);
    for (uint32_t i = 0; i < keys; ++i)
        bytes += be32(uint32_t(key(i).size())) + key(i) + std::string("B\0", 2);
    bytes += be32(uint32_t(key(7).size())) + key(7) + std::string("B\x01", 2);
    Owned back{KvCoderCopyDecodedObjectFromBytes(bytes.data(), bytes.size())};
    ASSERT_NE(back.ref, nullptr);
    auto d = (KvDictionaryRef)back.ref;
    ASSERT_EQ(KvDictionaryGetCount(d), size_t(keys));
    // Had the repeat moved its key to the end, index 7 would hold "argument8" and the later keys
    // would each sit one place too early.
    for (uint32_t i : {0u, 7u, 41234u, keys - 1})
        EXPECT_STREQ(KvStringGetCString(KvDictionaryGetKeyAtIndex(d, i)), key(i).c_str());
    EXPECT_TRUE(KvNumberGetBoolean((KvNumberRef)KvDictionaryGetObjectForCKey(d, key(7).c_str())));
    EXPECT_FALSE(KvNumberGetBoolean((KvNumberRef)KvDictionaryGetObjectForCKey(d, key(8).c_str())));

    std::string tooMany = std::string("KvC\x01" "A", 5) + be32(kKvCoderMaxEntries + 1);
    // The <= writes as many elements as the count announces, so the refusal comes from the limit
    // and not from bytes running out.
    for (uint32_t i = 0; i <= uint32_t(kKvCoderMaxEntries); ++i)
        tooMany += std::string("B\0", 2);
    EXPECT_EQ(KvCoderCopyDecodedObjectFromBytes(tooMany.data(), tooMany.size()), nullptr);
}

TEST(Coder, RefusesNestingBeyondTheLimit)
{
    // Each level is an array of one element in 5 bytes, and a text closes the chain: depth 60
    // gives 4 + 300 + 5 = 309 bytes.
    auto nested = [](int depth) {
        std::string bytes("KvC\x01", 4);
        for (int i = 0; i < depth; ++i)
            bytes += std::string("A\0\0\0\x01", 5);
        bytes += std::string("S\0\0\0\0", 5);
        return bytes;
    };
    // The deep block is well formed; a decoder that recursed once per level without a bound could
    // use up its stack on it.
    std::string ok = nested(60), deep = nested(100000);
    Owned shallow{KvCoderCopyDecodedObjectFromBytes(ok.data(), ok.size())};
    EXPECT_NE(shallow.ref, nullptr);
    EXPECT_EQ(KvCoderCopyDecodedObjectFromBytes(deep.data(), deep.size()), nullptr);
}

// A response as the daemon relays them: its command in a device's name and path with `arguments`
// arguments, data and a receipt, answered with a message, data and `readings` measurements.
std::string relayedResponse(int arguments, int readings, bool named = true)
{
    Owned receipt{KvReceiptCreate(str("uid-7"))};
    Owned command{named ? KvDeviceCommandCreateForDevice(kKvDeviceCommandMeasure, kKvDeviceIdentifierSpectrel,
                                                         str("usb:3-1"), (KvReceiptRef)receipt.ref)
                        : KvDeviceCommandCreate(kKvDeviceCommandMeasure)};
    auto c = (KvDeviceCommandRef)command.ref;
    for (int i = 0; i < arguments; ++i) {
        Owned key{KvStringCreateWithCString(("argument" + std::to_string(i)).c_str())};
        KvDeviceCommandSetArgument(c, (KvStringRef)key.ref, str("a value"));
    }
    Owned data{KvDataCreateWithBytes("\0\x01\x02", 3)};
    KvDeviceCommandSetData(c, (KvDataRef)data.ref);
    Owned response{KvDeviceCommandResponseCreate(c)};
    auto r = (KvDeviceCommandResponseRef)response.ref;
    KvDeviceCommandResponseSetCode(r, -1022);
    KvDeviceCommandResponseSetMessage(r, str("locked"));
    KvDeviceCommandResponseSetData(r, (KvDataRef)data.ref);
    // Zero readings leave the response without a set, which is not the same as an empty one.
    if (readings > 0) {
        Owned set{makeSet(readings)};
        KvDeviceCommandResponseSetMeasurementSet(r, (KvMeasurementSetRef)set.ref);
    }
    return encode(response.ref);
}

// Uses kv::Coder directly, as decodeHead does, so both results are plain objects of which the
// caller holds one reference to release; null means the block was refused.
kv::KvObject* decodeWhole(const std::string& bytes)
{
    return kv::Coder::decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

kv::KvObject* decodeHead(const std::string& bytes)
{
    return kv::Coder::decodeResponseHead(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// What the head of a response must hold: the whole response without the command's arguments and
// data and without the response's data and readings, in the encoded form.
std::string expectedHead(kv::KvObject* whole)
{
    // Changes the object passed in, so callers must be done with the full response first. An
    // object of another type is encoded unchanged, because the head decoder is expected to return
    // such blocks whole.
    auto* response = kv::as<kv::KvResponse>(whole);
    if (!response)
        return encode(whole);
    // An empty dictionary, not null: the head is expected to hold arguments with a count of 0,
    // while data and readings are absent.
    response->command->arguments = kv::Ref<kv::KvDictionary>::adopt(new kv::KvDictionary());
    response->command->data = {};
    response->data = {};
    response->measurementSet = {};
    return encode(whole);
}

// The head of a response holds which command was answered, whatever the response carries.
TEST(Coder, TheHeadOfAResponseNamesTheCommandItAnswers)
{
    struct Case { const char* what; int arguments; int readings; bool named; };
    const Case cases[] = {
        {"no arguments, no readings", 0, 0, true},
        {"a few of each", 3, 2, true},
        {"a chart's readings", 1, 500, true},
        {"80,000 arguments", 80000, 1, true},
        {"no device name, path or receipt", 2, 1, false},
    };
    for (const Case& c : cases) {
        const std::string bytes = relayedResponse(c.arguments, c.readings, c.named);
        kvtest::Owned whole{decodeWhole(bytes)};
        kvtest::Owned head{decodeHead(bytes)};
        ASSERT_NE(whole.ref, nullptr) << c.what;
        ASSERT_NE(head.ref, nullptr) << c.what;
        auto r = (KvDeviceCommandResponseRef)head.ref;
        // A borrowed pointer into head, good only while head is alive.
        auto command = kv::ref<KvDeviceCommandRef>(kv::as<kv::KvResponse>(r)->command.get());
        EXPECT_STREQ(KvStringGetCString(KvDeviceCommandGetCommandName(command)), "Measure") << c.what;
        EXPECT_EQ(KvDeviceCommandResponseGetCode(r), -1022) << c.what;
        EXPECT_STREQ(KvStringGetCString(KvDeviceCommandResponseGetMessage(r)), "locked") << c.what;
        if (c.named) {
            EXPECT_STREQ(KvStringGetCString(KvDeviceCommandGetDevicePath(command)), "usb:3-1") << c.what;
            EXPECT_STREQ(KvStringGetCString(KvReceiptGetProcessIdentifier(KvDeviceCommandGetReceipt(command))), "uid-7") << c.what;
        } else {
            EXPECT_EQ(KvDeviceCommandGetDevicePath(command), nullptr) << c.what;
            EXPECT_EQ(KvDeviceCommandGetReceipt(command), nullptr) << c.what;
        }
        EXPECT_EQ(KvDictionaryGetCount(KvDeviceCommandGetArguments(command)), 0u) << c.what;
        EXPECT_FALSE(KvDeviceCommandResponseContainsMeasurementSet(r)) << c.what;
        // Last in the loop body, since expectedHead empties whole.
        EXPECT_EQ(encode(head.ref), expectedHead(kv::object(whole.ref))) << c.what;
    }
}

// Wherever the whole decode refuses a block the head refuses it too, and where it accepts one the
// head is that block's head: damaged responses (cut, bytes changed, bytes put in), blocks over the
// entry budget or the nesting limit in the parts the head leaves out, and blocks of other objects.
TEST(Coder, TheHeadOfAResponseRefusesWhatTheWholeRefuses)
{
    // Runs both decoders on one block and returns whether the full one took it, so callers can
    // count successes or compare with an expected verdict.
    auto agree = [](const std::string& bytes, const std::string& what) {
        kv::KvObject* whole = decodeWhole(bytes);
        kv::KvObject* head = decodeHead(bytes);
        EXPECT_EQ(whole != nullptr, head != nullptr) << what;
        if (whole && head) {
            EXPECT_EQ(encode(head), expectedHead(whole)) << what;
        }
        if (whole)
            whole->release();
        if (head)
            head->release();
        return whole != nullptr;
    };
    const std::string seed = relayedResponse(2, 2);
    // The bound is inclusive: the last turn passes the uncut block, on which the two must agree as
    // well.
    for (size_t n = 0; n <= seed.size(); ++n)
        agree(seed.substr(0, n), "cut at " + std::to_string(n));
    std::mt19937 random(20261221);
    int decoded = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string bytes = seed;
        if (round % 2 == 0) {
            // Even rounds overwrite one to three bytes with tag letters, 0, 1 or 255, which can
            // turn one valid tag into another; odd rounds shift the rest by one to eight bytes.
            // Both leave the first four bytes alone, so the header check does not end the round
            // early.
            for (int i = 0, n = 1 + int(random() % 3); i < n; ++i)
                bytes[4 + random() % (bytes.size() - 4)] = static_cast<char>("ZSIFBAMXRKPTECV\0\x01\xff"[random() % 18]);
        } else {
            std::string noise(1 + random() % 8, '\0');
            for (char& c : noise)
                c = static_cast<char>(random());
            bytes.insert(4 + random() % (bytes.size() - 4), noise);
        }
        decoded += agree(bytes, "round " + std::to_string(round));
    }
    EXPECT_GT(decoded, 0) << "some changes still decode (inside texts and numbers)";

    // A response "P", its command "K" named "N" with no name, path, data or receipt; `arguments`
    // is the command's argument dictionary, `readings` what follows the response's code and message.
    auto response = [](const std::string& arguments, const std::string& readings) {
        // With arguments of "M" and a zero count, and readings of "Z", the parts are 7 + 5 + 2 + 5
        // + 2 + 4 + 5 + 1 + 1, a block of 32 bytes.
        return std::string("KvC\x01" "P" "K" "S", 7) + be32(1) + "N" + "ZZ" + arguments + "ZZ" + be32(0)
               + std::string("S", 1) + be32(0) + "Z" + readings;
    };
    const std::string noArguments = std::string("M", 1) + be32(0);
    // One key holding 70 arrays inside each other around a valid boolean: the pieces are well
    // formed, so only the depth gives reason to refuse. RefusesNestingBeyondTheLimit expects 60 to
    // pass.
    std::string deepArguments = std::string("M", 1) + be32(1) + be32(1) + "k";
    for (int i = 0; i < 70; ++i)
        deepArguments += std::string("A", 1) + be32(1);
    deepArguments += std::string("B\0", 2);
    // All entries share one key and would collapse into a single one, so the refusal shows that
    // entries are counted as they are read.
    std::string tooManyArguments = std::string("M", 1) + be32(kKvCoderMaxEntries + 1);
    for (uint32_t i = 0; i <= uint32_t(kKvCoderMaxEntries); ++i)
        tooManyArguments += be32(0) + std::string("B\0", 2);
    // One measurement with one colour of one 8-byte value, 38 bytes in all; the case that is cut
    // short loses the last byte of the closing dictionary's count.
    const std::string oneReading = std::string("T", 1) + be32(1) + "E" + "S" + be32(0) + be32(1) + "C" + "S" + be32(0)
                                   + be32(1) + std::string(8, '\0') + "M" + be32(0);
    struct Case { const char* what; std::string bytes; bool decodes; };
    // The refused cases do their damage in or just after the parts the head leaves out, so a head
    // decoder that skipped those unchecked would accept such blocks. The last three are not
    // responses, and there the head must equal the full encoding.
    const Case cases[] = {
        {"the smallest response", response(noArguments, "Z"), true},
        {"one reading", response(noArguments, oneReading), true},
        {"a reading cut short", response(noArguments, oneReading.substr(0, oneReading.size() - 1)), false},
        {"a byte after the reading", response(noArguments, oneReading + "Z"), false},
        {"readings that are no set", response(noArguments, std::string("E", 1) + be32(0) + be32(0)), false},
        {"a boolean of 2 among the arguments", response(std::string("M", 1) + be32(1) + be32(1) + "k" + "B\x02", "Z"), false},
        {"arguments nested beyond the limit", response(deepArguments, "Z"), false},
        {"more argument entries than any block holds", response(tooManyArguments, "Z"), false},
        {"arguments that are no dictionary", response(std::string("A", 1) + be32(0), "Z"), false},
        {"a device status", encode(Owned{KvDeviceCreate()}.ref), true},
        {"a command", encode(Owned{KvDeviceCommandCreate(kKvDeviceCommandMeasure)}.ref), true},
        {"a tree of every kind", encode(Owned{makeTree()}.ref), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(agree(c.bytes, c.what), c.decodes) << c.what;
}

} // namespace
