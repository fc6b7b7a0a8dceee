// Colour bytes: the layout the writer produces, checked byte by byte against a hand-written record;
// the reader's refusals of damaged data; and a corpus run of mutated data under the sanitizers.
#include "Corvex.h"
#include "HostileInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// The engine hands out a buffer that the caller owns, so the bytes are copied into a string before
// KvColorDataRelease frees it. An empty list is allowed and yields a bare 12-byte header.
std::string colorBytesOf(const std::vector<KvColorRef>& colors)
{
    int size = -1, status = -1;
    unsigned char* data = KvColorArrayCopyData(colors.data(), int(colors.size()), &size, &status);
    EXPECT_EQ(status, CX_SUCCESS);
    std::string out(reinterpret_cast<const char*>(data), std::size_t(size));
    KvColorDataRelease(data);
    return out;
}

// Little-endian pieces written by hand, independent of the engine's writer.
void put32(std::string& s, uint32_t v)
{
    // Shifting fixes the byte order whatever the host's own order is: 3 becomes 03 00 00 00.
    for (int i = 0; i < 4; ++i)
        s.push_back(char((v >> (8 * i)) & 0xff));
}
void putDouble(std::string& s, double v)
{
    uint64_t bits;
    // memcpy takes the bit pattern without breaking the aliasing rules, so a NaN can be written
    // like any other value.
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i)
        s.push_back(char((bits >> (8 * i)) & 0xff));
}
// Twelve bytes: magic at 0, version at 4, two reserved zero bytes at 6, count at 8. The count is
// not tied to the records appended later, which lets a test announce more colours than it
// supplies.
std::string header(uint32_t count, uint16_t version = 1)
{
    std::string s = "KVCA";
    s.push_back(char(version & 0xff));
    s.push_back(char(version >> 8));
    s.push_back(0);
    s.push_back(0);
    put32(s, count);
    return s;
}
// A 17-byte prefix (space, value count, flags byte, first band, band interval) and three doubles,
// 41 bytes in all. Lab has no bands, so both band fields are zero.
std::string labRecord(double l, double a, double b)
{
    std::string s;
    put32(s, KV_CS_LAB);
    put32(s, 3);
    s.push_back(0);
    put32(s, 0);
    put32(s, 0);
    putDouble(s, l);
    putDouble(s, a);
    putDouble(s, b);
    return s;
}

// Reads the bytes on construction and owns the resulting array until it goes out of scope. It must
// not be copied, as both copies would release the same array. The start values -1 and -7 are ones
// no successful read gives, so an output left untouched shows. After a refused read count is still
// -7, hence the 0 passed to the release.
struct Read {
    int status = -1;
    int count = -7;
    KvColorRef* colors = nullptr;
    explicit Read(const std::string& bytes)
    {
        colors = KvColorArrayCreateWithData(bytes.data(), int(bytes.size()), &count, &status);
    }
    ~Read() { KvColorArrayRelease(colors, status == CX_SUCCESS ? count : 0); }
};

} // namespace

TEST(ColorData, WriterLayoutMatchesHandWrittenBytes)
{
    const double lab[3] = {52.5, -3.25, 18};
    int status = -1;
    KvColorRef color = KvColorCreate(lab, 3, KV_CS_LAB, nullptr, &status);
    ASSERT_EQ(status, CX_SUCCESS);
    EXPECT_EQ(colorBytesOf({color}), header(1) + labRecord(52.5, -3.25, 18));
    KvColorRelease(color);
    EXPECT_EQ(colorBytesOf({}), header(0));
}

TEST(ColorData, SpectralEmissiveAndWhiteSurviveTheBytes)
{
    std::vector<double> spectrum(31);
    // Rises from 0.05 to 0.95 with no value repeated, so a swapped or shifted band would show.
    for (std::size_t i = 0; i < spectrum.size(); ++i)
        spectrum[i] = 0.05 + 0.03 * double(i);
    // The range must agree with the number of values: (700 - 400) / 10 + 1 = 31.
    KvSpectralRange range{400, 700, 10};
    int status = -1;
    KvColorRef s = KvColorCreate(spectrum.data(), 31, KV_CS_SPECTRAL, &range, &status);
    const double xyz[3] = {95.0, 100.0, 108.0};
    const double values[3] = {40, 41, 42};
    KvColorRef x = KvColorCreate(values, 3, KV_CS_XYZ, nullptr, &status);
    KvColorSetWhitePoint(x, xyz, &status);
    KvColorSetEmmisive(x, 1, &status);
    // The order fixes the indexes used after reading: 0 is the spectrum, 1 the XYZ colour. The
    // total is 12 + 265 + 65 = 342 bytes.
    const std::string bytes = colorBytesOf({s, x});
    // The spectral record: band layout 400/10, 31 values; the XYZ record carries its white.
    EXPECT_EQ(bytes.size(), 12u + (17 + 31 * 8) + (17 + 3 * 8 + 3 * 8));
    Read back(bytes);
    ASSERT_EQ(back.status, CX_SUCCESS);
    ASSERT_EQ(back.count, 2);
    // The record holds no last band; it follows from the others as 400 + 30 * 10 = 700.
    int first = 0, last = 0, interval = 0;
    KvColorGetSpectralParams(back.colors[0], &first, &last, &interval, &status);
    EXPECT_EQ(std::vector<int>({first, last, interval}), std::vector<int>({400, 700, 10}));
    std::vector<double> got(31);
    KvColorGetCoordinates(back.colors[0], got.data(), &status);
    EXPECT_EQ(got, spectrum);
    EXPECT_EQ(KvColorGetEmmisive(back.colors[1], &status), 1);
    EXPECT_EQ(KvColorGetEmmisive(back.colors[0], &status), 0);
    // The white reaches the Lab conversion: Lab of the white itself is L 100.
    KvColorRef white = KvColorCreate(xyz, 3, KV_CS_XYZ, nullptr, &status);
    KvColorSetWhitePoint(white, xyz, &status);
    std::string whiteBytes = colorBytesOf({white});
    Read w(whiteBytes);
    // Converts the colour that was read back, not the original, so the white used is the one
    // carried by the bytes. Y equals the white's Y, giving 116 * 1 - 16 = 100; the tolerance
    // covers rounding.
    KvColorRef labW = KvConvertColor(w.colors[0], KV_CS_LAB, &status);
    double l[3];
    KvColorGetCoordinates(labW, l, &status);
    EXPECT_NEAR(l[0], 100.0, 1e-9);
    KvColorRelease(labW);
    KvColorRelease(white);
    KvColorRelease(s);
    KvColorRelease(x);
}

TEST(ColorData, DamagedDataIsRefusedWithItsStatus)
{
    const std::string good = header(2) + labRecord(50, 1, 2) + labRecord(60, 3, 4);
    std::string nan = header(1) + labRecord(50, std::numeric_limits<double>::quiet_NaN(), 0);
    std::string badSpace = header(1) + labRecord(50, 1, 2);
    // With a single record starting at byte 12, its fields lie at 12 (space), 16 (value count), 20
    // (flags) and 21 (first band). Each patch below changes the low byte of one field and leaves
    // the rest valid.
    badSpace[12] = char(99);
    std::string wrongCount = header(1) + labRecord(50, 1, 2);
    // The record is now also 8 bytes short, yet the mismatch status is expected: the value count
    // is judged before the remaining length.
    wrongCount[16] = char(4);
    std::string flags = header(1) + labRecord(50, 1, 2);
    flags[20] = char(0x80);
    std::string layoutOnLab = header(1) + labRecord(50, 1, 2);
    layoutOnLab[21] = char(1);
    // The nine zero bytes complete the 17-byte prefix and no values follow. The count must be
    // refused by itself, before it is used to compute a size.
    std::string hugeSpectrum = header(1);
    put32(hugeSpectrum, KV_CS_SPECTRAL);
    put32(hugeSpectrum, 0x7fffffff);
    hugeSpectrum += std::string(9, '\0');
    // A valid layout of 36 bands from 380 by 10, but with 35 values, so the length is the sole
    // defect.
    std::string spectrumCut = header(1);
    put32(spectrumCut, KV_CS_SPECTRAL);
    put32(spectrumCut, 36);
    spectrumCut.push_back(0);
    put32(spectrumCut, 380);
    put32(spectrumCut, 10);
    spectrumCut += std::string(35 * 8, '\0');
    // Both announced values are present, so the refusal can come from nothing but the interval of
    // 0.
    std::string badLayout = header(1);
    put32(badLayout, KV_CS_SPECTRAL);
    put32(badLayout, 2);
    badLayout.push_back(0);
    put32(badLayout, 380);
    put32(badLayout, 0);
    putDouble(badLayout, 0.5);
    putDouble(badLayout, 0.5);
    struct Case {
        const char* what;
        std::string bytes;
        int status;
    };
    const std::vector<Case> cases = {
        {"empty", "", CX_INVALID_FILE_FORMAT},
        {"header cut", good.substr(0, 11), CX_INVALID_FILE_FORMAT},
        {"other magic", "KVCB" + good.substr(4), CX_INVALID_FILE_FORMAT},
        {"CxF text", "<?xml version=\"1.0\"?><cc:CxF/>", CX_INVALID_FILE_FORMAT},
        {"version 2", header(2, 2) + good.substr(12), CX_INVALID_VERSION},
        {"reserved set", good.substr(0, 6) + "\1" + good.substr(7), CX_FILE_DATA_ERROR},
        {"last colour cut", good.substr(0, good.size() - 1), CX_FILE_DATA_ERROR},
        {"byte after the end", good + "x", CX_FILE_DATA_ERROR},
        {"count beyond the bytes", header(3) + labRecord(50, 1, 2), CX_FILE_DATA_ERROR},
        {"count of four billion", header(0xffffffffu), CX_FILE_DATA_ERROR},
        {"NaN value", nan, CX_BAD_VALUE},
        {"unknown space", badSpace, CX_COLORSPACE_NOTSUPPORTED},
        {"Lab with 4 values", wrongCount, CX_NUM_COORDS_MISMATCH},
        {"unknown flag", flags, CX_FILE_DATA_ERROR},
        {"band layout on Lab", layoutOnLab, CX_FILE_DATA_ERROR},
        {"spectrum of 2^31 values", hugeSpectrum, CX_NUM_COORDS_MISMATCH},
        {"spectrum cut", spectrumCut, CX_FILE_DATA_ERROR},
        {"zero interval", badLayout, CX_SPECTRAL_PARAMS_MISMATCH},
    };
    // A refused read returns no array and leaves the caller's count as it was.
    for (const Case& c : cases) {
        Read r(c.bytes);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.colors, nullptr) << c.what;
        EXPECT_EQ(r.count, -7) << c.what << ": count changed on failure";
    }
    // Shows that the base of the damaged variants is itself accepted, so their refusals come from
    // the damage.
    Read ok(good);
    EXPECT_EQ(ok.status, CX_SUCCESS);
    EXPECT_EQ(ok.count, 2);
    int status = -1;
    // ok still needs its count of 2 to release its colours, so these calls also rely on a refused
    // read leaving count alone.
    EXPECT_EQ(KvColorArrayCreateWithData(nullptr, 10, &ok.count, &status), nullptr);
    EXPECT_EQ(status, CX_INVALID_PTR);
    EXPECT_EQ(KvColorArrayCreateWithData(good.data(), -1, &ok.count, &status), nullptr);
    EXPECT_EQ(status, CX_BAD_PARAMETER);
    // A non-null pointer to something that is not a colour; the writer has to recognise this and
    // leave size untouched.
    KvColorRef bogus = reinterpret_cast<KvColorRef>(&status);
    int size = -3;
    EXPECT_EQ(KvColorArrayCopyData(&bogus, 1, &size, &status), nullptr);
    EXPECT_EQ(status, CX_INVALID_HANDLE);
    EXPECT_EQ(size, -3);
}

// Mutated colour data: every read answers with a status or colours it can write again.
TEST(ColorData, CorpusOfMutatedData)
{
    std::vector<double> spectrum(36, 0.4);
    int status = -1;
    KvColorRef s = KvColorCreate(spectrum.data(), 36, KV_CS_SPECTRAL, nullptr, &status);
    const double cmyk[4] = {10, 20, 30, 40}, lab[3] = {50, 5, -5};
    KvColorRef c = KvColorCreate(cmyk, 4, KV_CS_CMYK, nullptr, &status);
    KvColorRef l = KvColorCreate(lab, 3, KV_CS_LAB, nullptr, &status);
    const std::vector<std::string> seeds = {colorBytesOf({s, c, l}), colorBytesOf({l}), colorBytesOf({s, s, s, s})};
    KvColorRelease(s);
    KvColorRelease(c);
    KvColorRelease(l);
    // Explicit lengths keep the zero bytes, at which a plain literal would end. Eight 0xff bytes
    // read as a double are a NaN.
    const std::vector<std::string> tokens = {std::string("\xff\xff\xff\x7f", 4), std::string("\0\0\0\0", 4),
                                             std::string("\x0c\0\0\0", 4), "KVCA", std::string(8, '\xff')};
    int accepted = 0;
    double slowest = 0;
    const int rounds = lumeroc::test::runCorpus(
        seeds, tokens,
        [&](const std::string& bytes) {
            Read r(bytes);
            // ASSERT leaves just this lambda, not the whole test. The lower bound also catches a
            // read that never set its status.
            ASSERT_TRUE(r.status >= 0 && r.status <= CX_STATUS_LAST) << r.status;
            ASSERT_EQ(r.colors != nullptr, r.status == CX_SUCCESS);
            if (r.status != CX_SUCCESS)
                return;
            ++accepted;
            std::vector<KvColorRef> colors(r.colors, r.colors + r.count);
            // Accepted bytes must be written back identically, so the reader may not tolerate
            // anything the writer would not produce. The vector copies handles only; r still owns
            // the colours.
            EXPECT_EQ(colorBytesOf(colors), bytes);
        },
        &slowest);
    std::printf("[corpus] colour bytes: %d rounds, %d accepted, slowest %.3f s\n", rounds, accepted, slowest);
    EXPECT_GT(rounds, int(seeds.size()));
    // A reader that refused everything would pass the checks in the lambda, so a minimum of
    // accepted inputs is required.
    EXPECT_GE(accepted, int(seeds.size()));
    EXPECT_LT(slowest, lumeroc::test::kHostileSeconds);
}
