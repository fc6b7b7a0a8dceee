// Data Analysis as a new user reaches it: two runs of one chart printed to the virtual printer
// behind a private CUPS scheduler and read with the hand-held instrument through "kvdd app" (the
// spectrel plug-in, a private virtual lab), the second after the lab's magenta spread more; the two
// compared in the window, the saved report read by poppler. A picture of the compare page when
// LUMEROC_SCREENSHOT_DIR is set.
#include "ColorValue.h"
#include "DataAnalysisView.h"
#include "DataSetView.h"
#include "DemoWorkflowButton.h"
#include "DravikStyleSliderWidget.h"
#include "PatchSetView.h"
#include "PatchVariant.h"
#include "TestChartView.h"
#include "WorkflowModel.h"

#include "HandheldPrintRoom.h"
#include "LandingEntries.h"
#include "PdfText.h"
#include "StyledSnapshot.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

using lumeroc::test::SheetStrip;
using lumeroc::test::WindowDriver;

namespace {

constexpr int kWaitMs = 120000;

// The room of a run that prints and reads (HandheldPrintRoom.h), the printer at 150 dpi.
class PrintedRunsWindowTest : public lumeroc::test::HandheldPrintWindowTest
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(openRoom(150)); }

    static bool shows(QWidget* shown)
    {
        return WindowDriver::waitFor([shown] { return shown->isVisible(); }, 5000);
    }

    // Printer > Profiling on CMYK from the landing page, `count` patches; the Test Chart laid out
    // for the hand-held upright on the default paper and printed; on the Measurement step every strip
    // of the printed sheet read with the hand-held through the lab's operator command. The readings
    // are then saved as `path`.
    void printAndRead(int count, const QString& path)
    {
        const Ui::MainFrameForm& f = window->form();
        WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), ChartColorSpaceCMYK);
        // The display edition the window runs in here lists no advanced workflows to a user: the
        // landing entry is pressed directly.
        QTest::mouseClick(f.btnPrinterProfiling, Qt::LeftButton);
        ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
        auto* patchPage = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet));
        ASSERT_NE(patchPage, nullptr);
        auto* edit = patchPage->form()._numberPatchesTss->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(driver->type(edit, QString::number(count), true));
        ASSERT_EQ(models.chart()->numberCorePatches(), count);

        ASSERT_TRUE(driver->click(f._nextButton));
        ASSERT_TRUE(driver->settle());
        ASSERT_EQ(window->currentStep(), StepTestChart);
        auto* chartPage = qobject_cast<TestChartView*>(f.scrollAreaWidgetContents->page());
        ASSERT_NE(chartPage, nullptr);
        ASSERT_TRUE(WindowDriver::waitFor([&] { return models.chart()->measurementDevice() == 1; }, kWaitMs))
            << "instrument " << models.chart()->measurementDevice();
        // Upright, as the queue's paper is fed: the sheet's rows are the chart's strips; the
        // narrowest patches the instrument reads, so that a strip holds as many as it can.
        // Pressed directly: its panel (Paper Setup) stays folded away in this window.
        QTest::mouseClick(chartPage->form()._portraitButton, Qt::LeftButton);
        DravikStyleSliderWidget* width = chartPage->form()._patchWidthSlider;
        auto* widthEdit = width->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        ASSERT_NE(widthEdit, nullptr);
        // Typed directly: its panel (Patch Layout) stays folded away in this window too.
        widthEdit->setFocus();
        widthEdit->selectAll();
        QTest::keyClicks(widthEdit, QString::number(width->lowerLimit()));
        QTest::keyClick(widthEdit, Qt::Key_Return);
        ASSERT_EQ(models.chart()->paperOrientation(), 0);
        ASSERT_EQ(models.chart()->numberPatchPages(), 1);
        std::cout << "chart: " << models.chart()->numberPatchColumns() << " columns" << std::endl;
        const virtuallab::PaperTray tray(lab.trayFolder());
        const QStringList before = tray.charts();
        ASSERT_TRUE(chartPage->form()._btnPrint->isEnabled());
        ASSERT_TRUE(driver->click(chartPage->form()._btnPrint));
        QString printed;
        ASSERT_NO_FATAL_FAILURE(awaitPrintedSheet(tray, before, &printed, kWaitMs));

        ASSERT_TRUE(driver->click(f._nextButton));
        ASSERT_TRUE(driver->settle());
        ASSERT_EQ(window->currentStep(), StepMeasurement);
        auto* form = qobject_cast<MeasurementWidgetForm*>(window->pageForStep(StepMeasurement));
        ASSERT_NE(form, nullptr);
        ASSERT_NO_FATAL_FAILURE(awaitHandheldPage(form, kWaitMs));
        QSignalSpy green(form, SIGNAL(sgWorkflowStepSetGreen(eWorkflowStep, bool)));
        ASSERT_NO_FATAL_FAILURE(calibrateHandheld(kWaitMs));
        TestChartInfo* chart = models.chart();
        // Single scan: one pass along each strip.
        if (page->form().singleScan && page->form().singleScan->isVisible()) {
            ASSERT_TRUE(driver->click(const_cast<QRadioButton*>(page->form().singleScan)));
        }
        const int rows = chart->rowsOnPage(1);
        ASSERT_GT(rows, 5);
        for (int row = 0; row < rows; ++row) {
            ASSERT_TRUE(readStrip(row, SheetStrip{row, false, false}, false, kWaitMs));
        }
        ASSERT_TRUE(WindowDriver::waitFor([&] { return green.count() >= 1; }, kWaitMs))
            << page->form()._messageLabel->text().toStdString();
        ASSERT_TRUE(chart->isCompletelyMeasured());
        ASSERT_TRUE(page->measurementModel()->saveCxfFile(path));
    }
};

} // namespace

// As a new user: Printer > Profiling, CMYK, a 400-patch chart printed to the virtual printer and read
// with the hand-held through "kvdd app" (run1.mxf); again with the lab's magenta dot gain raised
// (run2.mxf); Tools > Data Analysis with A and B from the asset tree, compared with delta E 2000: the
// magenta-heavy patches top the list, and the saved report reads as text with its criteria and
// verdict.
TEST_F(PrintedRunsWindowTest, TwoPrintsOfOneChartDifferWhereTheMagentaGainRose)
{
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(printAndRead(400, dir.filePath("run1.mxf")));
    const PatchList_t first = models.chart()->patchList();

    // The lab's magenta spreads more: the daemon reads the next print on the changed lab.
    const double gain = lab.json()[QStringLiteral("printer")].toObject()[QStringLiteral("colorants")].toArray()
                            .at(1).toObject()[QStringLiteral("dotGain")].toDouble();
    ASSERT_GT(gain, 0.0);
    ASSERT_NO_FATAL_FAILURE(changeLab(QStringLiteral("printer.colorants[1].dotGain"), gain + 0.12));
    ASSERT_NO_FATAL_FAILURE(printAndRead(400, dir.filePath("run2.mxf")));
    // The same chart both times.
    const PatchList_t second = models.chart()->patchList();
    ASSERT_EQ(first.size(), second.size());
    for (int i = 0; i < first.size(); ++i) {
        KvCT::ColorValue* a = nullptr;
        KvCT::ColorValue* b = nullptr;
        ASSERT_TRUE(first.at(i).targetColorValue(9, a) && second.at(i).targetColorValue(9, b) && a && b);
        ASSERT_EQ(a->coordinates(), b->coordinates()) << i;
    }

    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openDataAnalysis(*window, dir.filePath("run1.mxf"), dir.filePath("run2.mxf")));
    // A measurement file shows the name it was saved under.
    ASSERT_TRUE(window->dataSetView(1)->_nameLabel->text().startsWith(QStringLiteral("run1")))
        << qPrintable(window->dataSetView(1)->_messageLabel->text());
    ASSERT_TRUE(window->dataSetView(2)->_nameLabel->text().startsWith(QStringLiteral("run2")))
        << qPrintable(window->dataSetView(2)->_messageLabel->text());

    window->onWorkflowButtonPressed(StepComparison);
    DataAnalysisView* compare = window->dataCompareView();
    ASSERT_TRUE(shows(compare));
    compare->onSetDeltaEType(4);
    ASSERT_TRUE(driver->click(compare->btnCompare));
    QStandardItemModel* set = compare->comparedSet();
    ASSERT_NE(set, nullptr) << qPrintable(compare->messageText());
    const int n = set->rowCount();
    ASSERT_GE(n, 400);

    // Order by delta E: the largest tenth are magenta tints around the middle, where dot gain is
    // largest, and the paper and the patches without magenta hardly move.
    struct Entry {
        double dE, magenta;
    };
    QVector<Entry> entries;
    double allMagenta = 0, noMagentaMax = 0;
    for (int r = 0; r < n; ++r) {
        const KvCT::Patch p = set->item(r, 0)->data(Qt::UserRole).value<KvCT::Patch>();
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(p.targetColorValue(9, target) && target);
        const double dE = set->item(r, 2)->data(Qt::DisplayRole).toDouble();
        entries << Entry{dE, target->coordinates()[1]};
        allMagenta += target->coordinates()[1];
        if (target->coordinates()[1] == 0)
            noMagentaMax = std::max(noMagentaMax, dE);
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.dE > y.dE; });
    double topMagenta = 0;
    const int top = n / 10;
    for (int i = 0; i < top; ++i) {
        // Dot gain moves the tints, never paper or the solid.
        EXPECT_GT(entries[i].magenta, 0.0) << i;
        EXPECT_LT(entries[i].magenta, 100.0) << i;
        topMagenta += entries[i].magenta;
    }
    EXPECT_GT(topMagenta / top, 30.0);
    EXPECT_LT(topMagenta / top, 70.0);
    EXPECT_LT(noMagentaMax, 0.05);
    EXPECT_GT(entries.first().dE, 2.0);
    RecordProperty("largest_dE2000", QString::number(entries.first().dE, 'f', 3).toStdString());
    std::cout << "compared " << n << " patches: largest dE2000 " << entries.first().dE << ", mean magenta of the top tenth "
              << topMagenta / top << " % against " << allMagenta / n << " %, largest without magenta " << noMagentaMax
              << std::endl;

    // The grid shows a cell per compared patch; the patch under the mouse shows both Lab values.
    EXPECT_GE(compare->patchGridScene()->items().size(), n);
    compare->onPatchMouseHover(set, 0);
    EXPECT_TRUE(compare->_currentPatchDataLeft->text().startsWith(QStringLiteral("Patch 1:")))
        << qPrintable(compare->_currentPatchDataLeft->text());
    EXPECT_FALSE(compare->_currentPatchDataRight->text().isEmpty());

    QString saveError;
    ASSERT_TRUE(compare->saveReport(dir.filePath("report.html"), false, saveError)) << qPrintable(saveError);
    ASSERT_TRUE(compare->saveReport(dir.filePath("report.pdf"), true, saveError)) << qPrintable(saveError);
    const QString text = lumeroc::test::pdfText(dir.filePath("report.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("run1"))) << qPrintable(text.left(1500));
    EXPECT_TRUE(text.contains(QStringLiteral("run2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Average \u2206E, all patches")));
    EXPECT_TRUE(text.contains(compare->overallPass() ? "Passed." : "Failed."));
    lumeroc::test::styledSnapshot(*window, "dataanalysis-two-prints.png", QStringLiteral(LUMEROC_STYLESHEET));
}
