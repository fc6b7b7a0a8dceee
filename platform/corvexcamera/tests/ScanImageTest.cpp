// The scan images: what we write is read by libtiff's own tools, and files of every kind the
// scanner pages meet are read as they are.
#include "CameraTestSupport.h"
#include "HostileInput.h"
#include "ScanImage.h"
#include "TargetGenerator.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A small RGB or grey file written straight with libtiff, as another program would.
QString writeForeignTiff(const QString& path, int width, int height, int spp, int bits, int compression,
                         int resolutionUnit, float resolution)
{
    TIFF* t = TIFFOpen(path.toUtf8().constData(), "w");
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, spp);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, spp == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, compression);
    // Strips of 8 rows give the 11-row files of the tests two strips, one of 8 rows and one of 3,
    // so a reader has to cross a strip boundary.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 8);
    // A unit of 0 leaves the resolution tags out altogether. That differs from RESUNIT_NONE, where
    // the tags are written but carry no physical unit.
    if (resolutionUnit != 0) {
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, resolutionUnit);
        TIFFSetField(t, TIFFTAG_XRESOLUTION, resolution);
        TIFFSetField(t, TIFFTAG_YRESOLUTION, resolution);
    }
    // One row of interleaved samples. bits has to be 8 or 16, since bits / 8 is the sample size in
    // bytes.
    std::vector<std::uint8_t> line(std::size_t(width) * spp * (bits / 8));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width * spp; ++x) {
            // x counts samples, not pixels, so that a test can compute any sample again from its
            // place. Pixel 5 of row 3 in an RGB file starts at sample 15: 15 * 37 + 3 * 101 = 858,
            // stored as 858 & 0xff = 90 in 8 bits.
            const unsigned v = unsigned((x * 37 + y * 101) % 65536);
            if (bits == 8)
                line[std::size_t(x)] = std::uint8_t(v & 0xff);
            else
                std::memcpy(&line[std::size_t(x) * 2], &v, 2);
        }
        // Rows go in from the top down, because a compressed strip can only be encoded in order.
        TIFFWriteScanline(t, line.data(), std::uint32_t(y), 0);
    }
    // Closing flushes the last strip and writes the directory; until then the file cannot be
    // opened as a TIFF.
    TIFFClose(t);
    return path;
}

// The file is judged twice: libtiff's tools check its tags, and our own reader checks its last
// pixel. A mistake that writer and reader share would still show in the tools' output.
TEST(ScanImage, WhatWeWriteIsReadByLibtiffsToolsWithItsResolutionAndNoCompression)
{
    QTemporaryDir dir;
    for (int bits : {8, 16}) {
        int status = -1;
        ScanHolder image = holdScan(KvScanImageCreate(37, 21, bits, &status));
        ASSERT_TRUE(image);
        // The two ends of the range and a value that is no multiple of 257, so that the rounding
        // to 8 bits becomes visible in the middle channel.
        const unsigned short px[3] = {65535, 1234, 0};
        // (36, 20) is the last pixel of a 37 x 21 image, so an error in the row length or the row
        // count would lose or misplace it.
        ASSERT_TRUE(KvScanImageSetPixel(image.get(), 36, 20, px));
        KvScanImageSetResolution(image.get(), 300, 300);
        const QString path = dir.filePath(QStringLiteral("w%1.tif").arg(bits));
        ASSERT_TRUE(KvScanImageWrite(image.get(), path.toUtf8().constData()));
        int code = -1;
        const QByteArray info = runTool(QStringLiteral("tiffinfo"), {path}, &code);
        EXPECT_EQ(code, 0) << info.constData();
        EXPECT_TRUE(info.contains("Image Width: 37 Image Length: 21")) << info.constData();
        EXPECT_TRUE(info.contains(QStringLiteral("Bits/Sample: %1").arg(bits).toUtf8())) << info.constData();
        EXPECT_TRUE(info.contains("Compression Scheme: None")) << info.constData();
        EXPECT_TRUE(info.contains("Resolution: 300, 300 pixels/inch")) << info.constData();
        EXPECT_TRUE(info.contains("Photometric Interpretation: RGB color")) << info.constData();
        // runTool merges the error stream into the output, so a complaint of libtiff about the
        // file lands in this text too.
        EXPECT_FALSE(info.contains("Error")) << info.constData();
        // tiffdump shows the last pixel's samples where libtiff put them (offsets of the strips).
        const QByteArray dump = runTool(QStringLiteral("tiffdump"), {path}, &code);
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(dump.contains("SamplesPerPixel (277) SHORT (3) 1<3>")) << dump.constData();
        // status is shared by the calls, but the returned handle decides here: a null one ends the
        // test before a pixel is asked for.
        ScanHolder back = holdScan(KvScanImageOpen(path.toUtf8().constData(), &status));
        ASSERT_TRUE(back);
        unsigned short got[3];
        ASSERT_TRUE(KvScanImageGetPixel(back.get(), 36, 20, got));
        EXPECT_EQ(got[0], 65535);
        EXPECT_EQ(got[1], bits == 16 ? 1234 : 1285);   // 1234 / 257 rounds to 5, widened 5 * 257
        EXPECT_EQ(got[2], 0);
        EXPECT_FALSE(KvScanImageIsCompressed(back.get()));
    }
}

TEST(ScanImage, ReadsFilesOfOtherProgramsAndReportsTheirCompressionAndResolution)
{
    QTemporaryDir dir;
    // The rows pair RGB and grey with both depths, each under another compression. The expected
    // ppi follows from the unit: 100 per centimetre is 100 * 2.54 = 254 per inch, while 72 with
    // RESUNIT_NONE has no physical size and counts as no resolution, just like a file without the
    // tags.
    struct Case {
        int spp, bits, compression, unit;
        float resolution;
        bool compressed, hasResolution;
        double ppi;
    } cases[] = {
        {3, 16, COMPRESSION_NONE, RESUNIT_INCH, 200.0f, false, true, 200.0},
        {3, 8, COMPRESSION_LZW, RESUNIT_CENTIMETER, 100.0f, true, true, 254.0},
        {1, 16, COMPRESSION_ADOBE_DEFLATE, RESUNIT_NONE, 72.0f, true, false, 0.0},
        {1, 8, COMPRESSION_PACKBITS, 0, 0.0f, true, false, 0.0},
    };
    int n = 0;
    for (const Case& c : cases) {
        // n advances here, after its use in the file name, so the messages below count from 1: a
        // failure marked 1 belongs to f0.tif.
        const QString path = writeForeignTiff(dir.filePath(QStringLiteral("f%1.tif").arg(n++)), 19, 11, c.spp, c.bits,
                                              c.compression, c.unit, c.resolution);
        int status = -1;
        ScanHolder image = holdScan(KvScanImageOpen(path.toUtf8().constData(), &status));
        ASSERT_TRUE(image) << n;
        EXPECT_EQ(KvScanImageIsCompressed(image.get()), c.compressed ? 1 : 0) << n;
        double x = 0, y = 0;
        EXPECT_EQ(KvScanImageGetResolution(image.get(), &x, &y), c.hasResolution ? 1 : 0) << n;
        // Without a resolution x and y are not judged, only the return value is. The tolerance
        // allows for the conversion from centimetres and for the file's own number format.
        if (c.hasResolution) {
            EXPECT_NEAR(x, c.ppi, 1e-3) << n;
        }
        // Pixel (5, 3): the value the writer put there, in every channel for grey.
        unsigned short px[3];
        ASSERT_TRUE(KvScanImageGetPixel(image.get(), 5, 3, px));
        // The writer's formula at sample 5 * spp, the first channel of the pixel. For grey this is
        // 5 * 37 + 3 * 101 = 488, for RGB 858.
        const unsigned v = unsigned((5 * c.spp * 37 + 3 * 101) % 65536);
        // An 8-bit sample is widened by 257, which maps 255 to exactly 65535. The 8-bit RGB file
        // stores 90 and so reads as 90 * 257 = 23130.
        const unsigned expected = c.bits == 8 ? (v & 0xff) * 257u : v;
        EXPECT_EQ(px[0], expected) << n;
        if (c.spp == 1) {
            EXPECT_EQ(px[2], expected) << n;
        }
    }
}

// Bad files and bad calls are told apart: an image too wide is KV_CAMERA_UNREADABLE, a null path
// is KV_CAMERA_BAD_ARGUMENT.
TEST(ScanImage, RefusesImagesTheScannerPipelineCannotAddressAndFilesThatAreNotImages)
{
    QTemporaryDir dir;
    // 32768 pixels wide: one beyond what 16-bit coordinates reach.
    const QString wide = writeForeignTiff(dir.filePath(QStringLiteral("wide.tif")), 32768, 1, 1, 8, COMPRESSION_NONE, 0, 0);
    // The widest image that is still accepted. Together with the one above it pins the limit from
    // both sides, so a comparison off by one fails one of the two.
    const QString fits = writeForeignTiff(dir.filePath(QStringLiteral("fits.tif")), 32767, 1, 1, 8, COMPRESSION_NONE, 0, 0);
    const QString text = dir.filePath(QStringLiteral("text.tif"));
    {
        // The enclosing block ends the life of the QFile, which flushes and closes it before the
        // reader opens the same path.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("II*\0 not really a TIFF");
    }
    int status = 0;
    EXPECT_EQ(KvScanImageOpen(wide.toUtf8().constData(), &status), nullptr);
    EXPECT_EQ(status, KV_CAMERA_UNREADABLE);
    ScanHolder ok = holdScan(KvScanImageOpen(fits.toUtf8().constData(), &status));
    EXPECT_TRUE(ok);
    EXPECT_EQ(KvScanImageOpen(text.toUtf8().constData(), &status), nullptr);
    EXPECT_EQ(KvScanImageOpen(dir.filePath(QStringLiteral("missing.tif")).toUtf8().constData(), &status), nullptr);
    EXPECT_EQ(KvScanImageOpen(nullptr, &status), nullptr);
    EXPECT_EQ(status, KV_CAMERA_BAD_ARGUMENT);
}

TEST(ScanImage, QuarterTurnsMovePixelsExactlyAndOtherAnglesGrowTheImage)
{
    int status = 0;
    // Red and green hold each pixel's own coordinates, so a moved pixel tells where it came from;
    // blue is 7 throughout, to tell the image from uncovered ground. 16 bits are needed, since
    // values this small would round to 0 in 8 bits.
    ScanHolder image = holdScan(KvScanImageCreate(5, 3, 16, &status));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const unsigned short px[3] = {(unsigned short)x, (unsigned short)y, 7};
            KvScanImageSetPixel(image.get(), x, y, px);
        }
    // Different values for the two axes, so that a quarter turn which forgets to swap them is
    // noticed.
    KvScanImageSetResolution(image.get(), 100, 200);
    // Clockwise: the top-left pixel goes to the top-right, (x, y) to (h - 1 - y, x).
    ScanHolder turned = holdScan(KvScanImageRotate(image.get(), 90, &status));
    ASSERT_TRUE(turned);
    EXPECT_EQ(KvScanImageWidth(turned.get()), 3);
    EXPECT_EQ(KvScanImageHeight(turned.get()), 5);
    double xr = 0, yr = 0;
    EXPECT_TRUE(KvScanImageGetResolution(turned.get(), &xr, &yr));
    EXPECT_EQ(xr, 200);
    EXPECT_EQ(yr, 100);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // The whole image is compared, not just its corners. The source's top-right pixel (4,
            // 0), for example, must lie at (2, 4), the bottom-right of the 3 x 5 result.
            unsigned short px[3];
            ASSERT_TRUE(KvScanImageGetPixel(turned.get(), 3 - 1 - y, x, px));
            EXPECT_EQ(px[0], x);
            EXPECT_EQ(px[1], y);
        }
    for (double degrees : {180.0, -90.0, 270.0, 360.0}) {
        ScanHolder t = holdScan(KvScanImageRotate(image.get(), degrees, &status));
        ASSERT_TRUE(t);
        unsigned short px[3];
        // Clockwise quarter turns from 0 to 3. Adding 4 before the second remainder brings
        // negative angles into range: -90 gives -1, then 3, the same as 270; 360 gives 0.
        const int q = int(((int(degrees) / 90) % 4 + 4) % 4);
        // The size is taken from the turned image, since width and height trade places for odd q
        // and stay for even q.
        const int w = KvScanImageWidth(t.get()), h = KvScanImageHeight(t.get());
        // Where the top-left source pixel lands.
        const int ex[4] = {0, w - 1, w - 1, 0}, ey[4] = {0, 0, h - 1, h - 1};
        ASSERT_TRUE(KvScanImageGetPixel(t.get(), ex[q], ey[q], px)) << degrees;
        EXPECT_EQ(px[0], 0) << degrees;
        EXPECT_EQ(px[1], 0) << degrees;
        // Red and green of the source's top-left pixel are 0, as they would be on black ground;
        // only the blue 7 proves that the pixel really came from the image.
        EXPECT_EQ(px[2], 7) << degrees;
    }
    ScanHolder tilted = holdScan(KvScanImageRotate(image.get(), 30, &status));
    ASSERT_TRUE(tilted);
    // The box around the tilted image: 5 * 0.866 + 3 * 0.5 = 5.83, rounded up to 6 pixels so that
    // no part of the image is cut off.
    EXPECT_EQ(KvScanImageWidth(tilted.get()), int(std::ceil(5 * std::cos(M_PI / 6) + 3 * std::sin(M_PI / 6))));
    unsigned short corner[3];
    ASSERT_TRUE(KvScanImageGetPixel(tilted.get(), 0, 0, corner));
    EXPECT_EQ(corner[2], 0);       // uncovered: black
}

} // namespace

namespace {

// Time bound for searches in scans near the size limit, used by the near-limit case and by the
// four-corner search below.
constexpr double kLimitSearchSeconds = lumeroc::test::kLimitReadSeconds;

// The shapes a scan reader bounds, made at test time: a small file declaring a grey picture whose
// buffer (three 16-bit samples a pixel) would be six times its pixels, against the held limit; and
// a pattern search in scans of millions of pixels, up to the largest the reader holds. Each read
// and each search answers within the bounds of a hostile file.
// A PNG chunk: its length, type, data and CRC.
std::string pngChunk(const char* type, const std::string& data)
{
    std::string chunk;
    // PNG numbers are big-endian: the shifts 24, 16, 8 and 0 put the highest byte first, whatever
    // the machine's own order.
    const auto big = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.push_back(char((v >> shift) & 0xff));
    };
    // The length counts the data alone, without the type and the CRC.
    big(std::uint32_t(data.size()));
    chunk += std::string(type, 4) + data;
    // The CRC covers type and data but not the length, hence the 4 bytes skipped. It has to be
    // computed before its own bytes are appended.
    const std::uint32_t crc = std::uint32_t(
        crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), uInt(chunk.size() - 4)));
    big(crc);
    return chunk;
}

// bytes deflated with zlib's framing, the last fed in `repeat` times (a stream of that many copies).
std::string deflated(const std::string& first, const std::string& repeated, int repeat)
{
    // Zeroed allocator fields make zlib use its default allocation functions, and deflateInit
    // requires them to be set beforehand.
    z_stream z{};
    // Level 1 is the fastest, which matters with a gigabyte of input; long runs of equal bytes
    // still shrink to very little.
    deflateInit(&z, 1);
    std::string out;
    std::vector<unsigned char> buffer(1 << 16);
    const auto feed = [&](const std::string& in, int flush) {
        // next_in is not const in zlib's usual declaration, although deflate does not write
        // through it; hence the cast.
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = uInt(in.size());
        // A completely filled buffer means that more output may be waiting, so deflate is called
        // again until it leaves room. By then the input has been used up as well.
        do {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            deflate(&z, flush);
            out.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    };
    feed(first, Z_NO_FLUSH);
    // The copies go through a single stream and are never held together in memory, so a gigabyte
    // of data needs just one block of it and the compressed output.
    for (int i = 0; i < repeat; ++i)
        feed(repeated, Z_NO_FLUSH);
    // Finishing with empty input writes what zlib still holds back and the closing checksum;
    // without it the stream would be incomplete.
    feed(std::string(), Z_FINISH);
    deflateEnd(&z);
    return out;
}

// A pattern picture of 64 x 64 grey pixels whose compressed chunks inflate to about a gigabyte (a
// file of a few megabytes): compressed text or a profile by the hundred, whose pixels are read, or
// image data far beyond the picture's, which is refused. Each answers in the time of the picture,
// not of what its compressed data would inflate to.
TEST(ScanImage, PatternPicturesCostTheirPixelsNotTheirCompressedData)
{
    QTemporaryDir dir;
    std::string rows;
    // A row is 65 bytes, its filter type and then 64 samples, so the picture's real data comes to
    // 64 * 65 = 4160 bytes. The samples form a checkerboard of 8 x 8 squares that starts with the
    // dark one.
    for (int y = 0; y < 64; ++y) {
        rows.push_back('\0'); // no filter
        for (int x = 0; x < 64; ++x)
            rows.push_back(char(((x / 8 + y / 8) % 2) ? 230 : 20));
    }
    // The length is passed explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    const std::string header = pngChunk("IHDR", std::string("\0\0\0\x40\0\0\0\x40\x08\0\0\0\0", 13));
    // Compressed once and shared by the 128 chunks of a case, which together inflate to 128 * 8 MB
    // = 1 GB.
    const std::string megabytes8 = deflated(std::string(), std::string(1 << 20, '\0'), 8);
    const auto many = [&](const char* type, const std::string& before) {
        std::string chunks;
        // Both chunk types have the same layout: a name, a zero byte that ends it, a zero byte for
        // the compression method, then the zlib stream. The index makes the names differ, from k0
        // to k127.
        for (int i = 0; i < 128; ++i)
            chunks += pngChunk(type, before + std::to_string(i) + std::string(1, '\0') + std::string(1, '\0') + megabytes8);
        return chunks;
    };
    const std::string signature("\x89PNG\r\n\x1a\n", 8);
    // With a repeat count of 0 the stream holds just the picture's rows, so these files are
    // complete pictures apart from their bulky extra chunks.
    const std::string image = pngChunk("IDAT", deflated(rows, std::string(), 0));
    const std::string end = pngChunk("IEND", std::string());
    const struct {
        const char* what;
        std::string file;
        bool reads;
    } cases[] = {
        {"128 compressed texts of 8 MB", signature + header + many("zTXt", "k") + image + end, true},
        {"128 profiles of 8 MB", signature + header + many("iCCP", "p") + image + end, true},
        {"image data inflating to 1 GB",
         signature + header + pngChunk("IDAT", deflated(rows, std::string(1 << 20, '\0'), 1024)) + end, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.filePath(QStringLiteral("bomb.png")).toStdString();
        {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(c.file.data(), 1, c.file.size(), f);
            std::fclose(f);
        }
        // Declared outside the measured call so that the pixels are still there to be checked
        // after it.
        corvexcamera::GreyImage picture;
        bool read = false;
        const lumeroc::test::ResourceUse use =
            lumeroc::test::measureCall([&] { read = corvexcamera::GreyImage::readPng(path, picture); });
        std::printf("[hostile] pattern: %-40s %zu KB, %.3f s, peak +%ld KiB\n", c.what, c.file.size() / 1024,
                    use.seconds, use.peakKilobytes);
        // Time and memory are judged before the result, so a refused picture has to keep within
        // the bounds as well.
        EXPECT_LT(use.seconds, lumeroc::test::kHostileSeconds);
        EXPECT_LT(use.peakKilobytes, lumeroc::test::kHostileKilobytes);
        ASSERT_EQ(c.reads, read);
        if (!c.reads)
            continue;
        ASSERT_EQ(64, picture.width);
        // Grey values are read as fractions of 255. Index 0 lies in the dark first square, 20 /
        // 255 = 0.078; index 8 is the first pixel of the light square beside it, 230 / 255 =
        // 0.902.
        EXPECT_NEAR(20.0f / 255, picture.values[0], 1e-6);
        EXPECT_NEAR(230.0f / 255, picture.values[8], 1e-6);
    }
}

TEST(ScanImage, HeldBuffersAndPatternSearchesStayBounded)
{
    QTemporaryDir dir;
    QImage pattern(64, 64, QImage::Format_Grayscale8);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pattern.setPixel(x, y, ((x / 8 + y / 8) % 2) ? qRgb(230, 230, 230) : qRgb(20, 20, 20));
    const QString patternPath = dir.filePath(QStringLiteral("pattern.png"));
    ASSERT_TRUE(pattern.save(patternPath));
    // The side of the largest square image the limit allows: a held pixel takes 6 bytes, so the
    // root of limit / 6 is the side, and 8 pixels less keep it just under. Half this side gives a
    // quarter of the area.
    const std::uint64_t heldSide = std::uint64_t(std::sqrt(double(corvexcamera::ScanImage::kMaxHeldBytes / 6))) - 8;
    struct Case {
        const char* what;
        int width, height;
        bool reads;
        bool search;            // a pattern search in it is measured too
        double searchSeconds;   // its bound
    };
    // The first case is refused by the reader but still searched: the search opens the file itself
    // and must come to the same refusal within its bound.
    const Case cases[] = {
        {"grey 8192 x 8192, Deflate (held 384 MB)", 8192, 8192, false, true, lumeroc::test::kHostileSeconds},
        {"grey just under the held limit, Deflate", int(heldSide), int(heldSide), true, true, kLimitSearchSeconds},
        {"grey of a quarter of the held limit", int(heldSide / 2), int(heldSide / 2), true, true,
         lumeroc::test::kHostileSeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeForeignTiff(dir.filePath(QStringLiteral("scan.tif")), c.width, c.height, 1, 8,
                                              COMPRESSION_ADOBE_DEFLATE, 0, 0);
        int status = -1;
        bool opened = false;
        // The handle is released inside the measured call, so the scan's buffer is gone before the
        // search below reads the file again; just the outcome is carried out.
        lumeroc::test::ResourceUse use = lumeroc::test::measureCall([&] {
            ScanHolder scan = holdScan(KvScanImageOpen(path.toUtf8().constData(), &status));
            opened = bool(scan);
        });
        EXPECT_LT(use.seconds, lumeroc::test::kHostileSeconds);
        EXPECT_LT(use.peakKilobytes, lumeroc::test::kHostileKilobytes);
        std::printf("[hostile] scan: %-44s %.3f s, peak +%ld KiB\n", c.what, use.seconds, use.peakKilobytes);
        EXPECT_EQ(opened, c.reads);
        if (!c.search)
            continue;
        // The strings are made before the measurement and outlive the search that uses them.
        UniString image(path), picture(patternPath);
        int error = -1;
        use = lumeroc::test::measureCall(
            [&] { holdCoordinates(KvPatternRecognitionAutoCropping(image.ref, picture.ref, &error)); });
        EXPECT_LT(use.seconds, c.searchSeconds);
        EXPECT_LT(use.peakKilobytes, lumeroc::test::kHostileKilobytes);
        std::printf("[hostile] scan: %-44s %.3f s, peak +%ld KiB\n", "  pattern search in it", use.seconds,
                    use.peakKilobytes);
        // For a scan that can be read just the cost of the search is judged, not whether the
        // pattern counts as found.
        if (!c.reads) {
            EXPECT_EQ(error, KV_CAMERA_UNREADABLE);
        }
    }
}

// The automatic crop of a 16-bit RGB scan of 5000 x 4000 pixels, about the largest the reader
// holds: the lab's scan of a target at 200 ppi laid on a textured lid, its four corner pictures (of
// the program's size) searched for in one read. Each is found where the capture put its corner,
// within the bounds of a hostile file.
TEST(ScanImage, TheCornersOfTheLargestScansAreFoundWithinTheBounds)
{
    lumeroc::test::TestLab testLab;
    QString error;
    const std::unique_ptr<virtuallab::VirtualLab> lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    QTemporaryDir dir;
    virtuallab::CaptureDevice device = virtuallab::CaptureDevice::defaults(false);
    // A depth of 16 bits, the same as the large scan the capture is pasted into, so no precision
    // is lost on the way.
    device.settings().bits = 16;
    const virtuallab::TargetLayout layout = virtuallab::TargetLayout::named(QStringLiteral("12x22"));
    const virtuallab::TargetGenerator generator(lab->printer(), device);
    virtuallab::TargetGenerator::Options options;
    options.rotation = 1.5;
    // Filled by the capture with the true places of the crop's corners, in the capture's own
    // pixels; the final loop compares against them.
    virtuallab::CaptureTruth truth;
    const QString target = dir.filePath(QStringLiteral("target.tif"));
    ASSERT_TRUE(generator.capture(layout, options, target, truth, &error)) << error.toStdString();
    // The pictures are made for the same ppi as the capture, so they appear in the scan at their
    // own scale.
    ASSERT_TRUE(generator.writeCornerTemplates(layout, options.ppi, dir.path(), QString(), &error)) << error.toStdString();

    // The capture pasted into the large scan; the lid around it a grain of 3 x 3 pixel cells.
    constexpr int kWidth = 5000, kHeight = 4000, kLeft = 1700, kTop = 1300;
    int status = 0;
    ScanHolder small = holdScan(KvScanImageOpen(target.toUtf8().constData(), &status));
    ASSERT_TRUE(small);
    ScanHolder large = holdScan(KvScanImageCreate(kWidth, kHeight, 16, &status));
    ASSERT_TRUE(large);
    const int w = KvScanImageWidth(small.get()), h = KvScanImageHeight(small.get());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            unsigned short px[3];
            // The call fails outside the small image, negative coordinates included, and this
            // failure selects the lid. (1700, 1300) reads the capture's pixel (0, 0); one pixel
            // further left is lid.
            if (!KvScanImageGetPixel(small.get(), x - kLeft, y - kTop, px)) {
                // A hash of the cell's coordinates instead of a random generator: the pixels of a
                // 3 x 3 cell agree, and the grain is the same in every run.
                const std::uint32_t cell = std::uint32_t(x / 3) * 73856093u ^ std::uint32_t(y / 3) * 19349663u;
                px[0] = px[1] = px[2] = (unsigned short)(40000 + (cell >> 20) * 8);
            }
            KvScanImageSetPixel(large.get(), x, y, px);
        }
    const QString scan = dir.filePath(QStringLiteral("large.tif"));
    ASSERT_TRUE(KvScanImageWrite(large.get(), scan.toUtf8().constData()));
    // Gives back the 5000 * 4000 * 6 = 120 million bytes of samples before the search reads its
    // own copy from the file.
    large.reset();
    // A capture larger than the room right of and below its place would be cut off, and its far
    // corners could not be found.
    ASSERT_LE(w, kWidth - kLeft);
    ASSERT_LE(h, kHeight - kTop);

    // This order is shared by refs, found, errors, inner and truth.crop: odd k is the right side,
    // k below 2 the top.
    const char* const names[4] = {"top-left.png", "top-right.png", "bottom-left.png", "bottom-right.png"};
    // Owns the strings while refs holds bare references to them, so it has to live until the
    // search has returned.
    std::vector<std::unique_ptr<UniString>> pictures;
    KvUniStringRef refs[4];
    for (int k = 0; k < 4; ++k) {
        pictures.push_back(std::make_unique<UniString>(dir.filePath(QLatin1String(names[k]))));
        refs[k] = pictures.back()->ref;
    }
    UniString image(scan);
    KvCoordinatesRef found[4] = {};
    int errors[4] = {-1, -1, -1, -1};
    const lumeroc::test::ResourceUse use =
        lumeroc::test::measureCall([&] { KvPatternRecognitionAutoCroppingEach(image.ref, refs, 4, found, errors); });
    std::printf("[hostile] scan: %-44s %.3f s, peak +%ld KiB\n", "16-bit RGB 5000 x 4000, four corners", use.seconds,
                use.peakKilobytes);
    EXPECT_LT(use.seconds, kLimitSearchSeconds);
    EXPECT_LT(use.peakKilobytes, lumeroc::test::kHostileKilobytes);
    // A picture's inner corner (the one towards the target's middle) lies the inset inside the crop's.
    KvCoordinatePoint (*const inner[4])(KvCoordinatesRef, int*) = {KvCoordinatesGetBottomRight, KvCoordinatesGetBottomLeft,
                                                                   KvCoordinatesGetTopRight, KvCoordinatesGetTopLeft};
    const double inset = virtuallab::TargetGenerator::kTemplateInset;
    for (int k = 0; k < 4; ++k) {
        // Takes over the handle before the checks, so that it is released even when one of them
        // ends the test.
        CoordinatesHolder held = holdCoordinates(found[k]);
        ASSERT_EQ(errors[k], KV_CAMERA_FOUND) << names[k];
        const KvCoordinatePoint p = inner[k](held.get(), nullptr);
        // Moves from the picture's inner corner outwards to the crop's corner. For the top-left
        // picture that is its bottom-right corner less the inset in x and y; for the bottom-right
        // one, its top-left corner plus the inset in both.
        const double x = p.x + (k % 2 ? inset : -inset), y = p.y + (k < 2 ? -inset : inset);
        // The truth is in the capture's coordinates, so the paste offset is added. The distance in
        // a straight line must stay under 2 pixels.
        EXPECT_LT(std::hypot(x - (truth.crop[std::size_t(k)].x() + kLeft), y - (truth.crop[std::size_t(k)].y() + kTop)), 2.0)
            << names[k] << " at " << x << "," << y;
    }
}

} // namespace
