// The patch grid scene on stand-in sources: the reading position per frame mode (advancing,
// restoring on another page, switching modes), the frames' sizes and places, clicks, and the compare
// grid's placement, extent, hover and annotations.
#include "PatchGridFakes.h"

#include "PatchCompareItem.h"
#include "PatchControlItem.h"
#include "PatchGridScene.h"
#include "ScopedWorkflowType.h"

#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace patchgridtest;

namespace {

// Reads the first two arguments of each recorded call as ints, in the order of the calls. The list
// covers everything since the spy was built, so a spy used for several steps keeps growing.
QList<QPair<int, int>> emitted(const QSignalSpy& spy)
{
    QList<QPair<int, int>> out;
    for (const QList<QVariant>& call : spy)
        out << qMakePair(call.at(0).toInt(), call.at(1).toInt());
    return out;
}

// A visible frame glides to its place (100 ms): wait, bounded, until it is there.
bool reaches(QGraphicsItem* item, QPointF at)
{
    QElapsedTimer clock;
    clock.start();
    // Without a running event loop the glide advances only while events are processed here. A null
    // item or one already in place ends the loop at once. After 5000 ms it gives up, and the
    // comparison below reports the failure.
    while (item && item->pos() != at && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return item && item->pos() == at;
}

// A page of patches with the scene that draws it. Nothing is drawn by the constructor, so a test
// can set the frame mode or change the model before draw().
struct Chart {
    // Declared before the scene, so it is destroyed after it: draw() hands the scene this object's
    // address.
    FakeMeasurement model;
    PatchGridScene scene;
    // A lastRow of 0 means a full last row: 6 rows of 7 columns give 42 cells. Only the given page
    // gets a row count, so a test that draws another page must set model.rows for it.
    Chart(int rows, int columns, int lastRow = 0, int page = 1)
    {
        model.list = chartPage(page, rows, columns, lastRow);
        model.rows[page] = rows;
        model.columns = columns;
    }
    void draw(int page = 1)
    {
        // Clearing also deletes the frames, and drawPage makes new ones, so a frame pointer taken
        // before draw() must be fetched again.
        scene.clear();
        scene.drawPage(&model, page);
    }
};

} // namespace

TEST(PatchGridSceneTest, AdvancingRunsThroughThePageAndWraps)
{
    struct Case {
        const char* what;
        int mode, rows, columns, lastRow, steps;
        QList<QPair<int, int>> positions;   // after redrawSelection, then after each advance
    };
    // Each list holds one position more than steps and ends where it began. The coordinate a mode
    // doesn't use is -1. Row pairs step by two, so 5 rows give 1, 3, 5 and then 1 again, with row
    // 5 left without a partner.
    const QList<Case> cases{
        {"rows", 0, 5, 4, 0, 5, {{1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1}, {1, -1}}},
        {"row pairs", 1, 5, 4, 0, 3, {{1, -1}, {3, -1}, {5, -1}, {1, -1}}},
        {"columns", 2, 3, 3, 0, 3, {{-1, 1}, {-1, 2}, {-1, 3}, {-1, 1}}},
        {"spots", 3, 2, 2, 0, 4, {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chart chart(c.rows, c.columns, c.lastRow);
        // Set before the first draw, when there are no frames yet; the mode has to hold until
        // drawPage makes them.
        chart.scene.setFrameMode(c.mode);
        chart.draw();
        chart.scene.redrawSelection();
        QList<QPair<int, int>> seen{{chart.scene.selectedRow(), chart.scene.selectedColumn()}};
        for (int i = 0; i < c.steps; ++i) {
            chart.scene.advanceSelection();
            seen << qMakePair(chart.scene.selectedRow(), chart.scene.selectedColumn());
        }
        EXPECT_EQ(seen, c.positions);
        EXPECT_TRUE(chart.scene.hasSelection());
        // An ASSERT, because the next line dereferences the frame.
        ASSERT_TRUE(chart.scene.frame(c.mode));
        EXPECT_TRUE(chart.scene.frame(c.mode)->isVisible());
    }
}

TEST(PatchGridSceneTest, SpotModeSkipsEmptyPlacesAndEndsOnAPageWithoutCells)
{
    // 10 columns, the last of 3 rows holding 3 patches: from its third patch the seven empty places
    // are skipped to (1, 1), announced eight times.
    Chart chart(3, 10, 3);
    chart.scene.setFrameMode(3);
    chart.draw();
    chart.scene.redrawSelection();
    // Spots run along the rows: 22 steps from (1, 1) pass two full rows of 10 and then two more
    // places, which ends on (3, 3).
    for (int i = 0; i < 22; ++i)
        chart.scene.advanceSelection();
    ASSERT_EQ(chart.scene.selectedRow(), 3);
    ASSERT_EQ(chart.scene.selectedColumn(), 3);
    // The spy starts only here, so that it counts the one advance below and none of the 22 before
    // it.
    QSignalSpy selected(&chart.scene, &PatchGridScene::sgColorSelected);
    chart.scene.advanceSelection();
    QList<QPair<int, int>> eight;
    // Columns 4 to 10 of row 3 make seven skipped places, and the landing on (1, 1) is the eighth.
    // All eight signals carry the final position, not the place being skipped.
    for (int i = 0; i < 8; ++i)
        eight << qMakePair(1, 1);
    EXPECT_EQ(emitted(selected), eight);
    EXPECT_TRUE(reaches(chart.scene.frame(3), QPointF(90, 90)));

    // A page that has rows and columns but no cell (its patches lie on page 2): one round, then stop.
    Chart empty(4, 5, 0, 2);
    // The constructor gave a row count to page 2 only. Page 1 needs one too, or there would be no
    // places to search.
    empty.model.rows[1] = 4;
    empty.scene.setFrameMode(3);
    empty.draw(1);
    ASSERT_TRUE(empty.scene.controlItems().isEmpty());
    QSignalSpy rounds(&empty.scene, &PatchGridScene::sgColorSelected);
    empty.scene.advanceSelection();   // must return
    // One signal for each of the 4 * 5 places: the search is bounded by the size of the page, and
    // would otherwise never end where no cell exists.
    EXPECT_EQ(rounds.count(), 20);
    EXPECT_FALSE(empty.scene.frame(3)->isVisible());
}

TEST(PatchGridSceneTest, FramesHaveTheirSizesAndFollowTheSelection)
{
    Chart chart(6, 7);
    chart.draw();
    // Row frames span the columns plus 200 (900 here), and a pair is twice as high as a single
    // row. The column frame spans 6 rows plus the same 200, which makes 8 * 100.
    const QList<QPair<int, QSize>> sizes{{0, QSize(7 * 100 + 200, 105)},
                                         {1, QSize(7 * 100 + 200, 210)},
                                         {2, QSize(105, 8 * 100)},
                                         {3, QSize(100, 100)}};
    for (const auto& s : sizes) {
        ASSERT_TRUE(chart.scene.frame(s.first)) << s.first;
        EXPECT_EQ(chart.scene.frame(s.first)->pixmap().size(), s.second) << s.first;
        // Drawing creates the frames hidden; redrawSelection() or a change of mode shows the one
        // in use.
        EXPECT_FALSE(chart.scene.frame(s.first)->isVisible()) << s.first;
        EXPECT_TRUE(chart.scene.frame(s.first)->graphicsEffect()) << "drop shadow";
    }
    // Cells touch, starting at (90, 90).
    const QList<PatchControlItem*> cells = chart.scene.controlItems();
    ASSERT_EQ(cells.size(), 42);
    // Cells come row by row, so index 8 is 1 * 7 + 1, one step of 100 right of and below (90, 90).
    EXPECT_EQ(cells[8]->pos(), QPointF(190, 190));   // row 1, column 1
    // Row mode, row 4 selected, then spot mode: the spot frame on row 4, column 1.
    chart.scene.redrawSelection();
    for (int i = 0; i < 3; ++i)
        chart.scene.advanceSelection();
    ASSERT_EQ(chart.scene.selectedRow(), 4);
    // Changing the mode keeps the row and fills in the missing column with 1. Row 4 lies at 90 + 3
    // * 100 = 390.
    chart.scene.setFrameMode(3);
    EXPECT_EQ(chart.scene.selectedColumn(), 1);
    EXPECT_TRUE(reaches(chart.scene.frame(3), QPointF(90, 390))) << chart.scene.frame(3)->pos().y();
    EXPECT_TRUE(chart.scene.frame(3)->isVisible());
    EXPECT_FALSE(chart.scene.frame(0)->isVisible());
    chart.scene.setFrameMode(2);
    // The column frame starts at the top of the scene, not at the first cell, since its height
    // takes in the space above and below the rows.
    EXPECT_TRUE(reaches(chart.scene.frame(2), QPointF(90, 0)));
    chart.scene.clearSelection();
    EXPECT_FALSE(chart.scene.hasSelection());
    EXPECT_FALSE(chart.scene.frame(2)->isVisible());
    // Clearing the scene deletes the frames: every operation on them does nothing.
    chart.scene.clear();
    // The three calls that follow have no expectations of their own: they pass by returning
    // without touching a deleted frame.
    EXPECT_EQ(chart.scene.frame(2), nullptr);
    chart.scene.redrawSelection();
    chart.scene.setFrameMode(0);
    chart.scene.advanceSelection();
}

TEST(PatchGridSceneTest, AnotherPageRestoresTheRowWhereItCan)
{
    struct Case {
        int rowsOnPage2;
        int selected;   // selectedRow after drawing page 2
        bool frameShown;
        qreal frameY;
    };
    // Row 7 was selected on page 1. With 7 rows or more it is shown again at 90 + 6 * 100 = 690.
    // With 6 rows, one too few, the number stays 7 but the frame is hidden. With 5 the selection
    // starts again at row 1.
    const QList<Case> cases{{9, 7, true, 690}, {7, 7, true, 690}, {6, 7, false, 0}, {5, 1, true, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowsOnPage2);
        FakeMeasurement model;
        // Both pages are in one list, so drawPage has to pick out the patches of the page it is
        // given.
        model.list = chartPage(1, 8, 3) + chartPage(2, c.rowsOnPage2, 3);
        model.rows[1] = 8;
        model.rows[2] = c.rowsOnPage2;
        model.columns = 3;
        PatchGridScene scene;
        scene.drawPage(&model, 1);
        scene.redrawSelection();
        for (int i = 0; i < 6; ++i)
            scene.advanceSelection();
        ASSERT_EQ(scene.selectedRow(), 7);
        // The selected row has to outlive clear(), although the frames do not.
        scene.clear();
        scene.drawPage(&model, 2);
        EXPECT_EQ(scene.selectedRow(), c.selected);
        EXPECT_EQ(scene.frame(0)->isVisible(), c.frameShown);
        if (c.frameShown) {
            // Compared without reaches(): on a newly drawn page the frame must be in place when
            // drawPage returns, not glide there.
            EXPECT_EQ(scene.frame(0)->pos(), QPointF(0, c.frameY));
        }
        EXPECT_EQ(scene.controlItems().size(), c.rowsOnPage2 * 3) << "only page 2's patches";
    }
}

TEST(PatchGridSceneTest, ClicksSelectOnlyWhenAskedAndADoubleClickSwitchesToSpots)
{
    Chart chart(3, 4);
    chart.draw();
    chart.scene.redrawSelection();
    QSignalSpy selected(&chart.scene, &PatchGridScene::sgColorSelected);
    // Sends the event straight to the scene, so no view is needed and the handler has finished
    // when the call returns. It serves for double clicks as well, through the type.
    auto release = [&](QEvent::Type type, QPointF at) {
        QGraphicsSceneMouseEvent e(type);
        e.setScenePos(at);
        e.setButton(Qt::LeftButton);
        QCoreApplication::sendEvent(&chart.scene, &e);
    };
    // The middle of the cell, at (340, 240). The column gives x and the row gives y, both counted
    // from 0 here but from 1 in the signal.
    const QPointF cell23(90 + 2 * 100 + 50, 90 + 1 * 100 + 50);   // row 2, column 3
    release(QEvent::GraphicsSceneMouseRelease, cell23);
    EXPECT_EQ(selected.count(), 0) << "clicks do not select by default";
    chart.scene.setClickSelects(true);
    release(QEvent::GraphicsSceneMouseRelease, cell23);
    EXPECT_EQ(emitted(selected), (QList<QPair<int, int>>{{2, 3}}));
    // A single click reports row and column even in row mode, and leaves the mode alone.
    EXPECT_EQ(chart.scene.frameMode(), 0);
    chart.scene.setClickSelects(false);
    // Click selection is off again, so the double click must select and change the mode without
    // it. The point (140, 340) lies in row 3, column 1.
    release(QEvent::GraphicsSceneMouseDoubleClick, QPointF(90 + 50, 90 + 2 * 100 + 50));
    EXPECT_EQ(chart.scene.frameMode(), 3);
    EXPECT_EQ(emitted(selected).last(), qMakePair(3, 1));
    EXPECT_TRUE(reaches(chart.scene.frame(3), QPointF(90, 290)));
    // Outside every cell: nothing.
    const int before = selected.count();
    release(QEvent::GraphicsSceneMouseRelease, QPointF(5000, 5000));
    EXPECT_EQ(selected.count(), before);
    chart.scene.clearPatchItems();
    EXPECT_TRUE(chart.scene.items().isEmpty());
}

TEST(PatchGridSceneTest, CompareGridsArePlacedAndMeasured)
{
    struct Case {
        const char* what;
        int rows;                 // model rows
        PatchList_t locations;
        int layout, lineLength;
        QSizeF extent;
        QList<QPointF> firstPositions;
    };
    PatchList_t tenBad;
    for (int i = 0; i < 10; ++i)
        tenBad << patchAt(0, 0, i);   // page 0: the page computation fails
    PatchList_t pages13{patchAt(1, 0, 0), patchAt(1, 1, 2), patchAt(3, 0, 0), patchAt(3, 0, 1)};
    PatchList_t ten;
    for (int i = 0; i < 10; ++i)
        ten << patchAt(1, i / 5, i % 5);
    // Cells are 25 apart. The plain grids have a square extent whose side is the truncated root of
    // the cell count plus one: 10 cells give (3 + 1) * 25 = 100, and 5 or 6 give (2 + 1) * 25 =
    // 75. By pages, page 3 starts at 75 + 50 + 50 = 175.
    const QList<Case> cases{
        {"rows of 4", 10, tenBad, 2, 4, QSizeF(100, 100), {{0, 0}, {25, 0}, {50, 0}, {75, 0}, {0, 25}}},
        // Four columns, the last holding one cell: the extent takes it in.
        {"columns of 3 after a failed page computation", 10, tenBad, 0, 0, QSizeF(100, 100),
         {{0, 0}, {0, 25}, {0, 50}, {25, 0}}},
        {"columns of 2", 5, ten, 3, 2, QSizeF(75, 75), {{0, 0}, {0, 25}, {25, 0}, {25, 25}, {50, 0}}},
        // Page 1 is 3 x 2 cells, page 2 empty (50 gap, no width), page 3 two cells wide.
        {"pages 1 and 3", 4, pages13, 0, 0, QSizeF(75 + 50 + 50 + 50 - 1, 50), {{0, 0}, {50, 25}, {175, 0}, {200, 0}}},
        {"rows beyond the locations use the grid", 6, pages13, 0, 0, QSizeF(75, 75),
         {{0, 0}, {0, 25}, {25, 0}, {25, 25}, {50, 0}}},
        {"layout 1 outside printer QA: rows of root + 1", 10, ten, 1, 0, QSizeF(100, 100),
         {{0, 0}, {25, 0}, {50, 0}, {75, 0}, {0, 25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDetails details(c.rows);
        FakeDataSets sets;
        PatchGridScene scene;
        QRectF extent(1, 2, -1, -1);
        scene.drawPatches(c.locations, &details, &sets, 2, c.layout, c.lineLength, extent);
        EXPECT_EQ(extent.size(), c.extent);
        QList<QPointF> positions;
        // Ascending order starts with the bottom item; for siblings of equal z that is the one
        // added first, so the positions follow the model's rows.
        for (QGraphicsItem* item : scene.items(Qt::AscendingOrder))
            positions << item->pos();
        // The model's row count decides how many cells there are, not the number of locations: ten
        // locations with 5 rows give 5 cells.
        ASSERT_EQ(positions.size(), c.rows);
        EXPECT_EQ(positions.mid(0, c.firstPositions.size()), c.firstPositions);
        // Every cell starts inside the extent the view is fitted to.
        for (const QPointF& at : positions)
            EXPECT_TRUE(at.x() < extent.width() && at.y() < extent.height()) << at.x() << ' ' << at.y();
    }
}

TEST(PatchGridSceneTest, PrinterQaPlacesByTheControlWedge)
{
    lumeroc::test::ScopedWorkflowType qa{eWorkflowType(13), TestChartColorSpace(1)};
    FakeWedge wedge;
    // If the pages 2, 5 and 1 counted, the cells would lie apart with gaps between them.
    wedge.wedge = {patchAt(2, 0, 0), patchAt(5, 0, 1), patchAt(1, 0, 2)};   // pages taken as page 1
    FakeDetails details(3);
    FakeDataSets sets;
    PatchGridScene scene;
    scene.setControlWedgeSource(&wedge);
    QRectF extent;
    // The locations are empty, so the places can come only from the wedge. The plain grid for 3
    // cells would have two columns and put the third cell at (0, 25), not (50, 0).
    scene.drawPatches(PatchList_t{}, &details, &sets, 2, 1, 0, extent);
    QList<QPointF> positions;
    for (QGraphicsItem* item : scene.items(Qt::AscendingOrder))
        positions << item->pos();
    EXPECT_EQ(positions, (QList<QPointF>{{0, 0}, {25, 0}, {50, 0}}));
    // Measured as a page, one less than the cells' width: 3 * 25 - 1 = 74.
    EXPECT_EQ(extent.size(), QSizeF(74, 25));
}

TEST(PatchGridSceneTest, EmptyOrBrokenSourcesLeaveWhatIsThere)
{
    FakeDetails details(4);
    FakeDataSets sets;
    PatchGridScene scene;
    QRectF extent;
    scene.drawPatches(PatchList_t{}, &details, &sets, 2, 2, 2, extent);
    ASSERT_EQ(scene.items().size(), 4);
    FakeDetails none(0);
    // The 9 x 9 is a marker that shows whether the call wrote the extent: a source without rows
    // sets it to zero but keeps the old cells.
    extent = QRectF(0, 0, 9, 9);
    scene.drawPatches(PatchList_t{}, &none, &sets, 2, 2, 2, extent);
    EXPECT_EQ(extent.size(), QSizeF(0, 0));
    EXPECT_EQ(scene.items().size(), 4) << "the previous grid stays";
    // Three columns asked of a two-column source: the first cell already fails; extent unwritten.
    extent = QRectF(0, 0, 9, 9);
    // Here it is the other way round from the empty source: the old cells are gone and the marker
    // is still there.
    scene.drawPatches(PatchList_t{}, &details, &sets, 3, 2, 2, extent);
    EXPECT_EQ(scene.items().size(), 0);
    EXPECT_EQ(extent.size(), QSizeF(9, 9));
}

TEST(PatchGridSceneTest, HoverReportsTheCompareCellAndAnnotationsFollowTheSource)
{
    FakeDetails details(4);
    details.annotations[1] = QColor(220, 30, 30);
    FakeDataSets sets;
    PatchGridScene scene;
    QRectF extent;
    scene.drawPatches(PatchList_t{}, &details, &sets, 2, 2, 2, extent);
    QList<PatchCompareItem*> cells;
    // The cast is unchecked and holds only because drawPatches is the sole source of items in this
    // scene.
    for (QGraphicsItem* item : scene.items(Qt::AscendingOrder))
        cells << static_cast<PatchCompareItem*>(item);
    ASSERT_EQ(cells.size(), 4);
    EXPECT_FALSE(cells[0]->hasAnnotation());
    EXPECT_TRUE(cells[1]->hasAnnotation());
    EXPECT_EQ(cells[1]->annotationColor(), QColor(220, 30, 30));

    QList<QPair<const QAbstractItemModel*, int>> hover;
    QObject::connect(&scene, &PatchGridScene::sgPatchMouseHover,
                     [&](const QAbstractItemModel* m, int row) { hover << qMakePair(m, row); });
    QSignalSpy exit(&scene, &PatchGridScene::sgPatchMouseExit);
    auto move = [&](QPointF at) {
        QGraphicsSceneMouseEvent e(QEvent::GraphicsSceneMouseMove);
        e.setScenePos(at);
        QCoreApplication::sendEvent(&scene, &e);
    };
    move(QPointF(12, 37));   // row 1 of the grid by rows of 2: cell 2
    ASSERT_EQ(hover.size(), 1);
    EXPECT_EQ(hover.at(0).first, &details.model);
    EXPECT_EQ(hover.at(0).second, 2);
    move(QPointF(400, 400));
    EXPECT_EQ(exit.count(), 1);

    details.annotations.remove(1);
    details.annotations[3] = QColor(20, 200, 60);
    // The cells are updated in place, which is why the pointers collected above can still be used.
    // Row 1 must lose its colour as well as row 3 gain one.
    scene.onModelAnnotationsChanged();
    EXPECT_FALSE(cells[1]->hasAnnotation());
    EXPECT_TRUE(cells[3]->hasAnnotation());
    EXPECT_EQ(cells[3]->annotationColor(), QColor(20, 200, 60));
}
