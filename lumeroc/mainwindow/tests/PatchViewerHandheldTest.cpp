// The patch viewer as a new user reaches it: Printer > Profiling on CMYK, a 406-patch chart (14
// whole rows of 29, so that the lab's tray holds it as one sheet), laid out on the Test Chart step
// for the connected hand-held instrument, the chart in the virtual lab's tray (its brightened paper)
// read row by row on the Measurement step's hand-held page through "kvdd app" and the spectrel
// plug-in; a double-click on the cyan solid slides the viewer in with the patch's target, its place,
// one curve per condition and its numbers: L* against the lab's own spectrum of the patch, and
// L*a*b* of each delivered spectrum against a 1 nm computation from the CIE tables under D50/2,
// D65/10 and F10/10. Back returns to the asset tree. Pictures when LUMEROC_SCREENSHOT_DIR is set.
#include "ColorValue.h"
#include "CxfWrapper.h"
#include "DaemonProcess.h"
#include "DeviceController.h"
#include "DemoWorkflowButton.h"
#include "DravikStyleSliderWidget.h"
#include "InstrumentControl.h"
#include "MainFrame.h"
#include "MeasurementCondition.h"
#include "MeasurementForm.h"
#include "MeasurementViewBase.h"
#include "MeasurementWidgetForm.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchControlItem.h"
#include "PatchGridScene.h"
#include "PatchSetForm.h"
#include "PatchSetView.h"
#include "PatchViewerTestSupport.h"
#include "PatchViewerWidget.h"
#include "PrintedChart.h"
#include "SlidingStackedWidget.h"
#include "SpectralCurvePlot.h"
#include "SpectrelGen2DeviceController.h"
#include "StringsFactory.h"
#include "TestChartInfo.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"

#include "ScopedOverride.h"
#include "StyledSnapshot.h"

#include <QApplication>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>


using lumeroc::test::DaemonProcess;
using lumeroc::test::ScopedOverride;
using lumeroc::test::TestLab;

namespace {

const char* kHandheld = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";
constexpr int kWaitMs = 60000;
constexpr int kPatches = 406;

void enter(DravikStyleSliderWidget* slider, double value)
{
    auto* edit = slider->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(value));
    QTest::keyClick(edit, Qt::Key_Return);
}

// A double-click as a hand makes it: the pair of presses ends with the button let go.
void doubleClick(QWidget* widget, const QPoint& at)
{
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
}

QVector<double> cmykOf(const KvCT::Patch& patch)
{
    KvCT::ColorValue* target = nullptr;
    if (!patch.targetColorValue(KV_CS_CMYK, target) || !target)
        return {};
    return target->coordinates();
}

QVector<double> bandsOf(const virtuallab::Spectrum& s)
{
    QVector<double> bands;
    for (std::size_t b = 0; b < virtuallab::Spectrum::kBands; ++b)
        bands << s[b];
    return bands;
}

} // namespace

TEST(PatchViewerHandheld, ANewUserReadsAChartAndDoubleClicksTheCyanSolid)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    TestLab lab;
    const QString labPath = lab.write();
    DaemonProcess daemon(QStringLiteral(KVDD_PATH));
    daemon.addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
    std::string failure;
    ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", labPath.toStdString()}}, &failure)) << failure;
    ASSERT_TRUE(daemon.waitForDevices({kHandheld}));

    QStringList boxes;
    ScopedOverride<MessagePresenter> messages(&setMessagePresenter,
                                              [&](int, QWidget*, const QString& title, const QString& text,
                                                  QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                                                  boxes << title + ": " + text;
                                                  return int(QMessageBox::Ok);
                                              });

    // Printer > Profiling with CMYK and 400 patches.
    WorkflowSettings::instance()->setUseEasyMode(false);
    WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
    // The page refuses a strip when one patch's target sRGB lies more than 64 x (tolerance / 1.5)
    // from its reading both ways. The lab printer's magenta solid reads some 87 from its target's
    // sRGB (216, 12, 123 against 223, 87, 167), so every row holding it would be refused under the
    // stored default of 1.5: the stored preference is raised to 2.5, as a user of this printer would.
    WorkflowSettings::instance()->setMeasurementTolerance(2.5);
    StringsFactory::instance()->initialize();
    ModelFactory models;
    MainFrameOptions options;
    options.displays = [] { return QList<DisplayInfo>{DisplayInfo()}; };
    auto window = std::make_unique<MainFrame>(&models, CxfWrapper::instance(), options);
    window->resize(1500, 1000);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const MainFrameForm& f = window->form();
    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
    QTest::mouseClick(f.btnPrinterProfiling, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    auto* patchPage = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet));
    ASSERT_NE(patchPage, nullptr);
    enter(patchPage->form()._numberPatchesTss, kPatches);
    TestChartInfo* chart = models.chart();
    ASSERT_EQ(chart->numberCorePatches(), kPatches);

    // Next: the Test Chart step lays the chart out for the connected hand-held instrument.
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    ASSERT_EQ(window->currentStep(), StepTestChart);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->numberPatchPages() >= 1; }, kWaitMs));

    // The Measurement step: the hand-held page for the connected instrument.
    WorkflowView* steps = f._workflowFrame;
    QTest::mouseClick(steps->measurementButton(), Qt::LeftButton);
    ASSERT_EQ(window->currentStep(), StepMeasurement);
    auto* form = qobject_cast<MeasurementWidgetForm*>(window->pageForStep(StepMeasurement));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->shownPage() != nullptr; }, kWaitMs));
    MeasurementViewBase* page = form->shownPage();
    ASSERT_EQ(chart->measurementDevice(), 1) << "the hand-held instrument";
    ASSERT_EQ(chart->numberPatchPages(), 1);

    // The printed chart in the lab's tray, in reading order (row by row).
    const PatchList_t& patches = chart->patches();
    const int n = patches.size();
    int rows = 0, columns = 0;
    for (const KvCT::Patch& p : patches) {
        rows = std::max(rows, p.location().row() + 1);
        columns = std::max(columns, p.location().column() + 1);
    }
    std::vector<std::vector<double>> trayOrder;
    std::vector<int> patchAt;   // reading order -> chart patch
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            for (int g = 0; g < n; ++g)
                if (patches.at(g).location().row() == r && patches.at(g).location().column() == c) {
                    const QVector<double> v = cmykOf(patches.at(g));
                    trayOrder.push_back(std::vector<double>(v.begin(), v.end()));
                    patchAt.push_back(g);
                }
    ASSERT_EQ(int(trayOrder.size()), n) << rows << " x " << columns;
    const QByteArray chartFile = TestLab::chart(QStringLiteral("CMYK"), rows, columns, trayOrder);
    lab.placeChart(QStringLiteral("profiling.chart.json"), chartFile);
    QString error;
    const auto labModel = lab.load(&error);
    ASSERT_TRUE(labModel) << error.toStdString();
    const auto printed = virtuallab::PrintedChart::parse(chartFile, &error);
    ASSERT_TRUE(printed) << error.toStdString();
    const QString handsFile = labModel->instrument(QStringLiteral("SP2-1001"))->controlFile;

    // Calibrate when asked, then each row forward and back.
    auto* controller = dynamic_cast<TorvaneDevice::SpectrelGen2DeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(
            TorvaneDevice::SpectrelDeviceController::DeviceConstants_spectrel()));
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->state() == 2 || controller->state() == 4; }, kWaitMs))
        << "state " << controller->state();
    if (controller->calibrationStatus() != 1) {
        QTest::mouseClick(const_cast<QPushButton*>(page->form().calibrateButton), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->calibrationStatus() == 1 && controller->state() == 4; },
                                    kWaitMs))
            << "state " << controller->state();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->scene()->selectedRow() == 1; }, kWaitMs))
        << page->scene()->selectedRow();
    virtuallab::InstrumentControl hands;
    auto press = [&](int row, bool fromRight) {
        hands.row = row;
        hands.column = 0;
        hands.page = 0;
        hands.fromRight = fromRight;
        ++hands.buttonPresses;
        QString why;
        ASSERT_TRUE(hands.write(handsFile, &why)) << why.toStdString();
    };
    auto measuredInRow = [&](int row) {
        int count = 0;
        for (const KvCT::Patch& p : chart->patches())
            count += p.location().row() == row && p.measurementCount() > 0;
        return count;
    };
    auto inRow = [&](int row) {
        int count = 0;
        for (const KvCT::Patch& p : chart->patches())
            count += p.location().row() == row;
        return count;
    };
    for (int r = 0; r < rows; ++r) {
        press(r, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->scanningDirection() == 2; }, kWaitMs))
            << "row " << r << ": " << page->form()._messageLabel->text().toStdString();
        press(r, true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return measuredInRow(r) == inRow(r); }, kWaitMs))
            << "row " << r << ": " << page->form()._messageLabel->text().toStdString();
    }
    ASSERT_TRUE(chart->isCompletelyMeasured());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // The cyan solid's cell on the page, double-clicked as the user does.
    int cyan = -1;
    for (int g = 0; g < n && cyan < 0; ++g)
        if (cmykOf(patches.at(g)) == QVector<double>{100, 0, 0, 0})
            cyan = g;
    ASSERT_GE(cyan, 0) << "the chart holds the cyan solid";
    PatchControlItem* cell = nullptr;
    for (PatchControlItem* item : page->scene()->controlItems())
        if (item->patch() && item->patch()->index() == cyan)
            cell = item;
    ASSERT_NE(cell, nullptr);
    QGraphicsView* view = page->scene()->views().value(0);
    ASSERT_NE(view, nullptr);
    view->ensureVisible(cell);
    QApplication::processEvents();
    const QPoint at = view->mapFromScene(cell->sceneBoundingRect().center());
    QApplication::setActiveWindow(window.get());
    ASSERT_EQ(QApplication::activeWindow(), window.get());
    doubleClick(view->viewport(), at);
    SlidingStackedWidget* stack = f.leftAssetStackWidget;
    auto settlesOn = [&](int index) {
        return QTest::qWaitFor([&] { return stack->currentIndex() == index && stack->widget(index)->isVisible(); },
                               kWaitMs);
    };
    ASSERT_TRUE(settlesOn(PatchViewerPageIndex));

    // The viewer: the cyan patch, its target, three curves and each condition's Lab as the CIE
    // tables give it for the lab's own spectrum of the patch (D50, 2 degrees).
    PatchViewerWidget* viewer = window->patchViewer();
    ASSERT_NE(viewer, nullptr);
    const KvCT::Patch& patch = patches.at(cyan);
    EXPECT_EQ(viewer->_locationLabel->text(), QStringLiteral("Row: %1    Column: %2    Page:1")
                                                  .arg(patch.location().row() + 1)
                                                  .arg(patch.location().column() + 1));
    // The target: cyan 100, the other inks 0.
    EXPECT_EQ(viewer->_label1Color_val->text().toDouble(), 100.0) << viewer->_label1Color_val->text().toStdString();
    EXPECT_EQ(viewer->_label2Color_val->text().toDouble(), 0.0) << viewer->_label2Color_val->text().toStdString();
    EXPECT_EQ(viewer->_spectralCurvePlot->curves().size(), 3);
    int reading = -1;
    for (int i = 0; i < n; ++i)
        reading = patchAt[i] == cyan ? i : reading;
    ASSERT_GE(reading, 0);
    const std::pair<virtuallab::MeasurementCondition, QLabel* const*> rowsOf[] = {
        {virtuallab::MeasurementCondition::M0, &viewer->_labelM0L_val},
        {virtuallab::MeasurementCondition::M1, &viewer->_labelM1L_val},
        {virtuallab::MeasurementCondition::M2, &viewer->_labelM2L_val},
    };
    for (const auto& [condition, label] : rowsOf) {
        const QVector<double> want = pvtest::labOf(bandsOf(labModel->readPatch(*printed, reading, condition)), "D50", 2);
        ASSERT_EQ(want.size(), 3);
        // The instrument's own noise is the lab's; 0.3 L* covers it where the table agrees to 0.02.
        EXPECT_NEAR((*label)->text().toDouble(), want[0], 0.3) << "condition " << int(condition);
    }
    // The spectra the instrument delivered, converted by the viewer under each choice of the panel,
    // against the 1 nm computation from the CIE tables.
    QLabel* const labs[3][3] = {{viewer->_labelM0L_val, viewer->_labelM0a_val, viewer->_labelM0b_val},
                                {viewer->_labelM1L_val, viewer->_labelM1a_val, viewer->_labelM1b_val},
                                {viewer->_labelM2L_val, viewer->_labelM2a_val, viewer->_labelM2b_val}};
    struct Choice {
        QString illuminant;
        int code;
        int observer;
    };
    for (const Choice& choice : {Choice{"D50", 1, 2}, Choice{"D65", 3, 10}, Choice{"F10", 16, 10}}) {
        const int item = viewer->_cbCieIlluminants->findData(choice.code);
        ASSERT_GE(item, 0);
        viewer->_cbCieIlluminants->setCurrentIndex(item);
        viewer->on__cbCieIlluminants_activated(item);
        viewer->_cbCieObservers->setCurrentIndex(choice.observer == 10 ? 1 : 0);
        viewer->on__cbCieObservers_activated(choice.observer == 10 ? 1 : 0);
        for (int c = 0; c < 3; ++c) {
            const QVector<double> want = pvtest::labOf(pvtest::spectrumOf(patch, c), choice.illuminant, choice.observer);
            ASSERT_EQ(want.size(), 3);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(labs[c][k]->text().toDouble(), want[k], 0.02)
                    << choice.illuminant.toStdString() << "/" << choice.observer << " M" << c << " " << k;
        }
    }
    // Visual and Status T densities of each delivered spectrum against the ISO 5-3 weights.
    QLabel* const visual[3] = {viewer->_labelM0VISUAL_val, viewer->_labelM1VISUAL_val, viewer->_labelM2VISUAL_val};
    QLabel* const red[3] = {viewer->_labelM0RED_val, viewer->_labelM1RED_val, viewer->_labelM2RED_val};
    QLabel* const blue[3] = {viewer->_labelM0BLUE_val, viewer->_labelM1BLUE_val, viewer->_labelM2BLUE_val};
    EXPECT_EQ(viewer->_labelM0RED->text(), "C:");
    for (int c = 0; c < 3; ++c) {
        const QVector<double> r = pvtest::spectrumOf(patch, c);
        EXPECT_NEAR(visual[c]->text().toDouble(), pvtest::densityOf(r, "iso_visual_lin"), 0.01) << "M" << c;
        EXPECT_NEAR(red[c]->text().toDouble(), pvtest::densityOf(r, "statusT_R_lin"), 0.01) << "M" << c;
        EXPECT_NEAR(blue[c]->text().toDouble(), pvtest::densityOf(r, "statusT_B_lin"), 0.01) << "M" << c;
    }
    lumeroc::test::styledSnapshot(*window, "patchviewer-handheld-window.png", QStringLiteral(LUMEROC_STYLESHEET));

    // The read chart's paper shown with Minus Paper on: 0.00 under every condition; its
    // brightener shows as M0 over M2 at 440 nm.
    int paper = -1;
    for (int g = 0; g < n && paper < 0; ++g)
        if (cmykOf(patches.at(g)) == QVector<double>{0, 0, 0, 0})
            paper = g;
    ASSERT_GE(paper, 0) << "the chart holds the paper";
    EXPECT_GT(pvtest::spectrumOf(patches.at(paper), 0).at(6) - pvtest::spectrumOf(patches.at(paper), 2).at(6), 0.01);
    ASSERT_TRUE(viewer->_checkBoxMinusPaper->isEnabled());
    viewer->_checkBoxMinusPaper->setChecked(true);
    // The paper's own request, the one its cell makes on a double-click.
    window->onAssetsButtonClicked();
    ASSERT_TRUE(settlesOn(AssetsPageIndex));
    QApplication::setActiveWindow(window.get());
    KvCT::Patch paperPatch = patches.at(paper);
    paperPatch.showPatchViewerDialog();
    ASSERT_TRUE(settlesOn(PatchViewerPageIndex));
    EXPECT_EQ(viewer->_locationLabel->text(), QStringLiteral("Row: %1    Column: %2    Page:1")
                                                  .arg(patches.at(paper).location().row() + 1)
                                                  .arg(patches.at(paper).location().column() + 1));
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(visual[c]->text(), "0.00") << "M" << c;
        EXPECT_EQ(red[c]->text(), "0.00") << "M" << c;
    }
    viewer->_checkBoxMinusPaper->setChecked(false);

    auto* back = f.patchViewerPage->findChild<QPushButton*>("_patchViewerBackButton");
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(settlesOn(AssetsPageIndex));

    window.reset();
    TorvaneDevice::DeviceController::destroySharedControllers();
    daemon.stop();
}
