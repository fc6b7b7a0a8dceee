// The basic-mode printer page on the real engine, the shared chart record and a private scheduler:
// the printer list (read again on every show), the colour space a printer gives, paper and chart size.
#include "EasyModePrinterSelectView.h"
#include "PrinterQueues.h"

#include "CxfWrapper.h"
#include "KvShrinkWidget.h"
#include "PaperFormats.h"
#include "PageEvents.h"
#include "PatchSetModel.h"
#include "ScopedWorkflowType.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "TestChartWrapper.h"
#include "WorkflowModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using printerstest::queues;

namespace {

// The page on its models, with one chart record shared by all. Member order matters: the page is
// declared last and so destroyed first, while the models, generator and chart it was given raw
// pointers to still exist. The workflow type is set before any of them is built.
struct PageBench {
    PageBench()
    {
        // Unit and paper are set before the models are made, so these see a filled chart record
        // from the start.
        chart.setDimensionUnit(2);
        chart.setPaperFormat(2);
        testChartModel = std::make_unique<TestChartModel>(&generator, CxfWrapper::instance(), &chart);
        patchSetModel = std::make_unique<PatchSetModel>(&generator, CxfWrapper::instance(), &chart);
        page = std::make_unique<EasyModePrinterSelectView>(nullptr, patchSetModel.get(), testChartModel.get());
        page->resize(1100, 760);
    }
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < form()._printerComboBox->count(); ++i)
            out << form()._printerComboBox->itemText(i);
        return out;
    }
    const Ui::TestChartForm& form() const { return page->form(); }
    void show()
    {
        // The events are run at once, so the checks after show() see the page with its pending
        // work done.
        page->show();
        QApplication::processEvents();
    }
    void activate(QComboBox* box, const QString& text) { lumeroc::test::chooseInCombo(box, text); }

    lumeroc::test::ScopedWorkflowType workflow{WorkflowPrinterProfileEasy, ChartColorSpaceCMYK};
    TestChartInfo chart;
    TestChartWrapper generator;
    std::unique_ptr<TestChartModel> testChartModel;
    std::unique_ptr<PatchSetModel> patchSetModel;
    std::unique_ptr<EasyModePrinterSelectView> page;
};

} // namespace

TEST(EasyModePrinterPage, ListsTheSchedulersPrintersAndALaterOneOnTheNextShow)
{
    ASSERT_TRUE(queues().ok) << queues().cups.errorLog().toStdString();
    PageBench bench;
    bench.show();
    // The whole list is compared, order included, so a missing, extra or moved printer fails here.
    EXPECT_EQ(queues().lpstat(), bench.listed());
    EXPECT_TRUE(bench.page->printersListed());
    // The first printer is applied: its name is the chart's printer.
    EXPECT_EQ(bench.listed().first(), bench.page->printerName());
    EXPECT_EQ(bench.listed().first(), bench.chart.printerName());

    bench.page->hide();
    const QString later = QStringLiteral("Lab-Added-While-Running");
    // Added while the page is hidden, so only the next show can bring it into the list.
    ASSERT_TRUE(queues().add(later));
    bench.show();
    EXPECT_EQ(queues().lpstat(), bench.listed());
    EXPECT_TRUE(bench.listed().contains(later));
    // The printer chosen before stays chosen.
    EXPECT_EQ(bench.page->printerName(), bench.form()._printerComboBox->currentText());
}

TEST(EasyModePrinterPage, PrinterDecidesTheChartColourSpaceAndIsStoredForPrinting)
{
    ASSERT_TRUE(queues().ok);
    PageBench bench;
    bench.show();
    QComboBox* box = bench.form()._printerComboBox;
    // The cases run on one page, each starting from the state the last one left. The first queue
    // comes again at the end to prove the way back from RGB to CMYK, and it stays applied for the
    // check after the loop.
    const struct {
        QString queue;
        TestChartColorSpace colorSpace;
    } cases[] = {
        {printerstest::kCmykPostScript, ChartColorSpaceCMYK},
        // A CMYK printer without PostScript cannot take a CMYK chart: it prints an RGB chart.
        {printerstest::kCmykRaw, ChartColorSpaceRGB},
        {printerstest::kRgbRaw, ChartColorSpaceRGB},
        {printerstest::kCmykPostScript, ChartColorSpaceCMYK},
    };
    for (const auto& c : cases) {
        bench.activate(box, c.queue);
        EXPECT_EQ(c.colorSpace, WorkflowModel::currentColorSpace()) << c.queue.toStdString();
        EXPECT_EQ(WorkflowPrinterProfileEasy, WorkflowModel::currentWorkflowType());
        EXPECT_EQ(int(c.colorSpace), bench.page->colorFlag());
        EXPECT_EQ(int(c.colorSpace), bench.chart.colorSpace());
        EXPECT_EQ(c.queue, bench.chart.printerName());
        EXPECT_GT(bench.chart.patchCount(), 0);
    }
    // The printer already applied: nothing is generated again.
    QSignalSpy regenerated(bench.patchSetModel.get(), &PatchSetModel::sgUpdateColorPatchesView);
    // The loop ended on this same queue. The spy was made after the loop, so the charts generated
    // there are not counted and 0 means that choosing it again did nothing.
    bench.activate(box, printerstest::kCmykPostScript);
    EXPECT_EQ(0, regenerated.count());
}

TEST(EasyModePrinterPage, ChartSizesGiveTheirPatchCounts)
{
    ASSERT_TRUE(queues().ok);
    PageBench bench;
    bench.show();
    bench.activate(bench.form()._printerComboBox, printerstest::kCmykPostScript);
    QComboBox* size = bench.form()._testChartSizeComboBox;
    // The order jumps from 0 to 2 and back through 1, so the count has to go down as well as up,
    // and a page that only ever added patches would fail.
    const struct {
        int index;
        int patches;
    } cases[] = {{0, 400}, {2, 1600}, {1, 800}, {0, 400}};
    for (const auto& c : cases) {
        // Set from code, a combo box sends its index change but not activated(), so the page has
        // to follow the index change for the count to be right.
        size->setCurrentIndex(c.index);
        EXPECT_EQ(c.patches, bench.patchSetModel->patchCount()) << c.index;
        EXPECT_EQ(c.index, bench.page->chartSizeIndex());
    }
    // An index outside the three (an emptied box) is kept as medium: 800.
    EXPECT_EQ(800, EasyModePrinterSelectView::patchCountForChartSize(-1));
    EXPECT_EQ(800, EasyModePrinterSelectView::patchCountForChartSize(7));
    // The size survives a hide and show.
    size->setCurrentIndex(0);
    // Index 0 is a telling choice here: a page that fell back to medium on the next show would
    // give index 1 and 800 patches.
    bench.page->hide();
    bench.show();
    EXPECT_EQ(0, size->currentIndex());
    EXPECT_EQ(400, bench.patchSetModel->patchCount());
}

TEST(EasyModePrinterPage, PaperListHasTheStandardPapersAndAppliesTheChoice)
{
    ASSERT_TRUE(queues().ok);
    PageBench bench;
    bench.show();
    QComboBox* paper = bench.form()._paperComboBox;
    // Keyed by paper format, with the custom size under 0; that is why one entry fewer is expected
    // and the name of key 0 must not be found.
    const QMap<int, QString> names = paperFormatNames(true);
    EXPECT_EQ(names.size() - 1, paper->count());   // every paper but the custom size
    EXPECT_EQ(-1, paper->findText(names.value(0)));
    EXPECT_EQ(names.value(bench.chart.paperFormat()), paper->currentText());
    // Format 16 is used when the map has it. Otherwise the entry with the highest key stands in,
    // so the test does not depend on that one paper.
    const QString letter = names.value(16).isEmpty() ? names.last() : names.value(16);
    bench.activate(paper, letter);
    EXPECT_EQ(names.key(letter), bench.testChartModel->paperFormat());
    // A name that is no paper changes nothing.
    const int before = bench.testChartModel->paperFormat();
    // The slot is called directly, as the box has no such entry to choose.
    bench.page->on__paperComboBox_activated(QStringLiteral("Paper Size Napkin"));
    EXPECT_EQ(before, bench.testChartModel->paperFormat());
}

TEST(EasyModePrinterPage, NoInstrumentSaysSoAndTheExpertControlsAreHidden)
{
    ASSERT_TRUE(queues().ok);
    PageBench bench;
    // The spy is made before the first show, so it also catches what the page sends while it is
    // being shown.
    QSignalSpy next(bench.page.get(), &EasyModePrinterSelectView::sgEnableGoNextButton);
    bench.show();
    EXPECT_EQ(QStringLiteral("No instrument detected"), bench.form()._deviceLabel->text());
    // An assertion that stops the test, because last() on an empty spy would be invalid. Only the
    // latest signal counts, as the button may be switched more than once during the show.
    ASSERT_GE(next.count(), 1);
    EXPECT_FALSE(next.last().at(0).toBool());
    // isVisible() is true only when all parents are shown too, so this check needs the show above.
    // It also proves that the page itself is up, without which the hidden controls below would
    // pass for the wrong reason.
    EXPECT_TRUE(bench.form()._easyModePrinterSelectWidget->isVisible());
    EXPECT_FALSE(bench.form().deviceTypeComboBox->isVisible());
    EXPECT_FALSE(bench.form().paperSetupWidget->isVisible());
    EXPECT_FALSE(bench.form().label_4->isVisible());
    // Without an instrument the next step is closed, but the chart can still be printed.
    EXPECT_TRUE(bench.form()._btnPrint->isEnabled());
    EXPECT_EQ(QStringLiteral("Create and print profiling test chart"), bench.form()._testChartLabel->text());
    // Writes a picture of the page only when the variable names a folder; the result of save() is
    // not checked, so a failed save does not fail the test.
    if (!qEnvironmentVariableIsEmpty("LUMEROC_SNAPSHOT_DIR"))
        bench.page->grab().save(qEnvironmentVariable("LUMEROC_SNAPSHOT_DIR") + QStringLiteral("/easy-printer-page.png"));
}

TEST(EasyModePrinterPage, RedrawsHeldBackAsTheWorkflowStartsComeOnceThePageShows)
{
    ASSERT_TRUE(queues().ok);
    PageBench bench;
    // The basic-mode printer button holds both models' redraws back before the workflow starts.
    bench.patchSetModel->setEasyModeSetup(true);
    bench.testChartModel->setEasyModeSetup(true);
    // Both spies start after the hold is set, so the two zeros below cover just the calls made
    // under it.
    QSignalSpy patches(bench.patchSetModel.get(), &PatchSetModel::sgUpdateColorPatchesView);
    QSignalSpy chart(bench.testChartModel.get(), &TestChartModel::sgUpdateColorPatchesView);
    bench.patchSetModel->initializePatchSet(400);
    bench.testChartModel->setCurrentPage(1);
    EXPECT_EQ(400, bench.patchSetModel->patchCount()) << "the chart is made all the same";
    EXPECT_EQ(0, patches.count());
    EXPECT_EQ(0, chart.count());

    // Shown: the hold ends before the printer is applied, whose chart is announced and drawn.
    bench.show();
    EXPECT_FALSE(bench.patchSetModel->isEasyModeSetup());
    EXPECT_FALSE(bench.testChartModel->isEasyModeSetup());
    // At least one, not exactly one: showing the page and applying the printer may announce the
    // patches more than once.
    EXPECT_GE(patches.count(), 1);
    EXPECT_EQ(bench.listed().first(), bench.chart.printerName());
    // Drops the redraws that came with the show. The same setCurrentPage(1) that gave none under
    // the hold must now give exactly one.
    chart.clear();
    bench.testChartModel->setCurrentPage(1);
    EXPECT_EQ(1, chart.count());
}
