// The patch grid, its cells, the patch column and the lock label on a real X display (xvfb-run):
// pictures of the grid per frame mode and of a compare grid with hover and annotation frames, saved
// for a person to look at (LUMEROC_GALLERY_DIR, default /tmp/lumeroc-patchsets-gallery); the
// painted halves of a measured cell against the display colours of its target and measurement; the
// column's geometry; the lock label's letter and lock.
#include "PatchGridFakes.h"
#include "PatchGridHost.h"

#include "ColorChartView.h"
#include "ColorMimeData.h"
#include "ColorSample.h"
#include "CxfWrapper.h"
#include "ImagePatchSetModel.h"
#include "ImagePatchSetView.h"
#include "LabColorValue.h"
#include "LockLabel.h"
#include "MeasuredColorValue.h"
#include "PatchColumnWidget.h"
#include "PatchCompareItem.h"
#include "PatchControlItem.h"
#include "PatchWidget.h"
#include "ProfilesDirectory.h"
#include "RgbColorValue.h"
#include "SpectralColorValue.h"
#include "SpotColorPatchSetModel.h"
#include "SpotColorPatchSetView.h"
#include "StyledSnapshot.h"
#include "TempHome.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QStackedWidget>
#include <QUrl>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace patchgridtest;

namespace {

QString galleryFolder()
{
    return lumeroc::test::galleryFolder(QStringLiteral("/tmp/lumeroc-patchsets-gallery"));
}

// Shows the widget until it is exposed, its grid's frame has stopped gliding (bounded wait) and it
// has painted, then saves what it shows.
QImage shoot(QWidget& widget, const QString& name, const PatchGridScene* scene = nullptr)
{
    // The window is raised and activated as well as shown, because a cell's double-click later
    // looks for its viewer slot in the active window.
    widget.show();
    widget.raise();
    widget.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QElapsedTimer clock;
    clock.start();
    // The glide advances with the event loop, so events are pumped in slices of at most 20 ms
    // until it ends or 5 seconds pass. Without a scene the loop is skipped.
    while (scene && scene->isGliding() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(scene && scene->isGliding());
    widget.repaint();
    QCoreApplication::processEvents();
    // A fixed pixel format gives the callers plain opaque RGB to compare, whatever format the grab
    // came in.
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(image.save(galleryFolder() + "/" + name + ".png")) << name.toStdString();
    return image;
}

void expectNear(const QColor& got, const QColor& want, int tolerance, const char* what)
{
    EXPECT_NEAR(got.red(), want.red(), tolerance) << what;
    EXPECT_NEAR(got.green(), want.green(), tolerance) << what;
    EXPECT_NEAR(got.blue(), want.blue(), tolerance) << what;
}

// A chart page of 4 x 6 whose first eight patches are measured (their colour shifted in b*).
void measureSome(FakeMeasurement& model, int count)
{
    // Stops at the end of the list when count is larger than it.
    for (int i = 0; i < count && i < model.list.size(); ++i) {
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(model.list[i].targetColor(target) && target);
        const QVector<double> lab = target->coordinates();
        // Stored under condition 0 with L* raised by 6 and b* by 30, a* unchanged: the first patch
        // of a chart page goes from Lab 20, -40, 10 to 26, -40, 40. The shift must stay large
        // enough for the two halves of a cell to be told apart.
        model.list[i].addMeasuredColor(0, new KvCT::LabColorValue(lab[0] + 6, lab[1], lab[2] + 30));
    }
}

} // namespace

// Each mode gets its own model and host, so no selection or frame carries over from the mode
// before.
TEST(PatchGridHostTest, TheGridInEveryFrameMode)
{
    struct Case {
        int mode;
        const char* name;
        int advances;
    };
    // The number of advances moves the frame off its starting place before the picture is taken;
    // the spot mode takes eight steps, the others one or two.
    const QList<Case> cases{{0, "grid-rows", 1}, {1, "grid-row-pairs", 1}, {2, "grid-columns", 2}, {3, "grid-spots", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMeasurement model;
        // Three full rows of six and a last row of four make 22 patches, so the page also shows a
        // short last row.
        model.list = chartPage(1, 4, 6, 4);
        model.rows[1] = 4;
        model.columns = 6;
        // Eight measured patches cover the whole first row and two cells of the second, which puts
        // measured and unmeasured cells side by side.
        measureSome(model, 8);
        PatchGridHost host;
        host.scene.setFrameMode(c.mode);
        host.scene.drawPage(&model, 1);
        // Six by four cells of 100 units plus 200 units of surround give 800 x 600 scene units,
        // shown at 0.8 in a 640 x 480 window.
        host.showRect(QRectF(0, 0, 6 * 100 + 200, 4 * 100 + 200), 0.8);
        host.scene.redrawSelection();
        for (int i = 0; i < c.advances; ++i)
            host.scene.advanceSelection();
        const QImage image = shoot(host, QString::fromLatin1(c.name), &host.scene);
        ASSERT_FALSE(image.isNull());
        QGraphicsPixmapItem* frame = host.scene.frame(c.mode);
        ASSERT_TRUE(frame && frame->isVisible());
        // Inside the frame's band the picture shows (grey), not the cell or the background.
        const QPointF band = frame->mapToScene(QPointF(frame->pixmap().width() / 2.0, 2.5));
        // The sample lies halfway along the frame's top edge, 2.5 units down. It is mapped from
        // the frame item to the scene and then to view pixels, so it follows the frame wherever
        // the advances have moved it.
        const QColor edge = image.pixelColor(host.view->mapFromScene(band));
        EXPECT_LT(std::abs(edge.red() - edge.blue()), 12) << "grey band";
    }
}

TEST(PatchGridHostTest, AMeasuredCellShowsTargetAndMeasurementHalves)
{
    FakeMeasurement model;
    model.list = chartPage(1, 2, 3);
    model.rows[1] = 2;
    model.columns = 3;
    // Patch 0 alone is measured; patch 1 stays without a reading and serves below as the
    // unmeasured cell.
    measureSome(model, 1);
    PatchGridHost host;
    host.scene.drawPage(&model, 1);
    host.showRect(QRectF(0, 0, 3 * 100 + 200, 2 * 100 + 200));
    const QImage image = shoot(host, "cell-halves", &host.scene);
    KvCT::ColorValue* target = nullptr;
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* reading = nullptr;
    ASSERT_TRUE(model.list[0].targetColor(target) && target);
    ASSERT_TRUE(model.list[0].measuredColorByIndex(0, measured) && measured && measured->colorValueByIndex(0, reading));
    // The wanted colours come from the model's own values, so the test compares the painting with
    // the display conversion and not with fixed numbers.
    const QColor wantTarget = target->displayRGB(-1), wantMeasured = reading->displayRGB(-1);
    // Stops the test if the two colours are close, since the checks of the halves would then pass
    // even with the halves swapped.
    ASSERT_GT(std::abs(wantTarget.blue() - wantMeasured.blue()) + std::abs(wantTarget.red() - wantMeasured.red()), 20)
        << "the halves differ visibly";
    // Takes coordinates relative to the first cell, whose corner lies at scene point (90, 90):
    // at(25, 25) reads scene point (115, 115).
    auto at = [&](qreal x, qreal y) { return image.pixelColor(host.view->mapFromScene(QPointF(90 + x, 90 + y))); };
    // The cell is split along the diagonal from its lower left to its upper right, where x + y =
    // 100. The point (25, 25) adds up to 50 and lies above it, (75, 75) adds up to 150 and lies
    // below.
    expectNear(at(25, 25), wantTarget, 1, "upper-left half: target");
    expectNear(at(75, 75), wantMeasured, 1, "lower-right half: measurement");
    // An unmeasured cell is its target all over.
    model.list[1].targetColor(target);
    // The second cell is read in its lower right, where a reading would have shown.
    expectNear(at(100 + 75, 75), target->displayRGB(-1), 1, "unmeasured cell");
    // A chart without targets: the measured cell is one square in the measured colour.
    model.onlyMeasured = true;
    // The flag is read from the model when the page is drawn, so the page is cleared and drawn
    // again after the change.
    host.scene.clear();
    host.scene.drawPage(&model, 1);
    const QImage only = shoot(host, "cell-measured-only", &host.scene);
    const QPoint ul = host.view->mapFromScene(QPointF(90 + 25, 90 + 25));
    // Read at the upper-left point that showed the target before; finding the measured colour
    // there shows that the cell is no longer split.
    expectNear(only.pixelColor(ul), wantMeasured, 1, "measured only");
    // A double-click opens the patch viewer for that cell and switches to spot reading.
    QTest::mouseDClick(host.view->viewport(), Qt::LeftButton, Qt::NoModifier,
                       host.view->mapFromScene(QPointF(90 + 150, 90 + 150)));
    // Scene point (240, 240) lies 150 units into the grid both ways, in the cell at 0-based row 1,
    // column 1. Its index is 1 * 3 + 1 = 4, while the scene reports the selected row and column
    // counted from 1, hence 2 and 2 below.
    EXPECT_EQ(host.viewerRequests, QList<int>{4});
    EXPECT_EQ(host.scene.frameMode(), 3);
    EXPECT_EQ(host.scene.selectedRow(), 2);
    EXPECT_EQ(host.scene.selectedColumn(), 2);
}

TEST(PatchGridHostTest, ACompareGridWithHoverAndAnnotationFrames)
{
    FakeDetails details(12);
    FakeDataSets sets;
    for (int i = 0; i < 12; ++i) {
        KvCT::Patch a, b;
        // Both sets drift through L* and a* from row to row, with set B always 2 lighter, 2 lower
        // in a* and 6 higher in b*. Row 3 holds Lab 45, 26, 20 against 47, 24, 26. The sets use
        // different conditions, 0 and 2, so each must be looked up under its own.
        a.addMeasuredColor(sets.conditionA, new KvCT::LabColorValue(30 + 5 * i, 50 - 8 * i, 20));
        b.addMeasuredColor(sets.conditionB, new KvCT::LabColorValue(32 + 5 * i, 48 - 8 * i, 26));
        details.setA << a;
        details.setB << b;
    }
    // Row 11: set A holds XYZ only, which set A does not show (white); set B shows its XYZ.
    details.setA[11] = KvCT::Patch();
    // The fresh patch drops the Lab reading added in the loop, which would otherwise still be
    // there to paint.
    details.setA[11].addMeasuredColor(sets.conditionA, new KvCT::XYZColorValue(20, 12, 5));
    details.setB[11] = KvCT::Patch();
    details.setB[11].addMeasuredColor(sets.conditionB, new KvCT::XYZColorValue(20, 12, 5));
    details.annotations[2] = QColor(230, 40, 40);
    details.annotations[5] = QColor(40, 200, 60);
    PatchGridHost host;
    QRectF extent;
    host.scene.drawPatches(PatchList_t{}, &details, &sets, 2, 2, 4, extent);
    ASSERT_EQ(extent.size(), QSizeF(100, 100));
    host.view->setMouseTracking(true);
    // At four pixels per unit the window is 480 x 380, and a 2-unit frame is 8 pixels wide, enough
    // to sample inside it.
    host.showRect(QRectF(-10, -10, 120, 95), 4.0);
    QList<PatchCompareItem*> cells;
    // The cast is unchecked and relies on the scene holding nothing but compare cells at this
    // point. Items come from the bottom of the stack upwards, and the checks below count on
    // cells[i] showing row i.
    for (QGraphicsItem* item : host.scene.items(Qt::AscendingOrder))
        cells << static_cast<PatchCompareItem*>(item);
    ASSERT_EQ(cells.size(), 12);
    shoot(host, "compare-grid");
    // Hover cell 5 (annotated) and cell 0 (plain) in turn.
    QList<int> hovered;
    QObject::connect(&host.scene, &PatchGridScene::sgPatchMouseHover,
                     [&](const QAbstractItemModel*, int row) { hovered << row; });
    // Cells are 25 units wide, four to a row, so (37, 37) is the middle of cell 5, in the second
    // row and second column.
    QTest::mouseMove(host.view->viewport(), host.view->mapFromScene(QPointF(25 + 12, 25 + 12)));
    QElapsedTimer clock;
    clock.start();
    // The hover reaches the cell through the event loop, so events are pumped until it arrives or
    // 3 seconds pass.
    while (!cells[5]->hovered() && clock.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(cells[5]->hovered());
    EXPECT_TRUE(hovered.contains(5));
    const QImage image = shoot(host, "compare-grid-hover");
    // Reads a point given in the cell's own units, by adding the cell's position in the scene.
    auto pixel = [&](int cell, qreal x, qreal y) {
        return image.pixelColor(host.view->mapFromScene(cells[cell]->pos() + QPointF(x, y)));
    };
    // The 4-unit hover frame of an annotated cell in its colour (at offA + 0.5), the 2-unit
    // annotation frame at offB.
    expectNear(pixel(5, 2.6, 12.5), QColor(40, 200, 60), 40, "hover frame in the annotation colour");
    expectNear(pixel(2, 1.0, 12.5), QColor(230, 40, 40), 40, "annotation frame");
    // In a compare cell set A fills the lower-right half and set B the upper left: in 25 units,
    // (17, 17) lies below the diagonal and (7, 7) above it.
    expectNear(pixel(11, 17, 17), Qt::white, 2, "set A holding XYZ only is white");
    const QColor b = pixel(11, 7, 7);
    EXPECT_FALSE(b.red() > 245 && b.green() > 245 && b.blue() > 245) << "set B shows its XYZ";
    // The wanted colours come from the cell itself, so these two lines check which half each set
    // fills, not the colour conversion.
    expectNear(pixel(0, 17, 17), cells[0]->dataSetColor(1), 2, "set A's half");
    expectNear(pixel(0, 7, 7), cells[0]->dataSetColor(2), 2, "set B's half");
}

TEST(PatchGridHostTest, PatchColumnsAndLockLabels)
{
    struct Case {
        int margin;
        QString caption;
        QSize size;
        QRect captionGeometry;   // empty: hidden
    };
    // Five patches in steps of 26, each 36 high, end at 4 * 26 + 36 = 140, and 10 more make the
    // height of 150. A caption adds a gap of 2 and its own 30, giving 182. A margin of 2 adds 4 to
    // width and height, giving 58 x 186, and a negative margin counts as 0.
    const QList<Case> cases{{0, QString(), QSize(54, 150), QRect()},
                            {-3, QString(), QSize(54, 150), QRect()},
                            {0, QStringLiteral("1"), QSize(54, 182), QRect(0, 152, 54, 30)},
                            {2, QStringLiteral("1"), QSize(58, 186), QRect(0, 156, 58, 30)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margin);
        PatchColumnWidget column(5, 54, 26, 10, c.margin, 10, false, c.caption);
        EXPECT_EQ(column.size(), c.size);
        if (c.captionGeometry.isEmpty()) {
            // The column is not shown here, so isVisible() would be false for any caption;
            // isHidden() tells whether the caption itself was hidden.
            EXPECT_TRUE(column.caption()->isHidden());
        } else {
            EXPECT_FALSE(column.caption()->isHidden());
            EXPECT_EQ(column.caption()->geometry(), c.captionGeometry);
        }
        const int m = std::max(0, c.margin);
        ASSERT_EQ(column.patches().size(), 5);
        // Patch 1 starts one step of 26 below the margin and is 36 high, so it reaches 10 beyond
        // the place where the next step begins.
        EXPECT_EQ(column.patches()[1]->geometry(), QRect(m, m + 26, 54, 36));
    }
    PatchColumnWidget top(3, 40, 20, 8, 0, 12, true, QStringLiteral("A"));
    // The first patch starts 12 below the top although the margin is 0.
    EXPECT_EQ(top.patches()[0]->pos(), QPoint(0, 12));
    QWidget strip;
    strip.setAutoFillBackground(true);
    strip.setPalette(QPalette(QColor(40, 40, 40)));
    auto* row = new QHBoxLayout(&strip);
    const QList<QColor> inks{QColor(0, 160, 230), QColor(230, 0, 130), QColor(250, 230, 0), QColor(30, 30, 30)};
    for (int k = 0; k < 4; ++k) {
        auto* column = new PatchColumnWidget(5, 54, 26, 10, 2, 10, false, QString::number(k + 1), &strip);
        for (int i = 0; i < 5; ++i) {
            // A factor of 100 leaves the ink as it is and each patch adds 30, so the column
            // brightens from its first patch to its last, at 220.
            column->setColor(i, inks[k].lighter(100 + 30 * i));
            column->patches()[i]->setState(1);
        }
        row->addWidget(column);
    }
    shoot(strip, "patch-columns");

    // Four ink labels: the letter only from lockText, the lock behind it when locked.
    QWidget inkRow;
    inkRow.setAutoFillBackground(true);
    // The grey of 70 stays below the threshold of 100 used in litPixels, so the background adds
    // nothing to the counts.
    inkRow.setPalette(QPalette(QColor(70, 70, 70)));
    auto* labels = new QHBoxLayout(&inkRow);
    QList<LockLabel*> locks;
    for (const char* ink : {"C", "M", "Y", "K"}) {
        auto* label = new LockLabel(&inkRow);
        label->setFixedSize(45, 45);
        label->setLockText(QString::fromLatin1(ink));
        label->setLocked(true);
        labels->addWidget(label);
        locks << label;
    }
    auto* bare = new LockLabel(&inkRow);
    bare->setFixedSize(45, 45);
    // Neither lock text nor locked state is set on this label, so anything bright in it could come
    // only from the QLabel text.
    bare->setText(QStringLiteral("C"));   // the QLabel text is never drawn
    labels->addWidget(bare);
    const QImage locked = shoot(inkRow, "lock-labels");
    // Counts the pixels brighter than 100 within a label, reading the picture taken while the
    // labels were locked. The label's geometry serves as pixel coordinates, which needs a device
    // pixel ratio of 1.
    auto litPixels = [&](QWidget* w) {
        const QImage part = locked.copy(w->geometry());
        int lit = 0;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                lit += qGray(part.pixel(x, y)) > 100;
        return lit;
    };
    EXPECT_GT(litPixels(locks[0]), 300) << "the white lock";
    EXPECT_EQ(litPixels(bare), 0) << "no letter, no lock";
    for (LockLabel* label : locks)
        label->setLocked(false);
    inkRow.repaint();
    const QImage open = inkRow.grab().toImage();
    const QImage openC = open.copy(locks[0]->geometry());
    // Counted afresh on the new picture, because litPixels stays bound to the locked one.
    int lit = 0;
    for (int y = 0; y < openC.height(); ++y)
        for (int x = 0; x < openC.width(); ++x)
            lit += qGray(openC.pixel(x, y)) > 100;
    EXPECT_GT(lit, 0) << "the letter";
    // The right side still reads the locked picture, so the same label is compared without and
    // with its lock.
    EXPECT_LT(lit, litPixels(locks[0])) << "without the lock";
}

// The spot-colour and image panes, empty (their hints) and filled, for a person to look at; a
// filled pane shows its patch page.
TEST(PatchGridHostTest, ThePanesEmptyAndFilled)
{
    SpotColorPatchSetModel spotModel(CxfWrapper::instance());
    spotModel.setTargetColorProfilePath(ProfilesDirectory::instance()->srgbProfilePath());
    SpotColorPatchSetView spot(&spotModel, nullptr);
    spot.resize(459, 639);
    shoot(spot, "spot-pane-empty");
    // Page 0 of the stack holds the hints and page 1 the patches; loading colours must switch from
    // one to the other.
    EXPECT_EQ(spot._spotStackWidget->currentIndex(), 0);
    KvCT::LabColorValue red(45, 62, 40), teal(60, -35, -8), gold(78, 5, 70);
    ASSERT_TRUE(spotModel.loadSpotColors(KvColorVec_t{red.kvUpdate(), teal.kvUpdate(), gold.kvUpdate()}));
    shoot(spot, "spot-pane-filled");
    EXPECT_EQ(spot._spotStackWidget->currentIndex(), 1);
    // Pressing on the first swatch and dragging carries that colour as our MIME data.
    ColorSample* first = nullptr;
    // The scene may hold other items, so the cast picks out the swatches, and the first one is
    // known by its position at the origin.
    for (QGraphicsItem* item : spot._spotPatchView->scene()->items())
        if (auto* sample = dynamic_cast<ColorSample*>(item))
            if (sample->pos() == QPointF(0, 0))
                first = sample;
    ASSERT_TRUE(first);
    // The swatch's centre is turned into view coordinates, as a press there would deliver it. The
    // caller owns the returned data, hence the unique_ptr.
    std::unique_ptr<QMimeData> dragged(
        spot._spotPatchView->colorDragData(spot._spotPatchView->mapFromScene(first->sceneBoundingRect().center())));
    ASSERT_TRUE(dragged);
    KvColorVec_t colors;
    // Decodes the dragged bytes with the drop area's own converter, so drag and drop are checked
    // against each other. The references it hands out are released by the receiver, as done below.
    ASSERT_TRUE(DropAreaWidget::convertColorData(dragged->data(ColorMimeData::mimeType()), colors));
    ASSERT_EQ(colors.size(), 1);
    double lab[3] = {0, 0, 0};
    int status = -1;
    KvColorGetCoordinates(colors[0], lab, &status);
    EXPECT_EQ(KvColorGetColorSpace(colors[0], &status), KV_CS_LAB);
    // Compared exactly, without a tolerance: the Lab numbers must pass through the MIME bytes
    // unchanged.
    EXPECT_EQ(QVector<double>({lab[0], lab[1], lab[2]}), QVector<double>({45, 62, 40}));
    KvColorRelease(colors[0]);
    EXPECT_EQ(spot._spotPatchView->colorDragData(QPoint(2, 2)), nullptr) << "no swatch there";

    lumeroc::test::TempHome home;
    QImage picture(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            picture.setPixelColor(x, y, QColor::fromHsv((x * 3) % 360, 60 + y * 2, 230));
    const QString photo = home.filePath(QStringLiteral("Photo.JPG"));
    // The format is named outright, so saving does not depend on the upper-case suffix.
    ASSERT_TRUE(picture.save(photo, "JPEG"));
    ImagePatchSetModel imageModel;
    imageModel.setTargetColorProfilePath(ProfilesDirectory::instance()->srgbProfilePath());
    ImagePatchSetView image(&imageModel, nullptr);
    image.resize(459, 639);
    shoot(image, "image-pane-empty");
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(photo)});
    image._imgDropAreaWidget->handleDrop(&drop);
    // The drop goes through the whole path, from the local URL over the drop area to the model,
    // which extracts 20 colours from the picture.
    EXPECT_EQ(imageModel.patches().size(), 20);
    shoot(image, "image-pane-filled");
    EXPECT_EQ(image._imgStackWidget->currentIndex(), 1);
}

// A display reading (emissive: a radiance spectrum, then the display-relative Lab the QA run
// converted it to) is painted as its Lab, not as a reflectance of its radiance (black).
TEST(PatchGridHostTest, AnEmissiveReadingIsPaintedAsItsLab)
{
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::RgbColorValue(200, 120, 40));
    // The 5 must match the condition both data sets report further down, or the compare cell would
    // not find this reading.
    auto* reading = new KvCT::MeasuredColorValue(5, nullptr);
    // The radiance spectrum goes in ahead of the Lab, so painting whichever value comes first
    // would give the wrong colour.
    reading->addColorValue(new KvCT::SpectralColorValue(QVector<double>(36, 0.004), 1));
    reading->addColorValue(new KvCT::LabColorValue(62.0, 28.0, 55.0));
    patch.insertMeasuredColor(reading);
    const ColorSample sample(patch, 100, nullptr);
    QColor main, second;
    bool split = false;
    sample.paintColors(main, second, split);
    // With a target and a reading the sample is split: main takes the target's colour and second
    // that of the reading.
    ASSERT_TRUE(split);
    const QColor want = KvCT::LabColorValue(62.0, 28.0, 55.0).displayRGB(-1);
    EXPECT_NEAR(second.red(), want.red(), 1);
    EXPECT_NEAR(second.green(), want.green(), 1);
    EXPECT_NEAR(second.blue(), want.blue(), 1);
    // A check that does not rest on the conversion used for the wanted colour: a near-black result
    // would add up to far less than 200.
    EXPECT_GT(second.red() + second.green() + second.blue(), 200) << "not black";

    // The compare grid's cell paints the same reading the same way (its lower half: set A).
    FakeDetails details(1);
    details.setA << patch;
    // Both sets hold the same patch, so both halves of the cell must come out in the same colour.
    details.setB << patch;
    FakeDataSets sets;
    sets.conditionA = 5;
    sets.conditionB = 5;
    PatchCompareItem item(100, 100);
    item.setSource(&details, &sets, 0);
    QImage image(100, 100, QImage::Format_RGB32);
    // The grey fill would show through at the sampled points if a half were left unpainted.
    image.fill(Qt::gray);
    QPainter painter(&image);
    // Painted straight into an image, without scene or view. The option and widget are null, so
    // paint() must not rely on either.
    item.paint(&painter, nullptr, nullptr);
    // Painting has to be finished before the image's pixels are read.
    painter.end();
    // One point in each half: (75, 75) for set A and (25, 25) for set B.
    for (const QPoint at : {QPoint(75, 75), QPoint(25, 25)}) {
        const QColor painted = image.pixelColor(at);
        EXPECT_NEAR(painted.red(), want.red(), 1) << at.x();
        EXPECT_NEAR(painted.green(), want.green(), 1) << at.x();
        EXPECT_NEAR(painted.blue(), want.blue(), 1) << at.x();
    }
}
