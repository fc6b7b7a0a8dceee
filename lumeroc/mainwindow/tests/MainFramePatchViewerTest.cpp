// The main window's patch viewer under xvfb: Printer > Profiling on CMYK, a lab-measured chart on
// the shared chart record, a patch double-clicked (the slot the patch cells reach by name) slides
// the viewer in with its numbers; Back and an index outside the chart return to the asset tree.
// Pictures of the window, the viewer and the detail table when LUMEROC_SCREENSHOT_DIR is set.
#include "CGATSFile.h"
#include "CxfWrapper.h"
#include "DataAnalysisTestSupport.h"
#include "DataAnalysisView.h"
#include "DataSetView.h"
#include "DemoWorkflowButton.h"
#include "ILabConverterSource.h"
#include "LabDataMapper.h"
#include "MainFrame.h"
#include "MeasurementDetailControl.h"
#include "MeasurementDetailModel.h"
#include "MeasurementDetailView.h"
#include "PatchGridScene.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "PatchViewerTestSupport.h"
#include "PatchViewerWidget.h"
#include "SlidingStackedWidget.h"
#include "SpectralCurvePlot.h"
#include "KvGlossyButton.h"
#include "StringsFactory.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"

#include "BoxRecorder.h"
#include "LandingEntries.h"
#include "ScopedOverride.h"
#include "ShownMainWindow.h"
#include "StyledSnapshot.h"
#include "TempHome.h"

#include <QApplication>
#include <QLabel>
#include <QGraphicsView>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>

using lumeroc::test::ScopedOverride;

namespace {

class PatchViewerWindowTest : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override
    {
        WorkflowSettings::instance()->setUseEasyMode(false);
        WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
        StringsFactory::instance()->initialize();
        window = lumeroc::test::showMainWindow(models, 1400, 1000);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    bool paneSettlesOn(int index)
    {
        SlidingStackedWidget* stack = window->form().leftAssetStackWidget;
        return QTest::qWaitFor([&] { return stack->currentIndex() == index && stack->widget(index)->isVisible(); }, 5000);
    }

    lumeroc::test::BoxRecorder boxes;   // answered No
    ScopedOverride<CGATSFile::ConditionQuestion> condition{&CGATSFile::setConditionQuestion, [] { return 0; }};
    ModelFactory models;
    std::unique_ptr<MainFrame> window;
};

class Converters : public ILabConverterSource
{
public:
    Converters()
        : a(true, 3)
        , b(true, 3)
    {
        a.setMeasurementCondition(2);
        b.setMeasurementCondition(0);
    }
    LabDataMapper* getLabConverter(int set) const override { return set == 1 ? &a : set == 2 ? &b : nullptr; }
    mutable LabDataMapper a;
    mutable LabDataMapper b;
};

// A user's double-click on a table cell: the first click of the pair, then the double-click.
void doubleClick(QAbstractItemView* view, const QModelIndex& index)
{
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

TEST_F(PatchViewerWindowTest, ADoubleClickedPatchSlidesTheViewerInAndBackReturnsToTheTree)
{
    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
    QTest::mouseClick(window->form().btnPrinterProfiling, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    const PatchList_t chart = pvtest::labChart();
    models.chart()->setCorePatches(chart);

    // A double-clicked patch reaches the active window's slot by its name.
    QApplication::setActiveWindow(window.get());
    ASSERT_EQ(QApplication::activeWindow(), window.get());
    KvCT::Patch doubleClicked = chart.at(1);
    doubleClicked.showPatchViewerDialog();
    ASSERT_TRUE(paneSettlesOn(PatchViewerPageIndex));
    PatchViewerWidget* viewer = window->patchViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->_sampleLabel->text(), "ID: 2    Name: P2");
    const QVector<double> ref = pvtest::labOf(pvtest::spectrumOf(chart.at(1), 0), "D50", 2);
    EXPECT_NEAR(viewer->_labelM0L_val->text().toDouble(), ref[0], 0.02);
    EXPECT_EQ(viewer->_spectralCurvePlot->curves().size(), 3);
    lumeroc::test::styledSnapshot(*window, "patchviewer-window.png", QStringLiteral(LUMEROC_STYLESHEET));
    lumeroc::test::styledSnapshot(*viewer, "patchviewer-viewer.png", QStringLiteral(LUMEROC_STYLESHEET));

    auto* back = window->form().patchViewerPage->findChild<QPushButton*>("_patchViewerBackButton");
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(paneSettlesOn(AssetsPageIndex));

    // The assets button returns as well; an index outside the chart slides back instead.
    QMetaObject::invokeMethod(window.get(), "onShowPatchViewerDialog", Q_ARG(int, 0));
    ASSERT_TRUE(paneSettlesOn(PatchViewerPageIndex));
    window->onAssetsButtonClicked();
    EXPECT_TRUE(paneSettlesOn(AssetsPageIndex));
    QMetaObject::invokeMethod(window.get(), "onShowPatchViewerDialog", Q_ARG(int, chart.size()));
    EXPECT_TRUE(paneSettlesOn(AssetsPageIndex));
}

TEST_F(PatchViewerWindowTest, DetailTablePicture)
{
    PatchList_t setA = pvtest::labChart();
    PatchList_t setB = setA;
    setB.last().clearMeasuredColors();
    QList<KvCT::Patch*> a, b;
    for (int i = 0; i < setA.size(); ++i) {
        a << &setA[i];
        b << &setB[i];
    }
    Converters converters;
    MeasurementDetailView view;
    ASSERT_TRUE(view.control()->setPatches({a, b}));
    view.control()->setDeltaEType(4, true, &converters);
    view.control()->showDeltaH(true, &converters);
    view.setDeviceColorKind(1);
    view._btn_LAB->click();
    view.resize(1100, 420);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.control()->model()->headerData(2, Qt::Horizontal).toString(), "DeltaE(2000)");
    lumeroc::test::styledSnapshot(view, "patchviewer-detail-table.png", QStringLiteral(LUMEROC_STYLESHEET));

    // The whole viewer column at once, for its lower panels.
    TestChartInfo chart;
    chart.setCorePatches(setA);
    PatchViewerWidget viewer(&chart, 0);
    viewer.resize(420, 1900);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    viewer.showPatch(setA.at(1));
    lumeroc::test::styledSnapshot(viewer, "patchviewer-viewer-full.png", QStringLiteral(LUMEROC_STYLESHEET));
}

// Data compare: "Measurement Details..." opens the compared patches in a window of their own, its
// table and patch grid on the comparison; a double-click on a row there or on the page's own table
// shows that row's patch in the viewer.
TEST_F(PatchViewerWindowTest, TheComparePageOpensItsDetailsAndItsRowsInTheViewer)
{
    QTemporaryDir dir;
    const datest::Chart chart = datest::makeChart();
    datest::writeTi3(dir.filePath("run1.ti3"), chart, chart.a);
    datest::writeTi3(dir.filePath("run2.ti3"), chart, chart.b);
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openDataAnalysis(*window, dir.filePath("run1.ti3"), dir.filePath("run2.ti3")));
    window->onWorkflowButtonPressed(StepComparison);
    DataAnalysisView* compare = window->dataCompareView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return compare->isVisible(); }, 5000));
    auto* details = compare->findChild<QPushButton*>("btnMeasurementDetails");
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(details->isVisible());

    // Before a comparison there is nothing to list: the user is told so.
    QTest::mouseClick(details, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().text.startsWith("Compare two data sets first")) << boxes.first().text.toStdString();
    EXPECT_EQ(compare->findChild<MeasurementDetailView*>(), nullptr);

    QTest::mouseClick(compare->btnCompare, Qt::LeftButton);
    ASSERT_NE(compare->comparedSet(), nullptr) << qPrintable(compare->messageText());
    lumeroc::test::styledSnapshot(*window, "patchviewer-compare-page.png", QStringLiteral(LUMEROC_STYLESHEET));
    QTest::mouseClick(details, Qt::LeftButton);
    auto* view = compare->findChild<MeasurementDetailView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    EXPECT_TRUE(view->isWindow());
    MeasurementDetailModel* table = view->control()->detailModel();
    ASSERT_NE(table, nullptr);
    const int n = chart.a.size();
    ASSERT_EQ(table->rowCount(), n);
    // The page's formula and its differences, row by row, the CMYK targets beside them.
    const QStandardItemModel* compared = compare->comparedSet();
    const QString formula = table->headerData(2, Qt::Horizontal).toString();
    EXPECT_TRUE(formula.startsWith("DeltaE(")) << formula.toStdString();
    EXPECT_EQ(table->headerData(3, Qt::Horizontal).toString(), "DeltaH");
    EXPECT_EQ(view->_btn_devColor->text(), "CMYK(+N)");
    EXPECT_EQ(table->headerData(4, Qt::Horizontal).toString(), " C");
    for (int r = 0; r < n; ++r) {
        EXPECT_NEAR(table->data(table->index(r, 2)).toDouble(), compared->data(compared->index(r, 2)).toDouble(), 1e-9)
            << "row " << r;
        EXPECT_DOUBLE_EQ(table->data(table->index(r, 4)).toDouble(), chart.cmyk.at(r).at(0)) << "row " << r;
    }
    // A column group from its button.
    const int columns = table->columnCount();
    view->_btn_LAB->click();
    EXPECT_EQ(table->columnCount(), columns + 3);
    EXPECT_NEAR(table->data(table->index(1, columns)).toDouble(), chart.a.at(1).L, 1e-3);
    // The comparison's patch grid beside the table, one cell per row.
    auto* grid = qobject_cast<PatchGridScene*>(view->_displayView->scene());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->items().size(), n);
    view->resize(1200, 520);
    lumeroc::test::styledSnapshot(*view, "patchviewer-detail-window.png", QStringLiteral(LUMEROC_STYLESHEET));

    // A double-click on the cyan solid's row (row 2) slides the viewer in with data set A's patch.
    QApplication::setActiveWindow(view);
    const QModelIndex cyan = view->control()->model()->index(1, 2);
    view->control()->scrollTo(cyan);
    doubleClick(view->control(), cyan);
    ASSERT_TRUE(paneSettlesOn(PatchViewerPageIndex));
    PatchViewerWidget* viewer = window->patchViewer();
    EXPECT_EQ(viewer->_label1Color_val->text().toDouble(), 100.0) << viewer->_label1Color_val->text().toStdString();
    EXPECT_EQ(viewer->_label2Color_val->text().toDouble(), 0.0);
    // A data set read without a chart: its patches have no place on one.
    EXPECT_EQ(viewer->_locationLabel->text(), "Row: N/A    Column: N/A    Page:N/A");
    QStringList ls;
    for (QLabel* l : {viewer->_labelM0L_val, viewer->_labelM1L_val, viewer->_labelM2L_val})
        if (l->text() != "-" && !l->text().isEmpty())
            ls << l->text();
    ASSERT_FALSE(ls.isEmpty());
    EXPECT_NEAR(ls.first().toDouble(), chart.a.at(1).L, 0.01);
    // A new comparison refills the open window with a table of its own.
    const QPointer<MeasurementDetailModel> previous(table);
    QTest::mouseClick(compare->btnCompare, Qt::LeftButton);
    ASSERT_NE(compare->comparedSet(), nullptr) << qPrintable(compare->messageText());
    EXPECT_TRUE(view->isVisible());
    ASSERT_NE(view->control()->detailModel(), nullptr);
    EXPECT_TRUE(previous.isNull()) << "the window's previous table is replaced";
    EXPECT_EQ(view->control()->detailModel()->rowCount(), n);
    EXPECT_EQ(compare->findChildren<MeasurementDetailView*>().size(), 1);
    // Done closes the window; Back returns to the tree.
    view->_btn_Done->click();
    EXPECT_FALSE(view->isVisible());
    window->onAssetsButtonClicked();
    ASSERT_TRUE(paneSettlesOn(AssetsPageIndex));

    // The page's own table: data set B's patch from its column, the magenta solid (row 3).
    QApplication::setActiveWindow(window.get());
    MeasurementDetailControl* pageTable = compare->_measurementDetailControl;
    // The table is on the page's "Details" tab, beside the patch grid: the user opens that tab.
    for (QWidget* w = pageTable->parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(pageTable))
                    tabs->setCurrentIndex(i);
            break;
        }
    ASSERT_TRUE(QTest::qWaitFor([pageTable] { return pageTable->isVisible(); }, 5000)) << "the Details tab";
    const QModelIndex magentaB = pageTable->model()->index(2, 1);
    pageTable->scrollTo(magentaB);
    doubleClick(pageTable, magentaB);
    ASSERT_TRUE(paneSettlesOn(PatchViewerPageIndex));
    lumeroc::test::styledSnapshot(*window, "patchviewer-compare-viewer.png", QStringLiteral(LUMEROC_STYLESHEET));
    EXPECT_EQ(viewer->_label2Color_val->text().toDouble(), 100.0);
    ls.clear();
    for (QLabel* l : {viewer->_labelM0L_val, viewer->_labelM1L_val, viewer->_labelM2L_val})
        if (l->text() != "-" && !l->text().isEmpty())
            ls << l->text();
    ASSERT_FALSE(ls.isEmpty());
    EXPECT_NEAR(ls.first().toDouble(), chart.b.at(2).L, 0.01);
    EXPECT_EQ(boxes.size(), 1) << boxes.texts().join('\n').toStdString();
}
