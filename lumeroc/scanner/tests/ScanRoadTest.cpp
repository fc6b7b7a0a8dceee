// The road of one scan or shot from the lab's scanner and camera: the camera engine finds the target
// (corner pictures the lab made, or the whole target), the crop points are made from what it
// reports as the target image makes them, and the extraction reads one colour per patch. Judged
// against the generator's truth: the crop corners carried through the capture's geometry and each
// patch's colour as the device records it without noise.
#include "ImagePatchesColorExtractor.h"
#include "ImageProcessor.h"
#include "ScannerReferencePrefixes.h"

#include "CorvexCamera.h"
#include "TargetGenerator.h"
#include "LabFixture.h"
#include "VirtualLab.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace virtuallab;

namespace {

struct EngineString {
    explicit EngineString(const QString& text)
    {
        int status = 0;
        ref = KvUniStringCreateWithUTF8(text.toUtf8().constData(), &status);
    }
    ~EngineString() { KvUniStringRelease(ref); }
    KvUniStringRef ref = nullptr;
};

struct Crop {
    int errors[4] = {-1, -1, -1, -1};
    QList<QPoint> points;       // top-left, top-right, bottom-left, bottom-right; empty unless all found
};

// The automatic crop by the corner pictures beside the program (those the build made for the target
// type), searched in one pass as the target image does: each picture's inner corner (the one facing the target's centre) moved 5.2 pixels outwards,
// truncated.
Crop cropByCornerPictures(const QString& scan, int targetType)
{
    Crop crop;
    EngineString image(scan);
    EngineString pictures[4] = {EngineString(ScannerReferencePrefixes::instance()->cornerImagePath(targetType, 0)),
                                EngineString(ScannerReferencePrefixes::instance()->cornerImagePath(targetType, 1)),
                                EngineString(ScannerReferencePrefixes::instance()->cornerImagePath(targetType, 2)),
                                EngineString(ScannerReferencePrefixes::instance()->cornerImagePath(targetType, 3))};
    const KvUniStringRef refs[4] = {pictures[0].ref, pictures[1].ref, pictures[2].ref, pictures[3].ref};
    KvCoordinatesRef results[4];
    KvPatternRecognitionAutoCroppingEach(image.ref, refs, 4, results, crop.errors);
    QList<QPoint> points;
    for (int k = 0; k < 4; ++k) {
        KvCoordinatesRef found = results[k];
        if (crop.errors[k] == 0) {
            KvCoordinatePoint p;
            switch (k) {
            case 0: p = KvCoordinatesGetBottomRight(found, nullptr); p.x -= 5.2; p.y -= 5.2; break;
            case 1: p = KvCoordinatesGetBottomLeft(found, nullptr); p.x += 5.2; p.y -= 5.2; break;
            case 2: p = KvCoordinatesGetTopRight(found, nullptr); p.x -= 5.2; p.y += 5.2; break;
            default: p = KvCoordinatesGetTopLeft(found, nullptr); p.x += 5.2; p.y += 5.2; break;
            }
            points.append(QPoint(int(p.x), int(p.y)));
        }
        KvCoordinatesRelease(found);
    }
    if (points.size() == 4)
        crop.points = points;
    return crop;
}

// The whole-target recognition within the image's corners; top-left, top-right, bottom-left,
// bottom-right, truncated.
QList<QPoint> cropByRecognition(const QString& shot, int width, int height, int* error)
{
    const double br[2] = {double(width), double(height)}, bl[2] = {0, double(height)}, tr[2] = {double(width), 0},
                 tl[2] = {0, 0};
    KvCoordinatesRef within = KvCoordinatesCreate(br, bl, tr, tl);
    EngineString image(shot);
    KvCoordinatesRef found = KvTargetRecognitionAutoCropping(image.ref, within, error);
    QList<QPoint> points;
    if (found) {
        for (auto get : {KvCoordinatesGetTopLeft, KvCoordinatesGetTopRight, KvCoordinatesGetBottomLeft,
                         KvCoordinatesGetBottomRight}) {
            const KvCoordinatePoint p = get(found, nullptr);
            points.append(QPoint(int(p.x), int(p.y)));
        }
    }
    KvCoordinatesRelease(found);
    KvCoordinatesRelease(within);
    return points;
}

struct Errors {
    double worst = 0, mean = 0;
    int count = 0;
};

Errors compare(const QList<QColor>& got, const std::vector<std::array<double, 3>>& truth, std::size_t from = 0)
{
    Errors e;
    double sum = 0;
    for (int i = 0; i < got.size(); ++i) {
        const auto& t = truth[from + std::size_t(i)];
        for (double d : {got[i].redF() - t[0], got[i].greenF() - t[1], got[i].blueF() - t[2]}) {
            e.worst = std::max(e.worst, std::fabs(d));
            sum += std::fabs(d);
            ++e.count;
        }
    }
    e.mean = e.count ? sum / e.count : 0;
    return e;
}

class ScanRoad : public scannertest::LabFixture<>
{
protected:
    void SetUp() override
    {
        LabFixture::SetUp();
        scanner = CaptureDevice::defaults(false);
    }

    QString scan(const QString& name, const TargetLayout& layout, double rotation, CaptureTruth& truth)
    {
        CaptureDevice device = scanner;
        device.settings().bits = 16;
        device.settings().noise = 0.01;
        device.settings().blur = 0.7;
        TargetGenerator generator(lab->printer(), device);
        TargetGenerator::Options options;
        options.ppi = 200;
        options.rotation = rotation;
        const QString path = dir.filePath(name);
        QString error;
        EXPECT_TRUE(generator.capture(layout, options, path, truth, &error)) << error.toStdString();
        return path;
    }

    CaptureDevice scanner = CaptureDevice::defaults(false);
    QTemporaryDir dir;
    static constexpr int kReflective = 2;      // the 12 x 22 target with its grey ramp, 200 ppi
};

TEST_F(ScanRoad, ATurnedNoisyScanIsCroppedWithinTwoPixelsAndItsPatchesReadTrue)
{
    const TargetLayout layout = TargetLayout::named(QStringLiteral("12x22"));
    CaptureTruth truth;
    const QString path = scan(QStringLiteral("scan.tif"), layout, 3.0, truth);
    const Crop crop = cropByCornerPictures(path, kReflective);
    for (int k = 0; k < 4; ++k)
        ASSERT_EQ(crop.errors[k], KV_CAMERA_FOUND) << "corner " << k;
    double worstCorner = 0;
    for (int k = 0; k < 4; ++k) {
        const double d = std::hypot(crop.points[k].x() - truth.crop[std::size_t(k)].x(),
                                    crop.points[k].y() - truth.crop[std::size_t(k)].y());
        worstCorner = std::max(worstCorner, d);
        EXPECT_LT(d, 2.0) << "corner " << k << " at " << crop.points[k].x() << "," << crop.points[k].y() << " truth "
                          << truth.crop[std::size_t(k)].x() << "," << truth.crop[std::size_t(k)].y();
    }

    ImageProcessor image(path);
    ASSERT_TRUE(image.isOpen());
    const QList<QPoint>& c = crop.points;
    QList<QColor> colours = ImagePatchesColorExtractor::instance()->extractPatchColors(12, 22, c[0], c[1], c[2], c[3], &image);
    ASSERT_EQ(colours.size(), 264);
    // The grey ramp: the strip 45 pixels wider than the bottom crop points on each side, 120 high below them.
    const QPoint a(c[2].x() - 45, c[2].y()), b(c[3].x() + 45, c[3].y());
    const QList<QColor> ramp = ImagePatchesColorExtractor::instance()->extractPatchColors(
        1, 24, a, b, QPoint(a.x(), a.y() + 120), QPoint(b.x(), b.y() + 120), &image);
    ASSERT_EQ(ramp.size(), 24);
    std::vector<std::array<double, 3>> expected = truth.patches;
    expected.insert(expected.end(), truth.ramp.begin(), truth.ramp.end());
    colours.append(ramp);
    const Errors e = compare(colours, expected);
    std::printf("12x22 scan, 3.0 deg, 200 ppi, noise 0.01, blur 0.7: crop within %.2f px; %d patches, "
                "largest channel error %.5f, mean %.5f\n",
                worstCorner, colours.size(), e.worst, e.mean);
    EXPECT_EQ(colours.size(), 288);
    EXPECT_LE(e.worst, 0.004);
    EXPECT_LE(e.mean, 0.0015);
}

TEST_F(ScanRoad, TheHoleChartIsCroppedByItsOwnCornerPictures)
{
    CaptureTruth truth;
    const QString path = scan(QStringLiteral("hct.tif"), TargetLayout::named(QStringLiteral("22x29")), -2.0, truth);
    const Crop crop = cropByCornerPictures(path, 13);
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(crop.errors[k], KV_CAMERA_FOUND) << "corner " << k;
        EXPECT_LT(std::hypot(crop.points[k].x() - truth.crop[std::size_t(k)].x(),
                             crop.points[k].y() - truth.crop[std::size_t(k)].y()),
                  2.0)
            << "corner " << k;
    }
}

TEST_F(ScanRoad, CameraShotsAreRecognisedWithinThreePixelsAndTheirPatchesReadTrue)
{
    for (const char* name : {"4x6", "10x14"}) {
        const TargetLayout layout = TargetLayout::named(QString::fromLatin1(name));
        CaptureDevice camera = CaptureDevice::defaults(true);
        camera.settings().tilt = 20;
        camera.settings().vignetting = 0.10;
        TargetGenerator generator(lab->printer(), camera);
        CaptureTruth truth;
        const QString path = dir.filePath(QStringLiteral("shot-%1.tif").arg(QLatin1String(name)));
        QString error;
        ASSERT_TRUE(generator.capture(layout, {}, path, truth, &error)) << error.toStdString();
        int status = -1;
        const QList<QPoint> c = cropByRecognition(path, truth.width, truth.height, &status);
        ASSERT_EQ(status, KV_CAMERA_FOUND) << name;
        ASSERT_EQ(c.size(), 4);
        double worstCorner = 0;
        for (int k = 0; k < 4; ++k) {
            const double d = std::hypot(c[k].x() - truth.crop[std::size_t(k)].x(), c[k].y() - truth.crop[std::size_t(k)].y());
            worstCorner = std::max(worstCorner, d);
            EXPECT_LT(d, 3.0) << name << " corner " << k;
        }
        ImageProcessor image(path);
        image.setGridFillsCropArea(true);
        const QList<QColor> colours = ImagePatchesColorExtractor::instance()->extractPatchColors(
            layout.rows, layout.columns, c[0], c[1], c[2], c[3], &image);
        ASSERT_EQ(colours.size(), layout.rows * layout.columns);
        const Errors e = compare(colours, truth.patches);
        std::printf("%s shot, 20 deg tilt, 10 %% vignetting: corners within %.2f px; %d patches, largest channel error "
                    "%.5f, mean %.5f\n",
                    name, worstCorner, colours.size(), e.worst, e.mean);
        EXPECT_LE(e.worst, 0.006) << name;
    }
}

TEST_F(ScanRoad, AScanWithoutTheTargetIsNeverCropped)
{
    // A blank sheet, and the target's patch field and ramp without its corner codes.
    TargetLayout blank = TargetLayout::named(QStringLiteral("12x22"));
    blank.marks.clear();
    TargetLayout unmarked = blank;
    blank.rampRects.clear();
    blank.ramp.clear();
    blank.patches.assign(blank.patches.size(), {255, 255, 255});
    for (const TargetLayout* layout : {&blank, &unmarked}) {
        CaptureTruth truth;
        const Crop crop = cropByCornerPictures(
            scan(layout == &blank ? QStringLiteral("blank.tif") : QStringLiteral("unmarked.tif"), *layout, 0.0, truth),
            kReflective);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(crop.errors[k], KV_CAMERA_NOT_FOUND) << (layout == &blank ? "blank" : "unmarked") << " corner " << k;
        EXPECT_TRUE(crop.points.isEmpty());
    }
}

TEST_F(ScanRoad, ATargetScannedSidewaysOrUpsideDownIsNotCroppedIntoTheWrongOrder)
{
    // Each corner's code differs from every other corner's turned by a quarter, a half or three
    // quarters: no corner is found where another is expected, so no patch is read under another's name.
    const TargetLayout layout = TargetLayout::named(QStringLiteral("12x22"));
    for (double turn : {90.0, 180.0, 270.0}) {
        CaptureTruth truth;
        const Crop crop = cropByCornerPictures(scan(QStringLiteral("turned%1.tif").arg(turn), layout, turn, truth), kReflective);
        for (int k = 0; k < 4; ++k)
            EXPECT_NE(crop.errors[k], KV_CAMERA_FOUND) << turn << " corner " << k;
        EXPECT_TRUE(crop.points.isEmpty()) << turn;
    }
}

} // namespace
