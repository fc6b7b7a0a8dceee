// The image processor and the patch colour extraction on small images written here, whose every
// pixel is known; libtiff's tiffinfo reads what the processor writes.
#include "ImagePatchesColorExtractor.h"
#include "ImageProcessor.h"
#include "ScannerLogReader.h"
#include "ScannerReferencePrefixes.h"

#include "CorvexCamera.h"
#include "FileUtilities.h"
#include "QuorlenSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An image of vertical stripes: the pixel (x, y) is (x / (w - 1), y / (h - 1), 0.5) in 16 bits.
QString writeGradient(const QString& path, int w, int h, double ppi = 300)
{
    int status = 0;
    KvScanImage* image = KvScanImageCreate(w, h, 16, &status);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned short px[3] = {(unsigned short)std::lround(65535.0 * x / (w - 1)),
                                          (unsigned short)std::lround(65535.0 * y / (h - 1)), 32768};
            KvScanImageSetPixel(image, x, y, px);
        }
    KvScanImageSetResolution(image, ppi, ppi);
    KvScanImageWrite(image, path.toUtf8().constData());
    KvScanImageRelease(image);
    return path;
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAll());
}

TEST(ImageProcessor, ReadsSixteenBitPixelsTurnsAndWritesWhatTiffinfoReads)
{
    QTemporaryDir dir;
    ImageProcessor image(writeGradient(dir.filePath(QStringLiteral("g.tif")), 101, 51));
    ASSERT_TRUE(image.isOpen());
    const QColor c = image.getPixelColor(QPoint(50, 25));
    EXPECT_NEAR(c.redF(), 0.5, 1e-4);
    EXPECT_NEAR(c.greenF(), 0.5, 1e-4);
    // 16 bits kept: a step of one 65535th is seen.
    double r1, g1, b1, r2, g2, b2;
    ASSERT_TRUE(image.pixelColor(1, 0, r1, g1, b1));
    ASSERT_TRUE(image.pixelColor(2, 0, r2, g2, b2));
    EXPECT_NEAR(r2 - r1, 655.0 / 65535.0, 1.5 / 65535.0);
    double x = 0, y = 0;
    EXPECT_TRUE(image.getResolution(&x, &y));
    EXPECT_EQ(x, 300);
    EXPECT_FALSE(image.isCompressed());

    EXPECT_FALSE(image.getPixelColor(QPoint(101, 0)).isValid());
    EXPECT_EQ(image.getPixelColor(QPoint(-1, 3)).redF(), 0.0);
    EXPECT_TRUE(scannerLogText().contains(QStringLiteral("Pixel out of range.")));

    ASSERT_TRUE(image.rotate(90));
    EXPECT_EQ(image.width(), 51);
    EXPECT_EQ(image.height(), 101);
    // The top-left pixel of the turned image was the bottom-left one.
    ASSERT_TRUE(image.pixelColor(0, 0, r1, g1, b1));
    EXPECT_NEAR(r1, 0.0, 1e-9);
    EXPECT_NEAR(g1, 1.0, 1e-9);
    const QString copy = dir.filePath(QStringLiteral("Rotated_g.tif"));
    ASSERT_TRUE(image.write(copy));
    const QString info = run(QStringLiteral("tiffinfo"), {copy});
    EXPECT_TRUE(info.contains(QStringLiteral("Image Width: 51 Image Length: 101"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Bits/Sample: 16"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Compression Scheme: None"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Resolution: 300, 300 pixels/inch"))) << info.toStdString();
    ImageProcessor back(copy);
    ASSERT_TRUE(back.pixelColor(50, 100, r2, g2, b2));
    EXPECT_NEAR(r2, 1.0, 1e-9);     // the bottom-right was the top-right
    EXPECT_NEAR(g2, 0.0, 1e-9);
}

TEST(ImageProcessor, AFileThatCannotBeReadIsLoggedAndHoldsNoImage)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.tif"));
    ImageProcessor image(missing);
    EXPECT_FALSE(image.isOpen());
    EXPECT_TRUE(scannerLogText().contains(QStringLiteral("Error could not open image with name : %1").arg(missing)));
    double x, y;
    EXPECT_FALSE(image.getResolution(&x, &y));
    EXPECT_FALSE(image.isCompressed());
    EXPECT_FALSE(image.write(dir.filePath(QStringLiteral("out.tif"))));
    EXPECT_FALSE(image.rotate(90));
    EXPECT_TRUE(scannerLogText().contains(QStringLiteral("Error rotating image.")));
}

TEST(PatchExtraction, ColoursComeRowByRowFromTheSampleAreasOfEachLayout)
{
    QTemporaryDir dir;
    ImageProcessor image(writeGradient(dir.filePath(QStringLiteral("g.tif")), 2301, 1301));
    // Flag off: centres at c / 23 and r / 13 of the crop; the red channel is x / 2300.
    const QList<QColor> colours = ImagePatchesColorExtractor::instance()->extractPatchColors(
        12, 22, QPoint(0, 0), QPoint(2300, 0), QPoint(0, 1300), QPoint(2300, 1300), &image);
    ASSERT_EQ(colours.size(), 264);
    for (int r : {0, 5, 11})
        for (int c : {0, 9, 21}) {
            // The gamma-weighted mean of a linear ramp over +-20 px lies a little below its middle.
            EXPECT_NEAR(colours[r * 22 + c].redF(), (c + 1) * 100.0 / 2300.0, 2e-3) << r << "," << c;
            EXPECT_NEAR(colours[r * 22 + c].greenF(), (r + 1) * 100.0 / 1300.0, 2e-3) << r << "," << c;
            EXPECT_NEAR(colours[r * 22 + c].blueF(), 32768.0 / 65535.0, 1e-9);
        }
    // Outlines: the first patch's sample area is the central 40 % of its cell.
    const QList<QPoint> outline = ImagePatchesColorExtractor::instance()->patchSampleQuads(
        12, 22, QPoint(0, 0), QPoint(2300, 0), QPoint(0, 1300), QPoint(2300, 1300), false);
    ASSERT_EQ(outline.size(), 264 * 4);
    EXPECT_EQ(outline[0], QPoint(80, 80));
    EXPECT_EQ(outline[3], QPoint(120, 120));
    // Flag on (4 x 6 over 600 x 400): the first centre at (-0.01 + 0.5 * 1.02 / 6, -0.01 + 0.5 * 1.03 / 4).
    const QList<QPoint> filled = ImagePatchesColorExtractor::instance()->patchSampleQuads(
        4, 6, QPoint(0, 0), QPoint(600, 0), QPoint(0, 400), QPoint(600, 400), true);
    ASSERT_EQ(filled.size(), 96);
    const double cx = 600 * (-0.01 + 0.5 * 1.02 / 6), cy = 400 * (-0.01 + 0.5 * 1.03 / 4);
    EXPECT_NEAR((filled[0].x() + filled[3].x()) / 2.0, cx, 1.0);
    EXPECT_NEAR((filled[0].y() + filled[3].y()) / 2.0, cy, 1.0);
    EXPECT_EQ(ImagePatchesColorExtractor::instance()
                  ->patchSampleQuads(1, 24, QPoint(0, 0), QPoint(600, 0), QPoint(0, 40), QPoint(600, 40), false)
                  .size(),
              96);
    // The outline of a crop as large as 16-bit coordinates reach, drawn without collecting its pixels.
    const QList<QPoint> huge = ImagePatchesColorExtractor::instance()->patchSampleQuads(
        1, 1, QPoint(0, 0), QPoint(32000, 0), QPoint(0, 32000), QPoint(32000, 32000), false);
    ASSERT_EQ(huge.size(), 4);
    EXPECT_EQ(huge[0], QPoint(12800, 12800));
    EXPECT_EQ(huge[3], QPoint(19200, 19200));
}

TEST(PatchExtraction, FailuresGiveNoColoursRatherThanWrongOnes)
{
    QTemporaryDir dir;
    ImageProcessor image(writeGradient(dir.filePath(QStringLiteral("g.tif")), 200, 100));
    auto* extractor = ImagePatchesColorExtractor::instance();
    // A crossed quad: no colours and nothing logged here (the caller reports it).
    const QString before = scannerLogText();
    EXPECT_TRUE(extractor->extractPatchColors(4, 6, {0, 0}, {100, 10}, {110, 100}, {5, 90}, &image).isEmpty());
    EXPECT_EQ(scannerLogText(), before);
    // A crop reaching off the image: nothing read outside it.
    EXPECT_TRUE(extractor->extractPatchColors(4, 6, {0, 0}, {250, 0}, {0, 100}, {250, 100}, &image).isEmpty());
    // Corners beyond 16 bits would wrap onto the image (70000 keeps 4464 in its low bits).
    EXPECT_TRUE(extractor->extractPatchColors(4, 6, {0, 0}, {70000, 0}, {0, 100}, {70000, 100}, &image).isEmpty());
    // An unreadable file gives no colours, not black ones.
    ImageProcessor unreadable(dir.filePath(QStringLiteral("none.tif")));
    EXPECT_TRUE(extractor->extractPatchColors(4, 6, {0, 0}, {199, 0}, {0, 99}, {199, 99}, &unreadable).isEmpty());
    EXPECT_TRUE(extractor->extractPatchColors(4, 6, {0, 0}, {199, 0}, {0, 99}, {199, 99}, nullptr).isEmpty());
    // Patches too small to be crossed by two scan lines.
    EXPECT_TRUE(extractor->extractPatchColors(90, 6, {0, 0}, {199, 0}, {0, 99}, {199, 99}, &image).isEmpty());
    EXPECT_TRUE(scannerLogText().contains(QStringLiteral("Error extracting color patches. [GetPatchRGB returns false]")));
    // The same crop inside the image works.
    EXPECT_EQ(extractor->extractPatchColors(4, 6, {0, 0}, {199, 0}, {0, 99}, {199, 99}, &image).size(), 24);
}

TEST(ScannerReferencePrefixes, CornerPicturesAreNamedPerTypeBesideTheProgram)
{
    auto* prefixes = ScannerReferencePrefixes::instance();
    const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator()
                         + QStringLiteral("IT8");
    EXPECT_EQ(prefixes->cornerImageFolder(), folder);
    EXPECT_EQ(prefixes->cornerImagePath(4, 0), folder + QDir::separator() + QStringLiteral("kodak-refl-top-left.png"));
    EXPECT_EQ(prefixes->cornerImagePath(15, 3), folder + QDir::separator() + QStringLiteral("HCT-35mm-bottom-right.png"));
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_EQ(prefixes->cornerImagePath(0, corner), prefixes->cornerImagePath(2, corner));
    for (const auto& [type, corner] : {std::pair{1, 0}, {2, 4}, {2, -1}, {16, 0}, {-1, 0}})
        EXPECT_TRUE(prefixes->cornerImagePath(type, corner).isEmpty()) << type << "," << corner;
    EXPECT_EQ(prefixes->lastTargetFolder(), FileUtilities::instance()->picturesFolder());
    QuorlenSettings::instance()->setScannerTargetPath(QStringLiteral("/scans"));
    EXPECT_EQ(prefixes->lastTargetFolder(), QStringLiteral("/scans"));
}

} // namespace
