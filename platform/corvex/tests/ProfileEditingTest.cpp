// Text tags, metadata and creator of profiles, and soft proofs on image pixels.
#include "EngineTestSupport.h"
#include "ProfileIdCheck.h"
#include "TestProfiles.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

using namespace corvextest;

namespace {

// Owns one editable profile for the length of a scope, so the handle is released even when a fatal
// assertion leaves the test early. Creation asks for no status; a test checks the handle instead.
// Keep a single owner: a copy would hold the same handle and release it a second time.
struct Editable {
    KvEditableICCProfileRef handle = nullptr;
    explicit Editable(const std::string& path)
    {
        String s = string(path);
        handle = KvEditableICCProfileFromPathCreate(s.get(), nullptr);
    }
    ~Editable() { KvEditableICCProfileRelease(handle); }
};

TEST(ProfileEditing, TextTagsAndMetadataSurviveASave)
{
    TestProfiles profiles;
    Editable profile(profiles.srgb());
    ASSERT_NE(profile.handle, nullptr);
    int status = -1;
    String description = string("Ämbient proof ✓"), copyright = string("No rights reserved");
    KvEditableICCProfileSetTextTag(profile.handle, KV_TAG_DESC, description.get(), &status);
    ASSERT_EQ(status, CX_SUCCESS);
    KvEditableICCProfileSetTextTag(profile.handle, KV_TAG_CPRT, copyright.get(), &status);
    ASSERT_EQ(status, CX_SUCCESS);
    String first = string("CreatorApp"), second = string("Paper"), value = string("Quorlen"), later = string("Matte");
    // These statuses are overwritten by the next call, and only the last one is asserted. The
    // values read back from the saved file cover the earlier two.
    KvEditableICCProfileSetMetaDataValue(profile.handle, first.get(), value.get(), &status);
    KvEditableICCProfileSetMetaDataValue(profile.handle, second.get(), value.get(), &status);
    KvEditableICCProfileSetMetaDataValue(profile.handle, second.get(), later.get(), &status); // replaces in place
    ASSERT_EQ(status, CX_SUCCESS);
    const std::string saved = profiles.path("edited.icc");
    String savedPath = string(saved);
    KvEditableICCProfileSaveToPath(profile.handle, savedPath.get(), &status);
    ASSERT_EQ(status, CX_SUCCESS);
    lumeroc::test::expectProfileIdOfFile(QString::fromStdString(saved));

    // From here on everything is read from the saved file through a new handle, so the checks
    // cover what was written and not what the editable profile holds in memory.
    KvProfileRef read = KvProfileFromPathCreate(savedPath.get(), &status);
    ASSERT_NE(read, nullptr);
    KvUniStringRef text = KvProfileGetDescription(read, &status);
    EXPECT_EQ(corvextest::text(text), "Ämbient proof ✓");
    KvUniStringRelease(text);
    text = KvProfileGetCopyright(read, &status);
    EXPECT_EQ(corvextest::text(text), "No rights reserved");
    KvUniStringRelease(text);
    EXPECT_EQ(KvProfileGetCreator(read, &status), KV_SIG('l', 'c', 'm', 's'));
    KvNameValueMapRef map = KvProfileGetMetaDataMap(read, &status);
    int count = 0;
    KvUniStringRef* names = KvNameValueMapGetNames(map, &count, &status);
    // A name the profile had keeps its place with the new value; a new name comes last.
    ASSERT_GE(count, 2);
    std::map<std::string, std::string> entries;
    // Values are copied into standard strings and released at once. The names stay alive until the
    // order check below has used the last of them.
    for (int i = 0; i < count; ++i) {
        KvUniStringRef v = KvNameValueMapGetValue(map, names[i], &status);
        entries[corvextest::text(names[i])] = corvextest::text(v);
        KvUniStringRelease(v);
    }
    EXPECT_EQ(entries["CreatorApp"], "Quorlen");
    EXPECT_EQ(entries["Paper"], "Matte");
    EXPECT_EQ(corvextest::text(names[count - 1]), "Paper");
    for (int i = 0; i < count; ++i)
        KvUniStringRelease(names[i]);
    KvNameValueMapRelease(map);
    KvProfileRelease(read);
}

// Metadata in the form each version allows: version 4 in the 'meta' dictionary, version 2 (which has
// no dictionary type) in the private text tag; names and values of any characters come back, and
// ArgyllCMS's iccdump reads the version 2 profile without a complaint.
TEST(ProfileEditing, MetadataTakesTheFormOfTheProfilesVersion)
{
    TestProfiles profiles;
    // The texts hold what a simple line-based or escaped form would trip over: an equals sign in
    // the name, a line break, a percent sign, a character outside ASCII, and %41, which has to
    // come back as those three characters and not as the letter A.
    const std::string name = "Paper=gloss 100% ✓", value = "line one\nline two = %41";
    // One version on each side of the boundary at 4 takes both storage forms through the same
    // steps, each with files of its own.
    for (const double version : {2.4, 4.3}) {
        SCOPED_TRACE(version);
        const std::string plain = profiles.path(version < 4 ? "plain2.icc" : "plain4.icc");
        {
            // The starting profile comes straight from Little CMS, so the two entries set below
            // are the only ones, and the count of 2 further down can be exact.
            cmsHPROFILE made = cmsCreate_sRGBProfile();
            cmsSetProfileVersion(made, version);
            ASSERT_TRUE(cmsSaveProfileToFile(made, plain.c_str()));
            cmsCloseProfile(made);
        }
        Editable profile(plain);
        ASSERT_NE(profile.handle, nullptr);
        int status = -1;
        String n = string(name), v = string(value), other = string("Kind"), printer = string("Printer");
        KvEditableICCProfileSetMetaDataValue(profile.handle, n.get(), v.get(), &status);
        ASSERT_EQ(status, CX_SUCCESS);
        KvEditableICCProfileSetMetaDataValue(profile.handle, other.get(), printer.get(), &status);
        ASSERT_EQ(status, CX_SUCCESS);
        const std::string saved = profiles.path(version < 4 ? "meta2.icc" : "meta4.icc");
        String savedPath = string(saved);
        KvEditableICCProfileSaveToPath(profile.handle, savedPath.get(), &status);
        ASSERT_EQ(status, CX_SUCCESS);

        // A round trip through the engine alone would pass whatever the storage, so Little CMS
        // looks at the tags directly. Version 2.4 must have the private tag and no meta tag,
        // version 4.3 the reverse.
        cmsHPROFILE raw = cmsOpenProfileFromFile(saved.c_str(), "r");
        ASSERT_TRUE(raw);
        EXPECT_EQ(version >= 4, bool(cmsIsTag(raw, cmsSigMetaTag)));
        EXPECT_EQ(version < 4, bool(cmsIsTag(raw, cmsTagSignature(KV_SIG('L', 'M', 'm', 'd')))));
        cmsCloseProfile(raw);

        KvProfileRef read = KvProfileFromPathCreate(savedPath.get(), &status);
        ASSERT_NE(read, nullptr);
        KvNameValueMapRef map = KvProfileGetMetaDataMap(read, &status);
        ASSERT_EQ(status, CX_SUCCESS);
        int count = 0;
        KvUniStringRef* names = KvNameValueMapGetNames(map, &count, &status);
        std::map<std::string, std::string> entries;
        for (int i = 0; i < count; ++i) {
            KvUniStringRef got = KvNameValueMapGetValue(map, names[i], &status);
            entries[corvextest::text(names[i])] = corvextest::text(got);
            KvUniStringRelease(got);
            KvUniStringRelease(names[i]);
        }
        EXPECT_EQ(2, count);
        EXPECT_EQ(value, entries[name]);
        EXPECT_EQ("Printer", entries["Kind"]);
        KvNameValueMapRelease(map);
        KvProfileRelease(read);

        // The shell lookup returns 0 only when iccdump is on the path. Without the tool this part
        // is skipped and the test can still pass.
        if (version < 4 && std::system("command -v iccdump >/dev/null 2>&1") == 0) {
            std::string dump;
            if (FILE* pipe = popen(("iccdump -v3 '" + saved + "' 2>&1").c_str(), "r")) {
                char buffer[4096];
                // The pipe is read to its end before it is closed, so the tool can write
                // everything and the failure messages carry the full dump, error output included.
                for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                    dump.append(buffer, got);
                EXPECT_EQ(0, pclose(pipe)) << dump;
            }
            // Leaving out the first letter matches both "Error" and "error", and likewise for
            // warnings in the next check.
            EXPECT_EQ(std::string::npos, dump.find("rror")) << dump;
            EXPECT_EQ(std::string::npos, dump.find("arning")) << dump;
            EXPECT_EQ(std::string::npos, dump.find("'dict'")) << dump;
        }
    }
}

TEST(ProfileEditing, OnlyTextTagsTakeText)
{
    TestProfiles profiles;
    Editable profile(profiles.srgb());
    int status = -1;
    String text = string("x"), empty = string("");
    const struct {
        uint32_t tag;
        int status;
    } cases[] = {{KV_TAG_WTPT, CX_BAD_PARAMETER}, {KV_TAG_CXF, CX_BAD_PARAMETER}, {KV_TAG_DMDD, CX_SUCCESS}};
    // The white point and the CxF tag refuse text, while the device model description accepts it.
    // The tag number is printed because the loop would not otherwise show which case failed.
    for (const auto& c : cases) {
        KvEditableICCProfileSetTextTag(profile.handle, c.tag, text.get(), &status);
        EXPECT_EQ(status, c.status) << c.tag;
    }
    KvUniStringRelease(KvEditableICCProfileGetTextTag(profile.handle, KV_TAG_WTPT, &status));
    EXPECT_EQ(status, CX_BAD_PARAMETER);
    // Each kind of bad input has its own status: an empty metadata name is a bad value, a tag that
    // holds no text a bad parameter, and a null string an invalid handle.
    KvEditableICCProfileSetMetaDataValue(profile.handle, empty.get(), text.get(), &status);
    EXPECT_EQ(status, CX_BAD_VALUE);
    KvEditableICCProfileSetTextTag(profile.handle, KV_TAG_DESC, nullptr, &status);
    EXPECT_EQ(status, CX_INVALID_HANDLE);
}

TEST(ProfileEditing, SoftProofsNeedADeviceProfileAndFittingPixels)
{
    TestProfiles profiles;
    String srgb = string(profiles.srgb()), cmyk = string(profiles.cmyk()), lab = string(profiles.lab());
    int status = -1;
    // This call differs from the accepted one below only in its last number, 4 where that one
    // passes 1, so the refusal can be put down to it alone.
    KvTransformRef proof = KvTransformCreateProofing(srgb.get(), srgb.get(), cmyk.get(), 0, 4, &status);
    EXPECT_EQ(proof, nullptr);
    EXPECT_EQ(status, CX_BAD_PARAMETER);
    proof = KvTransformCreateProofing(srgb.get(), srgb.get(), nullptr, 0, 1, &status);
    EXPECT_EQ(status, CX_INVALID_HANDLE);
    proof = KvTransformCreateProofing(srgb.get(), srgb.get(), cmyk.get(), 0, 1, &status);
    ASSERT_NE(proof, nullptr);
    // A colour at a time and a buffer go through the same proof.
    Color red = color(KV_CS_RGB, {255, 0, 0});
    KvColorRef shown = KvTransformDoTransform(proof, red.get(), &status);
    ASSERT_EQ(status, CX_SUCCESS);
    const std::vector<double> one = coordinates(shown);
    KvColorRelease(shown);
    const unsigned char pixel[3] = {255, 0, 0};
    unsigned char out[3] = {};
    KvTransformDoTransformPixels(proof, pixel, KV_PIXELS_RGB_8, 3, out, KV_PIXELS_RGB_8, 3, 1, 1, &status);
    ASSERT_EQ(status, CX_SUCCESS);
    // Engine RGB runs from 0 to 255, so coordinates and bytes compare directly. Two levels of
    // tolerance leave room for rounding to 8 bits on the pixel path.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(out[i], one[std::size_t(i)], 2.0) << i;
    // The pixel call that worked above is the pattern, RGB to RGB with stride 3 and width 1, and
    // the rows depart from it: a source or a destination of another colour space, a stride of 2
    // for a 3-byte pixel, no width, and a format of 0. The proof stays usable from one refused
    // call to the next.
    const struct {
        int in, out, inStride, width;
        int status;
    } cases[] = {{KV_PIXELS_CMYK_8, KV_PIXELS_RGB_8, 4, 1, CX_COLORSPACE_MISMATCH},
                 {KV_PIXELS_RGB_8, KV_PIXELS_LAB_8, 3, 1, CX_COLORSPACE_MISMATCH},
                 {KV_PIXELS_RGB_8, KV_PIXELS_RGB_8, 2, 1, CX_BUFFER_TOO_SMALL},
                 {KV_PIXELS_RGB_8, KV_PIXELS_RGB_8, 3, 0, CX_BAD_PARAMETER},
                 {0, KV_PIXELS_RGB_8, 3, 1, CX_BAD_PARAMETER}};
    for (const auto& c : cases) {
        KvTransformDoTransformPixels(proof, pixel, c.in, c.inStride, out, c.out, 3, c.width, 1, &status);
        EXPECT_EQ(status, c.status) << c.in << " " << c.out;
    }
    // The variable is reused for the next proof, so the working one has to be released before its
    // handle is overwritten.
    KvTransformRelease(proof);
    proof = KvTransformCreateProofing(srgb.get(), srgb.get(), lab.get(), 0, 1, &status);
    EXPECT_EQ(status, CX_NOT_IMPLEMENTED) << "an abstract profile prints nothing";
    KvTransformRelease(proof);
}

} // namespace
