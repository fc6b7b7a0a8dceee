// The Test Chart model on the real chart generator: sizes in the display unit (A4 in inches at full
// precision), the patch-size warnings, saving (only a written file counts, the CxF3 document passes
// the schema and reloads equal), the header edge without a range, the saved flag of barcoded
// chart-reader charts, the instruments an optical-brightener chart may name.
#include "TestChartFixtures.h"

#include "CxfSchemaCheck.h"
#include "SaveFaults.h"
#include "ScopedWorkflowType.h"
#include "TempHome.h"
#include "WorkflowModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace testcharttest;
using lumeroc::test::ScopedWorkflowType;

namespace {

class TestChartModelTest : public lumeroc::test::TempHomeTest
{
protected:
    ScopedWorkflowType workflow{WorkflowPrinterProfileDod, 1};
};

} // namespace

// A4 in inches: the page of 210 x 297 mm is 8.2 x 11.6 in shown to one decimal (truncated), the
// page limits 5 and 50 in, the largest margin 3.937 in; the preview keeps the sheet's aspect
// (210:297), not that of whole inches (8:11).
TEST_F(TestChartModelTest, A4InInchesKeepsItsSizesAndAspect)
{
    ChartBench b;
    b.chart.setDimensionUnit(0);
    ASSERT_FALSE(b.model->pageImage(1, 300, 400).isNull());
    EXPECT_DOUBLE_EQ(8.2, b.model->pageWidthValue());
    EXPECT_DOUBLE_EQ(11.6, b.model->pageHeightValue());
    EXPECT_DOUBLE_EQ(5.0, b.model->minPageSize());
    EXPECT_DOUBLE_EQ(50.0, b.model->maxPageSize());
    EXPECT_DOUBLE_EQ(3.937, TestChartModel::roundTo(b.model->maxMargin(), 3));
    const QSize fitted = b.model->fitPageSize(2000, 2000);
    EXPECT_EQ(2000, fitted.height());
    EXPECT_NEAR(2000.0 * 210.0 / 297.0, fitted.width(), 1.0);
    // Landscape: the width is the long side.
    b.chart.setPaperOrientation(1);
    ASSERT_FALSE(b.model->pageImage(1, 400, 300).isNull());
    const QSize wide = b.model->fitPageSize(2000, 2000);
    EXPECT_EQ(2000, wide.width());
    EXPECT_NEAR(2000.0 * 210.0 / 297.0, wide.height(), 1.0);
}

// The warnings by instrument, unit and size (rounded to the unit's decimals first).
TEST_F(TestChartModelTest, PatchSizeWarningsFollowTheInstrumentAndUnit)
{
    struct Case
    {
        int device, unit, mode;
        bool legacy, width;
        double value;
        bool warns;
        double minimum;
    } cases[] = {
        {2, 2, 2, false, true, 5.9, true, 6.0},     // Kelt, mm
        {2, 2, 2, false, true, 6.0, false, 0},
        {2, 2, 2, false, true, 5.96, false, 0},     // rounds to 6.0
        {2, 2, 2, false, true, 5.94, true, 6.0},    // rounds to 5.9
        {0, 0, 2, false, true, 0.393, true, 0.394}, // Spectrel, inches: 10 mm is 0.394 in
        {0, 0, 2, false, true, 0.394, false, 0},
        {0, 2, 2, false, false, 1.0, false, 0},     // Spectrel: no height minimum
        {1, 2, 2, true, true, 9.9, true, 10.0},     // Spectrel 2 with legacy charts
        {1, 2, 2, false, true, 9.9, false, 0},
        {1, 2, 2, false, false, 7.9, true, 8.0},
        {3, 2, 2, false, true, 7.9, true, 8.0},     // Kelt 2 dual scan
        {3, 2, 1, false, true, 7.9, false, 0},      // Kelt 2 single scan
        {5, 2, 2, false, true, 0.1, false, 0},      // the chart reader never warns
        {5, 2, 2, false, false, 0.1, false, 0},
    };
    for (const Case& c : cases) {
        ChartBench b(10, c.device);
        b.chart.setDimensionUnit(c.unit);
        b.chart.setMeasurementMode(c.mode);
        b.chart.setUseLegacyTestChart(c.legacy);
        double minimum = -7;
        const bool warns = c.width ? b.model->isPatchWidthBelowMinimum(c.value, minimum)
                                   : b.model->isPatchHeightBelowMinimum(c.value, minimum);
        SCOPED_TRACE(testing::Message() << "device " << c.device << " unit " << c.unit << " value " << c.value);
        EXPECT_EQ(c.warns, warns);
        if (c.warns) {
            EXPECT_DOUBLE_EQ(c.minimum, minimum);
        }
    }
}

// Page 0 is page 1; a negative width stores 0 %; a generator without a header-edge range (no
// chart) leaves the header percentage as it was instead of dividing by zero.
TEST_F(TestChartModelTest, EdgeValuesOfPagesPatchAndHeaderEdge)
{
    ChartBench b;
    QSignalSpy redraws(b.model.get(), &TestChartModel::sgUpdateColorPatchesView);
    b.model->setCurrentPage(0);
    EXPECT_EQ(1, b.model->currentPage());
    EXPECT_EQ(1, redraws.count());
    b.model->setPatchWidth(-1);
    EXPECT_EQ(0.0, b.chart.patchSizeWidthPercent());
    EXPECT_FALSE(b.chart.usePatchSettingDefaults());

    ChartBench empty(0);
    empty.chart.setHeaderEdgeSizePercent(37);
    empty.chart.setPatchSizeWidthPercent(12.5);
    empty.model->setHeaderEdge(3.0);
    empty.model->setPatchWidth(3.0);
    EXPECT_EQ(37, empty.chart.headerEdgeSizePercent());
    EXPECT_EQ(12.5, empty.chart.patchSizeWidthPercent());
    EXPECT_FALSE(empty.model->hasPatches());
    EXPECT_EQ(0, empty.model->saveChartImages(QDir::temp().filePath("none.tif"), 0));
}

// Saved as ".txf": the document passes the CxF3 schema (xmllint), takes the file's name as its
// title, and reads back into another record with the same settings and patches.
TEST_F(TestChartModelTest, SavedChartPassesTheSchemaAndReloadsEqual)
{
    QTemporaryDir folder;
    ChartBench b;
    b.chart.setBarCodeEnabled(true);
    b.chart.setDimensionUnit(0);
    b.chart.setPrintMarginTop(0.5);
    ASSERT_FALSE(b.model->pageImage(1, 300, 400).isNull());
    const QString path = folder.filePath("Lumeroc 530.txf");
    ASSERT_TRUE(b.model->saveTestChart(path, "Test chart files (*.txf)"));
    EXPECT_EQ(QStringLiteral("Lumeroc 530"), b.chart.titleString());
    EXPECT_EQ(QString(), displaytest::schemaErrors(path));

    ChartBench reloaded(0, 0);
    ASSERT_EQ(TestChartModel::ChartLoad::Loaded, reloaded.model->loadTestChartFile(path));
    const TestChartInfo& a = b.chart;
    const TestChartInfo& r = reloaded.chart;
    EXPECT_EQ(a.titleString(), r.titleString());
    EXPECT_EQ(a.measurementDevice(), r.measurementDevice());
    EXPECT_EQ(a.barCodeEnabled(), r.barCodeEnabled());
    EXPECT_EQ(a.paperFormat(), r.paperFormat());
    EXPECT_EQ(a.paperOrientation(), r.paperOrientation());
    EXPECT_EQ(a.dimensionUnit(), r.dimensionUnit());
    EXPECT_NEAR(a.printMarginTop(), r.printMarginTop(), 1e-6);
    EXPECT_NEAR(a.pageWidth(), r.pageWidth(), 1e-6);
    EXPECT_EQ(a.numberPatchRows(), r.numberPatchRows());
    ASSERT_EQ(a.patchCount(), r.patchCount());
    PatchList_t saved = a.patchList(), read = r.patchList();
    for (int i = 0; i < saved.size(); ++i) {
        KvCT::ColorValue *x = nullptr, *y = nullptr;
        ASSERT_TRUE(saved[i].targetColor(x));
        ASSERT_TRUE(read[i].targetColor(y));
        EXPECT_EQ(x->coordinates(), y->coordinates()) << "patch " << i;
    }
    // A barcoded chart-reader chart that loads counts as saved.
    EXPECT_TRUE(reloaded.model->isSaved());
}

// Only a file really written counts: a folder that does not exist, a filter naming no format and a
// name without a known suffix fail without renaming the chart or setting the saved flag; the file
// that existed before stays as it was.
TEST_F(TestChartModelTest, AFailedSaveKeepsTheNameAndTheSavedFlag)
{
    QTemporaryDir folder;
    const QString kept = folder.filePath("kept.txf");
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("before");
    }
    struct Case
    {
        const char* what;
        QString path, filter;
    } cases[] = {
        {"missing folder", folder.filePath("no/such/folder/x.txf"), "Test chart files (*.txf)"},
        {"unknown filter and suffix", folder.filePath("x.png"), "Images (*.png)"},
        {"empty path", QString(), "Test chart files (*.txf)"},
        {"read-only target", "/proc/version", "Test chart files (*.txf)"},
    };
    for (const Case& c : cases) {
        ChartBench b;
        b.chart.setBarCodeEnabled(true);
        b.chart.setTitleString("Before");
        const int rows = b.chart.numberPatchRows();
        EXPECT_FALSE(b.model->saveTestChart(c.path, c.filter)) << c.what;
        EXPECT_FALSE(b.model->lastSaveCancelled()) << c.what;
        EXPECT_EQ(QStringLiteral("Before"), b.chart.titleString()) << c.what;
        EXPECT_EQ(rows, b.chart.numberPatchRows()) << c.what;
        EXPECT_FALSE(b.model->isSaved()) << c.what;
    }
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("x.png")));
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("before"), f.readAll());

    // A written save of a barcoded chart sets the flag; without the barcode it stays clear.
    for (bool barcode : {true, false}) {
        ChartBench b;
        b.chart.setBarCodeEnabled(barcode);
        ASSERT_TRUE(b.model->saveTestChart(kept, "Test chart files (*.txf)"));
        EXPECT_EQ(barcode, b.model->isSaved());
    }
    // CGATS is written by its dialect under the chosen name, and nothing beside it.
    ChartBench b;
    const QString cgats = folder.filePath("chart.txt");
    ASSERT_TRUE(b.model->saveTestChart(cgats, "Quorlen CGATS(*.txt)"));
    QFile text(cgats);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().contains("BEGIN_DATA"));
    EXPECT_EQ(QStringList{"chart.txt"} << "kept.txf", QDir(folder.path()).entryList(QDir::Files | QDir::Hidden));
}

// The chart saved as a document and its pages saved as images, under a full disk, a read-only folder
// and a kill: the whole file, else the one that was there; what the page is told names the file and
// the cause.
TEST_F(TestChartModelTest, SavesAreWholeOrNotAtAllWithTheReason)
{
    QTemporaryDir folder;
    ChartBench b(30);
    ASSERT_EQ(1, b.model->outputPages());
    const struct
    {
        const char* name;
        std::function<bool(const QString& path, QString& reason)> save;
    } writers[] = {
        {"chart.txf",
         [&](const QString& path, QString& reason) {
             const bool saved = b.model->saveTestChart(path, "Test chart files (*.txf)");
             reason = b.model->lastSaveError();
             return saved;
         }},
        {"chart.tif", [&](const QString& path, QString& reason) { return b.model->saveChartImages(path, 0, &reason) == 1; }},
        {"chart.pdf", [&](const QString& path, QString& reason) { return b.model->saveChartImages(path, 1, &reason) == 1; }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        const QString own = folder.filePath(QString::fromLatin1(w.name).section('.', 1));
        ASSERT_TRUE(QDir().mkpath(own));
        const QString target = own + '/' + w.name;
        lumeroc::test::expectSaveSurvivesFaults(target.toStdString(), "an older chart", [&](std::string& message) {
            QString reason;
            const bool saved = w.save(target, reason);
            message = reason.toStdString();
            return saved;
        });
    }
}

// The saved flag: chart-reader instruments with the barcode on count as saved when asked; others
// and charts without the barcode keep the flag; a workflow reset clears it.
TEST_F(TestChartModelTest, CheckForSavedOnlyForBarcodedChartReaderCharts)
{
    const struct
    {
        int device;
        bool barcode, saved;
    } cases[] = {{5, true, true}, {6, true, true}, {7, true, true}, {8, true, true},
                 {5, false, false}, {2, true, false}, {0, true, false}};
    for (const auto& c : cases) {
        ChartBench b(10, c.device);
        b.chart.setBarCodeEnabled(c.barcode);
        b.model->onCheckForSaved();
        EXPECT_EQ(c.saved, b.model->isSaved()) << c.device;
        b.model->resetForWorkflow();
        EXPECT_FALSE(b.model->isSaved());
    }
}

// Optical-brightener profiling loads only charts laid out for an instrument it offers, the second
// generation also under the name earlier versions wrote; anything else leaves the record as it was.
TEST_F(TestChartModelTest, OpticalBrightenerProfilingLoadsChartsForItsInstrumentsOnly)
{
    QTemporaryDir folder;
    ChartBench b(50, 1);
    const QString path = folder.filePath("chart.txf");
    ASSERT_TRUE(b.model->saveTestChart(path, "Test chart files (*.txf)"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QString attribute = QStringLiteral("Name=\"MeasurementDevice\" Value=\"Spectrel 2\"");
    ASSERT_TRUE(text.contains(attribute));

    ScopedWorkflowType obc{WorkflowPrinterProfileOBC, 1};
    const struct {
        const char* name;
        bool loads;
        int device;
    } cases[] = {{"Spectrel 2", true, 1},  {"Spectrel 2nd Generation", true, 1}, {"Tabro XL", true, 6},
                 {"Spectrel", false, 5}, {"Kelt (Compatibility Mode)", false, 5}, {"Glimra", false, 5},
                 {"DastrinMeter", false, 5}, {"", false, 5}};
    for (const auto& c : cases) {
        ChartBench reader(0, 5);
        QString named = text;
        named.replace(attribute, QStringLiteral("Name=\"MeasurementDevice\" Value=\"%1\"").arg(QLatin1String(c.name)));
        EXPECT_EQ(c.loads ? TestChartModel::ChartLoad::Loaded : TestChartModel::ChartLoad::RefusedDevice,
                  reader.model->loadFromCxf(named, QStringLiteral("chart")))
            << c.name;
        EXPECT_EQ(c.device, reader.chart.measurementDevice()) << c.name;
        EXPECT_EQ(c.loads ? 50 : 0, reader.chart.patchCount()) << c.name;
    }
}
