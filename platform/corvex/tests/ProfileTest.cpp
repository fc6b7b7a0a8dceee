// ICC profiles through the engine: queries, vcgt, A2B sampling, editable white point, transforms
// checked against plain Little CMS, TIFF images and damaged files.
#include "EngineTestSupport.h"
#include "TestProfiles.h"

#include <QImage>

#include <lcms2.h>
#include <tiffio.h>

#include <cmath>
#include <cstdio>

using namespace corvextest;

namespace {

class ProfileTest : public ::testing::Test
{
protected:
    TestProfiles profiles;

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
    cmsHTRANSFORM t = cmsCreateTransform(a, inFormat, b, outFormat, cmsUInt32Number(intent), cmsFLAGS_NOCACHE);
    std::vector<double> out(static_cast<std::size_t>(outChannels));
    cmsDoTransform(t, in.data(), out.data(), 1);
    cmsDeleteTransform(t);
    cmsCloseProfile(a);
    cmsCloseProfile(b);
    return out;
}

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
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    if (icc)
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, uint32_t(icc->size()), icc->data());
    std::vector<unsigned char> line(width * 3 * std::size_t(bits / 8));
    for (uint32_t row = 0; row < height; ++row) {
        for (std::size_t i = 0; i < line.size(); ++i)
            line[i] = static_cast<unsigned char>((row * 60 + i * 11) % 256);
        TIFFWriteScanline(tiff, line.data(), row, 0);
    }
    TIFFClose(tiff);
}

} // namespace

TEST_F(ProfileTest, QueriesOfADisplayProfile)
{
    int status = -1;
    KvProfileRef p = open(profiles.display(), &status);
    ASSERT_EQ(CX_SUCCESS, status) << KvStatusName(status);
    EXPECT_EQ(KV_CS_RGB, KvProfileGetColorSpace(p, &status));
    String cls(KvProfileGetDeviceClass(p, &status));
    EXPECT_EQ("mntr", text(cls.get()));
    EXPECT_EQ(0x04u, KvProfileGetVersion(p, &status) >> 24);
    String description(KvProfileGetDescription(p, &status));
    EXPECT_EQ("Test display", text(description.get()));
    double chad[9] = {0};
    KvProfileGetChromaticAdaptation(p, chad, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_GT(chad[0], 0.9);

    // Six colorants: two beyond CMYK.
    KvColorRef* extra = nullptr;
    int count = 0, all = 0;
    KvProfileGetExtraColorData(p, &all, &extra, &count, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(6, all);
    ASSERT_EQ(2, count);
    std::vector<double> orange = coordinates(extra[0]);
    EXPECT_NEAR(65.0, orange[0], 0.01);
    EXPECT_NEAR(50.0, orange[1], 0.01);
    EXPECT_NEAR(70.0, orange[2], 0.01);
    KvReleaseChart(extra, count);
    KvProfileRelease(p);

    String path = string(profiles.display());
    KvXYZ white = KvProfileGetWhiteXYZ(path.get(), &status);
    EXPECT_EQ(CX_SUCCESS, status);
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
    ratio = -1;
    EXPECT_EQ(0, KvProfileGetContrastRatio(srgb.get(), &ratio, &status));
    EXPECT_EQ(CX_MATH_ERROR, status);
    EXPECT_EQ(-1, ratio);
    EXPECT_EQ(0, KvIsTagInProfile(srgb.get(), KV_TAG_LUMI, &status));
    EXPECT_EQ(nullptr, KvProfileGetCxfDataBuffer(srgb.get(), &status));
    EXPECT_EQ(CX_CXF_NO_DATA, status);
}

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
    int count = -1;
    EXPECT_EQ(nullptr, KvNameValueMapGetNames(map, &count, &status));
    EXPECT_EQ(0, count);
    KvNameValueMapRelease(map);
    KvProfileRelease(p);
}

TEST_F(ProfileTest, VideoCardGammaAs768Values)
{
    int status = -1;
    std::vector<uint16_t> lut(768, 0);
    int count = 0;
    String display = string(profiles.display());
    KvProfileExtractLutData(display.get(), lut.data(), &count, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(768, count);
    for (int c = 0; c < 3; ++c)
        for (int i : {0, 1, 64, 128, 200, 255})
            EXPECT_NEAR(TestProfiles::vcgt(c, i) * 65535.0, lut[std::size_t(c * 256 + i)], 2.0) << c << " " << i;
    // Without vcgt: the identity.
    String srgb = string(profiles.srgb());
    KvProfileExtractLutData(srgb.get(), lut.data(), &count, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(0, lut[0]);
    EXPECT_EQ(128 * 257, lut[256 + 128]);
    EXPECT_EQ(65535, lut[767]);
    KvProfileExtractLutData(srgb.get(), nullptr, &count, &status);
    EXPECT_EQ(CX_INVALID_PTR, status);
}

TEST_F(ProfileTest, TransformsAgreeWithLittleCms)
{
    for (int intent : {0, 1, 3}) {
        int status = -1;
        String src = string(profiles.display()), dst = string(profiles.lab());
        KvTransformRef t = KvTransformCreateHandleFromTwoProfiles(src.get(), dst.get(), intent, &status);
        ASSERT_EQ(CX_SUCCESS, status) << KvStatusName(status);
        for (double r = 0; r <= 255; r += 51)
            for (double g = 0; g <= 255; g += 85)
                for (double b = 0; b <= 255; b += 63.75) {
                    Color rgb = color(KV_CS_RGB, {r, g, b});
                    Color out(KvTransformDoTransform(t, rgb.get(), &status));
                    ASSERT_EQ(CX_SUCCESS, status);
                    EXPECT_EQ(KV_CS_LAB, KvColorGetColorSpace(out.get(), &status));
                    std::vector<double> ours = coordinates(out.get());
                    std::vector<double> theirs = lcms(profiles.display(), TYPE_RGB_DBL, profiles.lab(), TYPE_Lab_DBL,
                                                      intent, {r / 255, g / 255, b / 255}, 3);
                    Color a = color(KV_CS_LAB, ours), c = color(KV_CS_LAB, theirs);
                    EXPECT_LT(KvCalculateDeltaE(a.get(), c.get(), &status), 0.01);
                }
        // A colour of another space is refused.
        Color lab = color(KV_CS_LAB, {50, 0, 0});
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
    ASSERT_EQ(4u, ours.size());
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(theirs[std::size_t(i)], ours[std::size_t(i)], 1e-9);
    KvTransformRelease(t);
}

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
                double clipped = std::min(c.lcmsFull, std::max(0.0, plain[i])) / c.lcmsFull * c.engineFull;
                EXPECT_NEAR(clipped, ours[i], 1e-6) << c.what << ", intent " << intent << ", channel " << i
                                                    << " (unclipped " << plain[i] / c.lcmsFull * c.engineFull << ")";
            }
            KvTransformRelease(t);
        }
    }
}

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
    Color xyz = color(KV_CS_XYZ, {41.24, 21.26, 1.93});
    Color l(KvConvertColor(xyz.get(), KV_CS_LAB, &status));
    cmsCIEXYZ x{0.4124, 0.2126, 0.0193};
    cmsCIELab expected;
    // Relative to the engine's D50 white, that of the CIE D50 table.
    cmsCIEXYZ d50{0.964240837884, 1.0, 0.825128116838};
    cmsXYZ2Lab(&d50, &expected, &x);
    std::vector<double> ours = coordinates(l.get());
    EXPECT_NEAR(expected.L, ours[0], 1e-7);
    EXPECT_NEAR(expected.a, ours[1], 1e-7);
    EXPECT_NEAR(expected.b, ours[2], 1e-7);
}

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
        std::vector<double> device{(n / 9) * 0.5, ((n / 3) % 3) * 0.5, (n % 3) * 0.5};
        std::vector<double> theirs = lcms(profiles.display(), TYPE_RGB_DBL, profiles.lab(), TYPE_Lab_DBL, 0, device, 3);
        std::vector<double> ours = coordinates(samples[n]);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(theirs[std::size_t(i)], ours[std::size_t(i)], 1e-6);
    }
    KvColorArrayRelease(samples, count);
    EXPECT_EQ(nullptr, KvProfileSampleA2B(p, 1, &count, &status));
    EXPECT_EQ(CX_BAD_PARAMETER, status);
    KvProfileRelease(p);
}

TEST_F(ProfileTest, EditableWhitePointIsWrittenAndReadBack)
{
    const std::string path = profiles.path("Edited.icc");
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

    p = KvEditableICCProfileFromPathCreate(s.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    white = KvEditableICCProfileGetXYZTagValues(p, KV_TAG_WTPT, &count, &status);
    std::vector<double> v = coordinates(white[0]);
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
    EXPECT_TRUE(cmsIsTag(check, cmsSigVcgtTag));
    cmsCloseProfile(check);
}

TEST_F(ProfileTest, DamagedAndMissingFilesGiveAStatus)
{
    std::vector<unsigned char> good = TestProfiles::read(profiles.srgb());
    ASSERT_GT(good.size(), 400u);
    struct Case {
        std::string name;
        std::vector<unsigned char> bytes;
        int status;
    };
    std::vector<unsigned char> truncated(good.begin(), good.begin() + long(good.size() / 2));
    std::vector<unsigned char> magic = good;
    magic[37] ^= 0x01;
    std::vector<unsigned char> tagOffset = good;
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
    KvXYZ white = KvProfileGetWhiteXYZ(missing.get(), &status);
    EXPECT_EQ(CX_FILE_OPEN_ERROR, status);
    EXPECT_EQ(0.0, white.Y);
    String empty = string("");
    EXPECT_EQ(nullptr, KvProfileFromPathCreate(empty.get(), &status));
    EXPECT_EQ(CX_FILE_NAME_ERROR, status);
    String src = string(profiles.srgb());
    EXPECT_EQ(nullptr, KvTransformCreateHandleFromTwoProfiles(src.get(), missing.get(), 1, &status));
    EXPECT_EQ(CX_FILE_OPEN_ERROR, status);
    EXPECT_EQ(nullptr, KvTransformCreateHandleFromTwoProfiles(src.get(), src.get(), 7, &status));
    EXPECT_EQ(CX_BAD_PARAMETER, status);
}

TEST_F(ProfileTest, TiffImageIsConvertedFromItsEmbeddedProfile)
{
    std::vector<unsigned char> srgb = TestProfiles::read(profiles.srgb());
    const std::string image = profiles.path("in.tif"), output = profiles.path("transformed_image.tif");
    writeTiff(image, 8, &srgb);
    int status = -1;
    String in = string(image), out = string(output), display = string(profiles.display());
    KvImageTransform(in.get(), display.get(), out.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status) << KvStatusName(status);
    QImage result(QString::fromStdString(output));
    ASSERT_FALSE(result.isNull());
    EXPECT_EQ(8, result.width());
    EXPECT_EQ(4, result.height());
    // The first pixel against Little CMS with the same profiles.
    cmsHPROFILE a = cmsOpenProfileFromMem(srgb.data(), cmsUInt32Number(srgb.size()));
    cmsHPROFILE b = cmsOpenProfileFromFile(profiles.display().c_str(), "r");
    cmsHTRANSFORM t = cmsCreateTransform(a, TYPE_RGB_8, b, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
    unsigned char px[3] = {0, 11, 22}, expected[3];
    cmsDoTransform(t, px, expected, 1);
    cmsDeleteTransform(t);
    cmsCloseProfile(a);
    cmsCloseProfile(b);
    QRgb got = result.pixel(0, 0);
    EXPECT_NEAR(expected[0], qRed(got), 1);
    EXPECT_NEAR(expected[1], qGreen(got), 1);
    EXPECT_NEAR(expected[2], qBlue(got), 1);

    struct Case {
        const char* name;
        int bits;
        bool profile;
        int status;
    };
    const Case cases[] = {{"noprofile.tif", 8, false, CX_IMAGE_PROFILE_ERROR}, {"deep.tif", 16, true, CX_NOT_IMPLEMENTED}};
    for (const Case& c : cases) {
        writeTiff(profiles.path(c.name), c.bits, c.profile ? &srgb : nullptr);
        String bad = string(profiles.path(c.name));
        KvImageTransform(bad.get(), display.get(), out.get(), &status);
        EXPECT_EQ(c.status, status) << c.name;
    }
    String notTiff = string(profiles.srgb());
    KvImageTransform(notTiff.get(), display.get(), out.get(), &status);
    EXPECT_EQ(CX_NOT_TIFF_FILE, status);
}
