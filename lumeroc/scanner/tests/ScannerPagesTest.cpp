// The scanner image scene and pages on their own: crop marks placed by clicks on a view, never more
// than four and never off the image, removed for good; marks asked for from another thread; the
// load page's drops, refusals and many crop/erase cycles; the reference page's colour; the profile
// page's end of a build.
#include "ScannerLogReader.h"
#include "ScannerTestSupport.h"
#include "KeepLoggers.h"

#include "IccProfileView.h"
#include "ImageViewerScene.h"
#include "MessageBoxes.h"
#include "ScannerIccProfileModel.h"
#include "ScannerIccProfileView.h"
#include "ScannerLoadTargetView.h"
#include "ScannerPages.h"
#include "ScannerReferenceFiles.h"
#include "ScannerReferenceModel.h"
#include "ScannerReferenceView.h"
#include "BoxTexts.h"
#include "ScopedOverride.h"
#include "Exception.h"
#include "QuorlenSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace virtuallab;
using namespace scannertest;

namespace {

// Each test starts from and returns to empty process-wide state. TearDown runs before the members
// are destroyed, so the workflow goes while the factory override and the temporary directory still
// exist, and clearing the shared scene keeps one test's image and marks out of the next.
class ScannerPages_ : public ::testing::Test
{
protected:
    void TearDown() override
    {
        WorkFlow::adoptCurrentWorkflow(nullptr);
        ImageViewerScene::sharedScene()->clearScene();
    }
    // Collects the texts of message boxes. Tests clear it before an action and then count, so a
    // box shown twice fails as well as one not shown.
    lumeroc::test::BoxTexts boxes;
    // The tests use currentScannerProfileWorkflow() right after setCurrentWorkflow, so both
    // scanner types must give a ScannerProfileWorkflow here; other types get a plain WorkFlow.
    lumeroc::test::ScopedOverride<WorkFlow::Factory> factory{
        &WorkFlow::setFactory, [](eWorkflowType type) -> WorkFlow* {
            if (type == WorkflowEasyScannerProfile || type == WorkflowScannerProfile)
                return new ScannerProfileWorkflow(type);
            return new WorkFlow(type);
        }};
    QTemporaryDir dir;
};

// An uncompressed 8-bit RGB TIFF of one row, written byte by byte (wider than the scan library makes).
QString writeWideTiff(const QString& path, quint32 width)
{
    QByteArray out;
    // Low byte first, to match the "II" byte order mark written below.
    auto u16 = [&](quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) { u16(quint16(v & 0xffff)); u16(quint16(v >> 16)); };
    // Must equal the number of entry() calls below, because the offsets in the next line are
    // computed from it.
    const quint16 entries = 10;
    // The directory follows the 8-byte header. It takes 2 bytes for the count, 10 x 12 for the
    // entries and 4 for the next-directory offset, so bits is 8 + 2 + 120 + 4 = 134. Three 16-bit
    // depths take 6 bytes, so the pixels start at 140.
    const quint32 ifd = 8, bits = ifd + 2 + entries * 12 + 4, data = bits + 6;
    out.append("II");
    u16(42);
    u32(ifd);
    u16(entries);
    auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
        u16(tag);
        u16(type);
        u32(count);
        // The value field is 4 bytes wide. A single 16-bit value sits in its first half and is
        // padded with zero; a value that does not fit, such as the three bit depths, is replaced
        // by its file offset.
        if (type == 3 && count == 1) {
            u16(quint16(value));
            u16(0);
        } else {
            u32(value);
        }
    };
    // The entries stay in ascending tag order, as TIFF requires. None of them gives a resolution,
    // which the load page test needs for its scan without one.
    entry(256, 4, 1, width);
    entry(257, 4, 1, 1);
    entry(258, 3, 3, bits);
    entry(259, 3, 1, 1);
    entry(262, 3, 1, 2);
    entry(273, 4, 1, data);
    entry(277, 3, 1, 3);
    entry(278, 4, 1, 1);
    entry(279, 4, 1, width * 3);
    entry(284, 3, 1, 1);
    // Zero ends the chain of directories. The three depths that follow land at offset 134, where
    // the third entry points.
    u32(0);
    u16(8);
    u16(8);
    u16(8);
    // One strip of width * 3 bytes, 120000 for a width of 40000, as the strip's byte count says.
    // The grey is uniform, so an automatic crop has no target to find.
    out.append(QByteArray(int(width * 3), char(0x80)));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(out);
    // The QFile goes out of scope here, which flushes and closes it before the caller opens the
    // path.
    return path;
}

// A scene with a 300 x 300 image shown by a view of the same size, in crop mode.
struct SceneOnView {
    // Declared before the view, so the view is destroyed first and does not outlive the scene it
    // shows.
    ImageViewerScene scene;
    QGraphicsView view;
    SceneOnView()
    {
        QPixmap pixmap(300, 300);
        pixmap.fill(Qt::gray);
        scene.setImage(pixmap);
        // A fixed scene rectangle keeps the mapping from scene to view the same when marks are
        // added; otherwise the rectangle would grow with the items.
        scene.setSceneRect(0, 0, 300, 300);
        view.setScene(&scene);
        view.setFrameStyle(0);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Without a frame, the viewport holds the whole 300 x 300 scene with two pixels to spare,
        // so every image point can be clicked without scrolling.
        view.resize(302, 302);
        view.show();
        // The clicks map scene points through the view's geometry, which is settled only once the
        // window is shown.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        scene.setViewMode(2);
    }
    void click(const QPointF& p)
    {
        // Mouse events go to the viewport, not to the view, so the point is mapped to viewport
        // pixels.
        const QPoint at = view.mapFromScene(p);
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void drag(const QPointF& from, const QPointF& to)
    {
        const QPoint a = view.mapFromScene(from);
        const QPoint b = view.mapFromScene(to);
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, a);
        // Built by hand because QTest::mouseMove takes no button: the move has to report the left
        // button as held to count as a drag. Sent directly, it also arrives when its position lies
        // outside the viewport.
        QMouseEvent move(QEvent::MouseMove, b, view.viewport()->mapToGlobal(b), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &move);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, b);
    }
    QList<int> corners() const
    {
        QList<int> out;
        // The scene also holds the image item, so the type is checked before the cast.
        for (QGraphicsItem* item : scene.items(Qt::AscendingOrder))
            if (item->type() == CropMarkItem::Type)
                out << static_cast<CropMarkItem*>(item)->corner();
        return out;
    }
};

} // namespace

TEST_F(ScannerPages_, CornersFollowTheThirdsOfTheImage)
{
    // For a 300 x 300 image the thirds end at 100 and 200, and both limits are exclusive: x = 201
    // near the top gives corner 1 but x = 200 gives 0, and near the bottom x = 99 gives 2 but x =
    // 100 gives 0. Corner 0 stands for the top left and also for points in no corner, such as the
    // centre.
    const struct {
        QPointF p;
        int corner;
    } cases[] = {{{250, 50}, 1}, {{50, 250}, 2}, {{250, 250}, 3}, {{150, 150}, 0}, {{50, 50}, 0},
                 {{200, 50}, 0}, {{201, 50}, 1}, {{99, 201}, 2}, {{100, 250}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CropMarkCreator::cornerFor(c.p, 300, 300), c.corner) << c.p.x() << "," << c.p.y();
}

TEST_F(ScannerPages_, ClicksPlaceFourMarksOnTheImageAndNoMore)
{
    SceneOnView s;
    QSignalSpy added(&s.scene, &ImageViewerScene::sgCropPointAdded);
    const QPointF points[] = {{20, 20}, {280, 20}, {20, 280}, {280, 280}};
    for (int k = 0; k < 3; ++k)
        s.click(points[k]);
    // Three complete clicks emit nothing; the signal starts with the mark that completes the four.
    EXPECT_EQ(added.count(), 0);
    s.click(points[3]);
    // The fourth press and its release.
    EXPECT_EQ(added.count(), 2);
    EXPECT_EQ(s.scene.cropMarkCount(), 4);
    QList<QPoint> read;
    ASSERT_TRUE(s.scene.cropMarkPositions(read));
    // Compared as sets, since the stacking order of the marks does not matter, only that each
    // corner is taken once.
    EXPECT_EQ(QSet<int>({s.corners()[0], s.corners()[1], s.corners()[2], s.corners()[3]}), QSet<int>({0, 1, 2, 3}));

    // With image and four marks (five items) a fifth click adds nothing.
    ASSERT_EQ(s.scene.items().size(), 5);
    s.click(QPointF(150, 150));
    // Bypasses the mouse handling, so the limit of four has to hold in addCropMark itself.
    s.scene.addCropMark(QPointF(160, 160), false);
    EXPECT_EQ(s.scene.cropMarkCount(), 4);

    // A mark dragged beyond the image stays on its edge.
    s.drag(QPointF(280, 280), QPointF(340, 330));
    read.clear();
    ASSERT_TRUE(s.scene.cropMarkPositions(read));
    for (const QPoint& p : read) {
        EXPECT_GE(p.x(), 0);
        EXPECT_LT(p.x(), 300);
        EXPECT_GE(p.y(), 0);
        EXPECT_LT(p.y(), 300);
    }
    // Clicks outside the image and in the reference mode add nothing.
    s.scene.clearCropMarks();
    EXPECT_EQ(s.scene.items().size(), 1);
    s.scene.setViewMode(1);
    s.click(QPointF(40, 40));
    EXPECT_EQ(s.scene.cropMarkCount(), 0);
    s.scene.setViewMode(2);
    // Each coordinate is moved to the nearest pixel of the image on its own: x from -30 to 0, y
    // from 500 to 299, the last row.
    s.scene.addCropMark(QPointF(-30, 500), false);
    read.clear();
    s.scene.cropMarkPositions(read);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first(), QPoint(0, 299));
}

TEST_F(ScannerPages_, MarksAskedForFromAnotherThreadAreMadeOnTheGuiThreadOrGivenUp)
{
    SceneOnView s;
    CropMarkCreator creator;
    // Written by the worker and read by the GUI thread. The result is stored before done is set,
    // so once the loop below sees done the result is there too.
    std::atomic<QGraphicsItem*> result{nullptr};
    std::atomic<bool> done{false};
    std::unique_ptr<QThread> worker(QThread::create([&] {
        result = creator.createCropMark(&s.scene, 1, QPointF(42, 43), QCursor(Qt::CrossCursor));
        done = true;
    }));
    worker->start();
    QElapsedTimer limit;
    limit.start();
    // The worker waits in createCropMark until the GUI thread serves its request, so events must
    // be processed here; a plain wait() on the worker would leave the request unserved.
    while (!done && limit.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(worker->wait(20000));
    ASSERT_NE(result.load(), nullptr);
    EXPECT_EQ(result.load()->scenePos(), QPointF(42, 43));
    EXPECT_EQ(s.scene.cropMarkCount(), 1);

    // The GUI thread busy for longer than the request waits: the request is given up and its late
    // event makes no mark. The GUI thread serves nothing until the worker has ended, so a short wait
    // proves the same as the program's own.
    creator.setWaitMilliseconds(100);
    done = false;
    std::unique_ptr<QThread> second(QThread::create([&] {
        result = creator.createCropMark(&s.scene, 1, QPointF(60, 60), QCursor(Qt::CrossCursor));
        done = true;
    }));
    second->start();
    // No events are processed during this wait, which keeps the GUI thread busy from the worker's
    // point of view until its 100 ms are over.
    ASSERT_TRUE(second->wait(CropMarkCreator::kWaitMilliseconds + 20000));
    // The variable still held the first mark, so null shows that the second call returned and gave
    // up.
    EXPECT_EQ(result.load(), nullptr);
    // Delivers the request left in the queue; the count stays at 1 only if the abandoned request
    // is recognised.
    QCoreApplication::processEvents();
    EXPECT_EQ(s.scene.cropMarkCount(), 1);
}

TEST_F(ScannerPages_, DroppedUrlsAndTiffNames)
{
    // Percent escapes are decoded as UTF-8, the scheme's case is ignored, and a plain path without
    // a scheme is taken as it is. A URL that is not a local file gives an empty path.
    const struct {
        QString url;
        QString path;
    } urls[] = {
        {QStringLiteral("file:///home/user/Scan%20%C3%A4%201.TIF"), QStringLiteral("/home/user/Scan \u00e4 1.TIF")},
        {QStringLiteral("FILE:///tmp/a.tif"), QStringLiteral("/tmp/a.tif")},
        {QStringLiteral("/tmp/plain path.tiff"), QStringLiteral("/tmp/plain path.tiff")},
        {QStringLiteral("http://example.org/scan.tif"), QString()},
    };
    for (const auto& u : urls)
        EXPECT_EQ(ScannerLoadTargetView::droppedPath(QUrl(u.url)), u.path) << u.url.toStdString();
    for (const char* name : {"scan.tif", "scan.TIF", "scan.tiff", "Scan.Tiff"})
        EXPECT_TRUE(ScannerLoadTargetView::isTiffName(QString::fromLatin1(name))) << name;
    // Only the last suffix counts, so "tif.jpg" is no TIFF.
    for (const char* name : {"scan.png", "scan", "tif.jpg"})
        EXPECT_FALSE(ScannerLoadTargetView::isTiffName(QString::fromLatin1(name))) << name;
}

TEST_F(ScannerPages_, TheLoadPageRefusesWhatItCannotUseAndSurvivesManyCropCycles)
{
    WorkFlow::setCurrentWorkflow(WorkflowEasyScannerProfile);
    ScannerLoadTargetView page;
    ScannerReferenceView reference;
    // Registers pointers to two local objects; the last line of the test withdraws them before the
    // pages are destroyed.
    ScannerPages::setPages(&page, &reference, nullptr, nullptr);
    page.resize(1000, 700);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ImageViewerScene* scene = ImageViewerScene::sharedScene();

    // A compressed scan and one wider than the pipeline's coordinates are refused.
    const QString plain = writeTestImage(dir.filePath(QStringLiteral("plain.tif")), 61, 37);
    const QString lzw = dir.filePath(QStringLiteral("lzw.tif"));
    // Needs the libtiff command line tools. If tiffcp cannot be started, execute() returns a
    // negative code and the test fails here instead of skipping the case.
    ASSERT_EQ(QProcess::execute(QStringLiteral("tiffcp"), {QStringLiteral("-c"), QStringLiteral("lzw"), plain, lzw}), 0);
    const QString wide = writeWideTiff(dir.filePath(QStringLiteral("wide.tif")), 40000);
    // An independent reader has to accept the handwritten file, so that its refusal below is due
    // to the width and not to a malformed file.
    QProcess tiffinfo;
    tiffinfo.start(QStringLiteral("tiffinfo"), {wide});
    ASSERT_TRUE(tiffinfo.waitForFinished(30000));
    ASSERT_TRUE(QString::fromLocal8Bit(tiffinfo.readAllStandardOutput()).contains(QStringLiteral("Image Width: 40000")));
    for (const QString& path : {lzw, wide}) {
        SCOPED_TRACE(path.toStdString());
        boxes.clear();
        page.loadImage(path);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes.first().contains(QStringLiteral("compressed")) || boxes.first().contains(QStringLiteral("Failed to create target image")))
            << boxes.first().toStdString();
        ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
        ASSERT_NE(workflow, nullptr);
        // A refusal keeps the workflow but leaves it without a target image, with the page on its
        // first view and nothing in the scene.
        EXPECT_EQ(workflow->targetImage(), nullptr);
        EXPECT_EQ(page.stackedWidget()->currentIndex(), 0);
        EXPECT_TRUE(scene->items().isEmpty());
    }

    // A scan without resolution whose crop fails: the message says the resolution is unknown, once,
    // and asks nothing.
    boxes.clear();
    // Made by the same writer as the refused file and only narrower, so it loads.
    page.loadImage(writeWideTiff(dir.filePath(QStringLiteral("nores.tif")), 300));
    ASSERT_NE(WorkFlow::currentScannerProfileWorkflow()->targetImage(), nullptr);
    EXPECT_TRUE(page.messageWidget()->isVisibleTo(&page));
    page.on_btnAutoCrop_clicked();
    // The message is already visible after the load; the count catches a second crop attempt that
    // repeats the sentence.
    EXPECT_EQ(page.autoCropMessage()->text().count(QStringLiteral("resolution of the scan is unknown")), 1)
        << page.autoCropMessage()->text().toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();

    // A lab scan: cropped automatically, then twenty erase/crop cycles leave only the image.
    QString error;
    lumeroc::test::TestLab testLab;
    std::unique_ptr<VirtualLab> lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    CaptureTruth truth;
    const QString scan = capture(*lab, 2, 3.0, dir.filePath(QStringLiteral("scan.tif")), truth);
    // Arguments are the step and whether it is green. The last emission is the current state, so
    // the checks below read last().
    QSignalSpy green(&page, &ScannerLoadTargetView::sgWorkflowStepSetGreen);
    boxes.clear();
    page.loadImage(scan);
    ASSERT_FALSE(green.isEmpty());
    EXPECT_EQ(green.last().at(0).toInt(), int(StepScannerLoadTarget));
    EXPECT_TRUE(green.last().at(1).toBool());
    EXPECT_EQ(WorkFlow::currentScannerProfileWorkflow()->patches().size(), 288);
    for (int cycle = 0; cycle < 20; ++cycle) {
        page.on_btnEraseCrop_clicked();
        // Only the image item may remain. A mark left behind would raise this count, and the trace
        // names the cycle.
        ASSERT_EQ(scene->items().size(), 1) << cycle;
        page.on_btnAutoCrop_clicked();
        ASSERT_EQ(scene->cropMarkCount(), 4) << cycle;
    }
    page.on_btnEraseCrop_clicked();
    EXPECT_EQ(scene->items().size(), 1);
    EXPECT_FALSE(green.last().at(1).toBool());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();

    // A quarter turn and back: the turned copy is shown and cropped afresh each time.
    TargetImage* image = WorkFlow::currentScannerProfileWorkflow()->targetImage();
    const QSize upright(image->imageWidth(), image->imageHeight());
    page.on_btnRotateClockwise_clicked();
    EXPECT_EQ(QSize(image->imageHeight(), image->imageWidth()), upright);
    EXPECT_EQ(scene->imageRect().size(), QSize(upright.height(), upright.width()));
    EXPECT_TRUE(QFileInfo(image->imagePath()).fileName().startsWith(QStringLiteral("Rotated_")));
    page.on_btnRotateAntiClockwise_clicked();
    EXPECT_EQ(QSize(image->imageWidth(), image->imageHeight()), upright);
    EXPECT_TRUE(green.last().at(1).toBool());
    EXPECT_EQ(scene->cropMarkCount(), 4);
    EXPECT_EQ(WorkFlow::currentScannerProfileWorkflow()->patches().size(), 288);
    boxes.clear();

    // A Tintgrid type is green on the reference page only with its reference loaded.
    WorkFlow::setCurrentWorkflow(WorkflowEasyScannerProfile);
    ScannerProfileWorkflow* fresh = WorkFlow::currentScannerProfileWorkflow();
    fresh->referenceModel()->setTargetType(0);
    QSignalSpy referenceGreen(&reference, &ScannerReferenceView::sgWorkflowStepSetGreen);
    reference.onUpdateView();
    ASSERT_FALSE(referenceGreen.isEmpty());
    EXPECT_FALSE(referenceGreen.last().at(1).toBool());
    ScannerPages::setPages(nullptr, nullptr, nullptr, nullptr);
}

TEST_F(ScannerPages_, TheProfilePageIsGreenOnlyAfterAGoodBuild)
{
    WorkFlow::setCurrentWorkflow(WorkflowEasyScannerProfile);
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    ScannerIccProfileView page(workflow->profileModel());
    QSignalSpy green(&page, &ScannerIccProfileView::sgWorkflowStepSetGreen);
    // No build has run in this workflow, so the page must stay on its "not generated" view
    // whatever the status, even 0. Status 53 alone shows no box; the others show exactly one.
    for (int status : {53, 0, 79, 1}) {
        SCOPED_TRACE(status);
        boxes.clear();
        green.clear();
        page.onProfileCreationFinish(true, QString(), status);
        ASSERT_FALSE(green.isEmpty());
        // Checks each emission, not just the last, so a short flash of green fails too.
        for (const QList<QVariant>& emitted : green)
            EXPECT_FALSE(emitted.at(1).toBool());
        EXPECT_EQ(page.form().profileViewStackedWidget->currentWidget(), page.form().profileNotGenPage);
        EXPECT_EQ(boxes.size(), status == 53 ? 0 : 1);
    }
    // Without a profile the six figures say so.
    page.fillStatistics();
    for (QLabel* label : {page.form().lblDeltaEAll, page.form().lblDeltaECMC, page.form().lblInGamut,
                          page.form().lblOutGamut, page.form().lblDeltaEInGamut, page.form().lblDeltaE_CMCInGamut})
        EXPECT_EQ(label->text(), ScannerIccProfileView::notAvailableText());

    // Another page model is refused.
    struct OtherModel : IccProfileModel {
        void clearProfileName() override {}
        void setProfileName(const QString&) override {}
        QString profileName() override { return {}; }
        bool isDataComplete() override { return false; }
        QString hotFolderPath() override { return {}; }
        bool isHotFolderUsed() override { return false; }
        int measuredPatchCount() override { return 0; }
        bool hasMeasurements() override { return false; }
        PatchList_t measuredPatches() override { return {}; }
        bool isAmbientMonitoringAvailable() override { return false; }
    } other;
    EXPECT_THROW(ScannerIccProfileView(&other, nullptr), Exception);

    // The version is stored as its number; the old texts are read as before.
    const struct {
        // Key 0 is version 2 and key 1 is version 4. An empty setting falls back to key 1.
        const char* stored;
        int key;
    } versions[] = {{"Version 2", 0}, {"2", 0}, {"Version 4 (default)", 1}, {"4", 1}, {"", 1}};
    for (const auto& v : versions) {
        QuorlenSettings::instance()->setValue(QStringLiteral("Scanner Icc Version"), QString::fromLatin1(v.stored));
        EXPECT_EQ(ScannerIccProfileModel::storedVersionKey(), v.key) << v.stored;
        // activate() takes the stored setting into the workflow, so both readers of the setting
        // are checked against the same row.
        workflow->activate();
        EXPECT_EQ(workflow->iccVersionChoice(), v.key) << v.stored;
    }
    // The loop ended with an empty setting and choice 1, so both checks below see a real change.
    // The argument is the key 0, while the setting receives the version number "2".
    workflow->profileModel()->onVersionChosen(0);
    EXPECT_EQ(QuorlenSettings::instance()->value(QStringLiteral("Scanner Icc Version")).toString(), QStringLiteral("2"));
    EXPECT_EQ(workflow->iccVersionChoice(), 0);
}
