// The Test Chart page on the real generator, without the main window or a daemon: a connected chart
// reader lays the chart out for itself, a layout the user chose stays whatever connects; a barcoded chart-reader chart prints only once saved (a
// refused save changes nothing); "Save as" by the suffix whatever its case, page files that
// Ghostscript and libtiff's tiffinfo read; drops of "file:" URLs; printing leaves no temporary page;
// a chart without patches offers no output.
#include "TestChartFixtures.h"

#include "ChartNames.h"
#include "PaperFormats.h"
#include "Folders.h"
#include "MessageBoxes.h"
#include "PrintDialogs.h"
#include "KeltDeviceController.h"
#include "SpectrelDeviceController.h"
#include "TabroDeviceController.h"
#include "TestChartView.h"
#include "WorkFlow.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include "PageEvents.h"
#include "BoxRecorder.h"
#include "SaveFaults.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "SliderEntry.h"
#include "StyledSnapshot.h"
#include "TempHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace testcharttest;
using lumeroc::test::ScopedOverride;
using lumeroc::test::ScopedWorkflowType;
using lumeroc::test::chooseInCombo;
using lumeroc::test::enter;

namespace {

class TestChartViewTest : public lumeroc::test::TempHomeTest
{
protected:
    // The page on show for a bench's chart.
    TestChartView& show(ChartBench& bench)
    {
        // The three sections open, as a new user finds them after opening them once.
        WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod);
        WorkflowSettings::instance()->setDeviceNodeExpanded(true);
        WorkflowSettings::instance()->setPaperNodeExpanded(true);
        WorkflowSettings::instance()->setPatchNodeExpanded(true);
        page = std::make_unique<TestChartView>(bench.model.get());
        page->resize(1200, 900);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        return *page;
    }

    // The path the next save dialogs answer, in order (an empty answer cancels).
    void answerSaveDialogs(QStringList answers, QString selectedFilter = QString())
    {
        saveAnswers = std::move(answers);
        saveFilter = std::move(selectedFilter);
    }

    ScopedWorkflowType workflow{WorkflowPrinterProfileDod, 1};
    lumeroc::test::BoxRecorder boxes{QMessageBox::Yes};
    QStringList saveAnswers;
    QString saveFilter;
    int saveDialogs = 0;
    ScopedOverride<TestChartView::SaveFileDialog> saveDialog{
        &TestChartView::setSaveFileDialog,
        [this](QWidget*, const QString&, const QString&, const QString&, QString* selected) {
            ++saveDialogs;
            if (selected)
                *selected = saveFilter;
            return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
        }};
    std::unique_ptr<TestChartView> page;
};

// The ink on a PDF page as Ghostscript draws it: how far right and down it reaches from the sheet's
// top-left corner, in mm (0 for a blank page or a file it cannot draw).
QSizeF inkExtent(const QString& pdf)
{
    constexpr int dpi = 50;
    QTemporaryDir scratch;
    const QString ppm = scratch.filePath("page.ppm");
    if (run("gs", {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=ppmraw", "-r" + QString::number(dpi),
                   "-sOutputFile=" + ppm, pdf})
        != 0)
        return {};
    const QImage image(ppm);
    int right = 0, bottom = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) < 240 || qGreen(c) < 240 || qBlue(c) < 240) {
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    return QSizeF(right * 25.4 / dpi, bottom * 25.4 / dpi);
}

} // namespace

// A connected chart reader lays the chart out for itself and joins the connected list once; in the
// optical-brightener workflow a first-generation hand-held instrument sets the chart reader instead
// and is not listed.
TEST_F(TestChartViewTest, ConnectedInstrumentsLayTheChartOut)
{
    ChartBench bench(530, 2);
    TestChartView& view = show(bench);
    TorvaneDevice::TabroDeviceController reader;
    view.deviceControllerDidChangeState(&reader, 1);
    view.deviceControllerDidChangeState(&reader, 301); // a later state of the same connection
    EXPECT_EQ(5, bench.chart.measurementDevice());
    EXPECT_EQ(QList<int>{5}, view.connectedDevices());
    EXPECT_EQ(5, view.currentDevice());
    EXPECT_TRUE(view.form().dscaBarCodeEnabledCheckBox->isVisibleTo(&view));
    view.deviceControllerDidChangeState(&reader, 0);
    EXPECT_TRUE(view.connectedDevices().isEmpty());
    EXPECT_EQ(5, bench.chart.measurementDevice()) << "a disconnect keeps the chart's instrument";

    ScopedWorkflowType obc(WorkflowPrinterProfileOBC, 1);
    bench.chart.setMeasurementDevice(2);
    TorvaneDevice::SpectrelDeviceController handHeld;
    view.deviceControllerDidChangeState(&handHeld, 1);
    EXPECT_EQ(5, bench.chart.measurementDevice());
    EXPECT_TRUE(view.connectedDevices().isEmpty());
}

// With the scanning table and the chart reader both attached, the chart follows the instrument
// connected last only until the user picks a layout; after that no connect changes it, in either
// order of announcement, also when an instrument is heard connecting again (as the page hears them
// each time it is shown). A new workflow follows the instruments again.
TEST_F(TestChartViewTest, AChosenLayoutStaysWhateverOrderTheInstrumentsConnectIn)
{
    ChartBench bench(530, -1);
    TestChartView& view = show(bench);
    TorvaneDevice::KeltDeviceController table;
    TorvaneDevice::TabroDeviceController reader;
    struct Order
    {
        TorvaneDevice::DeviceController *first, *second;
        int firstType, secondType;
    };
    for (const Order& order : {Order{&table, &reader, 2, 5}, Order{&reader, &table, 5, 2}}) {
        SCOPED_TRACE(order.firstType);
        bench.model->resetForWorkflow();
        view.deviceControllerDidChangeState(order.first, 1);
        view.deviceControllerDidChangeState(order.second, 1);
        EXPECT_EQ(order.secondType, bench.chart.measurementDevice()) << "unchosen: the last connected lays it out";

        // The user picks the layout of the instrument connected first.
        QComboBox* devices = view.form().deviceTypeComboBox;
        const QString name = measurementDeviceNames().value(order.firstType);
        const int index = devices->findText(name, Qt::MatchExactly);
        ASSERT_GE(index, 0) << name.toStdString();
        devices->setCurrentIndex(index);
        emit devices->activated(name);
        ASSERT_EQ(order.firstType, bench.chart.measurementDevice());
        const int rows = bench.chart.numberPatchRows(), columns = bench.chart.numberPatchColumns();

        for (TorvaneDevice::DeviceController* again : {order.second, order.first, order.second}) {
            view.deviceControllerDidChangeState(again, 0);
            view.deviceControllerDidChangeState(again, 1);
        }
        EXPECT_EQ(order.firstType, bench.chart.measurementDevice()) << "the chosen layout stays";
        EXPECT_EQ(order.firstType, view.currentDevice());
        EXPECT_EQ(name, devices->currentText());
        EXPECT_EQ(rows, bench.chart.numberPatchRows());
        EXPECT_EQ(columns, bench.chart.numberPatchColumns());
        EXPECT_EQ((QList<int>{order.firstType, order.secondType}), view.connectedDevices());
        for (TorvaneDevice::DeviceController* gone : {order.first, order.second})
            view.deviceControllerDidChangeState(gone, 0);
    }

    // A new workflow: the next connect lays the chart out again.
    bench.model->resetForWorkflow();
    view.deviceControllerDidChangeState(&reader, 1);
    EXPECT_EQ(5, bench.chart.measurementDevice());
    view.deviceControllerDidChangeState(&reader, 0);
}

// With the barcode on, Print and Save as wait for a saved chart; a refused save (as the chart or a
// CGATS export) keeps them disabled, says why and leaves the chart's name; a written save enables them.
TEST_F(TestChartViewTest, ABarcodedChartPrintsOnlyOnceWritten)
{
    QTemporaryDir folder;
    ChartBench bench;
    bench.chart.setTitleString("Kept");
    TestChartView& view = show(bench);
    const Ui::TestChartForm& f = view.form();
    QTest::mouseClick(f.dscaBarCodeEnabledCheckBox, Qt::LeftButton);
    ASSERT_TRUE(bench.chart.barCodeEnabled());
    EXPECT_FALSE(f._btnPrint->isEnabled());
    EXPECT_FALSE(f._btnSaveAs->isEnabled());
    EXPECT_TRUE(f.lblSaveSettings->isVisibleTo(&view));

    QList<int> green;
    QObject::connect(&view, &TestChartView::sgWorkflowStepSetGreen, [&](eWorkflowStep step, bool) { green << step; });
    // A chart into a folder that is not there, a CGATS export into one that takes no file.
    ASSERT_TRUE(QDir(folder.path()).mkdir("locked"));
    {
        const lumeroc::test::ScopedReadOnlyFolder locked(folder.filePath("locked").toStdString());
        const struct {
            QString path;
            const char* filter;
            int error;
        } refused[] = {{folder.filePath("missing/x.txf"), "Test chart files (*.txf)", ENOENT},
                       {folder.filePath("locked/x.txt"), "Quorlen CGATS(*.txt)", EACCES}};
        for (const auto& c : refused) {
            SCOPED_TRACE(c.filter);
            boxes.clear();
            answerSaveDialogs({c.path}, c.filter);
            view.onSaveButtonPressed(StepTestChart);
            const QString cause = QString::fromLocal8Bit(std::strerror(c.error));
            EXPECT_EQ(QStringList{"Unable to save test chart\n\n" + c.path + ": " + cause}, boxes.texts());
            EXPECT_FALSE(QFileInfo::exists(c.path));
            EXPECT_EQ(QStringLiteral("Kept"), bench.chart.titleString());
            EXPECT_EQ(QStringLiteral("Kept"), f._testChartLabel->text());
            EXPECT_FALSE(f._btnPrint->isEnabled());
            EXPECT_FALSE(f._btnSaveAs->isEnabled());
            EXPECT_EQ(0, green.count());
        }
    }

    // A cancelled dialog neither saves nor complains.
    boxes.clear();
    answerSaveDialogs({QString()});
    view.onSaveButtonPressed(StepTestChart);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(f._btnPrint->isEnabled());

    answerSaveDialogs({folder.filePath("Chart 530.txf")}, "Test chart files (*.txf)");
    view.onSaveButtonPressed(StepTestChart);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(QStringLiteral("Chart 530"), f._testChartLabel->text());
    EXPECT_TRUE(f._btnPrint->isEnabled());
    EXPECT_TRUE(f._btnSaveAs->isEnabled());
    EXPECT_FALSE(f.lblSaveSettings->isVisibleTo(&view));
    EXPECT_EQ(QList<int>{StepTestChart}, green);
    // Other steps' buttons are not this page's.
    answerSaveDialogs({folder.filePath("other.txf")});
    view.onSaveButtonPressed(StepPatchSet);
    EXPECT_EQ(4, saveDialogs) << "no dialog for another step";
}

// "Save as" of a three-page chart as "x.PDF" writes three PDF files Ghostscript reads, and says so; "X.TIF" is
// TIFF (tiffinfo reads every page file); an existing page file asks, and No writes nothing there.
TEST_F(TestChartViewTest, SaveAsPicksTheFormatBySuffixWhateverItsCase)
{
    QTemporaryDir folder;
    ChartBench bench(530);
    // The smallest patch count that lays the chart out on three pages.
    int count = 530;
    for (; count <= 4000; count += 100) {
        bench.chart.setCorePatches(cmykPatches(count));
        bench.model->pageImage(1, 200, 280);
        if (bench.model->numberOfPages() == 3)
            break;
    }
    ASSERT_EQ(3, bench.model->numberOfPages()) << count << " patches";
    TestChartView& view = show(bench);
    ASSERT_TRUE(view.form()._btnSaveAs->isEnabled());

    answerSaveDialogs({folder.filePath("x.PDF")});
    QTest::mouseClick(view.form()._btnSaveAs, Qt::LeftButton);
    // One PDF file per page: poppler counts one page in each, Ghostscript renders it.
    const QStringList pdfs = {"x_1_3.PDF", "x_2_3.PDF", "x_3_3.PDF"};
    for (const QString& name : pdfs) {
        const QString pdf = folder.filePath(name);
        ASSERT_TRUE(QFileInfo::exists(pdf)) << name.toStdString();
        QString info;
        ASSERT_EQ(0, run("pdfinfo", {pdf}, &info)) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
        EXPECT_TRUE(gsReads(pdf)) << name.toStdString();
    }
    EXPECT_EQ(pdfs, QDir(folder.path()).entryList(QDir::Files, QDir::Name));
    // The page says so.
    EXPECT_EQ(QStringList{"The chart has 3 pages: they were saved as 3 files, one a page, each named after x.PDF "
                          "with its page number."},
              boxes.texts());

    answerSaveDialogs({folder.filePath("X.TIF")});
    view.onSaveAsImageButtonPressed();
    for (const QString& tif : TestChartView::pageFileNames(folder.filePath("X.TIF"), 3)) {
        QString tiff;
        EXPECT_EQ(0, run("tiffinfo", {tif}, &tiff)) << tif.toStdString();
        EXPECT_TRUE(tiff.contains("Samples/Pixel: 4")) << tiff.toStdString();
    }

    // Page 2 of "y.eps" exists: the question; No reopens the dialog, which is then cancelled.
    const QString y = folder.filePath("y.eps");
    QFile planted(TestChartView::pageFileNames(y, 3)[1]);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("planted");
    planted.close();
    boxes.clear();
    boxes.setAnswer(QMessageBox::No);
    const int dialogsBefore = saveDialogs;
    answerSaveDialogs({y, QString()});
    view.onSaveAsImageButtonPressed();
    EXPECT_EQ(dialogsBefore + 2, saveDialogs);
    ASSERT_EQ(1, boxes.size());
    EXPECT_EQ(QStringLiteral("%1 already exists; over-write?").arg(y), boxes[0].text);
    EXPECT_FALSE(QFileInfo::exists(TestChartView::pageFileNames(y, 3)[0]));
    ASSERT_TRUE(planted.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("planted"), planted.readAll());

    // A folder that is not there: the page says which file could not be written, and why.
    boxes.clear();
    const QString gone = folder.filePath("gone/z.pdf");
    answerSaveDialogs({gone});
    view.onSaveAsImageButtonPressed();
    EXPECT_EQ(QStringList{"Unable to save images to " + gone + ".\n\n" + TestChartView::pageFileNames(gone, 3)[0] + ": "
                          + QString::fromLocal8Bit(std::strerror(ENOENT))},
              boxes.texts());
}

// A dropped "file:///.../C.TXF" loads from its absolute path and is then copied into the workspace;
// an unreadable chart says so and leaves no copy; other files are ignored.
TEST_F(TestChartViewTest, DroppedFileUrlsLoadAndOnlyLoadedChartsAreCopied)
{
    QTemporaryDir outside;
    ChartBench source;
    const QString chart = outside.filePath("C.TXF");
    ASSERT_TRUE(source.model->saveTestChart(chart, "Test chart files (*.txf)"));
    const QString broken = outside.filePath("Broken.txf");
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<not a chart");
    }
    ChartBench bench(0, 2);
    TestChartView& view = show(bench);
    QList<int> green;
    QObject::connect(&view, &TestChartView::sgWorkflowStepSetGreen, [&](eWorkflowStep step, bool) { green << step; });
    const QString workspace = WorkspaceUtilities::testChartsFolder(1);
    auto drop = [&](const QString& path) { view.onUrlsDropped({QUrl(QStringLiteral("file://") + path)}); };

    drop(broken);
    EXPECT_EQ(QStringList{"Cannot load test chart file"}, boxes.texts());
    EXPECT_FALSE(QFileInfo::exists(workspace + "Broken.txf"));
    EXPECT_EQ(0, green.count());
    EXPECT_EQ(0, bench.chart.patchCount());

    boxes.clear();
    drop(chart);
    // The only question is the workspace's offer to copy the chart in (answered Yes).
    ASSERT_EQ(1, boxes.size()) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(boxes[0].text.contains("copy this file")) << boxes[0].text.toStdString();
    EXPECT_EQ(530, bench.chart.patchCount());
    EXPECT_EQ(QStringLiteral("C"), view.form()._testChartLabel->text());
    EXPECT_EQ((QList<int>{StepPatchSet, StepTestChart}), green);
    EXPECT_TRUE(QFileInfo::exists(workspace + "C.TXF"));

    boxes.clear();
    green.clear();
    drop(outside.filePath("other.cxf"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(green.isEmpty());
}

// In the printer quality check a chart without a known control wedge is refused once (one box, from
// the page), neither copied into the workspace nor marked done.
TEST_F(TestChartViewTest, AChartWithoutAControlWedgeIsRefusedOnce)
{
    QTemporaryDir outside;
    ChartBench source;
    const QString chart = outside.filePath("Plain.txf");
    ASSERT_TRUE(source.model->saveTestChart(chart, "Test chart files (*.txf)"));
    ScopedWorkflowType qa{WorkflowPrinterQA, 1};
    ChartBench bench(0, 2);
    bench.model->setControlWedgeDetector([](const PatchList_t&, int) { return -1; });
    TestChartView& view = show(bench);
    QList<int> green;
    QObject::connect(&view, &TestChartView::sgWorkflowStepSetGreen, [&](eWorkflowStep step, bool) { green << step; });

    EXPECT_EQ(TestChartModel::ChartLoad::NoControlWedge, bench.model->loadTestChartFile(chart));
    EXPECT_TRUE(boxes.empty()) << "the model tells, the page shows";
    EXPECT_EQ(0, bench.chart.patchCount());

    view.onUrlsDropped({QUrl(QStringLiteral("file://") + chart)});
    EXPECT_EQ(QStringList{"No valid control wedge patches detected"}, boxes.texts());
    EXPECT_FALSE(QFileInfo::exists(WorkspaceUtilities::testChartsFolder(1) + "Plain.txf"));
    EXPECT_TRUE(green.isEmpty());
}

// Printing saves the pages in a private folder of its own and removes them after the printing
// service has had them (here its dialog is cancelled); the queue's dialog saw every page.
TEST_F(TestChartViewTest, PrintingLeavesNoTemporaryPages)
{
    ChartBench bench(530);
    bench.chart.setCorePatches(cmykPatches(1200));
    TestChartView& view = show(bench);
    ASSERT_TRUE(view.form()._btnPrint->isEnabled());
    const int pages = bench.model->numberOfPages();
    ASSERT_GE(pages, 1);
    QStringList seen;
    ScopedOverride<PrintDialogPresenter> dialog(&setPrintDialogPresenter,
                                                [&](QPrinter*, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                    QDirIterator it(os::Folders::privateTempFolder(),
                                                                    {"oxelchart*.tif"}, QDir::Files,
                                                                    QDirIterator::Subdirectories);
                                                    while (it.hasNext())
                                                        seen << it.next();
                                                    return int(QDialog::Rejected);
                                                });
    QTest::mouseClick(view.form()._btnPrint, Qt::LeftButton);
    EXPECT_EQ(pages, seen.size());
    for (const QString& file : seen)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(QDir(os::Folders::privateTempFolder()).entryList({"oxelchart_*"}, QDir::AllEntries).isEmpty());
    EXPECT_TRUE(QDir::temp().entryList({"oxelchart_*"}, QDir::AllEntries).isEmpty());
}

// The scanning table's chart on A4, as a new user lays it out: Kelt 2 and A4 chosen, 2033 patches.
// Portrait and then landscape, each at once after its button: the preview shows the paper's shape
// and its pages; Save as writes exactly those pages, one PDF a page (poppler reads their size), and
// every patch lies within the table's travel of 330 x 240 mm from the sheet's top-left corner, where
// the sheet lies on the table (Ghostscript draws the files); Print hands over the same pages in the
// same orientation. Pictures of the page when LUMEROC_SCREENSHOT_DIR is set.
TEST_F(TestChartViewTest, TheTableChartFitsTheTableAndOutputIsThePagesThePreviewShows)
{
    QTemporaryDir folder;
    ChartBench bench(2033, 1);
    TestChartView& view = show(bench);
    const Ui::TestChartForm& f = view.form();
    chooseInCombo(f.deviceTypeComboBox, measurementDeviceNames().value(3));
    chooseInCombo(f.paperFormatComboBox, paperFormatNames(true).value(2));
    ASSERT_EQ(3, bench.chart.measurementDevice());
    auto* preview = view.findChild<QLabel*>(QStringLiteral("_previewLabel"));
    ASSERT_NE(preview, nullptr);

    struct Case {
        QPushButton* button;
        const char* name;
        bool portrait;
    };
    for (const Case& c : {Case{f._portraitButton, "portrait", true}, Case{f._landscapeButton, "landscape", false},
                          Case{f._portraitButton, "portrait-again", true}}) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(c.button, Qt::LeftButton);
        ASSERT_TRUE(preview->pixmap() && !preview->pixmap()->isNull());
        EXPECT_EQ(c.portrait, preview->pixmap()->height() > preview->pixmap()->width()) << "the preview's shape";
        const QRegularExpressionMatch label = QRegularExpression("^Page 1 of (\\d+)$").match(f._pageLabel->text());
        ASSERT_TRUE(label.hasMatch()) << f._pageLabel->text().toStdString();
        const int pages = label.captured(1).toInt();
        ASSERT_GE(pages, 2);
        lumeroc::test::styledSnapshot(view, QStringLiteral("test-chart-table-%1.png").arg(c.name), LUMEROC_STYLESHEET);

        boxes.clear();
        const QString path = folder.filePath(QString(c.name) + ".pdf");
        answerSaveDialogs({path});
        QTest::mouseClick(f._btnSaveAs, Qt::LeftButton);
        const QStringList files = TestChartView::pageFileNames(path, pages);
        EXPECT_EQ(files.size(), QDir(folder.path()).entryList({QString(c.name) + "_*.pdf"}, QDir::Files).size());
        for (const QString& pdf : files) {
            QString info;
            ASSERT_EQ(0, run("pdfinfo", {pdf}, &info)) << pdf.toStdString() << info.toStdString();
            EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
            const QRegularExpressionMatch size =
                QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
            ASSERT_TRUE(size.hasMatch()) << info.toStdString();
            EXPECT_EQ(c.portrait, size.captured(1).toDouble() < size.captured(2).toDouble()) << info.toStdString();
            const QSizeF ink = inkExtent(pdf);
            EXPECT_GT(ink.height(), 100) << "the page carries its patches";
            EXPECT_LE(ink.width(), 330.0) << pdf.toStdString();
            EXPECT_LE(ink.height(), 240.0) << pdf.toStdString();
        }
        EXPECT_EQ(1, boxes.size()) << "the page tells the files it wrote";

        QStringList printed;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        ScopedOverride<PrintDialogPresenter> dialog(
            &setPrintDialogPresenter, [&](QPrinter* printer, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                orientation = printer->pageLayout().orientation();
                QDirIterator it(os::Folders::privateTempFolder(), {"oxelchart*.tif"}, QDir::Files,
                                QDirIterator::Subdirectories);
                while (it.hasNext())
                    printed << it.next();
                return int(QDialog::Rejected);
            });
        QTest::mouseClick(f._btnPrint, Qt::LeftButton);
        EXPECT_EQ(pages, printed.size());
        EXPECT_EQ(c.portrait ? QPageLayout::Portrait : QPageLayout::Landscape, orientation);
    }
}

// A chart that cannot be laid out for its instrument says why where its page would be and offers
// neither Print nor Save as: the chart reader's header needs a top margin of 31 mm at most. A margin
// that fits brings the page and the buttons back.
TEST_F(TestChartViewTest, AChartThatCannotBeLaidOutSaysWhyAndOffersNoOutput)
{
    ChartBench bench(530, 5);
    TestChartView& view = show(bench);
    const Ui::TestChartForm& f = view.form();
    auto* preview = view.findChild<QLabel*>(QStringLiteral("_previewLabel"));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(f._btnSaveAs->isEnabled());

    enter(f._topMarginSlider, 40);
    ASSERT_DOUBLE_EQ(40.0, bench.chart.printMarginTop());
    EXPECT_EQ(QStringLiteral("The chart cannot be laid out for the Tabro: the top margin leaves no room for the "
                             "chart reader's header above its bar. Make the top margin 31 mm or less."),
              preview->text());
    EXPECT_TRUE(!preview->pixmap() || preview->pixmap()->isNull());
    EXPECT_FALSE(f._btnPrint->isEnabled());
    EXPECT_FALSE(f._btnSaveAs->isEnabled());
    EXPECT_EQ(QStringLiteral("Page 1 of 1"), f._pageLabel->text());
    EXPECT_TRUE(boxes.empty());
    lumeroc::test::styledSnapshot(view, QStringLiteral("test-chart-refused.png"), LUMEROC_STYLESHEET);

    enter(f._topMarginSlider, 10);
    ASSERT_TRUE(preview->pixmap() && !preview->pixmap()->isNull());
    EXPECT_TRUE(f._btnPrint->isEnabled());
    EXPECT_TRUE(f._btnSaveAs->isEnabled());
}

// A chart without patches: the refresh still finishes (page label, unit list) and offers no output.
TEST_F(TestChartViewTest, AChartWithoutPatchesOffersNoOutput)
{
    ChartBench full(530);
    ChartBench bench(0);
    TestChartView& view = show(bench);
    const Ui::TestChartForm& f = view.form();
    EXPECT_FALSE(f._btnPrint->isEnabled());
    EXPECT_FALSE(f._btnSaveAs->isEnabled());
    EXPECT_EQ(QStringLiteral("Page 1 of 1"), f._pageLabel->text());
    EXPECT_EQ(2, f.paperDimensionUnitsComboBox->count());
    EXPECT_EQ(QStringLiteral("mm"), f.paperDimensionUnitsComboBox->currentText());
    // Unit changed to inches on the empty chart: the lists follow even without patches.
    bench.chart.setDimensionUnit(0);
    bench.model->onUpdateViewAndControls();
    EXPECT_EQ(QStringLiteral("in"), f.paperDimensionUnitsComboBox->currentText());
    EXPECT_EQ(QStringLiteral("in"), f._unitLabelTop->text());
    EXPECT_FALSE(f._btnPrint->isEnabled());
}
