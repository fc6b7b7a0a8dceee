// Engine images from and to files, their resize, the dominant colours of a picture and the correction
// patches of spot colours. Files the engine writes are read back with libtiff and Little CMS directly;
// colours are judged against Little CMS's own conversion of the painted colours.
#include "CorvexPrinter.h"
#include "EngineTestSupport.h"
#include "TestProfiles.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <lcms2.h>
#include <tiffio.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace corvextest;

namespace {

using Image = Owned<KvCorvexImage, KvCorvexImageRelease>;

Image load(const std::string& path, int& status)
{
    String name = string(path);
    return Image(KvCorvexImageCreateFromFile(name.get(), 0, &status));
}

std::array<double, 3> labOfSrgb(const unsigned char rgb[3])
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(cmsD50_xyY());
    cmsHTRANSFORM t = cmsCreateTransform(srgb, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsCIELab out;
    cmsDoTransform(t, rgb, &out, 1);
    cmsDeleteTransform(t);
    cmsCloseProfile(srgb);
    cmsCloseProfile(lab);
    return {{out.L, out.a, out.b}};
}

double deltaE(const double* a, const std::array<double, 3>& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// A 16-bit RGB TIFF with an alpha sample and an embedded profile, written with libtiff.
void writeTiff16(const std::string& path, unsigned width, unsigned height, const std::vector<unsigned char>& icc)
{
    TIFF* t = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(t, nullptr);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4);
    uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_ICCPROFILE, uint32_t(icc.size()), icc.data());
    std::vector<uint16_t> line(width * 4);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            line[x * 4] = uint16_t(x * 257);
            line[x * 4 + 1] = uint16_t(y * 257);
            line[x * 4 + 2] = 0x8000;
            line[x * 4 + 3] = 0xFFFF;
        }
        TIFFWriteScanline(t, line.data(), y, 0);
    }
    TIFFClose(t);
}

} // namespace

// A CMYK picture saved by the engine is what libtiff and Little CMS read: separated, ink set CMYK, the
// pixels as set and the profile embedded byte for byte.
TEST(CorvexImageFiles, SavedTiffCarriesPixelsAndProfile)
{
    TestProfiles profiles;
    QTemporaryDir dir;
    int status = -1;
    Image image(KvCorvexImageCreateAndSetup(7, 5, 4, KV_CS_CMYK, 0, &status));
    ASSERT_EQ(status, CX_SUCCESS);
    unsigned char* data = KvCorvexImageGetData(image.get(), &status);
    for (unsigned i = 0; i < 7 * 5 * 4; ++i)
        data[i] = (unsigned char)(i * 7);
    auto icc = TestProfiles::read(profiles.cmyk());
    KvCorvexImageSetICCProfile(image.get(), icc.data(), unsigned(icc.size()), &status);
    ASSERT_EQ(status, CX_SUCCESS);
    const std::string path = dir.filePath("cmyk.tif").toStdString();
    String name = string(path);
    KvCorvexImageSaveAsTiff(image.get(), name.get(), &status);
    ASSERT_EQ(status, CX_SUCCESS);

    // The tags as written, read back with libtiff itself (not TiffPixels.h, which keeps no ink set
    // or profile, nor the lab's RasterPage, which reads sheets as coverages).
    TIFF* t = TIFFOpen(path.c_str(), "r");
    ASSERT_NE(t, nullptr);
    uint32_t w = 0, h = 0;
    uint16_t samples = 0, photometric = 0, inkset = 0, bits = 0;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetField(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(t, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(t, TIFFTAG_INKSET, &inkset);
    EXPECT_EQ(w, 7u);
    EXPECT_EQ(h, 5u);
    EXPECT_EQ(samples, 4);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(photometric, PHOTOMETRIC_SEPARATED);
    EXPECT_EQ(inkset, INKSET_CMYK);
    uint32_t size = 0;
    void* bytes = nullptr;
    ASSERT_TRUE(TIFFGetField(t, TIFFTAG_ICCPROFILE, &size, &bytes));
    ASSERT_EQ(size, icc.size());
    EXPECT_EQ(std::memcmp(bytes, icc.data(), size), 0);
    cmsHPROFILE embedded = cmsOpenProfileFromMem(bytes, size);
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(cmsGetColorSpace(embedded), cmsSigCmykData);
    cmsCloseProfile(embedded);
    std::vector<unsigned char> line(std::size_t(TIFFScanlineSize(t)));
    bool same = true;
    for (uint32_t y = 0; y < h; ++y) {
        ASSERT_EQ(TIFFReadScanline(t, line.data(), y, 0), 1);
        same = same && std::memcmp(line.data(), data + y * 7 * 4, 7 * 4) == 0;
    }
    EXPECT_TRUE(same);
    TIFFClose(t);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"cmyk.tif"});
}

// Pictures from other writers: a 16-bit TIFF with alpha (libtiff) and a JPEG with an ICC profile (Qt).
TEST(CorvexImageFiles, ReadsTiffAndJpegWithTheirProfiles)
{
    TestProfiles profiles;
    QTemporaryDir dir;
    auto icc = TestProfiles::read(profiles.srgb());
    const std::string tif = dir.filePath("rgb16.tif").toStdString();
    writeTiff16(tif, 256, 3, icc);
    int status = -1;
    Image fromTiff = load(tif, status);
    ASSERT_EQ(status, CX_SUCCESS);
    EXPECT_EQ(KvCorvexImageGetWidth(fromTiff.get(), &status), 256u);
    EXPECT_EQ(KvCorvexImageGetSamplesPerPixel(fromTiff.get(), &status), 3u);
    EXPECT_EQ(KvCorvexImageGetICCProfileSize(fromTiff.get(), &status), unsigned(icc.size()));
    const unsigned char* p = KvCorvexImageGetData(fromTiff.get(), &status);
    // Row 2, column 200: 16-bit (200 * 257, 2 * 257, 0x8000) is 8-bit (200, 2, 128).
    const unsigned char* px = p + (2 * 256 + 200) * 3;
    EXPECT_EQ(px[0], 200);
    EXPECT_EQ(px[1], 2);
    EXPECT_EQ(px[2], 128);

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 90));
    picture.setColorSpace(QColorSpace(QColorSpace::SRgb));
    const QString jpg = dir.filePath("picture.jpg");
    ASSERT_TRUE(picture.save(jpg, "JPG", 95));
    Image fromJpeg = load(jpg.toStdString(), status);
    ASSERT_EQ(status, CX_SUCCESS);
    EXPECT_EQ(KvCorvexImageGetColorSpace(fromJpeg.get(), &status), KV_CS_RGB);
    EXPECT_EQ(KvCorvexImageGetHeight(fromJpeg.get(), &status), 30u);
    EXPECT_GT(KvCorvexImageGetICCProfileSize(fromJpeg.get(), &status), 0u);
    const unsigned char* j = KvCorvexImageGetData(fromJpeg.get(), &status) + (15 * 40 + 20) * 3;
    EXPECT_NEAR(j[0], 200, 4);
    EXPECT_NEAR(j[1], 40, 4);
    EXPECT_NEAR(j[2], 90, 4);
}

// Files that are no picture, cut short or laid out otherwise give a status and no image.
TEST(CorvexImageFiles, DamagedAndForeignFilesAreRefused)
{
    QTemporaryDir dir;
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString jpg = dir.filePath("whole.jpg"), tif = dir.filePath("whole.tif");
    ASSERT_TRUE(picture.save(jpg, "JPG"));
    ASSERT_TRUE(picture.save(tif, "TIFF"));
    auto bytesOf = [](const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QByteArray jpeg = bytesOf(jpg), tiff = bytesOf(tif);
    struct Case {
        const char* name;
        QByteArray bytes;
        int status;
    };
    const Case cases[] = {
        {"empty", QByteArray(), CX_INVALID_FILE_FORMAT},
        {"text", QByteArray("P3\n1 1\n255\n0 0 0\n"), CX_INVALID_FILE_FORMAT},
        {"jpeg header only", jpeg.left(20), CX_ERROR_READING_IMAGE},
        {"jpeg cut in the data", jpeg.left(jpeg.size() / 2), CX_ERROR_READING_IMAGE},
        {"tiff header only", tiff.left(8), CX_ERROR_READING_IMAGE},
        {"tiff cut", tiff.left(tiff.size() / 3), CX_ERROR_READING_IMAGE},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString("case-%1").arg(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        int status = 0;
        Image image = load(path.toStdString(), status);
        EXPECT_EQ(image, nullptr) << c.name;
        EXPECT_EQ(status, c.status) << c.name;
    }
    int status = 0;
    EXPECT_EQ(load(dir.filePath("missing.tif").toStdString(), status), nullptr);
    EXPECT_EQ(status, CX_FILE_OPEN_ERROR);
}

// A 4000 x 3000 picture of 4 x 4 blocks of one colour each becomes 1000 x 750 of the block colours; an
// enlargement repeats the nearest pixel.
TEST(CorvexImageFiles, ResizeAveragesTheCoveredPixels)
{
    int status = -1;
    Image image(KvCorvexImageCreateAndSetup(4000, 3000, 3, KV_CS_RGB, 0, &status));
    unsigned char* p = KvCorvexImageGetData(image.get(), &status);
    auto block = [](unsigned bx, unsigned by, unsigned c) { return (unsigned char)((bx * 3 + by * 5 + c * 11) % 256); };
    for (unsigned y = 0; y < 3000; ++y)
        for (unsigned x = 0; x < 4000; ++x)
            for (unsigned c = 0; c < 3; ++c)
                p[(std::size_t(y) * 4000 + x) * 3 + c] = block(x / 4, y / 4, c);
    // In the first block one green sample 4 above and one 4 below the block's 11: the mean keeps 11.
    p[1] = (unsigned char)(p[1] + 4);
    p[4] = (unsigned char)(p[4] - 4);
    KvCorvexImageResize(image.get(), 0, 750, 1000, &status);
    ASSERT_EQ(status, CX_SUCCESS);
    ASSERT_EQ(KvCorvexImageGetWidth(image.get(), &status), 1000u);
    ASSERT_EQ(KvCorvexImageGetHeight(image.get(), &status), 750u);
    p = KvCorvexImageGetData(image.get(), &status);
    int wrong = 0;
    for (unsigned y = 0; y < 750; ++y)
        for (unsigned x = 0; x < 1000; ++x)
            for (unsigned c = 0; c < 3; ++c)
                wrong += p[(std::size_t(y) * 1000 + x) * 3 + c] != block(x, y, c);
    EXPECT_EQ(wrong, 0);

    KvCorvexImageResize(image.get(), 0, 1500, 2000, &status);
    ASSERT_EQ(status, CX_SUCCESS);
    p = KvCorvexImageGetData(image.get(), &status);
    EXPECT_EQ(p[(std::size_t(1499) * 2000 + 1999) * 3 + 1], block(999, 749, 1));
    KvCorvexImageResize(image.get(), 0, 0, 10, &status);
    EXPECT_EQ(status, CX_BAD_PARAMETER);
}

// Three sRGB colours over half, three tenths and a fifth of a picture are its three dominant colours,
// in that order, as Little CMS converts them; asking for five repeats them; the same picture gives the
// same colours.
TEST(ImageColorExtraction, DominantColoursInOrderOfArea)
{
    QTemporaryDir dir;
    const unsigned char colours[3][3] = {{30, 120, 200}, {220, 60, 40}, {240, 230, 210}};
    QImage picture(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            int c = x < 100 ? 0 : x < 160 ? 1 : 2;
            picture.setPixel(x, y, qRgb(colours[c][0], colours[c][1], colours[c][2]));
        }
    const QString path = dir.filePath("three.tif");
    ASSERT_TRUE(picture.save(path, "TIFF"));
    String name = string(path.toStdString());

    ASSERT_EQ(KvSetMaximumColorCountForImageExtraction(3), CX_SUCCESS);
    std::vector<double> labs(9, -1);
    int status = -1;
    KvExtractColorsFromImage(name.get(), labs.data(), &status);
    ASSERT_EQ(status, CX_SUCCESS);
    for (int c = 0; c < 3; ++c)
        EXPECT_LT(deltaE(&labs[std::size_t(c) * 3], labOfSrgb(colours[c])), 0.5) << c;

    ASSERT_EQ(KvSetMaximumColorCountForImageExtraction(5), CX_SUCCESS);
    std::vector<double> five(15, -1), again(15, -2);
    KvExtractColorsFromImage(name.get(), five.data(), &status);
    ASSERT_EQ(status, CX_SUCCESS);
    KvExtractColorsFromImage(name.get(), again.data(), &status);
    EXPECT_EQ(five, again);
    EXPECT_LT(deltaE(&five[9], labOfSrgb(colours[0])), 0.5);
    EXPECT_LT(deltaE(&five[12], labOfSrgb(colours[1])), 0.5);

    EXPECT_EQ(KvSetMaximumColorCountForImageExtraction(0), CX_BAD_PARAMETER);
    EXPECT_EQ(KvSetMaximumColorCountForImageExtraction(1001), CX_BAD_PARAMETER);
    String missing = string(dir.filePath("none.jpg").toStdString());
    KvExtractColorsFromImage(missing.get(), five.data(), &status);
    EXPECT_EQ(status, CX_FILE_OPEN_ERROR);
}

// Spot colours through a CMYK profile: the first patch of each cluster prints as the spot colour (as
// Little CMS evaluates the profile), and the count codes give 1, 7, 15 and 21 patches at most.
TEST(SpotColorClusters, ClustersAroundEachSpotColour)
{
    TestProfiles profiles;
    String printer = string(profiles.cmyk()), lab = string(profiles.lab());
    const double spots[2][3] = {{60, 20, -10}, {75, -5, 30}};
    int status = -1;
    Color first = color(KV_CS_LAB, {spots[0][0], spots[0][1], spots[0][2]});
    Color second = color(KV_CS_LAB, {spots[1][0], spots[1][1], spots[1][2]});
    KvColorRef colours[2] = {first.get(), second.get()};

    cmsHPROFILE cmyk = cmsOpenProfileFromFile(profiles.cmyk().c_str(), "r");
    cmsHPROFILE labProfile = cmsCreateLab4Profile(cmsD50_xyY());
    cmsHTRANSFORM toLab = cmsCreateTransform(cmyk, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL,
                                             INTENT_RELATIVE_COLORIMETRIC, 0);
    struct Case {
        int code;
        int most;
    };
    for (const Case c : {Case{0, 1}, Case{1, 7}, Case{2, 15}, Case{3, 21}, Case{-1, 7}}) {
        int count = 0;
        KvColorRef* patches = KvSpotClusterCreateSpecifiedCount(printer.get(), lab.get(), colours, 2, &count, c.code,
                                                                &status);
        ASSERT_EQ(status, CX_SUCCESS) << c.code;
        ASSERT_NE(patches, nullptr);
        EXPECT_GE(count, 2);
        EXPECT_LE(count, 2 * c.most) << c.code;
        if (c.code == 0) {
            ASSERT_EQ(count, 2);
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(KvColorGetColorSpace(patches[i], &status), KV_CS_CMYK);
                std::vector<double> device = coordinates(patches[i]);
                ASSERT_EQ(device.size(), 4u);
                cmsCIELab out;
                cmsDoTransform(toLab, device.data(), &out, 1);
                EXPECT_LT(deltaE(spots[i], {{out.L, out.a, out.b}}), 1.5) << i;
            }
        }
        KvReleaseChart(patches, count);
    }
    cmsDeleteTransform(toLab);
    cmsCloseProfile(cmyk);
    cmsCloseProfile(labProfile);

    int count = -1;
    String notLab = string(profiles.srgb());
    EXPECT_EQ(KvSpotClusterCreateSpecifiedCount(printer.get(), notLab.get(), colours, 2, &count, 1, &status), nullptr);
    EXPECT_EQ(status, CX_COLORSPACE_MISMATCH);
    EXPECT_EQ(KvSpotClusterCreateSpecifiedCount(printer.get(), lab.get(), colours, 2, &count, 4, &status), nullptr);
    EXPECT_EQ(status, CX_BAD_PARAMETER);
}
