// Every one of the sixteen target types from scan to paired patches: the lab prints the type, scans
// (or photographs) it and writes its reference with its own generator; the target image crops it
// automatically, the crop check samples it and the workflow pairs the reference. Judged against the
// capture's truth and the generator's values: every patch's RGB is the truth's colour of the same
// cell (and no other cell's is nearer), and every paired reference value is that cell's.
#include "ScannerLogReader.h"
#include "ScannerTestSupport.h"

#include "ScannerReferenceFiles.h"
#include "ScannerReferenceModel.h"
#include "TargetCatalogue.h"

#include "MessageBoxes.h"
#include "BoxTexts.h"
#include "ScopedOverride.h"

#include <QGraphicsScene>

#include <cmath>
#include <cstdio>

using namespace virtuallab;
using namespace scannertest;

namespace {

class TargetPairing : public LabFixture<::testing::TestWithParam<int>>
{
protected:
    void TearDown() override { WorkFlow::adoptCurrentWorkflow(nullptr); }

    // The truth of each patch the workflow should hold, in its order, and the generator's entries.
    static std::vector<std::array<double, 3>> expectedRgb(int type, const CaptureTruth& truth)
    {
        std::vector<std::array<double, 3>> rgb;
        const TargetLayout layout = TargetLayout::forTargetType(type);
        for (int r = 0; r < layout.rows; ++r)
            for (int c = 0; c < layout.columns; ++c) {
                if (TargetImage::hasVendorPatches(type) && r < 8 && c >= 19)
                    continue;
                rgb.push_back(truth.patches[std::size_t(r * layout.columns + c)]);
            }
        rgb.insert(rgb.end(), truth.ramp.begin(), truth.ramp.end());
        return rgb;
    }

    QTemporaryDir dir;
    lumeroc::test::BoxTexts shown;
};

TEST_P(TargetPairing, EveryPatchIsPairedWithItsOwnCellsReference)
{
    const int type = GetParam();
    CaptureTruth truth;
    const QString scan = capture(*lab, type, type <= 1 ? 0.0 : 1.5, dir.filePath(QStringLiteral("scan%1.tif").arg(type)), truth);
    const TargetReference reference(lab->printer(), type);
    const QString referencePath = dir.filePath(TargetReference::shippedFileName(type));
    QString error;
    ASSERT_TRUE(reference.write(referencePath, &error)) << error.toStdString();
    ASSERT_TRUE(ScannerReferenceFiles::rememberFile(type, referencePath));

    ScannerProfileWorkflow* workflow = workflowWith(scan, type);
    TargetImage* image = workflow->targetImage();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->targetType(), type);
    ASSERT_TRUE(image->autoCrop()) << "type " << type;
    double worstCorner = 0;
    for (int k = 0; k < 4; ++k)
        worstCorner = std::max(worstCorner, std::hypot(image->cropPoints()[k].x() - truth.crop[std::size_t(k)].x(),
                                                       image->cropPoints()[k].y() - truth.crop[std::size_t(k)].y()));
    EXPECT_LT(worstCorner, 3.0) << "type " << type;

    QGraphicsScene scene;
    ASSERT_TRUE(image->checkCropPoints(&scene))
        << "type " << type << ": " << shown.join(QLatin1Char('|')).toStdString() << " orientation hint "
        << image->orientationHint() << "\n"
        << scannerLogText().right(3000).toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    ScannerReferenceModel* model = workflow->referenceModel();
    ASSERT_TRUE(model->isReferenceLoaded()) << "type " << type;
    EXPECT_EQ(model->referenceFilePath(), referencePath);

    const PatchList_t& patches = workflow->patches();
    const auto rgbTruth = expectedRgb(type, truth);
    ASSERT_EQ(patches.size(), expectedPatchCount(type));
    ASSERT_EQ(int(rgbTruth.size()), patches.size());
    ASSERT_EQ(int(reference.entries().size()), patches.size());
    double worstRgb = 0, worstLab = 0;
    int misplaced = 0;
    for (int i = 0; i < patches.size(); ++i) {
        std::array<double, 3> rgb{}, paired{};
        ASSERT_TRUE(scanRgb(patches[i], rgb)) << i;
        ASSERT_TRUE(pairedLab(patches[i], paired)) << i;
        double own = 0;
        for (int k = 0; k < 3; ++k)
            own = std::max(own, std::fabs(rgb[std::size_t(k)] - rgbTruth[std::size_t(i)][std::size_t(k)]));
        worstRgb = std::max(worstRgb, own);
        // No other cell of the truth lies nearer to what was read here (unless it has the same colour).
        for (std::size_t j = 0; j < rgbTruth.size(); ++j) {
            double other = 0;
            for (int k = 0; k < 3; ++k)
                other = std::max(other, std::fabs(rgb[std::size_t(k)] - rgbTruth[j][std::size_t(k)]));
            if (int(j) != i && other < own && rgbTruth[j] != rgbTruth[std::size_t(i)]) {
                ++misplaced;
                break;
            }
        }
        const auto& want = reference.entries()[std::size_t(i)].lab;
        worstLab = std::max(worstLab, std::hypot(paired[0] - want[0], paired[1] - want[1], paired[2] - want[2]));
    }
    std::printf("type %2d %-32s %4d patches paired; crop within %.2f px; largest RGB error %.4f; largest reference "
                "difference %.3f dE; %d misplaced\n",
                type, qPrintable(image->targetName()), patches.size(), worstCorner, worstRgb, worstLab, misplaced);
    EXPECT_EQ(misplaced, 0);
    EXPECT_LT(worstRgb, 0.012);
    // The Lab files hold two (IT8) or three (HCT) decimals. The spectral files of the camera targets
    // are turned into Lab by the program's colour library and by the lab's own colorimetry, whose
    // white points differ slightly.
    EXPECT_LT(worstLab, type <= 1 ? 0.75 : 0.05);
}

INSTANTIATE_TEST_SUITE_P(SixteenTypes, TargetPairing, ::testing::Range(0, 16));

// Charts without grey ramp turned by half a turn: the crop points fall on the wrong corners of the
// print, the lightness order of the scan follows the reference's only when turned back, and the crop
// check refuses the scan with the rotate warning, leaving the workflow's patches as they were.
TEST_F(TargetPairing, UpsideDownChartsWithoutGreyRampAreRefused)
{
    for (int type : {0, 13}) {
        CaptureTruth truth;
        const QString scan = capture(*lab, type, 180.0, dir.filePath(QStringLiteral("turned%1.tif").arg(type)), truth);
        const QString referencePath = dir.filePath(TargetReference::shippedFileName(type));
        QString error;
        ASSERT_TRUE(TargetReference(lab->printer(), type).write(referencePath, &error)) << error.toStdString();
        ASSERT_TRUE(ScannerReferenceFiles::rememberFile(type, referencePath));
        ScannerProfileWorkflow* workflow = workflowWith(scan, type);
        TargetImage* image = workflow->targetImage();
        ASSERT_NE(image, nullptr);
        // By hand on the print's corners as the scan shows them (the corner pictures of the hole
        // chart are not found on a turned scan).
        QList<QPoint> points;
        for (const QPointF& p : truth.crop)
            points.append(QPoint(int(std::lround(p.x())), int(std::lround(p.y()))));
        ASSERT_TRUE(image->setCropPoints(points));
        ASSERT_TRUE(image->hasCropPoints());
        shown.clear();
        QGraphicsScene scene;
        EXPECT_FALSE(image->checkCropPoints(&scene)) << "type " << type;
        ASSERT_EQ(shown.size(), 1) << "type " << type;
        EXPECT_TRUE(shown.first().contains(QLatin1String("rotate"))) << shown.first().toStdString();
        EXPECT_TRUE(workflow->patches().isEmpty()) << "type " << type;
        EXPECT_FALSE(workflow->referenceModel()->isReferenceLoaded());
        EXPECT_TRUE(workflow->referenceModel()->lastLoadFoundUpsideDown());
        EXPECT_TRUE(image->drawnGrid().isEmpty());
    }
}

} // namespace

namespace {

// The lab's own scanner and camera as its lab file sets them up (what its capture command uses).
CaptureDevice labDevice(const QString& labFile, bool camera)
{
    QString error;
    std::optional<CaptureDevice> device =
        CaptureDevice::fromLabFile(labFile, camera ? QStringLiteral("camera") : QStringLiteral("scanner"), &error);
    EXPECT_TRUE(device) << error.toStdString();
    return device ? *device : CaptureDevice::defaults(camera);
}

struct LabCapture {
    const char* what;
    bool camera;
    double tilt;        // the camera's, degrees (-1: the lab file's own)
};

} // namespace

// Every type as the lab's camera captures it (its scans are paired above): photographed square on,
// and at the camera's own tilt. Auto Crop finds the target's corners in each (within a few pixels of
// the capture's truth); the crop check then pairs every patch, or, for a shot whose corners are too
// far from right angles to be read, refuses it saying by how much and what to do.
TEST_P(TargetPairing, AutoCropFindsEveryCaptureOfTheLabOrSaysWhyNot)
{
    const int type = GetParam();
    const QString referencePath = dir.filePath(TargetReference::shippedFileName(type));
    QString error;
    ASSERT_TRUE(TargetReference(lab->printer(), type).write(referencePath, &error)) << error.toStdString();
    ASSERT_TRUE(ScannerReferenceFiles::rememberFile(type, referencePath));
    const LabCapture cases[] = {{"square-on shot", true, 0}, {"tilted shot", true, -1}};
    for (const LabCapture& c : cases) {
        CaptureDevice device = labDevice(testLab.write(), c.camera);
        if (c.tilt >= 0)
            device.settings().tilt = c.tilt;
        TargetGenerator::Options options;
        options.ppi = TargetLayout::recommendedPpi(type);
        CaptureTruth truth;
        const QString path = dir.filePath(QStringLiteral("%1-%2.tif").arg(type).arg(QLatin1String(c.what)));
        ASSERT_TRUE(TargetGenerator(lab->printer(), device).capture(TargetLayout::forTargetType(type), options, path, truth, &error))
            << error.toStdString();
        ScannerProfileWorkflow* workflow = workflowWith(path, type);
        TargetImage* image = workflow->targetImage();
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(image->autoCrop()) << "type " << type << ", " << c.what;
        double worstCorner = 0;
        for (int k = 0; k < 4; ++k)
            worstCorner = std::max(worstCorner, std::hypot(image->cropPoints()[k].x() - truth.crop[std::size_t(k)].x(),
                                                           image->cropPoints()[k].y() - truth.crop[std::size_t(k)].y()));
        EXPECT_LT(worstCorner, 6.0) << "type " << type << ", " << c.what;
        shown.clear();
        QGraphicsScene scene;
        const bool paired = image->checkCropPoints(&scene);
        std::printf("type %2d %-16s corners within %.1f px, %.1f degrees from right angles: %s\n", type, c.what,
                    worstCorner, image->cropPointsSkew(), paired ? "paired" : "refused");
        if (paired) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(workflow->referenceModel()->isReferenceLoaded()) << "type " << type << ", " << c.what;
            EXPECT_EQ(workflow->patches().size(), expectedPatchCount(type));
            continue;
        }
        // Only a shot at an angle may be refused, and only for its angle, which the warning names.
        EXPECT_TRUE(c.camera && c.tilt < 0) << "type " << type << ", " << c.what << ": " << shown.join('|').toStdString();
        EXPECT_FALSE(image->cropPointsAreRectangular());
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().startsWith(QLatin1String("The crop points are not valid. Please try again.")));
        EXPECT_TRUE(shown.first().contains(
            QStringLiteral("%1 degrees from a right angle").arg(std::ceil(image->cropPointsSkew() * 10.0) / 10.0, 0, 'f', 1)))
            << shown.first().toStdString();
        EXPECT_TRUE(shown.first().contains(QLatin1String("photograph the target with the camera square to it")));
        EXPECT_TRUE(workflow->patches().isEmpty());
    }
}
