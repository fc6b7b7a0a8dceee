// Whole-target recognition on the lab's camera shots: the patch field's corners against the
// generator's truth (the target's corners carried through the camera's projection).
#include "CameraTestSupport.h"

#include "LoadedLabTest.h"
#include "TargetGenerator.h"
#include "VirtualLab.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace virtuallab;

namespace {

// Outcome of one recognition run. Corners are held as top left, top right, bottom left, bottom
// right, the order in which the tests index truth.crop. They stay zero when nothing was found, so
// error has to be checked before they are read.
struct Shot {
    int error = -1;
    KvCoordinatePoint corners[4]{};
};

// Runs the recognition on an image file with the whole image as the search area. The holders own
// the library's coordinate objects for the length of the call; the corners are copied out as plain
// points, so the result outlives them.
Shot recognise(const QString& path, int width, int height)
{
    // The points are named by corner because the create call takes them as bottom right, bottom
    // left, top right, top left. For a 320 by 240 image that is (320,240), (0,240), (320,0),
    // (0,0).
    const double br[2] = {double(width), double(height)}, bl[2] = {0, double(height)}, tr[2] = {double(width), 0},
                 tl[2] = {0, 0};
    CoordinatesHolder within = holdCoordinates(KvCoordinatesCreate(br, bl, tr, tl));
    UniString image(path);
    Shot s;
    CoordinatesHolder found = holdCoordinates(KvTargetRecognitionAutoCropping(image.ref, within.get(), &s.error));
    if (found) {
        s.corners[0] = KvCoordinatesGetTopLeft(found.get(), nullptr);
        s.corners[1] = KvCoordinatesGetTopRight(found.get(), nullptr);
        s.corners[2] = KvCoordinatesGetBottomLeft(found.get(), nullptr);
        s.corners[3] = KvCoordinatesGetBottomRight(found.get(), nullptr);
    }
    return s;
}

class TargetRecognitionTest : public lumeroc::test::LoadedLabTest
{
protected:
    // GoogleTest builds a new fixture for each test, so each test writes into its own directory,
    // which is removed with the fixture.
    QTemporaryDir dir;
};

TEST_F(TargetRecognitionTest, FindsTheFieldOfTiltedVignettedShotsWithinThreePixels)
{
    struct Case {
        const char* layout;
        double tilt, turn;
    } cases[] = {{"4x6", 20, 0}, {"10x14", 20, 0}, {"10x14", -20, 2}, {"4x6", 20, -3}};
    for (const Case& c : cases) {
        CaptureDevice camera = CaptureDevice::defaults(true);
        camera.settings().tilt = c.tilt;
        camera.settings().vignetting = 0.10;
        const TargetLayout layout = TargetLayout::named(QString::fromLatin1(c.layout));
        TargetGenerator generator(lab->printer(), camera);
        TargetGenerator::Options options;
        options.rotation = c.turn;
        CaptureTruth truth;
        // The turn is not part of the name, so the first and last cases both give 4x6-20.tif. Each
        // shot is recognised before the next is captured.
        const QString path = dir.filePath(QStringLiteral("%1-%2.tif").arg(QLatin1String(c.layout)).arg(c.tilt));
        QString error;
        ASSERT_TRUE(generator.capture(layout, options, path, truth, &error)) << error.toStdString();
        const Shot shot = recognise(path, truth.width, truth.height);
        // An assertion rather than an expectation: without a found target the corners are all zero
        // and the distances below would mean nothing.
        ASSERT_EQ(shot.error, KV_CAMERA_FOUND) << c.layout << " tilt " << c.tilt;
        for (int k = 0; k < 4; ++k) {
            // Straight-line distance in pixels: an offset of (2,2) is about 2.83 and passes, (3,0)
            // is exactly 3 and fails.
            EXPECT_LT(std::hypot(shot.corners[k].x - truth.crop[std::size_t(k)].x(),
                                 shot.corners[k].y - truth.crop[std::size_t(k)].y()),
                      3.0)
                << c.layout << " tilt " << c.tilt << " corner " << k << ": " << shot.corners[k].x << ","
                << shot.corners[k].y << " truth " << truth.crop[std::size_t(k)].x() << ","
                << truth.crop[std::size_t(k)].y();
        }
    }
}

TEST_F(TargetRecognitionTest, AShotWithoutATargetIsNotFound)
{
    // A blank image, one of noise and one of a smooth gradient: no lattice of uniform patches.
    int status = 0;
    ScanHolder grey = holdScan(KvScanImageCreate(320, 240, 8, &status));
    const QString blank = dir.filePath(QStringLiteral("blank.tif"));
    ASSERT_TRUE(KvScanImageWrite(grey.get(), blank.toUtf8().constData()));
    EXPECT_EQ(recognise(blank, 320, 240).error, KV_CAMERA_NOT_FOUND);
    // A fixed seed, so repeated runs of the same build test the same noise.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> level(0, 65535);
    ScanHolder noise = holdScan(KvScanImageCreate(320, 240, 16, &status));
    ScanHolder ramp = holdScan(KvScanImageCreate(320, 240, 16, &status));
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const unsigned short n[3] = {(unsigned short)level(random), (unsigned short)level(random),
                                         (unsigned short)level(random)};
            // The factors keep the gradient within 16 bits: 319 * 200 = 63800 and 239 * 250 =
            // 59750, both below 65535, so no channel wraps round into a sharp edge.
            const unsigned short r[3] = {(unsigned short)(x * 200), (unsigned short)(y * 250), 30000};
            KvScanImageSetPixel(noise.get(), x, y, n);
            KvScanImageSetPixel(ramp.get(), x, y, r);
        }
    for (ScanHolder* image : {&noise, &ramp}) {
        const QString path = dir.filePath(image == &noise ? QStringLiteral("noise.tif") : QStringLiteral("ramp.tif"));
        ASSERT_TRUE(KvScanImageWrite(image->get(), path.toUtf8().constData()));
        EXPECT_EQ(recognise(path, 320, 240).error, KV_CAMERA_NOT_FOUND) << path.toStdString();
    }

    // A missing search area must be reported as a bad argument, distinct from an image without a
    // target. The blank file written above serves as a readable image.
    int e = -1;
    UniString image(blank);
    EXPECT_EQ(KvTargetRecognitionAutoCropping(image.ref, nullptr, &e), nullptr);
    EXPECT_EQ(e, KV_CAMERA_BAD_ARGUMENT);
}

} // namespace
