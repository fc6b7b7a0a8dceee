// The scanning table's targeting scene and position indicator, and the chart reader's barcode
// split, without instruments.
#include "KeltIndicatorItem.h"
#include "KeltPatchGridScene.h"
#include "MeasurementModel.h"
#include "MeasuredRgbChart.h"
#include "TabroMeasurementView.h"

#include "CmykColorValue.h"
#include "Patch.h"
#include "PatchControlItem.h"
#include "ScopedWorkflowType.h"
#include "TestChartInfo.h"

#include <QDir>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace KvCT;
using lumeroc::test::ScopedWorkflowType;
using measurementtest::laidOutModel;

namespace {

// A chart for the scanning table: `count` CMYK patches placed column-major over pages of `rows`
// rows and `columns` columns.
void setUpTableChart(TestChartInfo& chart, int count, int rows, int columns, int device = 3)
{
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setMeasurementDevice(device);
    chart.setNumberPatchRows(rows);
    chart.setNumberPatchColumns(columns);
    PatchList_t patches;
    for (int g = 0; g < count; ++g) {
        Patch patch;
        CmykColorValue target(QVector<double>{double(g % 100), 0, double((g * 7) % 100), 0});
        patch.setTargetColor(&target);   // copied
        patches << patch;
    }
    chart.setCorePatches(patches);
}

// The table chart (setUpTableChart) and its model, laid out.
std::unique_ptr<MeasurementModel> laidOutTableChart(TestChartInfo& chart, int count, int rows, int columns,
                                                    int device = 3)
{
    setUpTableChart(chart, count, rows, columns, device);
    return laidOutModel(chart);
}

PatchControlItem* cellAt(QGraphicsScene& scene, int row, int column)
{
    for (QGraphicsItem* item : scene.items())
        if (item->type() == PatchControlItem::Type) {
            auto* cell = static_cast<PatchControlItem*>(item);
            if (cell->row() == row && cell->column() == column)
                return cell;
        }
    return nullptr;
}

// Where a positioning picture's cross hair is, in the picture: the middle of its red strokes.
QPointF crossHairOf(const QPixmap& picture)
{
    const QImage image = picture.toImage();
    double x = 0, y = 0;
    int n = 0;
    for (int j = 0; j < image.height(); ++j)
        for (int i = 0; i < image.width(); ++i) {
            const QColor c = image.pixelColor(i, j);
            if (c.alpha() > 200 && c.red() > 150 && c.green() < 80 && c.blue() < 80) {
                x += i;
                y += j;
                ++n;
            }
        }
    return n > 0 ? QPointF(x / n, y / n) : QPointF(-1e6, -1e6);
}

} // namespace

TEST(KeltIndicator, BoundsCoverPictureAndTextOnTheirSide)
{
    QPixmap picture(120, 80);
    picture.fill(Qt::red);
    // Side 1 puts the text to the left of the picture (ending 350 - 120 left of the origin, right
    // aligned), every other side to the right (starting 350 right of it); 50 below the origin, at
    // least the picture's size, and never smaller than the 60-point text, which is not clipped.
    const QString text = QStringLiteral("Target the cross hairs\nto this patch");
    const QSizeF needed = QFontMetricsF(KeltIndicatorItem::textFont()).boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, text).size();
    for (int side : {0, 2, 1}) {
        KeltIndicatorItem item(picture, text, side);
        const QRectF r = item.textRect();
        EXPECT_EQ(r.top(), 50) << side;
        if (side == 1)
            EXPECT_EQ(r.right(), -350 + 120) << side;
        else
            EXPECT_EQ(r.left(), 350) << side;
        EXPECT_GE(r.width(), std::max(120.0, needed.width())) << side;
        EXPECT_GE(r.height(), std::max(80.0, needed.height())) << side;
        EXPECT_EQ(item.boundingRect(), item.pictureRect().united(r)) << side;
    }
    KeltIndicatorItem zero(picture, text, 0), two(picture, text, 2);
    EXPECT_EQ(zero.textRect(), two.textRect()) << "sides 0 and 2 draw alike";
    KeltIndicatorItem none(QPixmap(), QStringLiteral("aim here"), 0);
    EXPECT_TRUE(none.boundingRect().isEmpty());
    // Painting a null picture draws nothing (and does not fail).
    QImage canvas(200, 200, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    none.paint(&painter, nullptr, nullptr);
    painter.end();
    EXPECT_EQ(canvas.pixel(10, 10), QColor(Qt::white).rgba());
}

TEST(KeltScene, TargetingBeforeAnyDrawingDoesNothing)
{
    KeltPatchGridScene scene;
    scene.hideTargets();
    scene.targetTopLeft();
    scene.targetBottomLeft();
    scene.targetBottomRight();
    scene.placeIndicator(1, 1, 0);
    EXPECT_EQ(scene.pageVeil(), nullptr);
    EXPECT_TRUE(scene.items().isEmpty());
}

TEST(KeltScene, CornersFollowThePageAndAShortLastRow)
{
    ScopedWorkflowType type(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    // Two pages of 4 x 5; 37 patches leave the second page's last column three cells short, so
    // its last row ends one cell early.
    TestChartInfo chart;
    const auto model = laidOutTableChart(chart, 37, 4, 5);
    ASSERT_EQ(model->numberPatchPages(), 2);

    KeltPatchGridScene scene;
    scene.drawPage(model.get(), 1);
    ASSERT_NE(scene.pageVeil(), nullptr);
    EXPECT_EQ(scene.pageVeil()->rect(), QRectF(90, 90, 500, 400));
    EXPECT_FALSE(scene.pageVeil()->isVisible());

    // One picture at a time, each at its corner's offset from the cell.
    scene.targetTopLeft();
    EXPECT_TRUE(scene.pageVeil()->isVisible());
    EXPECT_TRUE(scene.topLeftHelper()->isVisible());
    EXPECT_FALSE(scene.bottomLeftHelper()->isVisible());
    EXPECT_FALSE(scene.bottomRightHelper()->isVisible());
    EXPECT_EQ(scene.topLeftHelper()->pos(), cellAt(scene, 0, 0)->scenePos() - QPointF(50, 120));
    scene.targetBottomLeft();
    EXPECT_FALSE(scene.topLeftHelper()->isVisible());
    EXPECT_EQ(scene.bottomLeftHelper()->pos(), cellAt(scene, 3, 0)->scenePos() - QPointF(50, 310));
    scene.targetBottomRight();
    const double w = scene.bottomRightHelper()->picture().width();
    EXPECT_EQ(scene.bottomRightHelper()->pos(), cellAt(scene, 3, 4)->scenePos() - QPointF(w - 150, 310));
    scene.hideTargets();
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(scene.pageVeil()),
                                static_cast<QGraphicsItem*>(scene.topLeftHelper()),
                                static_cast<QGraphicsItem*>(scene.bottomLeftHelper()),
                                static_cast<QGraphicsItem*>(scene.bottomRightHelper())})
        EXPECT_FALSE(item->isVisible());

    // The second page: the scene is cleared and drawn again, with new items.
    scene.clear();
    scene.targetTopLeft();   // the items went with the clear: nothing happens
    scene.drawPage(model.get(), 2);
    ASSERT_EQ(cellAt(scene, 3, 4), nullptr) << "the last row is one cell short";
    ASSERT_NE(cellAt(scene, 3, 3), nullptr);
    scene.targetBottomRight();
    EXPECT_EQ(scene.bottomRightHelper()->pos(), cellAt(scene, 3, 3)->scenePos() - QPointF(w - 270, 310))
        << "the last existing cell, shifted by the 120 between the two offsets";
}

// The bottom corners' pictures point into the cells the table reads as those corners, the corner
// cells of the page's grid as printed (its rows, the columns printed on it), on every page shape.
TEST(KeltScene, BottomCornersPointAtTheCellsTheTableReads)
{
    ScopedWorkflowType type(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    struct Case {
        const char* shape;
        int device, count, rows, columns, page;
        int gridColumns;   // the columns the table reads the page with
    };
    const Case cases[] = {
        {"a full page", 3, 24, 4, 6, 1, 6},
        {"a last row one cell short", 3, 37, 4, 5, 2, 5},
        {"fewer columns printed than the record's, the last row one short", 3, 23, 4, 8, 1, 6},
        {"a last page of two patches in its first column", 4, 14, 4, 3, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        TestChartInfo chart;
        const auto model = laidOutTableChart(chart, c.count, c.rows, c.columns, c.device);
        ASSERT_EQ(model->tableColumnsOnPage(c.page), c.gridColumns);
        KeltPatchGridScene scene;
        scene.drawPage(model.get(), c.page);
        const QPoint corners[] = {{1, c.rows}, {c.gridColumns, c.rows}};
        int k = 0;
        for (auto target : {&KeltPatchGridScene::targetBottomLeft, &KeltPatchGridScene::targetBottomRight}) {
            (scene.*target)();
            const QPoint cell = corners[k++];
            EXPECT_EQ(scene.targetedCell(), cell);
            KeltIndicatorItem* shown = target == &KeltPatchGridScene::targetBottomLeft ? scene.bottomLeftHelper()
                                                                                       : scene.bottomRightHelper();
            ASSERT_TRUE(shown->isVisible());
            const QPointF aim = shown->pos() + crossHairOf(shown->picture());
            const QRectF place((cell.x() - 1) * 100 + 90, (cell.y() - 1) * 100 + 90, 100, 100);
            EXPECT_TRUE(place.contains(aim)) << "corner " << shown->side() << " aims at " << aim.x() << ", " << aim.y();
        }
        scene.hideTargets();
        EXPECT_TRUE(scene.targetedCell().isNull());
    }
}

TEST(KeltScene, ScreenshotOfTheTargetedCorner)
{
    ScopedWorkflowType type(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    TestChartInfo chart;
    const auto model = laidOutTableChart(chart, 40, 4, 10);
    KeltPatchGridScene scene;
    scene.setSceneRect(0, 0, 1300, 1200);
    scene.drawPage(model.get(), 1);
    // Every corner's picture and text lie inside the scene the page shows: the large text is made
    // smaller where the scene has no room for it (it is wider than the whole scene at 60 points).
    using Target = void (KeltPatchGridScene::*)();
    const std::pair<Target, KeltIndicatorItem* (KeltPatchGridScene::*)() const> corners[] = {
        {&KeltPatchGridScene::targetTopLeft, &KeltPatchGridScene::topLeftHelper},
        {&KeltPatchGridScene::targetBottomLeft, &KeltPatchGridScene::bottomLeftHelper},
        {&KeltPatchGridScene::targetBottomRight, &KeltPatchGridScene::bottomRightHelper}};
    for (const auto& [target, helper] : corners) {
        (scene.*target)();
        KeltIndicatorItem* shown = (scene.*helper)();
        const QRectF text = shown->mapRectToScene(shown->textRect());
        EXPECT_TRUE(scene.sceneRect().contains(text)) << shown->side() << " text at " << text.left() << ".." << text.right();
        EXPECT_LE(shown->font().pointSize(), KeltIndicatorItem::kFontPoints);
        const double needs = QFontMetricsF(shown->font()).boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, shown->text()).width();
        EXPECT_LE(needs, text.width()) << "the text fits its rectangle";
    }
    EXPECT_GT(QFontMetricsF(KeltIndicatorItem::textFont()).boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft,
                                                                        scene.bottomRightHelper()->text()).width(),
              scene.bottomRightHelper()->textRoom())
        << "the fixture needs the smaller text";
    QImage shot(1300, 1200, QImage::Format_ARGB32);
    shot.fill(Qt::darkGray);
    QPainter painter(&shot);
    scene.render(&painter);
    painter.end();
    const QString folder = qEnvironmentVariable("LUMEROC_SCREENSHOTS", QDir::current().absoluteFilePath("screenshots"));
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("kelt-targeting-bottom-right.png"))));
    // The veil lightens the grid: a cell's colour under it is half way to white.
    const QPointF centre = cellAt(scene, 0, 5)->scenePos() + QPointF(50, 50);
    const QColor veiled = shot.pixelColor(centre.toPoint());
    EXPECT_GT(veiled.lightness(), 100);
}

TEST(TabroBarcode, SplitsAtTheFirstBlank)
{
    struct Case { const char* text; int page; const char* name; };
    const Case cases[] = {
        {"2 MyChart", 2, "MyChart"},
        {"12 My Chart 2", 12, "My Chart 2"},
        {"MyChart", 0, "MyChart"},        // no blank: the whole text is the name and the page
        {"7", 7, "7"},
        {"x2 MyChart", 0, "MyChart"},     // the part before the blank is no number
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        int page = -1;
        QString name;
        TabroMeasurementView::splitBarcode(QString::fromLatin1(c.text), page, name);
        EXPECT_EQ(page, c.page) << c.text;
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.text;
    }
}
