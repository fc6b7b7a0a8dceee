// The main window's patch viewer under xvfb: Printer > Profiling on CMYK, a lab-measured chart on
// the shared chart record, a patch double-clicked (the slot the patch cells reach by name) slides
// the viewer in with its numbers; Back and an index outside the chart return to the asset tree.
// Pictures of the window, the viewer and the detail table when LUMEROC_SCREENSHOT_DIR is set.
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "ILabConverterSource.h"
#include "LabDataMapper.h"
#include "MainFrame.h"
#include "MeasurementDetailControl.h"
#include "MeasurementDetailView.h"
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

#include "ScopedOverride.h"
#include "StyledSnapshot.h"
#include "TempHome.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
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
        MainFrameOptions options;
        options.displays = [] { return QList<DisplayInfo>{DisplayInfo()}; };
        window = std::make_unique<MainFrame>(&models, CxfWrapper::instance(), options);
        window->resize(1400, 1000);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    bool paneSettlesOn(int index)
    {
        SlidingStackedWidget* stack = window->form().leftAssetStackWidget;
        return QTest::qWaitFor([&] { return stack->currentIndex() == index && stack->widget(index)->isVisible(); }, 5000);
    }

    ScopedOverride<MessagePresenter> presenter{
        &setMessagePresenter,
        [](int, QWidget*, const QString&, const QString&, QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            return int(QMessageBox::No);
        }};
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
