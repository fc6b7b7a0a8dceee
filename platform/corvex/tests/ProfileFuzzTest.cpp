// Bounded fuzzing of the profile calls with damaged profiles (fixed seed and count): every call must
// answer with a status and never crash, leak or read out of bounds (the sanitizers watch).
#include "EngineTestSupport.h"
#include "TestProfiles.h"

#include <cstdio>
#include <random>

using namespace corvextest;

namespace {

void expectKnownStatus(int status)
{
    EXPECT_TRUE(status >= 0 && status <= CX_STATUS_LAST && status != 14) << status;
}

// Damages a copy of a profile: flipped bits, overwritten bytes (often in the header and the tag
// table), or a cut.
std::vector<unsigned char> damage(const std::vector<unsigned char>& good, std::mt19937& random)
{
    std::vector<unsigned char> bytes = good;
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<std::size_t> anywhere(0, bytes.size() - 1);
    std::uniform_int_distribution<std::size_t> table(0, std::min<std::size_t>(bytes.size() - 1, 132 + 12 * 12));
    std::uniform_int_distribution<int> byte(0, 255), bit(0, 7), count(1, 8);
    switch (kind(random)) {
    case 0: // flipped bits anywhere
        for (int i = count(random); i > 0; --i)
            bytes[anywhere(random)] ^= static_cast<unsigned char>(1 << bit(random));
        break;
    case 1: // header and tag table
        for (int i = count(random); i > 0; --i)
            bytes[table(random)] = static_cast<unsigned char>(byte(random));
        break;
    case 2: // tag data
        for (int i = count(random) * 4; i > 0; --i)
            bytes[anywhere(random)] = static_cast<unsigned char>(byte(random));
        break;
    default: { // cut, with the declared size repaired now and then so that the checks see a consistent file
        bytes.resize(std::max<std::size_t>(1, anywhere(random)));
        if (bytes.size() >= 4 && bit(random) < 4) {
            std::size_t n = bytes.size();
            bytes[0] = static_cast<unsigned char>(n >> 24);
            bytes[1] = static_cast<unsigned char>(n >> 16);
            bytes[2] = static_cast<unsigned char>(n >> 8);
            bytes[3] = static_cast<unsigned char>(n);
        }
        break;
    }
    }
    return bytes;
}

void exercise(const std::string& path, const std::string& labPath, const std::string& srgbPath)
{
    int status = -1;
    String s = string(path), lab = string(labPath), srgb = string(srgbPath);
    KvProfileRef p = KvProfileFromPathCreate(s.get(), &status);
    expectKnownStatus(status);
    if (p) {
        int space = KvProfileGetColorSpace(p, &status);
        EXPECT_TRUE(space >= 0 && space <= KV_CS_UNKNOWN);
        KvUniStringRelease(KvProfileGetDeviceClass(p, &status));
        KvProfileGetVersion(p, &status);
        KvUniStringRelease(KvProfileGetDescription(p, &status));
        expectKnownStatus(status);
        KvUniStringRelease(KvProfileGetCopyright(p, &status));
        expectKnownStatus(status);
        KvProfileGetCreator(p, &status);
        expectKnownStatus(status);
        KvNameValueMapRelease(KvProfileGetMetaDataMap(p, &status));
        double chad[9];
        KvProfileGetChromaticAdaptation(p, chad, &status);
        KvColorRef* extra = nullptr;
        int count = 0, all = 0;
        KvProfileGetExtraColorData(p, &all, &extra, &count, &status);
        if (status == CX_SUCCESS)
            KvReleaseChart(extra, count);
        KvColorRef* samples = KvProfileSampleA2B(p, 2, &count, &status);
        expectKnownStatus(status);
        if (samples)
            KvColorArrayRelease(samples, count);
        KvProfileRelease(p);
    }
    KvProfileGetWhiteXYZ(s.get(), &status);
    expectKnownStatus(status);
    KvProfileGetCreationTime(s.get(), &status);
    double ratio = 0;
    KvProfileGetContrastRatio(s.get(), &ratio, &status);
    expectKnownStatus(status);
    KvIsTagInProfile(s.get(), KV_TAG_WTPT, &status);
    KvUniStringRelease(KvProfileGetCxfDataBuffer(s.get(), &status));
    std::vector<uint16_t> lut(768);
    int lutCount = 0;
    KvProfileExtractLutData(s.get(), lut.data(), &lutCount, &status);
    expectKnownStatus(status);

    KvTransformRef t = KvTransformCreateHandleFromTwoProfiles(s.get(), lab.get(), 1, &status);
    expectKnownStatus(status);
    if (t) {
        Color rgb = color(KV_CS_RGB, {10, 128, 250});
        KvColorRelease(KvTransformDoTransform(t, rgb.get(), &status));
        KvTransformRelease(t);
    }
    KvEditableICCProfileRef e = KvEditableICCProfileFromPathCreate(s.get(), &status);
    if (e) {
        int count = 0;
        KvColorRef* white = KvEditableICCProfileGetXYZTagValues(e, KV_TAG_WTPT, &count, &status);
        expectKnownStatus(status);
        if (white)
            KvColorArrayRelease(white, count);
        for (uint32_t tag : {KV_TAG_DESC, KV_TAG_CPRT, KV_TAG_DMND}) {
            KvUniStringRelease(KvEditableICCProfileGetTextTag(e, tag, &status));
            expectKnownStatus(status);
        }
        // Edits of a damaged profile and their save: a status, and a file that reads again or none.
        String text = string("edited"), key = string("CreatorApp");
        KvEditableICCProfileSetTextTag(e, KV_TAG_DESC, text.get(), &status);
        expectKnownStatus(status);
        KvEditableICCProfileSetMetaDataValue(e, key.get(), text.get(), &status);
        expectKnownStatus(status);
        String saved = string(path + ".saved");
        KvEditableICCProfileSaveToPath(e, saved.get(), &status);
        expectKnownStatus(status);
        if (status == CX_SUCCESS) {
            KvProfileRef again = KvProfileFromPathCreate(saved.get(), &status);
            expectKnownStatus(status);
            KvNameValueMapRelease(KvProfileGetMetaDataMap(again, &status));
            KvProfileRelease(again);
        }
        std::remove((path + ".saved").c_str());
        KvEditableICCProfileRelease(e);
    }
    // The damaged profile as the proof of a soft proof, and as its source, through pixels.
    for (int asProof = 0; asProof < 2; ++asProof) {
        KvTransformRef proof = asProof ? KvTransformCreateProofing(srgb.get(), srgb.get(), s.get(), 0, 1, &status)
                                       : KvTransformCreateProofing(s.get(), srgb.get(), srgb.get(), 0, 1, &status);
        expectKnownStatus(status);
        if (proof) {
            const unsigned char pixels[2][4] = {{10, 128, 250, 255}, {0, 0, 0, 0}};
            unsigned char out[2][4] = {};
            KvTransformDoTransformPixels(proof, pixels, KV_PIXELS_ARGB_32, 8, out, KV_PIXELS_ARGB_32, 8, 2, 1, &status);
            expectKnownStatus(status);
            KvTransformRelease(proof);
        }
    }
    KvGamutBoundary3DRef g = KvExtractGamutBoundary3DFromProfile(s.get(), 1, 0, &status);
    expectKnownStatus(status);
    if (g) {
        Color grey = color(KV_CS_LAB, {50, 0, 0});
        KvColorInGamut(g, grey.get());
        KvGamutBoundary3DRelease(g);
    }
}

} // namespace

TEST(ProfileFuzz, DamagedProfilesGiveAStatusAndNeverCrash)
{
    TestProfiles profiles;
    // Matrix-shaper profiles with many tag types, a lookup-table profile, and now and then the large
    // CMYK profile (slow to parse under the sanitizers).
    const std::vector<unsigned char> sources[] = {TestProfiles::read(profiles.srgb()),
                                                  TestProfiles::read(profiles.display()),
                                                  TestProfiles::read(profiles.lab()),
                                                  TestProfiles::read(profiles.cmyk())};
    std::mt19937 random(20261216);
    const std::string path = profiles.path("damaged.icc");
    for (int i = 0; i < 200; ++i) {
        const auto& good = sources[i % 20 == 19 ? 3 : std::size_t(i) % 3];
        TestProfiles::write(path, damage(good, random));
        exercise(path, profiles.lab(), profiles.srgb());
        if (HasFatalFailure())
            return;
    }
}
