// Bounded fuzzing of the profile calls with damaged profiles (fixed seed and count): every call must
// answer with a status and never crash, leak or read out of bounds (the sanitizers watch).
#include "EngineTestSupport.h"
#include "TestProfiles.h"

#include "CorvexCxf3.h"
#include "CorvexPrinter.h"

#include <cstring>

#include <cstdio>
#include <random>

using namespace corvextest;

namespace {

// Accepts the status range of the engine except 14, which lies inside it but is not an allowed
// answer. Tests start their status at -1, so a first call that does not set it fails here too.
void expectKnownStatus(int status)
{
    EXPECT_TRUE(status >= 0 && status <= CX_STATUS_LAST && status != 14) << status;
}

// Damages a copy of a profile: flipped bits, overwritten bytes (often in the header and the tag
// table), or a cut.
std::vector<unsigned char> damageProfile(const std::vector<unsigned char>& good, std::mt19937& random)
{
    std::vector<unsigned char> bytes = good;
    std::uniform_int_distribution<int> kind(0, 3);
    // The bounds are inclusive, so the last index is size - 1. The source must not be empty, as
    // the subtraction would wrap around.
    std::uniform_int_distribution<std::size_t> anywhere(0, bytes.size() - 1);
    // An ICC header is 128 bytes, followed by a 4-byte tag count and 12 bytes per tag entry. The
    // limit therefore covers the header and about twelve entries, or the whole file when that is
    // shorter.
    std::uniform_int_distribution<std::size_t> table(0, std::min<std::size_t>(bytes.size() - 1, 132 + 12 * 12));
    std::uniform_int_distribution<int> byte(0, 255), bit(0, 7), count(1, 8);
    switch (kind(random)) {
    case 0: // flipped bits anywhere
        // One to eight flips are drawn independently, so the same bit can be hit twice and end up
        // unchanged.
        for (int i = count(random); i > 0; --i)
            bytes[anywhere(random)] ^= static_cast<unsigned char>(1 << bit(random));
        break;
    case 1: // header and tag table
        for (int i = count(random); i > 0; --i)
            bytes[table(random)] = static_cast<unsigned char>(byte(random));
        break;
    case 2: // tag data
        // Tag data is far larger than the header, so this kind writes four times as many bytes, 4
        // to 32, to have a fair chance of reaching something that is read.
        for (int i = count(random) * 4; i > 0; --i)
            bytes[anywhere(random)] = static_cast<unsigned char>(byte(random));
        break;
    default: { // cut, with the declared size repaired now and then so that the checks see a consistent file
        // The draw can be 0, hence the lower bound of one byte; the result is shorter than the
        // source whenever that has more than one byte.
        bytes.resize(std::max<std::size_t>(1, anywhere(random)));
        // About half of the cuts get a matching size field; the others keep the old size and may
        // be turned away early. The field is big-endian: a cut to 1000 bytes stores 0, 0, 3, 232.
        // Four bytes must be left to hold it.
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

// Puts one damaged file through reading, transforms, editing, soft proofs and gamut extraction.
// The other two profiles are intact partners for the transforms. Hardly any result is compared:
// what matters is a known status after a call and that every object handed out is released, so the
// leak check stays meaningful.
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
        // The colours are released only after a success, since the count and the array are taken
        // as valid only then. The count variable is reused by the sampling call below.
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
        // The colour is RGB whatever the source profile is, so rounds based on the Lab or CMYK
        // profile also hand the transform a colour of another space.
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
        // Only a save that reports success is read back. The copy is removed either way, as
        // removing a file that does not exist merely returns an error.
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
            // Two pixels of four bytes make one row of 8 bytes, which is the stride given for both
            // buffers; the second pixel has every byte 0, alpha included.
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
        // The answer for mid grey is ignored; the query is there to make the extracted boundary
        // walk its own data.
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
    // One generator serves all rounds, so round i depends on every draw before it. To repeat a
    // failing round, run the loop up to it and do not start at it.
    std::mt19937 random(20261216);
    const std::string path = profiles.path("damaged.icc");
    for (int i = 0; i < 200; ++i) {
        // Every twentieth round takes the CMYK profile, 10 of the 200, and the rest rotate through
        // the first three. Round 18 uses source 0, round 19 the CMYK profile, round 20 source 2.
        const auto& good = sources[i % 20 == 19 ? 3 : std::size_t(i) % 3];
        TestProfiles::write(path, damageProfile(good, random));
        exercise(path, profiles.lab(), profiles.srgb());
        // A failed status expectation is not fatal, so the loop goes on and reports later rounds
        // as well; only a fatal failure ends it.
        if (HasFatalFailure())
            return;
    }
}

namespace {

// A profile carrying raw bytes in its CxF3 tag (written with Little CMS, so any bytes at all).
void writeWithCxfTag(const std::string& source, const std::string& path, const std::vector<char>& tag)
{
    std::vector<unsigned char> bytes = TestProfiles::read(source);
    cmsHPROFILE h = cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()));
    ASSERT_TRUE(h);
    // The raw write stores the bytes without passing them through a type handler, so the caller
    // must supply the type signature too. An empty vector leaves the source's tags as they are.
    if (!tag.empty())
        cmsWriteRawTag(h, cmsTagSignature(KV_TAG_CXF), tag.data(), cmsUInt32Number(tag.size()));
    ASSERT_TRUE(cmsSaveProfileToFile(h, path.c_str()));
    cmsCloseProfile(h);
}

// A small measurement document of this engine, as the printer profiles embed it.
std::string cxfDocument()
{
    int status = -1;
    KvStreamHandle stream = KvCxf3OpenStream(&status);
    std::vector<KvColorRef> targets, measured;
    // The patches run from CMYK 0, 0, 100, 10 with Lab 90, 0, 0 to CMYK 100, 0, 0, 10 with Lab 40,
    // 25, -15. The count of 6 passed to KvCxf3AddData has to follow this loop's bound.
    for (int i = 0; i < 6; ++i) {
        const double cmyk[4] = {i * 20.0, 0, 100 - i * 20.0, 10};
        const double lab[3] = {90.0 - i * 10, i * 5.0, -i * 3.0};
        targets.push_back(KvColorCreate(cmyk, 4, KV_CS_CMYK, nullptr, &status));
        measured.push_back(KvColorCreate(lab, 3, KV_CS_LAB, nullptr, &status));
    }
    KvProfileParamsRef params = KvProfilePrinterParamsCreate(&status);
    KvProfilePrinterParamsSetSaturation(params, 55, &status);
    KvCxf3AddData(stream, 6, measured.data(), targets.data(), params, nullptr, 0, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    char* text = nullptr;
    int length = 0;
    KvCxf3WriteStream(stream, &text, &length, &status);
    // The text is copied by its reported length before it is released. No text becomes an empty
    // string, which the test refuses before it starts.
    std::string out = text ? std::string(text, std::size_t(length)) : std::string();
    KvUniCStringRelease(text);
    KvProfileParamsRelease(params);
    releaseEach<KvColorRelease>(targets);
    releaseEach<KvColorRelease>(measured);
    KvCxf3CloseStream(stream, &status);
    return out;
}

// Follows the embedded document from outside to inside: the raw buffer, a stream on the profile,
// its version, groups and colours, then the extracted text through the two measurement readers and
// the parameter reader. Later steps use results of earlier ones, so they run only as far as those
// succeed.
void exerciseCxf(const std::string& path)
{
    int status = -1;
    String s = string(path);
    KvUniStringRelease(KvProfileGetCxfDataBuffer(s.get(), &status));
    expectKnownStatus(status);
    KvStreamHandle stream = KvCxf3ProfileOpenStream(s.get(), &status);
    expectKnownStatus(status);
    // A refused stream is a valid outcome for a damaged document; its status has been checked and
    // nothing else can be read without it.
    if (!stream)
        return;
    KvUniStringRef creator = nullptr, application = nullptr, version = nullptr;
    if (KvCxf3ProfileGetVersionInfo(stream, &creator, &application, &version, &status)) {
        KvUniStringRelease(creator);
        KvUniStringRelease(application);
        KvUniStringRelease(version);
    }
    KvUniStringRef* names = nullptr;
    int count = 0;
    KvCxf3GetCorvexColorGroupNames(stream, &names, &count, &status);
    expectKnownStatus(status);
    if (status == CX_SUCCESS) {
        for (int i = 0; i < count; ++i) {
            KvColorRef* colors = nullptr;
            int n = 0;
            KvCxf3GetColors(stream, names[i], &colors, &n, &status);
            expectKnownStatus(status);
            if (status == CX_SUCCESS)
                KvColorArrayRelease(colors, n);
        }
        KvCxf3StringArrayRelease(names, count);
    }
    KvUniStringRef text = KvCxf3ProfileGetCxfData(stream, &status);
    expectKnownStatus(status);
    if (text) {
        // The embedded text through the readers of measurement data and parameters.
        char* utf8 = KvUniStringCopyCStringData(text, &status);
        KvUniStringRelease(text);
        if (utf8) {
            // The readers get a fresh stream of their own, apart from the one opened on the
            // profile, which stays open until the end.
            KvStreamHandle other = KvCxf3OpenStream(&status);
            KvNameValueMapRef map = KvNameValueMapCreate(&status);
            KvColorRef* measurements = nullptr;
            KvColorRef* targets = nullptr;
            int n = 0;
            KvUniStringRef message = nullptr;
            KvMeasurementDataWithCustomAttributesUnmarshalFromCxf3(other, utf8, &measurements, &targets, &n, 0, map,
                                                                   &message, &status);
            expectKnownStatus(status);
            KvUniStringRelease(message);
            // Each reader may set the message, so it is released and reset in between; otherwise a
            // call that leaves it alone would cause the old one to be released twice.
            message = nullptr;
            KvProfileParamsRelease(KvUnmarshalProfileParamsFromCxf3(other, utf8, &message, &status));
            expectKnownStatus(status);
            KvUniStringRelease(message);
            message = nullptr;
            KvProfileParamsRef workflowParams = nullptr;
            KvDataUnmarshalFromCxf3(other, utf8, &measurements, &targets, &n, &workflowParams, &message, nullptr,
                                    &status);
            expectKnownStatus(status);
            KvProfileParamsRelease(workflowParams);
            KvUniStringRelease(message);
            KvNameValueMapRelease(map);
            KvCxf3CloseStream(other, &status);
            KvUniCStringRelease(utf8);
        }
    }
    KvCxf3CloseStream(stream, &status);
}

} // namespace

// A profile whose embedded CxF3 document is damaged (flipped bytes, cuts, binary junk, another type
// than text, a foreign XML document) gives a status from every CxF3 call, never a crash.
TEST(ProfileFuzz, DamagedOrForeignEmbeddedCxfGivesAStatus)
{
    TestProfiles profiles;
    const std::string good = cxfDocument();
    ASSERT_FALSE(good.empty());
    const std::string path = profiles.path("cxf-damaged.icc");
    // Lays out an ICC text tag: the type signature, four reserved zero bytes, then the characters
    // and normally a closing zero. An empty terminated body thus takes 9 bytes. Leaving off the
    // terminator makes a reader depend on the tag's length.
    auto textTag = [](const std::string& body, bool terminate) {
        std::vector<char> tag(8, '\0');
        std::memcpy(tag.data(), "text", 4);
        tag.insert(tag.end(), body.begin(), body.end());
        if (terminate)
            tag.push_back('\0');
        return tag;
    };
    // Fixed damage first.
    const std::vector<std::vector<char>> fixed = {
        textTag(good, true),
        textTag(good, false),
        textTag("", true),
        std::vector<char>{'t', 'e', 'x', 't'},
        std::vector<char>{'d', 'e', 's', 'c', 0, 0, 0, 0, 0, 0, 0, 5, 'h', 'e', 'l', 'l', 'o'},
        textTag("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>", true),
        textTag("<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"><cc:Resources><cc:ObjectCollection>"
                "<cc:Object ObjectType=\"Target\" Name=\"a\" Id=\"1\"><cc:ColorValues><cc:ColorCMYK><cc:Cyan>x</cc:Cyan>",
                true),
        textTag(std::string("\xff\xfe<\0C\0x\0F\0", 10), true),
        textTag(good.substr(0, good.size() / 2), true),
    };
    // The intact document goes first, so the list also covers the path where all readers have
    // something to read. The body with zero bytes inside is given its length of 10 explicitly, as
    // a plain literal would end at the first zero.
    for (const auto& tag : fixed) {
        writeWithCxfTag(profiles.srgb(), path, tag);
        exerciseCxf(path);
        if (HasFatalFailure())
            return;
    }
    std::mt19937 random(20261217);
    std::uniform_int_distribution<std::size_t> anywhere(0, good.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255), count(1, 12), kind(0, 2);
    // Each round starts again from the good document, so damage does not pile up and a round shows
    // the effect of one kind only.
    for (int i = 0; i < 150; ++i) {
        std::string body = good;
        switch (kind(random)) {
        case 0:
            for (int n = count(random); n > 0; --n)
                body[anywhere(random)] = char(byte(random));
            break;
        case 1:
            // The new length is between 0 and one less than the full size, so this kind always
            // shortens the document, possibly to nothing.
            body.resize(anywhere(random));
            break;
        default:
            // Inserted markup characters upset the XML structure more often than random bytes do.
            // Each insertion makes the body longer, so positions drawn for the original length
            // stay within it.
            for (int n = count(random); n > 0; --n)
                body.insert(anywhere(random), 1, "<>&\"/="[std::size_t(byte(random)) % 6]);
            break;
        }
        // Rounds 0, 5, 10 and so on, 30 of the 150, leave off the closing zero, which combines a
        // missing terminator with each kind of damage over the run.
        writeWithCxfTag(profiles.srgb(), path, textTag(body, i % 5 != 0));
        exerciseCxf(path);
        if (HasFatalFailure())
            return;
    }
}
