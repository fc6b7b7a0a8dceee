// A bounded fuzz test of the coder: fixed seed, fixed count. Damaged blocks must be refused or
// decoded into a tree that encodes again, never read outside the block (the sanitizers watch).

#include "KvTestHelpers.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using kvtest::Owned;
using kvtest::str;

// Encodes an array of a response with three measurements and a device, so the mutations have
// nested objects, texts and numbers to hit. The explicit length in the result keeps the zero bytes
// of the block.
std::string sampleBlock()
{
    Owned command{KvDeviceCommandCreate(kKvDeviceCommandMeasure)};
    KvDeviceCommandSetDeviceName((KvDeviceCommandRef)command.ref, kKvDeviceIdentifierSpectrel);
    KvDeviceCommandSetArgument((KvDeviceCommandRef)command.ref, kKvDeviceCommandArgSource, kKvDeviceCommandArgHardware);
    Owned response{KvDeviceCommandResponseCreate((KvDeviceCommandRef)command.ref)};
    Owned set{KvMeasurementSetCreate()};
    for (int i = 0; i < 3; ++i) {
        Owned m{KvMeasurementCreate(kKvDeviceModeSpotReflectance)};
        Owned c{KvMeasurementColorCreate(str("Spectral"))};
        double values[36] = {};
        values[i] = 1.5;
        KvMeasurementColorSetDoubleValues((KvMeasurementColorRef)c.ref, values, 36);
        KvMeasurementColorSetAttribute((KvMeasurementColorRef)c.ref, str("Row"), str("1"));
        KvMeasurementAddColor((KvMeasurementRef)m.ref, (KvMeasurementColorRef)c.ref);
        KvMeasurementSetAddMeasurement((KvMeasurementSetRef)set.ref, (KvMeasurementRef)m.ref);
    }
    KvDeviceCommandResponseSetMeasurementSet((KvDeviceCommandResponseRef)response.ref, (KvMeasurementSetRef)set.ref);
    Owned root{KvArrayCreate()};
    KvArrayAppendValue((KvArrayRef)root.ref, response.ref);
    Owned device{KvDeviceCreate()};
    KvDeviceSetAttributeForKey((KvDeviceRef)device.ref, str("k"), str("v"));
    KvArrayAppendValue((KvArrayRef)root.ref, device.ref);
    Owned data{KvCoderCopyEncodedDataWithRootObject(root.ref)};
    return std::string(static_cast<const char*>(KvDataGetBytes((KvDataRef)data.ref)), KvDataGetLength((KvDataRef)data.ref));
}

TEST(CoderFuzz, MutatedAndRandomBlocks)
{
    const std::string seed = sampleBlock();
    // The standard fixes this generator's output for a given seed, so a failing round comes back
    // in every run.
    std::mt19937 random(20261216);
    int decoded = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string bytes = seed;
        // The remainder gives each kind of damage 5,000 of the 20,000 rounds.
        switch (round % 4) {
        case 0:   // flip a few bytes
            for (int i = 0, n = 1 + int(random() % 4); i < n; ++i)
                bytes[random() % bytes.size()] = static_cast<char>(random());
            break;
        case 1:   // cut
            // The new length runs from 0 to one less than the old, so at least one byte goes and
            // the block may be empty.
            bytes.resize(random() % bytes.size());
            break;
        case 2: {  // splice a random run of bytes into the body
            std::string noise(random() % 16, '\0');
            for (char& c : noise)
                c = static_cast<char>(random());
            // Inserting at 4 or later leaves the magic and version in place, so the damage falls
            // on what the decoder reads after them. A run of length 0 leaves the block as it was.
            bytes.insert(4 + random() % (bytes.size() - 4), noise);
            break;
        }
        default:   // random bytes behind a valid magic
            bytes = std::string("KvC\x01", 4);
            // Drawing from 15 letters plus 0 and 255 makes valid tags frequent, so random bodies
            // get past the first tag more often.
            for (int i = 0, n = int(random() % 64); i < n; ++i)
                bytes.push_back(static_cast<char>("ZSIFBAMXRKPTECV\0\xff"[random() % 17]));
            break;
        }
        KvTypeRef back = KvCoderCopyDecodedObjectFromBytes(bytes.data(), bytes.size());
        if (back) {
            ++decoded;
            // What decodes encodes again, and that block decodes to the same bytes once more.
            Owned again{KvCoderCopyEncodedDataWithRootObject(back)};
            ASSERT_NE(again.ref, nullptr);
            Owned twice{KvCoderCopyDecodedObjectFromData((KvDataRef)again.ref)};
            ASSERT_NE(twice.ref, nullptr);
            Owned third{KvCoderCopyEncodedDataWithRootObject(twice.ref)};
            // The two encodings are compared with each other, not with the damaged bytes: a block
            // the decoder accepts may differ from what the encoder writes, for instance when a
            // dictionary repeats a key.
            ASSERT_TRUE(KvEqual(again.ref, third.ref));
            KvRelease(back);
        }
    }
    EXPECT_GT(decoded, 0) << "some mutations still decode (values flipped inside texts and numbers)";
}

} // namespace
