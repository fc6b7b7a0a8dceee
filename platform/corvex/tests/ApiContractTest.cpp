// The C interface's contract: statuses for bad input, handle checks, strings, maps and user maps.
#include "EngineTestSupport.h"

#include <cmath>
#include <thread>
#include <vector>

using namespace corvextest;

TEST(Status, NamesFollowTheOneNumbering)
{
    // Some codes are given as bare numbers, so renumbering the constants fails here. 14 is a gap
    // between named codes; CX_STATUS_LAST + 1 and -1 lie just outside the range.
    EXPECT_STREQ("CX_SUCCESS", KvStatusName(CX_SUCCESS));
    EXPECT_STREQ("CX_FAILURE", KvStatusName(1));
    EXPECT_STREQ("CX_INVALID_HANDLE", KvStatusName(CX_INVALID_HANDLE));
    EXPECT_STREQ("CX_UNSUPPORTED_PLATFORM", KvStatusName(125));
    EXPECT_STREQ("Unknown Error", KvStatusName(14));
    EXPECT_STREQ("CX_TARGET_DOES_NOT_FIT", KvStatusName(126));
    EXPECT_STREQ("Unknown Error", KvStatusName(CX_STATUS_LAST + 1));
    EXPECT_STREQ("Unknown Error", KvStatusName(-1));
}

TEST(Colors, CreationRefusesUnknownCodesWrongCountsAndBadValues)
{
    struct Case {
        int space;
        std::vector<double> values;
        int status;
    };
    const double nan = std::nan("");
    // Each row breaks one rule: the first four have an unknown code, the next four a wrong number
    // of values, the last two a value that is not finite.
    const Case cases[] = {
        {11, {1, 2, 3}, CX_COLORSPACE_NOTSUPPORTED},
        {20, {1, 2, 3}, CX_COLORSPACE_NOTSUPPORTED},
        {29, {1, 2, 3}, CX_COLORSPACE_NOTSUPPORTED},
        {-1, {1, 2, 3}, CX_COLORSPACE_NOTSUPPORTED},
        {KV_CS_LAB, {50, 0}, CX_NUM_COORDS_MISMATCH},
        {KV_CS_XY, {0.3, 0.3, 0.3}, CX_NUM_COORDS_MISMATCH},
        {KV_CS_CMYK3, {1, 2, 3, 4, 5, 6}, CX_NUM_COORDS_MISMATCH},
        {KV_CS_SPECTRAL, {0.5}, CX_NUM_COORDS_MISMATCH},
        {KV_CS_LAB, {50, nan, 0}, CX_BAD_VALUE},
        {KV_CS_XYZ, {50, INFINITY, 0}, CX_BAD_VALUE},
    };
    for (const Case& c : cases) {
        // Starts at -1, so a call that leaves the status unwritten cannot pass for one that set
        // it.
        int status = -1;
        EXPECT_EQ(nullptr, KvColorCreate(c.values.data(), int(c.values.size()), c.space, nullptr, &status));
        EXPECT_EQ(c.status, status) << "space " << c.space << " count " << c.values.size();
    }
    int status = -1;
    EXPECT_EQ(nullptr, KvColorCreate(nullptr, 3, KV_CS_LAB, nullptr, &status));
    EXPECT_EQ(CX_INVALID_PTR, status);
    // Read as start, end and step, the range holds (720 - 380) / 10 + 1 = 35 bands, one short of
    // the 36 values passed with it.
    const KvSpectralRange badRange{380, 720, 10};
    std::vector<double> spectrum(36, 0.5);
    EXPECT_EQ(nullptr, KvColorCreate(spectrum.data(), 36, KV_CS_SPECTRAL, &badRange, &status));
    EXPECT_EQ(CX_SPECTRAL_PARAMS_MISMATCH, status);
}

TEST(Colors, CoordinateCountsOfEveryCode)
{
    // Pairs of code and coordinate count, the codes as bare numbers so that a renumbered constant
    // does not go unnoticed.
    const int known[][2] = {{0, 3}, {1, 3}, {2, 3}, {4, 3}, {5, 3}, {6, 1}, {9, 4}, {12, 36}, {13, 5},
                            {14, 6}, {15, 7}, {16, 8}, {17, 3}, {18, 2}, {19, 2}, {21, 3}, {28, 3}};
    for (const auto& k : known) {
        int count = 0;
        EXPECT_EQ(1, KvColorSpaceCoordinateCount(k[0], &count));
        EXPECT_EQ(k[1], count) << k[0];
    }
    // 11 and 20 are gaps between known codes, 29 and 30 lie past the last one in the table, and -5
    // below the first.
    for (int unknown : {11, 20, 29, 30, -5}) {
        int count = 0;
        EXPECT_EQ(0, KvColorSpaceCoordinateCount(unknown, &count));
        EXPECT_EQ(0, count);
    }
}

TEST(Handles, NullReleasedAndForeignHandlesGiveAStatus)
{
    int status = -1;
    EXPECT_EQ(KV_CS_UNKNOWN, KvColorGetColorSpace(nullptr, &status));
    EXPECT_EQ(CX_INVALID_HANDLE, status);
    Color c = color(KV_CS_LAB, {50, 1, 2});
    // Held as a raw handle and not in a Color, because the test releases it by hand and then goes
    // on passing the dead value.
    KvColorRef released = KvColorCopy(c.get(), &status);
    KvColorRelease(released);
    KvColorRelease(released); // a second release does nothing
    EXPECT_EQ(0, KvColorGetNumberOfCoordinates(released, &status));
    EXPECT_EQ(CX_INVALID_HANDLE, status);
    // A handle of another kind.
    String s = string("Location");
    // The string is alive, so being live is not enough: the check must also cover the kind of
    // object.
    EXPECT_EQ(KV_CS_UNKNOWN, KvColorGetColorSpace(reinterpret_cast<KvColorRef>(s.get()), &status));
    EXPECT_EQ(CX_INVALID_HANDLE, status);
    // Pointers the engine never made.
    int local = 0;
    EXPECT_EQ(nullptr, KvConvertColor(reinterpret_cast<KvColorRef>(&local), KV_CS_XYZ, &status));
    EXPECT_EQ(CX_INVALID_HANDLE, status);
    // This call reports no status; what counts is that the foreign pointer is left alone and the
    // test carries on.
    KvProfileRelease(reinterpret_cast<KvProfileRef>(&local));
    EXPECT_EQ(0, KvIsTagInProfile(nullptr, KV_TAG_WTPT, &status));
    EXPECT_EQ(CX_INVALID_HANDLE, status);
    EXPECT_EQ(nullptr, KvTransformDoTransform(nullptr, c.get(), &status));
    EXPECT_EQ(CX_INVALID_HANDLE, status);
    EXPECT_EQ(0, KvColorInGamut(nullptr, c.get()));
    // A colour difference cannot be negative, so -1 is free to mean failure.
    EXPECT_EQ(-1.0, KvCalculateDeltaE2000(c.get(), nullptr, 1, 1, 1, &status));
    EXPECT_EQ(CX_INVALID_HANDLE, status);
    // A null status pointer is allowed.
    EXPECT_EQ(KV_CS_UNKNOWN, KvColorGetColorSpace(nullptr, nullptr));
}

TEST(Strings, Utf16AndUtf8RoundTrip)
{
    // 0x00F6 becomes two bytes in UTF-8. The surrogate pair is one character, 0x10000 + (0x3C <<
    // 10) + 0x3A8 = 0x1F3A8, and becomes four bytes, not three for each half.
    const KvUniChar text[] = {u'K', 0x00F6, u'l', u'n', 0xD83C, 0xDFA8, 0};
    int status = -1;
    KvUniStringRef s = KvUniStringCreate(text, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ("K\xC3\xB6ln\xF0\x9F\x8E\xA8", corvextest::text(s));
    // The test does not release this pointer, and reads it only while s is alive.
    const KvUniChar* back = KvUniStringToWide(s);
    // Seven units: the six of the text and the closing zero.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(text[i], back[i]);
    KvUniStringRelease(s);
    // On Linux wchar_t is 32 bits wide, so this text enters by another width than the 16-bit one
    // above.
    KvUniStringRef w = KvUniStringCreateFromWide(L"K\u00f6ln", &status);
    EXPECT_EQ("K\xC3\xB6ln", corvextest::text(w));
    KvUniStringRelease(w);
    EXPECT_EQ(nullptr, KvUniStringToWide(w));
    EXPECT_EQ(nullptr, KvUniStringCreate(nullptr, &status));
    EXPECT_EQ(CX_INVALID_PTR, status);
}

TEST(NameValueMaps, LocationTravelsWithTheColour)
{
    int status = -1;
    KvNameValueMapRef map = KvNameValueMapCreate(&status);
    // Row comes twice: the later value replaces the earlier one but keeps its place, so six
    // additions leave five names, with Row still first and now "4".
    const char* entries[][2] = {{"Row", "3"}, {"Column", "7"}, {"Page", "1"}, {"SampleID", "12"},
                                {"SampleName", "Red"}, {"Row", "4"}};
    for (const auto& e : entries) {
        String k = string(e[0]), v = string(e[1]);
        KvNameValueMapAddValue(map, k.get(), v.get(), &status);
        ASSERT_EQ(CX_SUCCESS, status);
    }
    Color c = color(KV_CS_LAB, {50, 0, 0});
    String location = string("Location");
    KvColorAddUserMap(c.get(), location.get(), map, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    // The colour took the map over.
    KvNameValueMapAddValue(map, location.get(), location.get(), &status);
    // The old handle is dead once the colour owns the map, which is why this test never releases
    // map itself.
    EXPECT_EQ(CX_INVALID_HANDLE, status);

    // Reading from a copy shows that KvColorCopy carries the user map along.
    Color copy(KvColorCopy(c.get(), &status));
    KvNameValueMapRef read = KvColorGetUserMap(copy.get(), location.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    int count = 0;
    KvUniStringRef* names = KvNameValueMapGetNames(read, &count, &status);
    ASSERT_EQ(5, count);
    const char* expected[][2] = {{"Row", "4"}, {"Column", "7"}, {"Page", "1"}, {"SampleID", "12"},
                                 {"SampleName", "Red"}};
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(expected[i][0], text(names[i]));
        KvUniStringRef value = KvNameValueMapGetValue(read, names[i], &status);
        EXPECT_EQ(expected[i][1], text(value));
        // Values and names are both handles the caller must release. The name goes last, as it was
        // the key of the lookup.
        KvUniStringRelease(value);
        KvUniStringRelease(names[i]);
    }
    String missing = string("Missing");
    EXPECT_EQ(nullptr, KvNameValueMapGetValue(read, missing.get(), &status));
    EXPECT_EQ(CX_ID_NOT_FOUND, status);
    EXPECT_EQ(nullptr, KvColorGetUserMap(c.get(), missing.get(), &status));
    EXPECT_EQ(CX_ID_NOT_FOUND, status);
    // Unlike the map given away above, the one read back is the caller's to release.
    KvNameValueMapRelease(read);
}

TEST(Handles, StayValidThroughGrowthAndConcurrentUse)
{
    // Enough live colours to make the handle table grow while other threads make, check and release
    // colours of their own and convert a shared one.
    Color shared = color(KV_CS_LAB, {50, 10, 10});
    auto work = [&](int seed) {
        std::vector<KvColorRef> mine;
        for (int i = 0; i < 1500; ++i) {
            double v[3] = {double(seed), double(i % 100), 0.0};
            int status = -1;
            mine.push_back(KvColorCreate(v, 3, KV_CS_LAB, nullptr, &status));
            EXPECT_EQ(CX_SUCCESS, status);
            // KvColorRelease takes no status, so the value tested next is the conversion's.
            KvColorRelease(KvConvertColor(shared.get(), KV_CS_LCH, &status));
            EXPECT_EQ(CX_SUCCESS, status);
            // Every third colour goes at once: 500 of 1500, which leaves 1000 per thread and up to
            // 4000 live over the four, with releases mixed in among the creations.
            if (i % 3 == 0) {
                KvColorRelease(mine.back());
                mine.pop_back();
            }
        }
        // Each kept handle must still lead to a Lab colour after all the growth and releasing
        // around it.
        for (KvColorRef c : mine) {
            int status = -1;
            EXPECT_EQ(KV_CS_LAB, KvColorGetColorSpace(c, &status));
            KvColorRelease(c);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(work, t);
    // The threads use shared by reference, so they must end before the test returns and destroys
    // it.
    for (auto& t : threads)
        t.join();
}
