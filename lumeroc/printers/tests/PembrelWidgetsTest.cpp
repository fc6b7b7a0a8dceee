// The consumer-instrument widgets: the patches widget's layout, the dial panel's pictures and texts,
// the instructions panel, and the test chart page on the real engine and a private scheduler.
#include "PembrelPanels.h"
#include "PembrelPatchSetModel.h"
#include "PembrelPatchesWidget.h"
#include "PembrelTestChartView.h"
#include "PrinterPictures.h"
#include "PrinterQueues.h"

#include "CxfWrapper.h"
#include "PatchColumnWidget.h"
#include "ReflectionContainerWidget.h"
#include "ScopedWorkflowType.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "TestChartWrapper.h"
#include "WorkflowModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

using printerstest::queues;

namespace {

// Each hue lies 37 degrees past the one before, wrapped at 360: patch 9 gets 333, patch 10 gets
// 370 - 360 = 10. As 37 and 360 share no factor, no hue comes twice in the first 360 patches, so
// neighbours in a picture can be told apart.
QList<QColor> colours(int n)
{
    QList<QColor> out;
    for (int i = 0; i < n; ++i)
        out << QColor::fromHsv((i * 37) % 360, 200, 220);
    return out;
}

void snapshot(QWidget& w, const QString& name)
{
    // Without the variable, or with an empty one, nothing is rendered. The result of save() is not
    // looked at, so a picture that can't be written never decides a test.
    if (!qEnvironmentVariableIsEmpty("LUMEROC_SNAPSHOT_DIR"))
        w.grab().save(qEnvironmentVariable("LUMEROC_SNAPSHOT_DIR") + QLatin1Char('/') + name);
}

} // namespace

TEST(PembrelPatchesWidget, ColumnsStaggeredAndNumbered)
{
    // The width is 10 at either side plus one pitch per column: 20 + 5 * 55 = 295, bordered 20 + 5
    // * 57 = 305, and three columns give 20 + 3 * 55 = 185. Plain columns of 54 leave a gap of one
    // pixel, while bordered ones of 58 overlap by one. Twelve colours at five per column need a
    // third, partly filled column.
    const struct {
        int colours;
        int perColumn;
        bool bordered;
        int columns;
        int width;
        int columnWidth;
        int pitch;
    } cases[] = {{50, 10, false, 5, 295, 54, 55}, {50, 10, true, 5, 305, 58, 57}, {12, 5, false, 3, 185, 54, 55}};
    for (const auto& c : cases) {
        PembrelPatchesWidget w(c.perColumn, colours(c.colours), c.bordered);
        ASSERT_EQ(c.columns, w.columns().size());
        EXPECT_EQ(c.width, w.width());
        for (int i = 0; i < c.columns; ++i) {
            const PatchColumnWidget* column = w.columns()[i];
            EXPECT_EQ(c.columnWidth, column->width());
            EXPECT_EQ(10 + i * c.pitch, column->x());
            EXPECT_EQ(10, column->y());
            // Captions count from 1, and a bordered widget leaves them empty.
            EXPECT_EQ(c.bordered ? QString() : QString::number(i + 1), column->caption()->text());
        }
        // The first column is a full one in each of these cases, so its height sets that of the
        // widget, with the margin of 10 above and below.
        EXPECT_EQ(w.columns().first()->height() + 20, w.height());
    }
    // No patches per column would divide by zero: one per column then.
    PembrelPatchesWidget single(0, colours(3), false);
    EXPECT_EQ(3, single.columns().size());
    PembrelPatchesWidget empty(10, {}, false);
    EXPECT_TRUE(empty.columns().isEmpty());
    EXPECT_EQ(QWIDGETSIZE_MAX, empty.maximumWidth());   // no fixed size
    PembrelPatchesWidget shown(10, colours(50), false);
    snapshot(shown, QStringLiteral("pembrel-patches.png"));
}

TEST(PembrelCalibration, DialPicturesArrowsAndTexts)
{
    PembrelCalibration panel;
    const QString calibrate = QStringLiteral("Press Calibrate button to calibrate. The process may take a few seconds.");
    const QString turn = QStringLiteral("Please turn the device dial into the indicated calibrate position.");
    const QString measure = QStringLiteral(
        "Device is calibrated, but not ready to measure. Turn the device dial to the indicated measure position to "
        "proceed.");
    // One panel goes through all the rows, so their order matters: a row may expect what an
    // earlier one left behind. An arrow of -1 means that none is drawn.
    const struct {
        int current, required;
        int dial, target, arrow;
        QString text;
    } cases[] = {
        {0, 0, 0, 0, -1, calibrate}, {3, 0, 3, 0, 0, turn}, {2, 0, 2, 0, 0, turn}, {1, 0, 1, 0, 1, turn},
        {0, 1, 0, 1, 2, measure},    {1, 1, 1, 1, -1, measure},   // (1, 1) keeps the text before
        {4, 1, 1, 1, 2, measure},    {4, 4, 1, 1, -1, measure},  // 4 keeps the dial and the mark
    };
    // In the row (4, 1) the dial still shows the 1 of the row before and the mark is on 1 as well,
    // yet arrow 2 is expected: the arrow follows the positions passed in, not the pictures kept.
    // With (4, 4) the positions are equal and the arrow goes.
    for (const auto& c : cases) {
        panel.setDialPositions(c.current, c.required);
        EXPECT_EQ(c.dial, panel.currentDial()) << c.current << "," << c.required;
        EXPECT_EQ(c.target, panel.currentTarget()) << c.current << "," << c.required;
        EXPECT_EQ(c.arrow, panel.currentArrow()) << c.current << "," << c.required;
        EXPECT_EQ(c.text, panel.text()->text()) << c.current << "," << c.required;
    }
    // The composed picture differs from the plain dial where mark and arrow are drawn.
    panel.setDialPositions(0, 1);
    // Images of different formats compare as unequal whatever their pixels, so the plain dial is
    // first brought to the format of the composed one. Otherwise the check could pass with no mark
    // or arrow drawn.
    const QImage composed = panel.shownPicture().toImage();
    EXPECT_NE(pembrelDialPicture(0).convertToFormat(composed.format()), composed);
    panel.resize(422, 508);
    panel.show();
    QApplication::processEvents();
    snapshot(panel, QStringLiteral("pembrel-calibration.png"));
}

TEST(PembrelPanels, PicturesScaleToTheFrameButNotBelow350By200)
{
    PembrelInstructions instructions;
    instructions.resize(460, 497);
    instructions.show();
    QApplication::processEvents();
    // However small the frame was when the panel was laid out, the picture fills 350 x 200 at least
    // (one side reaches the bound, the aspect ratio kept).
    const QSize scaled = instructions.scaledPicture().size();
    ASSERT_FALSE(scaled.isEmpty());
    EXPECT_TRUE(scaled.width() >= 350 || scaled.height() >= 200) << scaled.width() << "x" << scaled.height();
    // Each side is raised on its own: a frame of 300 x 400 would count as 350 x 400.
    const QSize frame = instructions.frame()->mainWidgetSize().expandedTo(QSize(350, 200));
    EXPECT_LE(scaled.width(), std::max(frame.width(), 350));
    EXPECT_EQ(QStringLiteral("gray_text"), instructions.text()->styleSheet());
    snapshot(instructions, QStringLiteral("pembrel-instructions.png"));
}

TEST(PembrelTestChartPage, PrinterDecidesTheChartAndIsStored)
{
    ASSERT_TRUE(queues().ok) << queues().cups.errorLog().toStdString();
    lumeroc::test::ScopedWorkflowType workflow(WorkflowConsumerPrinterProfile, ChartColorSpaceRGB);
    TestChartInfo chart;
    chart.setDimensionUnit(2);
    chart.setPaperFormat(2);
    TestChartWrapper generator;
    TestChartModel testChartModel(&generator, CxfWrapper::instance(), &chart);
    PembrelPatchSetModel patchSetModel(&generator, CxfWrapper::instance(), &chart);
    // Declared after both models, the page is destroyed before them. The next test takes the
    // opposite order.
    PembrelTestChartView page(&patchSetModel, &testChartModel);
    page.resize(1130, 760);
    page.show();
    QApplication::processEvents();
    QComboBox* box = page.form().cbPrinter;
    QStringList listed;
    for (int i = 0; i < box->count(); ++i)
        listed << box->itemText(i);
    // Compared with what the scheduler lists now, order included, and not with the three fixed
    // names, so this still holds when another test of the program has added queues.
    EXPECT_EQ(queues().lpstat(), listed);
    // The first queue comes again at the end, which shows that the chart also changes back from
    // type 0 to type 4. Only the CMYK PostScript queue gives colour type 1; the CMYK raster queue
    // is handled like the RGB one.
    const struct {
        QString queue;
        int colorType;
        int chartType;
    } cases[] = {{printerstest::kCmykPostScript, 1, 4}, {printerstest::kRgbRaw, 0, 0}, {printerstest::kCmykRaw, 0, 0},
                 {printerstest::kCmykPostScript, 1, 4}};
    for (const auto& c : cases) {
        box->setCurrentIndex(box->findText(c.queue));
        // QComboBox emits activated() for a choice by the user, not for setCurrentIndex(), so the
        // test sends the signal itself.
        emit box->activated(c.queue);
        EXPECT_EQ(c.colorType, page.colorType()) << c.queue.toStdString();
        EXPECT_EQ(TestChartColorSpace(c.colorType), WorkflowModel::currentColorSpace());
        EXPECT_EQ(WorkflowConsumerPrinterProfile, WorkflowModel::currentWorkflowType());
        EXPECT_EQ(c.chartType, chart.testChartType());
        EXPECT_EQ(50, chart.patchCount());
        EXPECT_EQ(c.queue, chart.printerName());
    }
    // Another page's chart in the shared record: showing the page makes the consumer chart again.
    chart.setTestChartType(17);
    page.hide();
    page.show();
    QApplication::processEvents();
    EXPECT_EQ(4, chart.testChartType());
    // isVisible() is false for every child of a hidden page. The paper name widget, expected
    // visible below, shows that these two are hidden by themselves.
    EXPECT_FALSE(page.form().testChartWidget->isVisible());
    EXPECT_FALSE(page.form().pageNumberWidget->isVisible());
    EXPECT_TRUE(page.form().paperNameWidget->isVisible());
    EXPECT_FALSE(page.chartLabel()->pixmap() == nullptr || page.chartLabel()->pixmap()->isNull());
    snapshot(page, QStringLiteral("pembrel-test-chart-page.png"));
}

// A page whose models go first (the models of a window may end before its pages) holds no pointer
// to them: shown and hidden afterwards, it asks nothing of them.
TEST(PembrelTestChartPage, APageOutlivingItsModelsHoldsNoPointerToThem)
{
    lumeroc::test::ScopedWorkflowType workflow(WorkflowConsumerPrinterProfile, ChartColorSpaceRGB);
    TestChartInfo chart;
    TestChartWrapper generator;
    // Both models are on the heap so that they can end while the page lives. The chart and the
    // generator they were given stay until the test is over.
    auto* testChartModel = new TestChartModel(&generator, CxfWrapper::instance(), &chart);
    auto* patchSetModel = new PembrelPatchSetModel(&generator, CxfWrapper::instance(), &chart);
    PembrelTestChartView page(patchSetModel, testChartModel);
    delete patchSetModel;
    delete testChartModel;
    EXPECT_EQ(page.patchSetModel(), nullptr);
    EXPECT_EQ(page.testChartModel(), nullptr);
    page.resize(1130, 760);
    // Showing and hiding are the check here: nothing is compared afterwards, and the test passes
    // if the page gets through both without its models.
    page.show();
    QApplication::processEvents();
    page.hide();
}
