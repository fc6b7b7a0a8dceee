// ICC profiles through the engine: queries, vcgt, A2B sampling, editable white point, transforms
// checked against plain Little CMS, TIFF images and damaged files.
#include "EngineTestSupport.h"
#include "TestProfiles.h"

#include <QImage>

#include <lcms2.h>
#include <tiffio.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

using namespace corvextest;

namespace {

// Fixture for the tests below. Google Test builds a new fixture object for each TEST_F, so each
// test starts with its own TestProfiles and shares no handle or status with another test. A test
// asks this object for profile paths and uses its path() for the files it writes itself.
class ProfileTest : public ::testing::Test
{
protected:
    TestProfiles profiles;

    // Opens a profile through the engine's path entry point. The String holding the path lives
    // until the call has returned. The caller owns the handle and passes it to KvProfileRelease;
    // for a file that can't be opened or isn't valid ICC the tests expect nullptr and the reason
    // in status.
    KvProfileRef open(const std::string& path, int* status)
    {
        String s = string(path);
        return KvProfileFromPathCreate(s.get(), status);
    }
};

// Plain Little CMS transform of doubles between two profile files.
std::vector<double> lcms(const std::string& from, cmsUInt32Number inFormat, const std::string& to,
                         cmsUInt32Number outFormat, int intent, const std::vector<double>& in, int outChannels)
{
    cmsHPROFILE a = cmsOpenProfileFromFile(from.c_str(), "r");
    cmsHPROFILE b = cmsOpenProfileFromFile(to.c_str(), "r");
    // The flag switches off the cache of the last pixel, which has no use here because each
    // transform converts one colour and is then deleted.
    cmsHTRANSFORM t = cmsCreateTransform(a, inFormat, b, outFormat, cmsUInt32Number(intent), cmsFLAGS_NOCACHE);
    // outChannels has to match the channels of outFormat: 3 for TYPE_Lab_DBL, 4 for TYPE_CMYK_DBL.
    // cmsDoTransform writes as many doubles as the format says and knows nothing of the vector's
    // size.
    std::vector<double> out(static_cast<std::size_t>(outChannels));
    cmsDoTransform(t, in.data(), out.data(), 1);
    cmsDeleteTransform(t);
    cmsCloseProfile(a);
    cmsCloseProfile(b);
    return out;
}

// Writes an 8 by 4 RGB image with bits per sample, and embeds icc unless it is null. The ASSERT
// returns from this helper only, so a test that calls it goes on after a failed open.
void writeTiff(const std::string& path, int bits, const std::vector<unsigned char>* icc)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(nullptr, tiff);
    const uint32_t width = 8, height = 4;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    // The strip is as high as the image, so all four rows go into one strip.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    if (icc)
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, uint32_t(icc->size()), icc->data());
    // One row in bytes: 8 pixels of 3 samples make 24 bytes at 8 bits and 48 bytes at 16 bits.
    std::vector<unsigned char> line(width * 3 * std::size_t(bits / 8));
    for (uint32_t row = 0; row < height; ++row) {
        // Byte i of a row is (row * 60 + i * 11) % 256. The first pixel of an 8-bit image is
        // therefore 0, 11, 22, and the TIFF test below repeats those numbers by hand, so the two
        // must change together.
        for (std::size_t i = 0; i < line.size(); ++i)
            line[i] = static_cast<unsigned char>((row * 60 + i * 11) % 256);
        TIFFWriteScanline(tiff, line.data(), row, 0);
    }
    TIFFClose(tiff);
}

} // namespace

// Reads one display profile through the calls that take a handle, then through those that take a
// path, and at the end asks sRGB for data it doesn't have.
TEST_F(ProfileTest, QueriesOfADisplayProfile)
{
    int status = -1;
    KvProfileRef p = open(profiles.display(), &status);
    ASSERT_EQ(CX_SUCCESS, status) << KvStatusName(status);
    EXPECT_EQ(KV_CS_RGB, KvProfileGetColorSpace(p, &status));
    String cls(KvProfileGetDeviceClass(p, &status));
    EXPECT_EQ("mntr", text(cls.get()));
    // The major version is in the top byte, as in the ICC header, so the shift leaves 4 for a
    // version 4 profile.
    EXPECT_EQ(0x04u, KvProfileGetVersion(p, &status) >> 24);
    String description(KvProfileGetDescription(p, &status));
    EXPECT_EQ("Test display", text(description.get()));
    // The matrix starts as zeros, so the check for a first element above 0.9 can pass only if the
    // call has filled it in.
    double chad[9] = {0};
    KvProfileGetChromaticAdaptation(p, chad, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_GT(chad[0], 0.9);

    // Six colorants: two beyond CMYK.
    KvColorRef* extra = nullptr;
    // all receives the number of colorants in the profile, count the length of the returned array,
    // which holds just the extra ones. Index 0 is thus the first colorant after CMYK and not cyan.
    int count = 0, all = 0;
    KvProfileGetExtraColorData(p, &all, &extra, &count, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(6, all);
    ASSERT_EQ(2, count);
    std::vector<double> orange = coordinates(extra[0]);
    EXPECT_NEAR(65.0, orange[0], 0.01);
    EXPECT_NEAR(50.0, orange[1], 0.01);
    EXPECT_NEAR(70.0, orange[2], 0.01);
    // Takes the array together with its count, and comes after the last read of extra[0].
    KvReleaseChart(extra, count);
    KvProfileRelease(p);

    // The calls from here on take a path and not the handle, which is why the profile could be
    // released already.
    String path = string(profiles.display());
    KvXYZ white = KvProfileGetWhiteXYZ(path.get(), &status);
    EXPECT_EQ(CX_SUCCESS, status);
    // The engine's XYZ runs to 100, not 1. The media white tag of this same profile reads X =
    // 96.42 in the editable profile test, so the 95.05 here shows that this call gives a different
    // white from the one stored in the tag.
    EXPECT_NEAR(95.05, white.X, 0.05);
    EXPECT_NEAR(108.9, white.Z, 0.1);
    KvDateTime created = KvProfileGetCreationTime(path.get(), &status);
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_GE(created.year, 2024);
    EXPECT_TRUE(created.month >= 1 && created.month <= 12);
    double ratio = 0;
    EXPECT_EQ(1, KvProfileGetContrastRatio(path.get(), &ratio, &status));
    EXPECT_NEAR(100.0, ratio, 0.5);
    EXPECT_EQ(1, KvIsTagInProfile(path.get(), KV_TAG_LUMI, &status));
    EXPECT_EQ(1, KvIsTagInProfile(path.get(), KV_TAG_CHAD, &status));
    String cxf(KvProfileGetCxfDataBuffer(path.get(), &status));
    EXPECT_EQ(TestProfiles::cxfText(), text(cxf.get()));

    // sRGB has no black offset: no finite contrast; and no CxF data.
    String srgb = string(profiles.srgb());
    // A marker that no contrast ratio can equal. It must still be there after the failed call,
    // which shows that the output is left alone on error.
    ratio = -1;
    EXPECT_EQ(0, KvProfileGetContrastRatio(srgb.get(), &ratio, &status));
    EXPECT_EQ(CX_MATH_ERROR, status);
    EXPECT_EQ(-1, ratio);
    EXPECT_EQ(0, KvIsTagInProfile(srgb.get(), KV_TAG_LUMI, &status));
    EXPECT_EQ(nullptr, KvProfileGetCxfDataBuffer(srgb.get(), &status));
    EXPECT_EQ(CX_CXF_NO_DATA, status);
}

// Looks up one entry of the profile's dictionary by key. The map has its own release call,
// separate from the profile's, and here it is released first.
TEST_F(ProfileTest, MetadataDictionary)
{
    int status = -1;
    KvProfileRef p = open(profiles.srgb(), &status);
    KvNameValueMapRef map = KvProfileGetMetaDataMap(p, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    String key = string("CreatorType");
    String value(KvNameValueMapGetValue(map, key.get(), &status));
    EXPECT_EQ("OBCPrinter", text(value.get()));
    KvNameValueMapRelease(map);
    KvProfileRelease(p);
    // A profile without a dictionary gives an empty map.
    p = open(profiles.lab(), &status);
    map = KvProfileGetMetaDataMap(p, &status);
    // Starts at -1 so that the 0 checked below must have been written by the call. An empty map
    // gives nullptr for the names together with that count.
    int count = -1;
    EXPECT_EQ(nullptr, KvNameValueMapGetNames(map, &count, &status));
    EXPECT_EQ(0, count);
    KvNameValueMapRelease(map);
    KvProfileRelease(p);
}

// Checks the layout and scale of the extracted video card table: 3 channels of 256 entries, one
// channel after the other, each value from 0 to 65535.
TEST_F(ProfileTest, VideoCardGammaAs768Values)
{
    int status = -1;
    std::vector<uint16_t> lut(768, 0);
    int count = 0;
    String display = string(profiles.display());
    KvProfileExtractLutData(display.get(), lut.data(), &count, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(768, count);
    // Entry i of channel c is at c * 256 + i, so green at 128 is lut[384]. The six indices take in
    // both ends of each curve, and the tolerance of 2 steps in 65535 leaves room for rounding.
    for (int c = 0; c < 3; ++c)
        for (int i : {0, 1, 64, 128, 200, 255})
            EXPECT_NEAR(TestProfiles::vcgt(c, i) * 65535.0, lut[std::size_t(c * 256 + i)], 2.0) << c << " " << i;
    // Without vcgt: the identity.
    String srgb = string(profiles.srgb());
    KvProfileExtractLutData(srgb.get(), lut.data(), &count, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(0, lut[0]);
    // Multiplying by 257 spreads 8 bits over 16 exactly: 128 gives 32896 and 255 gives 65535.
    // Index 256 + 128 is in the green part, and 767 is the last blue entry.
    EXPECT_EQ(128 * 257, lut[256 + 128]);
    EXPECT_EQ(65535, lut[767]);
    KvProfileExtractLutData(srgb.get(), nullptr, &count, &status);
    EXPECT_EQ(CX_INVALID_PTR, status);
}

// Converts a grid of display colours to Lab with the engine and with Little CMS and compares them
// by colour difference, then does one Lab to CMYK conversion and compares it channel by channel.
TEST_F(ProfileTest, TransformsAgreeWithLittleCms)
{
    // The numbers are the ICC rendering intents: 0 perceptual, 1 relative colorimetric, 3 absolute
    // colorimetric.
    for (int intent : {0, 1, 3}) {
        int status = -1;
        String src = string(profiles.display()), dst = string(profiles.lab());
        KvTransformRef t = KvTransformCreateHandleFromTwoProfiles(src.get(), dst.get(), intent, &status);
        ASSERT_EQ(CX_SUCCESS, status) << KvStatusName(status);
        // The grid has 6 reds, 4 greens and 5 blues, 120 colours for each intent. All three steps
        // are exact in binary, so every loop really reaches 255 and full white is included.
        for (double r = 0; r <= 255; r += 51)
            for (double g = 0; g <= 255; g += 85)
                for (double b = 0; b <= 255; b += 63.75) {
                    Color rgb = color(KV_CS_RGB, {r, g, b});
                    Color out(KvTransformDoTransform(t, rgb.get(), &status));
                    ASSERT_EQ(CX_SUCCESS, status);
                    EXPECT_EQ(KV_CS_LAB, KvColorGetColorSpace(out.get(), &status));
                    std::vector<double> ours = coordinates(out.get());
                    // The engine takes RGB from 0 to 255, while Little CMS takes doubles from 0 to
                    // 1, hence the division. Lab has the same units on both sides.
                    std::vector<double> theirs = lcms(profiles.display(), TYPE_RGB_DBL, profiles.lab(), TYPE_Lab_DBL,
                                                      intent, {r / 255, g / 255, b / 255}, 3);
                    // Both results are wrapped as engine colours so that one Delta E covers the
                    // three channels. 0.01 is far below a visible difference.
                    Color a = color(KV_CS_LAB, ours), c = color(KV_CS_LAB, theirs);
                    EXPECT_LT(KvCalculateDeltaE(a.get(), c.get(), &status), 0.01);
                }
        // A colour of another space is refused.
        Color lab = color(KV_CS_LAB, {50, 0, 0});
        // The transform starts from RGB, so a Lab colour must give nullptr and a mismatch status
        // instead of being read as three RGB numbers.
        EXPECT_EQ(nullptr, KvTransformDoTransform(t, lab.get(), &status));
        EXPECT_EQ(CX_COLORSPACE_MISMATCH, status);
        KvTransformRelease(t);
    }
    // Lab into CMYK and back through the printer profile.
    int status = -1;
    String lab = string(profiles.lab()), cmyk = string(profiles.cmyk());
    KvTransformRef t = KvTransformCreateHandleFromTwoProfiles(lab.get(), cmyk.get(), 1, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    Color in = color(KV_CS_LAB, {60, 10, -20});
    Color out(KvTransformDoTransform(t, in.get(), &status));
    std::vector<double> ours = coordinates(out.get());
    std::vector<double> theirs = lcms(profiles.lab(), TYPE_Lab_DBL, profiles.cmyk(), TYPE_CMYK_DBL, 1, {60, 10, -20}, 4);
    // A fatal check, because the loop below reads four elements. CMYK doubles are ink percentages
    // from 0 to 100 in the engine and in Little CMS alike, so they are compared without scaling.
    ASSERT_EQ(4u, ours.size());
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(theirs[std::size_t(i)], ours[std::size_t(i)], 1e-9);
    KvTransformRelease(t);
}

// Runs each case with the perceptual and the relative colorimetric intent, clips the plain Little
// CMS result by hand, scales it to the engine's units and compares every channel.
TEST_F(ProfileTest, DeviceOutputIsClippedToItsEncodingRange)
{
    // Colours outside the destination's gamut: plain Little CMS in double precision gives device values
    // outside the encoding; the engine clips each channel to it, as a CMM with integer encodings does.
    struct Case {
        const char* what;
        std::string from, to;
        int space;
        std::vector<double> in;       // engine units
        cmsUInt32Number inFormat, outFormat;
        std::vector<double> lcmsIn;   // Little CMS units
        double lcmsFull, engineFull;  // top of the encoding range in both units
    };
    const std::string p3 = profiles.displayP3(), srgb = profiles.srgb(), lab = profiles.lab();
    // The last two numbers of a case differ by output space: RGB is 1 against 255 and grey 1
    // against 100, while CMYK is 100 in both. The Lab colour above white has L = 110, so that even
    // a grey profile is driven past its top.
    const Case cases[] = {
        {"P3 green", p3, srgb, KV_CS_RGB, {0, 255, 0}, TYPE_RGB_DBL, TYPE_RGB_DBL, {0, 1, 0}, 1.0, 255.0},
        {"P3 red", p3, srgb, KV_CS_RGB, {255, 0, 0}, TYPE_RGB_DBL, TYPE_RGB_DBL, {1, 0, 0}, 1.0, 255.0},
        {"P3 cyan", p3, srgb, KV_CS_RGB, {0, 255, 255}, TYPE_RGB_DBL, TYPE_RGB_DBL, {0, 1, 1}, 1.0, 255.0},
        {"Lab magenta", lab, srgb, KV_CS_LAB, {50, 100, 0}, TYPE_Lab_DBL, TYPE_RGB_DBL, {50, 100, 0}, 1.0, 255.0},
        {"Lab green", lab, srgb, KV_CS_LAB, {90, -100, 80}, TYPE_Lab_DBL, TYPE_RGB_DBL, {90, -100, 80}, 1.0, 255.0},
        {"Lab blue", lab, p3, KV_CS_LAB, {20, 60, -120}, TYPE_Lab_DBL, TYPE_RGB_DBL, {20, 60, -120}, 1.0, 255.0},
        {"Lab above white", lab, profiles.grey(), KV_CS_LAB, {110, 0, 0}, TYPE_Lab_DBL, TYPE_GRAY_DBL, {110, 0, 0},
         1.0, 100.0},
        {"Lab magenta in ink", lab, profiles.cmyk(), KV_CS_LAB, {50, 100, 0}, TYPE_Lab_DBL, TYPE_CMYK_DBL,
         {50, 100, 0}, 100.0, 100.0},
    };
    for (const Case& c : cases) {
        for (int intent : {0, 1}) {
            int status = -1;
            String from = string(c.from), to = string(c.to);
            KvTransformRef t = KvTransformCreateHandleFromTwoProfiles(from.get(), to.get(), intent, &status);
            ASSERT_EQ(CX_SUCCESS, status) << c.what;
            Color in = color(c.space, c.in);
            Color out(KvTransformDoTransform(t, in.get(), &status));
            ASSERT_EQ(CX_SUCCESS, status) << c.what;
            std::vector<double> ours = coordinates(out.get());
            std::vector<double> plain = lcms(c.from, c.inFormat, c.to, c.outFormat, intent, c.lcmsIn, int(ours.size()));
            for (std::size_t i = 0; i < ours.size(); ++i) {
                // Clip first in Little CMS units, then scale. With 1 and 255 as the tops, a plain
                // value of 1.2 becomes 1 and then 255, and -0.3 becomes 0. Little CMS would give
                // 306 and -76.5 unclipped, and the message prints that number.
                double clipped = std::min(c.lcmsFull, std::max(0.0, plain[i])) / c.lcmsFull * c.engineFull;
                EXPECT_NEAR(clipped, ours[i], 1e-6) << c.what << ", intent " << intent << ", channel " << i
                                                    << " (unclipped " << plain[i] / c.lcmsFull * c.engineFull << ")";
            }
            KvTransformRelease(t);
        }
    }
}

namespace {

// A buffer of count colours of channels samples in a KvBufferEncoding: every byte pattern for the
// integer encodings, for doubles values across the space's range and a little beyond it for Lab.
std::vector<unsigned char> samples(int encoding, int channels, int count, bool lab, double full)
{
    const std::size_t n = std::size_t(channels) * std::size_t(count);
    std::vector<unsigned char> bytes;
    if (encoding == KV_BUFFER_DOUBLE) {
        std::vector<double> v(n);
        for (std::size_t i = 0; i < n; ++i) {
            // A repeatable spread over 0 to 1 in steps of 0.01. For i = 4 it is (148 + 11) % 101 =
            // 58, so t = 0.58.
            double t = double((i * 37 + i / 3 * 11) % 101) / 100.0;
            // In Lab every third value is L from 0 to 100 and the other two are a and b from -130
            // to 130, a little past what 8-bit Lab can hold. With t = 0.58 an a or b is 20.8. The
            // i % 3 test relies on Lab having three channels.
            v[i] = !lab ? t * full : i % 3 == 0 ? 100.0 * t : 260.0 * t - 130.0;
        }
        bytes.resize(n * sizeof(double));
        std::memcpy(bytes.data(), v.data(), bytes.size());
    } else {
        // A 16-bit sample is made of two neighbouring bytes, so the pattern below varies its high
        // and its low byte alike.
        bytes.resize(n * (encoding == KV_BUFFER_16BIT ? 2 : 1));
        // Without the i / 7 term the bytes would repeat after every 256.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<unsigned char>((i * 53 + i / 7 * 29) % 256);
    }
    return bytes;
}

// The buffer through plain Little CMS with its usual flags; device doubles clipped to 0..full.
std::vector<unsigned char> lcmsBuffer(const std::string& from, cmsUInt32Number inFormat, const std::string& to,
                                      cmsUInt32Number outFormat, const std::vector<unsigned char>& in, int count,
                                      double full)
{
    cmsHPROFILE a = cmsOpenProfileFromFile(from.c_str(), "r");
    cmsHPROFILE b = cmsOpenProfileFromFile(to.c_str(), "r");
    // Relative colorimetric is intent 1, which the buffer tests also pass to the engine. Flags of
    // 0 keep Little CMS's default optimisation and cache; the integer results are compared byte
    // for byte, so a change of flags here could alter the reference.
    cmsHTRANSFORM t = cmsCreateTransform(a, inFormat, b, outFormat, INTENT_RELATIVE_COLORIMETRIC, 0);
    const std::size_t samples = std::size_t(T_CHANNELS(outFormat)) * std::size_t(count);
    // T_BYTES gives 0 for the double formats, because a size of 8 doesn't fit the format's 3-bit
    // field. Doubles are therefore recognised by T_FLOAT. For 300 CMYK colours at 16 bits this
    // makes 1200 samples of 2 bytes, 2400 bytes in all.
    const std::size_t size = T_FLOAT(outFormat) ? sizeof(double) : std::size_t(T_BYTES(outFormat));
    std::vector<unsigned char> out(samples * size);
    cmsDoTransform(t, in.data(), out.data(), cmsUInt32Number(count));
    // A full of 0 means no clipping. Lab output needs that, because a and b are often negative and
    // would be cut to 0. For integer output the value has no effect.
    if (T_FLOAT(outFormat) && full > 0.0) {
        auto* v = reinterpret_cast<double*>(out.data());
        for (std::size_t i = 0; i < samples; ++i)
            v[i] = std::min(full, std::max(0.0, v[i]));
    }
    cmsDeleteTransform(t);
    cmsCloseProfile(a);
    cmsCloseProfile(b);
    return out;
}

} // namespace

// Builds one input buffer for each case, sends it through Little CMS and through the engine, and
// compares the two outputs. The encodings are given with the buffer call and not when the
// transform is created.
TEST_F(ProfileTest, BufferTransformsAgreeWithLittleCmsOnTheSameBuffers)
{
    // Each pair of encodings against Little CMS given the same buffer in its own formats: integer
    // results byte for byte, doubles to rounding, device doubles clipped to their range (P3 and Lab
    // colours beyond sRGB and the printer included). 300 colours, past any cache of a last colour.
    struct Case {
        const char* what;
        std::string from, to;
        int inEncoding, outEncoding;
        cmsUInt32Number inFormat, outFormat;
        bool labIn;
        double inFull, outFull; // Little CMS units; 0 for PCS output (not clipped)
    };
    const std::string srgb = profiles.srgb(), cmyk = profiles.cmyk(), lab = profiles.lab(), p3 = profiles.displayP3();
    const int b8 = KV_BUFFER_8BIT, b16 = KV_BUFFER_16BIT, dbl = KV_BUFFER_DOUBLE;
    // inFull is 0 where samples() doesn't read it, that is for integer and for Lab input. outFull
    // is the top of the Little CMS range for doubles: 1 for RGB and 100 for CMYK.
    const Case cases[] = {
        {"sRGB to CMYK, 8 bits", srgb, cmyk, b8, b8, TYPE_RGB_8, TYPE_CMYK_8, false, 0, 100},
        {"sRGB to CMYK, 16 bits", srgb, cmyk, b16, b16, TYPE_RGB_16, TYPE_CMYK_16, false, 0, 100},
        {"CMYK to sRGB, 8 bits", cmyk, srgb, b8, b8, TYPE_CMYK_8, TYPE_RGB_8, false, 0, 1},
        {"sRGB to CMYK, doubles", srgb, cmyk, dbl, dbl, TYPE_RGB_DBL, TYPE_CMYK_DBL, false, 1, 100},
        {"P3 to sRGB, 8 bits to doubles", p3, srgb, b8, dbl, TYPE_RGB_8, TYPE_RGB_DBL, false, 0, 1},
        {"P3 to sRGB, 8 bits", p3, srgb, b8, b8, TYPE_RGB_8, TYPE_RGB_8, false, 0, 1},
        {"Lab to sRGB, doubles", lab, srgb, dbl, dbl, TYPE_Lab_DBL, TYPE_RGB_DBL, true, 0, 1},
        {"Lab to CMYK, doubles to 8 bits", lab, cmyk, dbl, b8, TYPE_Lab_DBL, TYPE_CMYK_8, true, 0, 100},
        {"sRGB to Lab, 16 bits", srgb, lab, b16, b16, TYPE_RGB_16, TYPE_Lab_16, false, 0, 0},
        {"sRGB to Lab, 8 bits", srgb, lab, b8, b8, TYPE_RGB_8, TYPE_Lab_8, false, 0, 0},
        {"sRGB to Lab, doubles", srgb, lab, dbl, dbl, TYPE_RGB_DBL, TYPE_Lab_DBL, false, 1, 0},
        {"grey to sRGB, 8 to 16 bits", profiles.grey(), srgb, b8, b16, TYPE_GRAY_8, TYPE_RGB_16, false, 0, 1},
    };
    const int count = 300;
    for (const Case& c : cases) {
        int status = -1;
        String from = string(c.from), to = string(c.to);
        KvTransformRef t = KvTransformCreateHandleFromTwoProfiles(from.get(), to.get(), 1, &status);
        ASSERT_EQ(CX_SUCCESS, status) << c.what;
        std::vector<unsigned char> in = samples(c.inEncoding, int(T_CHANNELS(c.inFormat)), count, c.labIn, c.inFull);
        std::vector<unsigned char> want = lcmsBuffer(c.from, c.inFormat, c.to, c.outFormat, in, count, c.outFull);
        // Sized from the reference, so it fits the output encoding. The filler 0xA5 keeps bytes
        // that were never written from passing as zeros.
        std::vector<unsigned char> got(want.size(), 0xA5);
        KvTransformDoTransformBuffer(t, in.data(), c.inEncoding, got.data(), c.outEncoding, count, &status);
        ASSERT_EQ(CX_SUCCESS, status) << c.what << ": " << KvStatusName(status);
        if (c.outEncoding != KV_BUFFER_DOUBLE) {
            EXPECT_EQ(want, got) << c.what;
        } else {
            const auto* w = reinterpret_cast<const double*>(want.data());
            const auto* g = reinterpret_cast<const double*>(got.data());
            // Counted apart from the comparison, which allows 1e-12 either way: a result of 1 +
            // 1e-13 would pass as near to 1 and still lie outside the range. Clipping has to be
            // exact.
            int outside = 0;
            for (std::size_t i = 0; i < want.size() / sizeof(double); ++i) {
                EXPECT_NEAR(w[i], g[i], 1e-12) << c.what << ", sample " << i;
                if (c.outFull > 0 && (g[i] < 0.0 || g[i] > c.outFull))
                    ++outside;
            }
            EXPECT_EQ(0, outside) << c.what;
        }
        KvTransformRelease(t);
    }
}

TEST_F(ProfileTest, DoublesOfEightBitValuesAgreeWithLittleCms)
{
    // Device doubles that are 8-bit values (k / 255, as colours of 0-255 give them) against Little CMS:
    // every grey and 300 mixed colours, to rounding.
    const int count = 256 + 300;
    std::vector<double> rgb(3 * std::size_t(count));
    // The first 768 values are the greys: i / 3 is the same for the three channels of a colour,
    // from 0 up to 255. After them comes the mixed pattern; i = 768 gives (768 * 53 + 109 * 29) %
    // 256 = 89, stored as 89 / 255.
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = double(i < 3 * 256 ? i / 3 : (i * 53 + i / 7 * 29) % 256) / 255.0;
    std::vector<unsigned char> in(rgb.size() * sizeof(double));
    std::memcpy(in.data(), rgb.data(), in.size());
    const std::vector<unsigned char> want =
        lcmsBuffer(profiles.srgb(), TYPE_RGB_DBL, profiles.lab(), TYPE_Lab_DBL, in, count, 0);
    // As long as the input, since RGB and Lab both have three channels.
    std::vector<double> got(rgb.size(), -1.0);
    int status = -1;
    String from = string(profiles.srgb()), to = string(profiles.lab());
    KvTransformRef t = KvTransformCreateHandleFromTwoProfiles(from.get(), to.get(), 1, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    // Device doubles in a buffer run from 0 to 1 for RGB, unlike the 0 to 255 of single colours in
    // KvTransformDoTransform.
    KvTransformDoTransformBuffer(t, rgb.data(), KV_BUFFER_DOUBLE, got.data(), KV_BUFFER_DOUBLE, count, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    const auto* w = reinterpret_cast<const double*>(want.data());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(w[i], got[i], 1e-12) << "sample " << i;
    KvTransformRelease(t);
}

TEST_F(ProfileTest, BufferOfDoublesGivesWhatEachColourGives)
{
    // The double path of a buffer and KvTransformDoTransform are one transform with one clip: out-of-gamut
    // Lab into sRGB and into the printer, colour by colour against the buffer.
    for (const std::string& device : {profiles.srgb(), profiles.cmyk()}) {
        int status = -1;
        String from = string(profiles.lab()), to = string(device);
        KvTransformRef t = KvTransformCreateHandleFromTwoProfiles(from.get(), to.get(), 1, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        // Six Lab colours, three numbers each. Among them are L = 110, which lies above white, and
        // plain black, so both ends of the clip are tried.
        const std::vector<double> labs = {50, 100, 0, 90, -100, 80, 20, 60, -120, 110, 0, 0, 0, 0, 0, 60, 10, -20};
        const int count = int(labs.size() / 3);
        const bool rgb = device == profiles.srgb();
        const int channels = rgb ? 3 : 4;
        std::vector<double> buffer(std::size_t(count * channels), -1.0);
        KvTransformDoTransformBuffer(t, labs.data(), KV_BUFFER_DOUBLE, buffer.data(), KV_BUFFER_DOUBLE, count, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        for (int i = 0; i < count; ++i) {
            Color in = color(KV_CS_LAB, {labs[3 * std::size_t(i)], labs[3 * std::size_t(i) + 1], labs[3 * std::size_t(i) + 2]});
            Color out(KvTransformDoTransform(t, in.get(), &status));
            std::vector<double> one = coordinates(out.get());
            // Single RGB colours come back on 0 to 255 and buffer doubles on 0 to 1, so 127.5 has
            // to match 0.5. CMYK is 0 to 100 in both, hence the divisor of 1.
            for (int k = 0; k < channels; ++k)
                EXPECT_NEAR(one[std::size_t(k)] / (rgb ? 255.0 : 1.0), buffer[std::size_t(i * channels + k)], 1e-12)
                    << "colour " << i << ", channel " << k;
        }
        KvTransformRelease(t);
    }
}

// Makes calls that each have one thing wrong, and checks the status as well as that no element of
// the output was touched. At the end a valid 16-bit XYZ call shows that the XYZ transform itself
// works.
TEST_F(ProfileTest, BufferTransformRefusesBadInputAndLeavesTheOutputAlone)
{
    // Transforms are created from paths, so the XYZ profile that Little CMS builds in memory is
    // first saved to a file.
    const std::string xyzPath = profiles.path("XYZ.icc");
    cmsHPROFILE xyz = cmsCreateXYZProfile();
    ASSERT_TRUE(cmsSaveProfileToFile(xyz, xyzPath.c_str()));
    cmsCloseProfile(xyz);
    int status = -1;
    String srgb = string(profiles.srgb()), lab = string(profiles.lab()), xyzName = string(xyzPath);
    KvTransformRef toLab = KvTransformCreateHandleFromTwoProfiles(srgb.get(), lab.get(), 1, &status);
    KvTransformRef toXyz = KvTransformCreateHandleFromTwoProfiles(srgb.get(), xyzName.get(), 1, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    const double good[6] = {0.2, 0.4, 0.6, 1.0, 0.5, 0.0};
    // The NaN is in the second colour and the first one is valid. A conversion that checked colour
    // by colour while writing would already have stored the first result, and the check for -7
    // would catch it.
    const double bad[6] = {0.2, 0.4, 0.6, 1.0, std::nan(""), 0.0};
    const unsigned char bytes[6] = {10, 20, 30, 40, 50, 60};
    struct Case {
        const char* what;
        KvTransformRef transform;
        const void* in;
        int inEncoding, outEncoding, count;
        bool output;
        int status;
    };
    const Case cases[] = {
        {"no transform", nullptr, good, KV_BUFFER_DOUBLE, KV_BUFFER_DOUBLE, 2, true, CX_INVALID_HANDLE},
        {"no input", toLab, nullptr, KV_BUFFER_DOUBLE, KV_BUFFER_DOUBLE, 2, true, CX_INVALID_PTR},
        {"no output", toLab, good, KV_BUFFER_DOUBLE, KV_BUFFER_DOUBLE, 2, false, CX_INVALID_PTR},
        {"no colours", toLab, good, KV_BUFFER_DOUBLE, KV_BUFFER_DOUBLE, 0, true, CX_BAD_PARAMETER},
        {"unknown input encoding", toLab, good, 0, KV_BUFFER_DOUBLE, 2, true, CX_BAD_PARAMETER},
        {"unknown output encoding", toLab, good, KV_BUFFER_DOUBLE, 4, 2, true, CX_BAD_PARAMETER},
        {"a value not a number", toLab, bad, KV_BUFFER_DOUBLE, KV_BUFFER_DOUBLE, 2, true, CX_BAD_VALUE},
        {"XYZ in 8 bits", toXyz, bytes, KV_BUFFER_8BIT, KV_BUFFER_8BIT, 2, true, CX_NOT_IMPLEMENTED},
    };
    for (const Case& c : cases) {
        // Filled anew for each case. Six doubles are the room that two Lab colours need.
        double out[6] = {-7, -7, -7, -7, -7, -7};
        KvTransformDoTransformBuffer(c.transform, c.in, c.inEncoding, c.output ? out : nullptr, c.outEncoding, c.count,
                                     &status);
        EXPECT_EQ(c.status, status) << c.what;
        for (double v : out)
            EXPECT_EQ(-7.0, v) << c.what;
    }
    // XYZ in 16 bits is an encoding Little CMS has.
    std::uint16_t xyz16[6] = {0, 0, 0, 0, 0, 0};
    // White followed by black. White must come out as D50, whose X of 0.9642 times 32768 is about
    // 31595; 32768 stands for 1.0 in this encoding.
    const std::uint16_t rgb16[6] = {65535, 65535, 65535, 0, 0, 0};
    KvTransformDoTransformBuffer(toXyz, rgb16, KV_BUFFER_16BIT, xyz16, KV_BUFFER_16BIT, 2, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_NEAR(32768 * 0.9642, xyz16[0], 40.0); // the white, D50, 1.15 fixed point
    EXPECT_NEAR(32768.0, xyz16[1], 40.0);
    KvTransformRelease(toLab);
    KvTransformRelease(toXyz);
}

TEST_F(ProfileTest, BufferTransformsOnManyThreadsAtOnce)
{
    // Threads share one new transform, so they ask for its 8-bit and 16-bit transforms at the same
    // time; each must get Little CMS's numbers.
    const int count = 64;
    std::vector<unsigned char> in8 = samples(KV_BUFFER_8BIT, 3, count, false, 0);
    std::vector<unsigned char> in16 = samples(KV_BUFFER_16BIT, 3, count, false, 0);
    // The references are finished before any thread starts, and the threads only read them.
    std::vector<unsigned char> want8 = lcmsBuffer(profiles.srgb(), TYPE_RGB_8, profiles.cmyk(), TYPE_CMYK_8, in8, count, 0);
    std::vector<unsigned char> want16 =
        lcmsBuffer(profiles.srgb(), TYPE_RGB_16, profiles.cmyk(), TYPE_CMYK_16, in16, count, 0);
    String from = string(profiles.srgb()), to = string(profiles.cmyk());
    // A transform is new only once, so each round creates another one and the threads meet at its
    // first use five times.
    for (int round = 0; round < 5; ++round) {
        int status = -1;
        KvTransformRef t = KvTransformCreateHandleFromTwoProfiles(from.get(), to.get(), 1, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        // One counter for each thread. A thread adds only to its own element and the vector keeps
        // its size, so no lock is needed.
        std::vector<int> wrong(4, 0);
        std::vector<std::thread> threads;
        // k is captured by value because the loop goes on changing it. Everything else is captured
        // by reference and outlives the threads, which are joined before the round ends.
        for (std::size_t k = 0; k < wrong.size(); ++k)
            threads.emplace_back([&, k] {
                for (int i = 0; i < 20; ++i) {
                    // Neighbouring threads start with different widths: at i = 0 threads 0 and 2
                    // ask for 16 bits and threads 1 and 3 for 8. Each then alternates, so both
                    // widths are in use at the same time.
                    const bool wide = (i + int(k)) % 2 == 0;
                    const std::vector<unsigned char>& want = wide ? want16 : want8;
                    std::vector<unsigned char> got(want.size());
                    // A status of its own for each call; the outer one would be written by four
                    // threads at once.
                    int s = -1;
                    const int encoding = wide ? KV_BUFFER_16BIT : KV_BUFFER_8BIT;
                    KvTransformDoTransformBuffer(t, wide ? in16.data() : in8.data(), encoding, got.data(), encoding,
                                                 count, &s);
                    if (s != CX_SUCCESS || got != want)
                        ++wrong[k];
                }
            });
        // All threads are joined before the counters are read, and the checks run on the test's
        // own thread.
        for (std::thread& th : threads)
            th.join();
        for (int w : wrong)
            EXPECT_EQ(0, w) << "round " << round;
        KvTransformRelease(t);
    }
}

// Compares the engine's colour arithmetic, which needs no profile file, with Little CMS: Lab to
// sRGB, three colour difference formulas, and XYZ to Lab.
TEST_F(ProfileTest, OwnColorimetryAgreesWithLittleCms)
{
    // Lab D50 into sRGB through our own Bradford adaptation and sRGB encoding, and through Little CMS's
    // built-in sRGB profile (which adapts with Bradford too).
    int status = -1;
    KvColorSpaceDefinitionRef srgb = KvCreate_sRGB_ColorSpaceDefinition(&status);
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHPROFILE builtin = cmsCreate_sRGBProfile();
    cmsHTRANSFORM t = cmsCreateTransform(lab, TYPE_Lab_DBL, builtin, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                         cmsFLAGS_NOCACHE);
    const double labs[][3] = {{50, 0, 0}, {70, 20, 30}, {40, -20, -10}, {85, 5, 60}, {30, 15, -35}};
    for (const auto& v : labs) {
        Color in = color(KV_CS_LAB, {v[0], v[1], v[2]});
        Color out(KvConvertColorWithColorSpaceDefinition(in.get(), srgb, &status));
        ASSERT_EQ(CX_SUCCESS, status);
        std::vector<double> ours = coordinates(out.get());
        double theirs[3];
        cmsDoTransform(t, v, theirs, 1);
        // Little CMS's 0 to 1 is scaled to the engine's 0 to 255. The tolerance of 0.15 is about
        // 0.0006 of the range, wider than elsewhere because two separate computations of sRGB are
        // compared and not one profile used twice.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(theirs[i] * 255.0, ours[std::size_t(i)], 0.15) << v[0] << " " << v[1] << " " << v[2];
    }
    cmsDeleteTransform(t);
    cmsCloseProfile(lab);
    cmsCloseProfile(builtin);
    KvColorSpaceDefinitionRelease(srgb);

    // Colour differences and XYZ to Lab beside Little CMS's own.
    const double pairs[][6] = {{50, 20, -30, 52, 18, -25}, {80, -5, 70, 78, -2, 65}, {30, 40, 10, 35, 30, 5}};
    for (const auto& p : pairs) {
        cmsCIELab a{p[0], p[1], p[2]}, b{p[3], p[4], p[5]};
        Color ca = color(KV_CS_LAB, {p[0], p[1], p[2]}), cb = color(KV_CS_LAB, {p[3], p[4], p[5]});
        EXPECT_NEAR(cmsCIE2000DeltaE(&a, &b, 1, 1, 1), KvCalculateDeltaE2000(ca.get(), cb.get(), 1, 1, 1, &status), 1e-6);
        EXPECT_NEAR(cmsDeltaE(&a, &b), KvCalculateDeltaE(ca.get(), cb.get(), &status), 1e-9);
        EXPECT_NEAR(cmsCMCdeltaE(&a, &b, 2, 1), KvCalculateDeltaECMC(ca.get(), cb.get(), 2, 1, &status), 1e-6);
    }
    // The same colour twice: on the engine's scale to 100 here, and on Little CMS's scale to 1
    // below.
    Color xyz = color(KV_CS_XYZ, {41.24, 21.26, 1.93});
    Color l(KvConvertColor(xyz.get(), KV_CS_LAB, &status));
    cmsCIEXYZ x{0.4124, 0.2126, 0.0193};
    cmsCIELab expected;
    // Relative to the engine's D50 white, that of the CIE D50 table.
    cmsCIEXYZ d50{0.964240837884, 1.0, 0.825128116838};
    // The white is passed explicitly because Little CMS's own D50 has Z = 0.8249. For this colour
    // that would move b by about 0.005, far more than the 1e-7 allowed below.
    cmsXYZ2Lab(&d50, &expected, &x);
    std::vector<double> ours = coordinates(l.get());
    EXPECT_NEAR(expected.L, ours[0], 1e-7);
    EXPECT_NEAR(expected.a, ours[1], 1e-7);
    EXPECT_NEAR(expected.b, ours[2], 1e-7);
}

// Three grid points for each of three channels give 27 colours, each compared with a Little CMS
// conversion of the same device values.
TEST_F(ProfileTest, SamplesTheA2BTable)
{
    int status = -1;
    KvProfileRef p = open(profiles.display(), &status);
    int count = 0;
    KvColorRef* samples = KvProfileSampleA2B(p, 3, &count, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    ASSERT_EQ(27, count);
    // Index = (r * 3 + g) * 3 + b; compare with Little CMS.
    for (int n = 0; n < 27; ++n) {
        // Takes the index apart again, blue running fastest. n = 14 gives r = 1, g = 1, b = 2, so
        // the device colour is 0.5, 0.5, 1.0. The factor 0.5 is the distance between 3 points
        // spread over 0 to 1.
        std::vector<double> device{(n / 9) * 0.5, ((n / 3) % 3) * 0.5, (n % 3) * 0.5};
        // Intent 0 is perceptual, so the samples have to match the perceptual conversion.
        std::vector<double> theirs = lcms(profiles.display(), TYPE_RGB_DBL, profiles.lab(), TYPE_Lab_DBL, 0, device, 3);
        std::vector<double> ours = coordinates(samples[n]);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(theirs[std::size_t(i)], ours[std::size_t(i)], 1e-6);
    }
    KvColorArrayRelease(samples, count);
    // One point can't span a channel from 0 to 1, so a grid of 1 is refused.
    EXPECT_EQ(nullptr, KvProfileSampleA2B(p, 1, &count, &status));
    EXPECT_EQ(CX_BAD_PARAMETER, status);
    KvProfileRelease(p);
}

// Changes the white point of a profile, saves it, and opens the file again to see the new value.
// It also tries a save that must fail and a colour of the wrong space.
TEST_F(ProfileTest, EditableWhitePointIsWrittenAndReadBack)
{
    const std::string path = profiles.path("Edited.icc");
    // Works on a copy, because the save below overwrites the file it was opened from and the
    // display profile should stay as it is.
    TestProfiles::write(path, TestProfiles::read(profiles.display()));
    int status = -1;
    String s = string(path);
    KvEditableICCProfileRef p = KvEditableICCProfileFromPathCreate(s.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    int count = 0;
    KvColorRef* white = KvEditableICCProfileGetXYZTagValues(p, KV_TAG_WTPT, &count, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    ASSERT_EQ(1, count);
    EXPECT_NEAR(96.42, coordinates(white[0])[0], 0.01);
    KvColorArrayRelease(white, count);

    Color newWhite = color(KV_CS_XYZ, {95.0, 100.0, 108.0});
    // The setter takes an array of handles, so a single colour is passed as the address of this
    // variable with a count of 1.
    KvColorRef in = newWhite.get();
    KvEditableICCProfileSetXYZTagValues(p, KV_TAG_WTPT, &in, 1, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    KvEditableICCProfileSaveToPath(p, s.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    // A save into a folder that does not exist fails and leaves nothing behind.
    String bad = string(profiles.path("missing/Edited.icc"));
    KvEditableICCProfileSaveToPath(p, bad.get(), &status);
    EXPECT_NE(CX_SUCCESS, status);
    KvEditableICCProfileRelease(p);

    // Opened again from the path, so the values checked below come from the file and not from the
    // object that was edited.
    p = KvEditableICCProfileFromPathCreate(s.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    white = KvEditableICCProfileGetXYZTagValues(p, KV_TAG_WTPT, &count, &status);
    std::vector<double> v = coordinates(white[0]);
    // The tag stores fixed point numbers in steps of 1/65536, which is about 0.0015 on the scale
    // to 100. Rounding to the nearest step stays within 0.0008 and passes. Cutting off instead
    // would miss 108 by about 0.0013 and fail.
    EXPECT_NEAR(95.0, v[0], 1e-3);
    EXPECT_NEAR(100.0, v[1], 1e-3);
    EXPECT_NEAR(108.0, v[2], 1e-3);
    KvColorArrayRelease(white, count);
    // Only XYZ colours go into an XYZ tag.
    Color lab = color(KV_CS_LAB, {50, 0, 0});
    in = lab.get();
    KvEditableICCProfileSetXYZTagValues(p, KV_TAG_WTPT, &in, 1, &status);
    EXPECT_EQ(CX_COLORSPACE_MISMATCH, status);
    KvEditableICCProfileRelease(p);
    // The saved profile is still a valid profile for Little CMS.
    cmsHPROFILE check = cmsOpenProfileFromFile(path.c_str(), "r");
    ASSERT_NE(nullptr, check);
    // A tag that the edit didn't touch must survive the save.
    EXPECT_TRUE(cmsIsTag(check, cmsSigVcgtTag));
    cmsCloseProfile(check);
}

// Damages a good profile in several ways and expects each to be refused with nullptr and a status.
// Files that can't be opened have a status different from files that open but aren't valid ICC.
TEST_F(ProfileTest, DamagedAndMissingFilesGiveAStatus)
{
    std::vector<unsigned char> good = TestProfiles::read(profiles.srgb());
    // Makes sure that the bytes changed below, at 37 and 136, lie within the file.
    ASSERT_GT(good.size(), 400u);
    struct Case {
        std::string name;
        std::vector<unsigned char> bytes;
        int status;
    };
    std::vector<unsigned char> truncated(good.begin(), good.begin() + long(good.size() / 2));
    std::vector<unsigned char> magic = good;
    // Bytes 36 to 39 of an ICC header hold the signature "acsp". Flipping the lowest bit of byte
    // 37 turns its "c" into a "b", and the rest of the file stays intact.
    magic[37] ^= 0x01;
    std::vector<unsigned char> tagOffset = good;
    // The tag table follows the 128-byte header and a 4-byte count, so its first entry starts at
    // 132 and that entry's offset at 136. The number is big-endian: flipping the top bit of its
    // first byte changes the offset by 2 GiB.
    tagOffset[132 + 4] ^= 0x80; // first tag's offset far beyond the end
    std::vector<unsigned char> text{'h', 'e', 'l', 'l', 'o'};
    const Case cases[] = {{"truncated.icc", truncated, CX_NOT_VALID_ICC}, {"magic.icc", magic, CX_NOT_VALID_ICC},
                          {"tagOffset.icc", tagOffset, CX_NOT_VALID_ICC}, {"text.icc", text, CX_NOT_VALID_ICC},
                          {"empty.icc", {}, CX_NOT_VALID_ICC}};
    for (const Case& c : cases) {
        TestProfiles::write(profiles.path(c.name), c.bytes);
        int status = -1;
        EXPECT_EQ(nullptr, open(profiles.path(c.name), &status)) << c.name;
        EXPECT_EQ(c.status, status) << c.name;
    }
    int status = -1;
    EXPECT_EQ(nullptr, open(profiles.path("missing.icc"), &status));
    EXPECT_EQ(CX_FILE_OPEN_ERROR, status);
    EXPECT_EQ(nullptr, open(profiles.path(""), &status)); // a folder
    EXPECT_EQ(CX_FILE_OPEN_ERROR, status);
    String missing = string(profiles.path("missing.icc"));
    // This call returns a struct and can't return nullptr, so a failure shows in status, with
    // zeros in the result.
    KvXYZ white = KvProfileGetWhiteXYZ(missing.get(), &status);
    EXPECT_EQ(CX_FILE_OPEN_ERROR, status);
    EXPECT_EQ(0.0, white.Y);
    String empty = string("");
    EXPECT_EQ(nullptr, KvProfileFromPathCreate(empty.get(), &status));
    EXPECT_EQ(CX_FILE_NAME_ERROR, status);
    String src = string(profiles.srgb());
    EXPECT_EQ(nullptr, KvTransformCreateHandleFromTwoProfiles(src.get(), missing.get(), 1, &status));
    EXPECT_EQ(CX_FILE_OPEN_ERROR, status);
    // The ICC intents are 0 to 3. The same readable file is used on both sides, so the intent is
    // the only thing that can be refused.
    EXPECT_EQ(nullptr, KvTransformCreateHandleFromTwoProfiles(src.get(), src.get(), 7, &status));
    EXPECT_EQ(CX_BAD_PARAMETER, status);
}

// Converts a small TIFF from its embedded sRGB to the display profile, reads the result back with
// Qt and checks its size and first pixel. Three inputs that can't be converted follow.
TEST_F(ProfileTest, TiffImageIsConvertedFromItsEmbeddedProfile)
{
    std::vector<unsigned char> srgb = TestProfiles::read(profiles.srgb());
    const std::string image = profiles.path("in.tif"), output = profiles.path("transformed_image.tif");
    writeTiff(image, 8, &srgb);
    int status = -1;
    String in = string(image), out = string(output), display = string(profiles.display());
    KvImageTransform(in.get(), display.get(), out.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status) << KvStatusName(status);
    // Qt reads TIFF through an image format plugin. Where that plugin isn't installed the image is
    // null, and the next check fails even if the conversion was right.
    QImage result(QString::fromStdString(output));
    ASSERT_FALSE(result.isNull());
    EXPECT_EQ(8, result.width());
    EXPECT_EQ(4, result.height());
    // The first pixel against Little CMS with the same profiles.
    cmsHPROFILE a = cmsOpenProfileFromMem(srgb.data(), cmsUInt32Number(srgb.size()));
    cmsHPROFILE b = cmsOpenProfileFromFile(profiles.display().c_str(), "r");
    // Uses the perceptual intent, so the engine's image conversion is expected to use it too;
    // KvImageTransform takes no intent.
    cmsHTRANSFORM t = cmsCreateTransform(a, TYPE_RGB_8, b, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
    // The first pixel that writeTiff puts into an 8-bit image.
    unsigned char px[3] = {0, 11, 22}, expected[3];
    cmsDoTransform(t, px, expected, 1);
    cmsDeleteTransform(t);
    cmsCloseProfile(a);
    cmsCloseProfile(b);
    QRgb got = result.pixel(0, 0);
    // One level of difference is allowed in each channel.
    EXPECT_NEAR(expected[0], qRed(got), 1);
    EXPECT_NEAR(expected[1], qGreen(got), 1);
    EXPECT_NEAR(expected[2], qBlue(got), 1);

    struct Case {
        const char* name;
        int bits;
        bool profile;
        int status;
    };
    // The 16-bit image does carry a profile, so it is refused for its depth and not for a missing
    // profile.
    const Case cases[] = {{"noprofile.tif", 8, false, CX_IMAGE_PROFILE_ERROR}, {"deep.tif", 16, true, CX_NOT_IMPLEMENTED}};
    for (const Case& c : cases) {
        writeTiff(profiles.path(c.name), c.bits, c.profile ? &srgb : nullptr);
        String bad = string(profiles.path(c.name));
        KvImageTransform(bad.get(), display.get(), out.get(), &status);
        EXPECT_EQ(c.status, status) << c.name;
    }
    // An existing, readable file that isn't a TIFF, so the status must be about the format and not
    // about opening the file.
    String notTiff = string(profiles.srgb());
    KvImageTransform(notTiff.get(), display.get(), out.get(), &status);
    EXPECT_EQ(CX_NOT_TIFF_FILE, status);
}
