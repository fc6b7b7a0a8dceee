// The target image's own steps: the catalogue's constants, quarter turns through the run's private
// folder, crop points, the rectangle and grey-ramp tests, the maker cells and the HCT grid. Pixels
// are compared with the camera engine's reading of the files; the temporary folder's end is seen
// from a second process.
#include "ScannerLogReader.h"
#include "ScannerTestSupport.h"

#include "ImagePatchesColorExtractor.h"
#include "ImageProcessor.h"
#include "ScannerReferenceModel.h"
#include "ScannerTemporaryFolder.h"
#include "TargetCatalogue.h"

#include "MessageBoxes.h"
#include "BoxTexts.h"
#include "ScopedOverride.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPixmap>
#include <QSignalSpy>

#include <iostream>

using namespace scannertest;

namespace {

// Runs a target image through creation, turning, cropping and patch sampling, with the small
// patterned scan that SetUp writes afresh into a directory of the test's own. Some tests create
// the image directly and hold it in a unique_ptr; others go through workflowWith, because the crop
// check leaves its patches in the workflow. The current workflow is state of the whole program, so
// TearDown resets it to null, while dir and the scan still exist. Two of the tests form a pair:
// one starts the other in a second process and checks what is left after its exit.
class TargetImageTest : public ::testing::Test
{
protected:
    void SetUp() override { scan = writeTestImage(dir.filePath(QStringLiteral("scan.tif"))); }
    void TearDown() override { WorkFlow::adoptCurrentWorkflow(nullptr); }

    QTemporaryDir dir;
    QString scan;
    // Collects the texts of the message boxes. Tests clear it just before the call they examine,
    // so that its size counts that call's boxes alone.
    lumeroc::test::BoxTexts shown;
};

TEST_F(TargetImageTest, TheCatalogueAnswersEachTypesConstants)
{
    // code264 and code288 are the engine codes for a field of that many patches; margin and height
    // describe the grey-ramp strip in pixels. listPlace counts from 1 in the order of targetList,
    // which is not the order of the type numbers: type 8 is thirteenth and type 9 twelfth.
    struct Row {
        int type;
        const char* name;
        int ppi, code264, code288, margin, height, tolerance, listPlace;
    };
    const Row rows[] = {
        {0, "Torvane Tintgrid 24", 300, 0, 0, 45, 120, 50, 1},
        {1, "Torvane Tintgrid SG", 300, 1, 1, 45, 120, 50, 2},
        {2, "Torvane Reflective", 200, 7, 10, 45, 120, 50, 3},
        {3, "Torvane Transparency 4x5", 300, 7, 10, 50, 120, 75, 4},
        {4, "Kodak Reflective", 200, 7, 7, 50, 120, 80, 5},
        {5, "Kodak Transparency 4x5", 300, 7, 7, 50, 120, 80, 6},
        {6, "Kodak Transparency 35mm", 800, 7, 7, 40, 85, 80, 7},
        {7, "Ostrem Morvay Reflective", 200, 7, 10, 45, 120, 50, 11},
        {8, "Ostrem Morvay Transparency 4x5", 300, 7, 10, 50, 120, 75, 13},
        {9, "Ostrem Morvay Transparency 35mm", 800, 7, 10, 50, 120, 75, 12},
        {10, "LaserSoft Reflective", 200, 7, 10, 45, 120, 50, 14},
        {11, "LaserSoft Transparency 4x5", 300, 7, 10, 50, 120, 75, 16},
        {12, "LaserSoft Transparency 35mm", 800, 7, 10, 50, 120, 75, 15},
        {13, "Ferrow HCT Reflective", 200, 11, 11, 45, 120, 50, 8},
        {14, "Ferrow HCT 4x5 Transmissive", 300, 11, 11, 45, 120, 50, 9},
        {15, "Ferrow HCT 35mm Transmissive", 800, 11, 11, 45, 120, 50, 10},
    };
    const QList<TargetImage*>& list = TargetImage::targetList();
    ASSERT_EQ(list.size(), 16);
    for (const Row& r : rows) {
        // Without a path the object still answers its type's constants but holds no image, which
        // is why the crop and grid calls at the end of the loop must all return false.
        std::unique_ptr<TargetImage> made(TargetImage::create(QString(), r.type));
        ASSERT_TRUE(made) << r.type;
        EXPECT_EQ(made->targetType(), r.type);
        EXPECT_EQ(made->targetName(), QString::fromLatin1(r.name));
        EXPECT_EQ(made->recommendedResolution(), r.ppi) << r.type;
        EXPECT_EQ(made->engineTargetCode(264), r.code264) << r.type;
        EXPECT_EQ(made->engineTargetCode(288), r.code288) << r.type;
        EXPECT_EQ(made->grayRampMargin(), r.margin) << r.type;
        EXPECT_EQ(made->grayRampHeight(), r.height) << r.type;
        EXPECT_EQ(made->whiteTolerance(), r.tolerance) << r.type;
        EXPECT_EQ(list.at(r.listPlace - 1)->targetType(), r.type);
        EXPECT_EQ(TargetImage::targetNameForType(r.type), QString::fromLatin1(r.name));
        EXPECT_FALSE(made->hasImage());
        EXPECT_FALSE(made->autoCrop());
        QList<QPoint> grid;
        EXPECT_FALSE(made->patchGridPoints(grid));
        EXPECT_FALSE(made->checkCropPoints(nullptr));
    }
    EXPECT_EQ(TargetImage::targetDescriptionForType(4), QStringLiteral("IT8.7/2 (reflective), Q60"));
    for (int type : {0, 1, 13})
        EXPECT_TRUE(TargetImage::targetDescriptionForType(type).contains(QLatin1String("  ("))) << type;
    EXPECT_TRUE(TargetImage::targetNameForType(99).isEmpty());
    // The scan itself is readable, so only the type number can cause these refusals. 16 and -1 are
    // the first values outside 0 to 15 on either side.
    EXPECT_EQ(TargetImage::create(scan, 16), nullptr);
    EXPECT_EQ(TargetImage::create(scan, -1), nullptr);
    EXPECT_TRUE(scannerLogText().contains(QLatin1String("Unsupported target type: 16.")));
    EXPECT_TRUE(scannerLogText().contains(QLatin1String("Unsupported target type: -1.")));
    EXPECT_TRUE(qobject_cast<TargetImage*>(list.first()));
}

TEST_F(TargetImageTest, AFileThatCannotBeReadGivesNoTargetImage)
{
    const QString text = dir.filePath(QStringLiteral("notes.tif"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not an image");
    // Closing flushes the text to disk before create reads the file.
    f.close();
    for (const QString& path : {text, dir.filePath(QStringLiteral("missing.tif"))})
        EXPECT_EQ(TargetImage::create(path, 2), nullptr) << path.toStdString();
    // The same type with a readable file succeeds, so the refusals above come from the files and
    // not from type 2.
    std::unique_ptr<TargetImage> good(TargetImage::create(scan, 2));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->pixmap()->width(), 61);
    EXPECT_EQ(good->pixmap()->height(), 37);
}

TEST_F(TargetImageTest, FourQuarterTurnsGiveBackTheOriginalPixels)
{
    ScannerProfileWorkflow* w = workflowWith(scan, 0);       // a Tintgrid type: its grid flag is on
    TargetImage* image = w->targetImage();
    ASSERT_TRUE(image);
    // Checked before the first turn, since otherwise the check inside the loop would not show that
    // a turn keeps the flag.
    ASSERT_TRUE(image->processor()->gridFillsCropArea());
    QString expectedName = QStringLiteral("scan.tif");
    for (int turn = 1; turn <= 4; ++turn) {
        // Odd turns ask for 90 and even ones for -270, which is the same quarter turn written the
        // other way, so both signs are exercised and four turns add up to a full circle.
        ASSERT_TRUE(image->rotate(turn % 2 ? 90 : -270)) << turn;
        // Each turn starts from the previous turn's file and puts one more prefix on its name, so
        // after two turns it is Rotated_Rotated_scan.tif. The loaded path goes on naming the
        // user's scan.
        expectedName.prepend(QStringLiteral("Rotated_"));
        EXPECT_EQ(QFileInfo(image->imagePath()).fileName(), expectedName);
        EXPECT_EQ(QFileInfo(image->imagePath()).absolutePath(), QFileInfo(ScannerTemporaryFolder::path()).absoluteFilePath());
        EXPECT_EQ(image->loadedPath(), scan);
        EXPECT_TRUE(image->processor()->gridFillsCropArea());
        // The sides swap on each quarter turn: 37 wide after turns 1 and 3, 61 wide after 2 and 4.
        EXPECT_EQ(image->pixmap()->width(), turn % 2 ? 37 : 61);
    }
    // The camera engine's reading of the file written after four turns and of the scan.
    int error = 0;
    KvScanImageRef original = KvScanImageOpen(scan.toUtf8().constData(), &error);
    KvScanImageRef turned = KvScanImageOpen(image->imagePath().toUtf8().constData(), &error);
    ASSERT_TRUE(original && turned);
    ASSERT_EQ(KvScanImageWidth(turned), 61);
    ASSERT_EQ(KvScanImageHeight(turned), 37);
    // Differences are counted over all 2257 pixels and checked once, so a wrong turn gives one
    // failure instead of thousands. At this size no channel computed from x or y alone overflows
    // 16 bits (at most 60036 and 54007), so red and green together identify a pixel.
    int differing = 0;
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 61; ++x) {
            unsigned short a[3], b[3];
            KvScanImageGetPixel(original, x, y, a);
            KvScanImageGetPixel(turned, x, y, b);
            differing += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
        }
    KvScanImageRelease(original);
    KvScanImageRelease(turned);
    EXPECT_EQ(differing, 0);
    // In Qt's permission flags 0x0070 is the group and 0x0007 everyone else, so the folder must be
    // open to its owner alone.
    EXPECT_EQ(QFile::permissions(ScannerTemporaryFolder::path()) & 0x0077, 0);
    // One quarter turn moves the top-left pixel to the top-right.
    ASSERT_TRUE(image->rotate(90));
    // The picture is now 37 wide, so its top-right pixel is at x = 36. A turn the other way would
    // have put the source's first pixel at the bottom left instead.
    ImageProcessor once(image->imagePath());
    ImageProcessor source(scan);
    EXPECT_EQ(once.getPixelColor(QPoint(36, 0)), source.getPixelColor(QPoint(0, 0)));
}

// The second process of the next test: rotates a scan and loads a gzip reference, reports its
// temporary folder and ends.
TEST_F(TargetImageTest, ChildLeavesWorkingCopies)
{
    // The variable is set only by the parent test. In an ordinary run of the whole program it is
    // absent and this test skips itself.
    const QString reference = qEnvironmentVariable("LUMEROC_TEST_REFERENCE");
    if (reference.isEmpty())
        GTEST_SKIP() << "run by NoTemporaryCopyOutlivesTheRun";
    ScannerProfileWorkflow* w = workflowWith(scan, 2);
    ASSERT_TRUE(w->targetImage()->rotate(90));
    // Type 2 has 288 patches, so the list has the size that goes with the reference loaded next.
    w->setPatches(scanPatches(288));
    QString error;
    ASSERT_TRUE(w->referenceModel()->loadReferenceFile(reference, error)) << error.toStdString();
    // Both working copies must exist at this point; otherwise their absence after the exit would
    // prove nothing.
    ASSERT_TRUE(QFileInfo::exists(w->targetImage()->imagePath()));
    ASSERT_TRUE(QFileInfo::exists(w->referenceModel()->referenceFilePath()));
    // The parent looks for this prefix among the test framework's own lines on standard output,
    // and endl flushes the line so that it arrives at once.
    std::cout << "FOLDER " << ScannerTemporaryFolder::path().toStdString() << std::endl;
}

TEST_F(TargetImageTest, NoTemporaryCopyOutlivesTheRun)
{
    lumeroc::test::TestLab testLab;
    QString error;
    auto lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    const QString plain = dir.filePath(QStringLiteral("ref.txt"));
    ASSERT_TRUE(virtuallab::TargetReference(lab->printer(), 2).write(plain, &error));
    const QString packed = dir.filePath(QStringLiteral("ref.mrf"));
    QProcess gzip;
    // With -c gzip writes to standard output, which goes straight into the packed file, and the
    // plain reference stays in place.
    gzip.setStandardOutputFile(packed);
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-c"), plain});
    ASSERT_TRUE(gzip.waitForFinished(30000));

    auto child = startChild(QStringLiteral("TargetImageTest.ChildLeavesWorkingCopies"),
                            {{QStringLiteral("LUMEROC_TEST_REFERENCE"), packed}});
    // An empty result means that the child ended or the time ran out without the line. A skipped
    // child also exits with 0, so the folder check below is what catches a child that did nothing.
    const QString folder = readLineStartingWith(*child, QStringLiteral("FOLDER"));
    ASSERT_TRUE(child->waitForFinished(60000));
    EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardError().toStdString();
    ASSERT_FALSE(folder.isEmpty());
    // The child inherits this process's environment, so both resolve the same temporary path.
    EXPECT_TRUE(folder.startsWith(QDir::tempPath()));
    EXPECT_FALSE(QFileInfo::exists(folder));
    // Nothing of it is left in the temporary folder either.
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + QStringLiteral("/Rotated_scan.tif")));
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + QStringLiteral("/ref.tmp")));
}

TEST_F(TargetImageTest, CropPointsAreSortedAndCheckedForARectangle)
{
    std::unique_ptr<TargetImage> image(TargetImage::create(scan, 2));
    ASSERT_TRUE(image);
    // Any order in, corner order out; three points store none but succeed; refusals store none.
    EXPECT_TRUE(image->setCropPoints({QPoint(50, 30), QPoint(10, 5), QPoint(50, 5), QPoint(10, 30)}));
    EXPECT_EQ(image->cropPoints(), (QList<QPoint>{QPoint(10, 5), QPoint(50, 5), QPoint(10, 30), QPoint(50, 30)}));
    struct Case {
        QList<QPoint> points;
        bool result;
    };
    // In turn: too few points, too many, a duplicate and a negative coordinate. The first case
    // also has to drop the four points stored above.
    const Case cases[] = {
        {{QPoint(1, 1), QPoint(5, 1), QPoint(1, 5)}, true},
        {{QPoint(1, 1), QPoint(5, 1), QPoint(1, 5), QPoint(5, 5), QPoint(3, 3)}, false},
        {{QPoint(1, 1), QPoint(1, 1), QPoint(1, 5), QPoint(5, 5)}, false},
        {{QPoint(-1, 1), QPoint(5, 1), QPoint(1, 5), QPoint(5, 5)}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(image->setCropPoints(c.points), c.result);
        EXPECT_FALSE(image->hasCropPoints());
    }
    // Coordinates equal to the width and height are accepted, so a crop may run along the outer
    // edge of a 61 by 37 image, one past its last pixel.
    EXPECT_TRUE(image->setCropPoints({QPoint(61, 0), QPoint(0, 0), QPoint(0, 37), QPoint(61, 37)}));
    EXPECT_TRUE(image->hasCropPoints());

    // Right angles within 2 degrees at the top-left and bottom-right corners.
    EXPECT_TRUE(image->isRectangular({QPoint(0, 0), QPoint(100, 0), QPoint(0, 100), QPoint(100, 100)}));
    // A top edge falling 3 in 100 is about 1.7 degrees off and passes; 4 in 100 is about 2.3
    // degrees and fails.
    EXPECT_TRUE(image->isRectangular({QPoint(0, 0), QPoint(100, 3), QPoint(0, 100), QPoint(100, 100)}));
    EXPECT_FALSE(image->isRectangular({QPoint(0, 0), QPoint(100, 4), QPoint(0, 100), QPoint(100, 100)}));
    EXPECT_FALSE(image->isRectangular({}));
    // The third length is the side opposite the angle: 9 + 16 = 25 makes it exactly a right angle.
    EXPECT_NEAR(TargetImage::rightAngleDeviation(3, 4, 5), 0.0, 1e-9);

    // The grey-ramp strip below the bottom crop points.
    ASSERT_TRUE(image->setCropPoints({QPoint(10, 5), QPoint(50, 5), QPoint(10, 30), QPoint(50, 30)}));
    ASSERT_TRUE(image->computeGrayRampCorners());
    // Type 2 has a margin of 45 and a height of 120, so x runs from 10 - 45 = -35 to 50 + 45 = 95
    // and y from 30 to 30 + 120 = 150. The strip is not clipped to the image.
    EXPECT_EQ(image->grayRampCorners(), (QList<QPoint>{QPoint(-35, 30), QPoint(95, 30), QPoint(-35, 150), QPoint(95, 150)}));
    image->clearCropPoints();
    EXPECT_TRUE(image->grayRampCorners().isEmpty());
}

TEST_F(TargetImageTest, TheGreyRampVerdicts)
{
    std::unique_ptr<TargetImage> image(TargetImage::create(scan, 2));       // white tolerance 50
    ASSERT_TRUE(image);
    // Builds a ramp with the given ends and mid grey between them, so only the ends can make one
    // case differ from another.
    auto ramp = [](QColor first, QColor last, int n = 24) {
        QList<QColor> g;
        for (int i = 0; i < n; ++i)
            g.append(i == 0 ? first : i == n - 1 ? last : QColor(128, 128, 128));
        return g;
    };
    // This ramp passes once a workflow is current, so the refusal here is due to the missing
    // workflow. The call must therefore stay ahead of the adoption on the next line.
    EXPECT_FALSE(image->checkGrayRampOrientation(ramp(QColor(250, 250, 250), QColor(5, 5, 5))));   // no workflow
    WorkFlow::adoptCurrentWorkflow(new ScannerProfileWorkflow(WorkflowEasyScannerProfile));
    struct Case {
        QColor first, last;
        bool passes;
        int hint;
    };
    // The hints tell the failures apart: 1 for a ramp running from dark to light, 3 for one that
    // darkens but only from 200 to 100, and 0 where the ends hardly differ or the light end is not
    // neutral.
    const Case cases[] = {{QColor(250, 250, 250), QColor(5, 5, 5), true, 2},
                          {QColor(5, 5, 5), QColor(250, 250, 250), false, 1},
                          {QColor(200, 200, 200), QColor(100, 100, 100), false, 3},
                          {QColor(128, 128, 128), QColor(120, 120, 120), false, 0},
                          {QColor(250, 180, 250), QColor(5, 5, 5), false, 0}};
    for (const Case& c : cases) {
        // Preset before each case so that a hint left by the previous one cannot pass for this
        // one's result.
        image->setOrientationHint(2);
        EXPECT_EQ(image->checkGrayRampOrientation(ramp(c.first, c.last)), c.passes) << c.first.name().toStdString();
        EXPECT_EQ(image->orientationHint(), c.hint) << c.first.name().toStdString();
    }
    image->setOrientationHint(2);
    // One colour short of the 24 needed: the ramp is refused and the hint keeps its earlier value.
    EXPECT_FALSE(image->checkGrayRampOrientation(ramp(QColor(250, 250, 250), QColor(5, 5, 5), 23)));
    EXPECT_EQ(image->orientationHint(), 2);
}

TEST_F(TargetImageTest, MakerCellsAndHctHolesAreLeftOutWhereTheyBelong)
{
    QList<QColor> colours;
    // Red and green together encode the index, so each colour is unique and shows where it came
    // from: 263 becomes (7, 1, 0).
    for (int i = 0; i < 264; ++i)
        colours.append(QColor(i % 256, i / 256, 0));
    QList<QColor> reduced = colours;
    // The second argument is the number of list entries per cell, 1 for colours and 4 for quad
    // corners. The same 24 cells' worth goes either way: 264 - 24 = 240, and 1056 - 96 = 960.
    TargetImage::removeVendorPatches(reduced, 1);
    ASSERT_EQ(reduced.size(), 240);
    EXPECT_EQ(reduced[18], colours[18]);
    EXPECT_EQ(reduced[19], colours[22]);          // 19, 20, 21 went
    QList<QPoint> quads;
    for (int i = 0; i < 1056; ++i)
        quads.append(QPoint(i, 0));
    TargetImage::removeVendorPatches(quads, 4);
    EXPECT_EQ(quads.size(), 960);

    // Only the Kodak targets have maker cells in their field.
    for (int type = 0; type < 16; ++type)
        EXPECT_EQ(TargetImage::hasVendorPatches(type), type >= 4 && type <= 6) << type;

    // The hole chart: 98 holes, 540 drawn cells, and the drawn cells are those that are sampled.
    int holes = 0;
    for (int r = 0; r < 22; ++r)
        for (int c = 0; c < 29; ++c)
            holes += FerrowHCTReflectiveImage::isHoleCell(r, c);
    EXPECT_EQ(holes, 98);
    QList<QPoint> grid;
    // x carries the cell number and y the corner, so a quad can still be traced to its cell after
    // the removal. Cell 30, for example, is row 1, column 1 of the 29 columns.
    for (int i = 0; i < 638; ++i)
        for (int k = 0; k < 4; ++k)
            grid.append(QPoint(i, k));
    FerrowHCTReflectiveImage::removeHoleCells(grid);
    ASSERT_EQ(grid.size(), 540 * 4);
    for (int i = 0; i < grid.size(); i += 4)
        EXPECT_FALSE(FerrowHCTReflectiveImage::isHoleCell(grid[i].x() / 29, grid[i].x() % 29)) << grid[i].x();
}

TEST_F(TargetImageTest, TheHctGridDrawnIsTheGridSampled)
{
    // Large enough that the crop corners, moved outwards by 13 pixels, still lie inside the image:
    // 653 is below 700 and 513 below 560.
    const QString big = writeTestImage(dir.filePath(QStringLiteral("big.tif")), 700, 560);
    ScannerProfileWorkflow* w = workflowWith(big, 13);
    TargetImage* image = w->targetImage();
    ASSERT_TRUE(image);
    const QList<QPoint> crop{QPoint(40, 30), QPoint(640, 30), QPoint(40, 500), QPoint(640, 500)};
    ASSERT_TRUE(image->setCropPoints(crop));
    QGraphicsScene scene;
    // No reference remembered: the check stands, the load fails and resets the model.
    EXPECT_TRUE(image->checkCropPoints(&scene));
    // The patch list keeps a place for every cell, holes included, while the drawn grid leaves the
    // 98 holes out. An index into one is therefore not an index into the other.
    EXPECT_EQ(w->patches().size(), 638);
    EXPECT_FALSE(w->referenceModel()->isReferenceLoaded());
    ASSERT_EQ(image->drawnGrid().size(), 540 * 4);
    // The sample areas of the extraction: the crop points moved 13 pixels outwards, half a pitch of
    // margin; every drawn cell is the sampled cell of its place.
    const QList<QPoint> sampled = ImagePatchesColorExtractor::instance()->patchSampleQuads(
        22, 29, QPoint(27, 17), QPoint(653, 17), QPoint(27, 513), QPoint(653, 513), false);
    QList<QPoint> expected;
    // The sampled quads run row by row with four corners per cell, so cell 637 is row 21, column
    // 28 and starts at corner 2548. Skipping the holes in the same order gives the drawn list.
    for (int cell = 0; cell < 638; ++cell)
        if (!FerrowHCTReflectiveImage::isHoleCell(cell / 29, cell % 29))
            expected += sampled.mid(cell * 4, 4);
    EXPECT_EQ(image->drawnGrid(), expected);
    // The outward move applies to the sampling alone. Were it stored, each further check would
    // enlarge the crop.
    EXPECT_EQ(image->cropPoints(), crop);
    EXPECT_EQ(scene.items().size(), 1);
    // Again on the same crop: the same grid and colours.
    const PatchList_t first = w->patches();
    EXPECT_TRUE(image->checkCropPoints(&scene));
    EXPECT_EQ(image->drawnGrid(), expected);
    ASSERT_EQ(w->patches().size(), first.size());
    // A step of 37 takes 18 patches spread over the whole chart.
    for (int i = 0; i < first.size(); i += 37) {
        std::array<double, 3> a{}, b{};
        scanRgb(first[i], a);
        scanRgb(w->patches()[i], b);
        EXPECT_EQ(a, b) << i;
    }
    // A crop that is no rectangle is refused with a warning and the grid goes.
    ASSERT_TRUE(image->setCropPoints({QPoint(40, 30), QPoint(640, 80), QPoint(40, 500), QPoint(640, 500)}));
    shown.clear();
    EXPECT_FALSE(image->checkCropPoints(&scene));
    ASSERT_EQ(shown.size(), 1);
    // The reason follows: the corner farthest from a right angle (5.21 degrees at the top left, rounded up).
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("The crop points are not valid. Please try again.\n\n")))
        << shown.first().toStdString();
    EXPECT_TRUE(shown.first().contains(QStringLiteral("are 5.3 degrees from a right angle; at most 2 degrees")))
        << shown.first().toStdString();
    EXPECT_TRUE(scene.items().isEmpty());
}

TEST_F(TargetImageTest, AnAutomaticCropThatFindsNothingSaysSoAndStoresNothing)
{
    for (int type : {2, 0}) {
        std::unique_ptr<TargetImage> image(TargetImage::create(scan, type));
        ASSERT_TRUE(image);
        // The spy has to be connected before the call, as a signal emitted earlier would be
        // missed. Failure must also announce completion, and exactly once.
        QSignalSpy done(image.get(), &TargetImage::sgAutoCropComplete);
        EXPECT_FALSE(image->autoCrop()) << type;
        EXPECT_EQ(done.count(), 1);
        EXPECT_FALSE(image->hasCropPoints());
        EXPECT_TRUE(scannerLogText().contains(
            QStringLiteral("Autocrop failed on image. Target=%1, File=%2.").arg(image->targetName(), scan)));
    }
    EXPECT_TRUE(scannerLogText().contains(QLatin1String("Failed to get top left crop point. Error code:")));
    EXPECT_TRUE(scannerLogText().contains(QLatin1String("Failed to get bottom right crop point. Error code:")));
    // The translated codes do not follow the order of the incoming ones: 14 becomes 11, while 79
    // and 80 become 9 and 10.
    EXPECT_EQ(TargetImage::recognitionErrorCode(0), 0);
    EXPECT_EQ(TargetImage::recognitionErrorCode(14), 11);
    EXPECT_EQ(TargetImage::recognitionErrorCode(79), 9);
    EXPECT_EQ(TargetImage::recognitionErrorCode(80), 10);
    EXPECT_EQ(TargetImage::recognitionErrorCode(5), -1);
}

TEST_F(TargetImageTest, AnEmptyPatchFieldStopsTheCropCheck)
{
    // Crop points on the image whose patch field the extraction cannot sample (a sliver of a quad):
    // the grey ramp alone is no target.
    ScannerProfileWorkflow* w = workflowWith(scan, 2);
    TargetImage* image = w->targetImage();
    // The area is only 3 by 2 pixels but has right angles, so it passes the shape test and the
    // refusal comes from the sampling.
    ASSERT_TRUE(image->setCropPoints({QPoint(0, 0), QPoint(3, 0), QPoint(0, 2), QPoint(3, 2)}));
    QGraphicsScene scene;
    shown.clear();
    EXPECT_FALSE(image->checkCropPoints(&scene));
    EXPECT_TRUE(w->patches().isEmpty());
    // The box holds the bare sentence, without the paragraph of reasons that a crop with skewed
    // corners adds.
    EXPECT_EQ(shown, QStringList{QStringLiteral("The crop points are not valid. Please try again.")});
}

} // namespace
