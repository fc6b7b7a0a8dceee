// Printer profiling through the window as a new user takes it, on "kvdd app" with the
// spectrophotometer plug-in (the default lab's scanning table), a private CUPS scheduler and the
// virtual printer behind its queue "Lumeroc-Virtual-Printer":
// - CMYK+2: the extra-ink editor names orange and green, 1000 patches with dark/light 60, Next; the
//   chart saved as EPS by the chart generator, every page sent with lp, laid on the table and read
//   on the scanning-table page; every patch within CIEDE2000 0.5 of the lab's printer model.
// - CMYK: a patch set made in the Patch Set Editor (an ArgyllCMS chart, the paper and four solids)
//   taken on the Patch Set step from the asset tree, printed with Print, read on the table, the
//   profile built as version 2; Little CMS (absolute colorimetric) and ArgyllCMS's profcheck each
//   find the readings within mean CIEDE2000 1 of the profile.
// - Printer > Quality: the 2009 control wedge laid out for the table, printed with Print, laid on
//   the table turned (it comes out landscape across an upright sheet) and read there.
// Pictures of the pages when LUMEROC_SCREENSHOT_DIR is set.
#include "AssetTreeView.h"
#include "AssetView.h"
#include "ColorValue.h"
#include "CxfWrapper.h"
#include "ControlWedgeView.h"
#include "DemoWorkflowButton.h"
#include "DeviceMessagePresenter.h"
#include "DravikStyleSliderWidget.h"
#include "IccProfileModel.h"
#include "IccProfileView.h"
#include "KvShrinkWidget.h"
#include "KeltDeviceController.h"
#include "KeltMeasurementView.h"
#include "LabColorValue.h"
#include "MainFrame.h"
#include "MeasuredColorValue.h"
#include "MeasurementViewBase.h"
#include "MeasurementModel.h"
#include "MeasurementWidgetForm.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchSetEditorModel.h"
#include "PatchSetEditorView.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "PatchWedgeView.h"
#include "PrintDialogs.h"
#include "PrinterIccProfileView.h"
#include "SpectralColorValue.h"
#include "StringsFactory.h"
#include "TestChartInfo.h"
#include "TestChartView.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"

#include "ChildProcess.h"
#include "DaemonProcess.h"
#include "FreePort.h"
#include "InstrumentControl.h"
#include "PaperTray.h"
#include "PeerChart.h"
#include "PrintedChart.h"
#include "PrivateCups.h"
#include "ScopedOverride.h"
#include "StyledSnapshot.h"
#include "TableRun.h"
#include "iPhotoButton.h"
#include "WindowDriver.h"
#include "WindowStepsChart.h"
#include "TempHome.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

using namespace KvCT;
using lumeroc::test::ScopedOverride;
using lumeroc::test::WindowDriver;
using virtuallab::MeasurementCondition;
using namespace lumeroc::test::table;

// The program's scheduler, printer, lab and daemon (see TableRun).
class PrinterRunWindow : public TableRun
{
protected:
    // The Test Chart page laid out for the scanning table on A5 (the sheet lies on the table whole) and saved as "name.txf" in the home folder through the window's Save.
    TestChartView& chartForTheTable(const QString& name)
    {
        const Ui::MainFrameForm& f = window->form();
        EXPECT_TRUE(driver.click(f._nextButton));
        EXPECT_EQ(StepTestChart, window->currentStep());
        auto* page = qobject_cast<TestChartView*>(f.scrollAreaWidgetContents->page());
        EXPECT_NE(page, nullptr) << "the Test Chart page is on show";
        const Ui::TestChartForm& t = page->form();
        EXPECT_TRUE(driver.choose(t.deviceTypeComboBox, QStringLiteral("Kelt 2")));
        EXPECT_EQ(3, models.chart()->measurementDevice());
        EXPECT_TRUE(choosePaper(t, QStringLiteral("A5")));
        // The table's layout is upright: A5 portrait lies on the table whole. (Whether the
        // orientation buttons show depends on the page setup section being open, which the
        // settings carry from one run to the next: the chart's orientation is what counts.)
        EXPECT_EQ(0, models.chart()->paperOrientation());
        // The table's corner check takes a chart of at most about 20 less the patch width (mm)
        // columns: 6 mm patches and wider side margins, 12 columns.
        if (!t.patchLayoutWidget->isVisible()) {
            EXPECT_TRUE(driver.click(t.patchLayoutButton));
        }
        if (t.patchLayoutDefaultCheckBox->isChecked()) {
            EXPECT_TRUE(driver.click(t.patchLayoutDefaultCheckBox));
        }
        enter(t._patchWidthSlider, 6);
        enter(t._patchHeightSlider, 6);
        if (!t.paperSetupWidget->isVisible()) {
            EXPECT_TRUE(driver.click(t.paperSetupButton));
        }
        for (int margin = 10; margin <= 60 && models.chart()->numberPatchColumns() > 12; margin += 2) {
            enter(t._leftMarginSlider, margin);
            enter(t._rightMarginSlider, margin);
        }
        EXPECT_LE(models.chart()->numberPatchColumns(), 12);
        std::cout << "table chart: " << models.chart()->numberPatchRows() << " x " << models.chart()->numberPatchColumns()
                  << " patches of " << models.chart()->patchSizeWidthMm() << " x " << models.chart()->patchSizeHeightMm()
                  << " mm, " << models.chart()->numberPatchPages() << " pages" << std::endl;
        const QString saved = home.filePath(name + QStringLiteral(".txf"));
        driver.answerNextFileDialog(saved, QStringLiteral("Test chart files (*.txf)"));
        EXPECT_TRUE(driver.click(f._saveButton));
        EXPECT_TRUE(QFileInfo::exists(saved)) << boxTexts();
        return *page;
    }

    void printAndReadSixChannelChart(QStringList* sheets);

    // The six-channel chart's readings against the lab model of what each of `sheets` (in page
    // order) holds at each patch's place (printedAgainstModel): the worst CIEDE2000, the readings
    // and the patches printed elsewhere than the chart places them.
    void sheetsAgainstModel(const QStringList& sheets, double* worst, int* read, int* misplaced)
    {
        for (int p = 1; p <= sheets.size(); ++p) {
            QString error;
            const auto sheet = virtuallab::PaperTray(lab->trayFolder()).load(sheets[p - 1], &error);
            ASSERT_TRUE(sheet && sheet->raster()) << error.toStdString();
            *worst = std::max(*worst, printedAgainstModel(*model, *sheet, *models.chart(), KV_CS_CMYK2, p, read, misplaced));
        }
    }
};

// Printer > Profiling, CMYK+2, as a new user takes it (see the top of the file): the sheets each
// page printed on, in page order.
void PrinterRunWindow::printAndReadSixChannelChart(QStringList* sheets)
{
    const Ui::MainFrameForm& f = window->form();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::startPrinterProfiling(driver, ChartColorSpaceCMYK2));
    auto* patchPage = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet));
    ASSERT_NE(patchPage, nullptr);
    ASSERT_EQ(f.scrollAreaWidgetContents->page(), patchPage);
    const Ui::PatchSetForm& ui = patchPage->form();
    ASSERT_TRUE(driver.click(ui._5Button));
    ASSERT_TRUE(ui._plusNColorWidget->isVisible());
    EXPECT_EQ(ui._plusNColorNameLineEdit->text(), QStringLiteral("Orange"));
    ASSERT_TRUE(driver.click(ui._6Button));
    EXPECT_EQ(ui._plusNColorNameLineEdit->text(), QStringLiteral("Green"));
    ASSERT_TRUE(driver.click(ui._applyButton));
    enter(ui._numberPatchesTss, 1000);
    enter(ui._darkLightRatioTss, 10);
    EXPECT_EQ(patchPage->model()->darkLightRatio(), 60);
    snapshot(QStringLiteral("printer-run-cmyk2-patchset.png"));

    TestChartView& chartPage = chartForTheTable(QStringLiteral("Six inks"));
    TestChartInfo& chart = *models.chart();
    ASSERT_EQ(1000, chart.patchCount());
    for (const KvCT::Patch& patch : chart.patches()) {
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(patch.targetColorValue(KV_CS_CMYK2, target) && target);
        ASSERT_EQ(6, target->coordinates().size());
    }
    snapshot(QStringLiteral("printer-run-cmyk2-testchart.png"));

    // Save As: the chart generator's EPS, one file a page with the inks in DeviceN; each page
    // sent with lp.
    const QString eps = home.filePath(QStringLiteral("six.eps"));
    ScopedOverride<TestChartView::SaveFileDialog> saveAs(
        &TestChartView::setSaveFileDialog, [&](QWidget*, const QString&, const QString&, const QString& filters, QString* filter) {
            EXPECT_EQ(filters, QStringLiteral("EPS Files (*.eps)"));
            if (filter)
                *filter = filters;
            return eps;
        });
    ASSERT_TRUE(chartPage.form()._btnSaveAs->isEnabled());
    ASSERT_TRUE(driver.click(chartPage.form()._btnSaveAs));
    const int pages = chart.numberPatchPages();
    ASSERT_GE(pages, 1);
    QStringList files;
    if (pages == 1)
        files << eps;
    else
        for (int n = 1; n <= pages; ++n)
            files << home.filePath(QStringLiteral("six_%1_%2.eps").arg(n).arg(pages));
    for (const QString& file : files) {
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString() << "\n" << boxTexts();
        QFile text(file);
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        const QByteArray ps = text.readAll();
        EXPECT_TRUE(ps.contains("/DeviceN")) << file.toStdString();
        EXPECT_TRUE(ps.contains("(Orange)") && ps.contains("(Green)")) << file.toStdString();
    }

    KeltMeasurementView* page = tablePage();
    ASSERT_NE(page, nullptr) << "the scanning table's page";
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        QString error;
        const QString sheet = printed([&] {
            EXPECT_FALSE(cups->print(QString::fromLatin1(kQueue), files[p - 1], {}, &error).isEmpty()) << error.toStdString();
        });
        ASSERT_FALSE(sheet.isEmpty());
        {
            const auto printedChart = virtuallab::PaperTray(lab->trayFolder()).load(sheet, &error);
            ASSERT_TRUE(printedChart) << error.toStdString();
            EXPECT_EQ(printedChart->colorSpace(), virtuallab::PrintedChart::ColorSpace::CMYKN);
        }
        readSheet(*page, sheet, p, patchesOnPage(p));
        if (HasFatalFailure())
            return;
        *sheets << sheet;
        if (p == 1)
            snapshot(QStringLiteral("printer-run-cmyk2-measurement.png"));
    }
    EXPECT_TRUE(WindowDriver::waitFor([&] { return chart.isCompletelyMeasured(); }, kWaitMs));
    snapshot(QStringLiteral("printer-run-cmyk2-measured.png"));
    EXPECT_TRUE(driver.messages().filter(QStringLiteral("Error")).isEmpty()) << boxTexts();
}

// The table reads every patch of every printed sheet of the six-channel chart through kvdd and
// stores it by its row and column: each reading within CIEDE2000 0.5 of the lab model of what is
// printed at that place.
TEST_F(PrinterRunWindow, ASixChannelChartIsPrintedAndReadOnTheTable)
{
    QStringList sheets;
    printAndReadSixChannelChart(&sheets);
    ASSERT_FALSE(HasFatalFailure());
    TestChartInfo& chart = *models.chart();
    ASSERT_EQ(sheets.size(), chart.numberPatchPages());
    ASSERT_TRUE(chart.isCompletelyMeasured());
    double worst = 0;
    int read = 0, misplaced = 0;
    ASSERT_NO_FATAL_FAILURE(sheetsAgainstModel(sheets, &worst, &read, &misplaced));
    std::cout << "six inks: " << read << " readings, worst CIEDE2000 against the lab model of the printed patch "
              << worst << "; " << misplaced << " of " << chart.patchCount()
              << " patches printed elsewhere than the chart record places them" << std::endl;
    RecordProperty("worst_dE2000", QString::number(worst, 'f', 3).toStdString());
    EXPECT_GE(read, chart.patchCount()) << "every patch read, under at least one condition";
    EXPECT_LT(worst, 0.5);
}

// Each patch's readings are its own colour: the chart generator prints every patch where the chart
// record places it (column by column over all pages for the table), so what the sheet holds at a
// patch's place is that patch's own device values (each ink at the printer's nearest 8-bit
// level), each reading lies within CIEDE2000 0.5 of the lab model of that print, and within 0.5 of
// the lab model of the patch's own device values at those levels.
TEST_F(PrinterRunWindow, EachPatchsReadingsAreItsOwnColour)
{
    QStringList sheets;
    printAndReadSixChannelChart(&sheets);
    ASSERT_FALSE(HasFatalFailure());
    TestChartInfo& chart = *models.chart();
    int unread = 0, conditions = 0;
    double exact = 0;
    const double rounded = worstAgainstModel(*model, chart, KV_CS_CMYK2, &unread, &conditions, &exact);
    EXPECT_EQ(0, unread);
    EXPECT_EQ(3, conditions) << "M0, M1 and M2 read";
    double worst = 0;
    int read = 0, misplaced = 0;
    ASSERT_NO_FATAL_FAILURE(sheetsAgainstModel(sheets, &worst, &read, &misplaced));
    std::cout << "six inks: " << misplaced << " of " << chart.patchCount()
              << " patches hold other values than their own at their place; worst CIEDE2000 of a reading against "
                 "the model of its own print "
              << worst << ", against the model of its own values at the printer's levels " << rounded
              << ", as they are " << exact << std::endl;
    EXPECT_EQ(0, misplaced) << "every patch's place holds its own values";
    EXPECT_EQ(3 * chart.patchCount(), read);
    EXPECT_LT(worst, 0.5);
    RecordProperty("worst_dE2000_own_values", QString::number(exact, 'f', 3).toStdString());
    EXPECT_LT(rounded, 0.5) << "against the model of each patch's own device values at the printer's levels";
    EXPECT_LT(exact, 0.5) << "against the model of each patch's own device values";
}

namespace {

// The chart's device values and its readings under `condition` as an ArgyllCMS ".ti3" file (the
// form profcheck reads); false when a patch has no reading there.
bool writeTi3(TestChartInfo& chart, int condition, const QString& path)
{
    QByteArray rows;
    int n = 0;
    for (const KvCT::Patch& patch : chart.patches()) {
        KvCT::ColorValue* target = nullptr;
        MeasuredColorValue* measured = nullptr;
        LabColorValue lab;
        if (!patch.targetColorValue(KV_CS_CMYK, target) || !target || !patch.measuredColor(condition, measured) || !measured
            || !measured->labValue(lab))
            return false;
        ++n;
        rows += QByteArray::number(n);
        for (double v : target->coordinates())
            rows += ' ' + QByteArray::number(v, 'f', 4);
        rows += ' ' + QByteArray::number(lab.L(), 'f', 4) + ' ' + QByteArray::number(lab.a(), 'f', 4) + ' '
            + QByteArray::number(lab.b(), 'f', 4) + '\n';
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("CTI3\n\nDESCRIPTOR \"chart readings\"\nORIGINATOR \"test\"\nDEVICE_CLASS \"OUTPUT\"\n"
               "COLOR_REP \"CMYK_LAB\"\n\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\n"
               "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS "
               + QByteArray::number(n) + "\nBEGIN_DATA\n" + rows + "END_DATA\n");
    return file.error() == QFile::NoError;
}

// The profile's absolute colorimetric Lab (Little CMS, D50) of each patch's device values against
// its reading under `condition`: the mean and largest CIEDE2000; false when the profile does not
// open or a patch has no reading there.
bool checkProfile(TestChartInfo& chart, int condition, const QString& profile, double* mean, double* largest)
{
    cmsHPROFILE device = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
    if (!device)
        return false;
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM transform =
        cmsCreateTransform(device, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
    cmsCloseProfile(lab);
    cmsCloseProfile(device);
    if (!transform)
        return false;
    double sum = 0;
    int n = 0;
    *largest = 0;
    bool complete = true;
    for (const KvCT::Patch& patch : chart.patches()) {
        KvCT::ColorValue* target = nullptr;
        MeasuredColorValue* measured = nullptr;
        LabColorValue read;
        if (!patch.targetColorValue(KV_CS_CMYK, target) || !target || !patch.measuredColor(condition, measured)
            || !measured || !measured->labValue(read)) {
            complete = false;
            break;
        }
        const QVector<double> c = target->coordinates();
        const double inks[4] = {c[0], c[1], c[2], c[3]};
        cmsCIELab predicted;
        cmsDoTransform(transform, inks, &predicted, 1);
        const cmsCIELab got{read.L(), read.a(), read.b()};
        const double dE = cmsCIE2000DeltaE(&predicted, &got, 1, 1, 1);
        sum += dE;
        *largest = std::max(*largest, dE);
        ++n;
    }
    cmsDeleteTransform(transform);
    *mean = n > 0 ? sum / n : 0;
    return complete && n > 0;
}

} // namespace

// The Patch Set Editor's set carried through a printer profile: Tools > Patch Set Editor, CMYK, an
// ArgyllCMS chart of 400 patches imported, the paper and the four solids added by hand, saved as
// "mine.pxf"; Home; Printer > Profiling, CMYK; Patch Set: "Select as" mine.pxf from the asset tree;
// Test Chart: Print, a job a page, to the virtual printer; Measurement: each sheet laid on the
// scanning table; ICC Profile: Version 2, build. The readings against the profile through Little
// CMS and ArgyllCMS's profcheck: mean CIEDE2000 at most 1.
TEST_F(PrinterRunWindow, AnEditorsPatchSetBecomesAPrinterProfile)
{
    const Ui::MainFrameForm& f = window->form();
    // Hidden in this edition, as Printer Profiling is (see startPrinterWorkflow): pressed where it is.
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::startPrinterWorkflow(driver, f.btnPatchSetEditor, ChartColorSpaceCMYK));
    auto* editor = qobject_cast<PatchSetEditorView*>(window->pageForStep(StepPatchSetEditor));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(f.scrollAreaWidgetContents->page(), editor);
    QString error;
    const QString argyll = lumeroc::test::targenChart(home.path(), QStringLiteral("chart"), 4, 400, &error);
    ASSERT_FALSE(argyll.isEmpty()) << error.toStdString();
    const auto openDialog = lumeroc::test::answerEditorImportWithChart(argyll);
    ASSERT_TRUE(driver.click(f._importButton));
    ASSERT_EQ(editor->model()->testChartInfo().patchCount(), 400) << boxTexts();
    QTableWidget* table = editor->form().tableWidget;
    for (int solid = -1; solid < 4; ++solid) {
        ASSERT_TRUE(driver.click(editor->form()._btnAddPatch));
        if (solid >= 0)
            table->item(table->rowCount() - 1, solid + 1)->setText(QStringLiteral("100"));
    }
    ASSERT_EQ(editor->model()->testChartInfo().patchCount(), 405);
    QString saved;
    const auto saveDialog = lumeroc::test::answerEditorSave(QStringLiteral("mine.pxf"), saved);
    ASSERT_TRUE(driver.click(f._saveButton));
    ASSERT_TRUE(QFile::exists(saved)) << boxTexts();
    snapshot(QStringLiteral("printer-run-editor.png"));

    ASSERT_TRUE(driver.click(window->barButton(MainFrame::BarHome)));
    // Home: CMYK chosen again for the printer workflow, as at the start.
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::startPrinterProfiling(driver));
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    auto* patchPage = qobject_cast<PatchSetView*>(window->pageForStep(StepPatchSet));
    ASSERT_NE(patchPage, nullptr);
    auto* tree = qobject_cast<AssetTreeView*>(f._assetView->treeView());
    ASSERT_NE(tree, nullptr);
    emit tree->sgLoadInPatchSetPage(saved);
    ASSERT_EQ(405, models.chart()->patchCount()) << boxTexts();
    EXPECT_EQ(patchPage->model()->title(), QStringLiteral("mine"));

    TestChartView& chartPage = chartForTheTable(QStringLiteral("mine chart"));
    TestChartInfo& chart = *models.chart();
    const int pages = chart.numberPatchPages();
    ASSERT_GE(pages, 1);
    ASSERT_TRUE(chartPage.form()._btnPrint->isEnabled());
    snapshot(QStringLiteral("printer-run-editor-testchart.png"));
    int printPage = 1;
    ScopedOverride<PrintDialogPresenter> printDialog(&setPrintDialogPresenter,
                                                     [&](QPrinter* p, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                         p->setPrinterName(QString::fromLatin1(kQueue));
                                                         p->setPageSize(QPageSize(QPageSize::A5));
                                                         p->setPrintRange(QPrinter::PageRange);
                                                         p->setFromTo(printPage, printPage);
                                                         return int(QDialog::Accepted);
                                                     });
    // Every page printed, a job each; then each sheet laid on the table by the operator and
    // read.
    QStringList sheets;
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        printPage = p;
        ASSERT_EQ(StepTestChart, window->currentStep());
        const QString sheet = printed([&] { EXPECT_TRUE(driver.click(chartPage.form()._btnPrint)); });
        ASSERT_FALSE(sheet.isEmpty());
        sheets << sheet;
    }
    KeltMeasurementView* page = tablePage();
    ASSERT_NE(page, nullptr);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        // The operator lays the sheet on the table (lumeroc-lab place) and takes it away once it is
        // read: the suite's later tests read the tray's newest sheets of their own.
        ASSERT_TRUE(lumeroc::test::labCommand(labPath, {QStringLiteral("place"), QStringLiteral("KT-2001"), sheets[p - 1]}));
        readSheet(*page, sheets[p - 1], p, patchesOnPage(p));
        ASSERT_TRUE(lumeroc::test::labCommand(labPath, {QStringLiteral("take"), QStringLiteral("KT-2001")}));
        ASSERT_FALSE(HasFatalFailure());
    }
    // Measured once the page has closed the measurement, after the last row: until then the run is
    // still on the Measurement step, which a step press does not leave.
    ASSERT_NO_FATAL_FAILURE(waitForTheMeasurementClosed(*page));
    snapshot(QStringLiteral("printer-run-editor-measured.png"));

    // Profile Settings: the reverse tables at "Small"; the profile is judged through its forward
    // tables.
    chooseSmallReverseTables();
    ASSERT_FALSE(HasFatalFailure());

    // ICC Profile: a name, Version 2 (the one the installed ArgyllCMS reads: its icclib refuses
    // every version 4 header), Create.
    const QList<QVariant> finished =
        lumeroc::test::buildOnTheIccPage(driver, QStringLiteral("Mine"), 900000, [&](PrinterIccProfileView& iccPage) {
            QComboBox* version = iccPage.form().versionComboBox;
            const int v2 = version->findData(2);
            ASSERT_GE(v2, 0);
            ASSERT_TRUE(driver.choose(version, version->itemText(v2)));
        });
    ASSERT_FALSE(finished.isEmpty());
    ASSERT_TRUE(finished.at(0).toBool()) << finished.at(1).toString().toStdString();
    snapshot(QStringLiteral("printer-run-editor-profile.png"));
    const QString profile = IccProfileModel::userColorFolder() + QStringLiteral("Mine.icm");
    ASSERT_TRUE(QFile::exists(profile));
    EXPECT_EQ(17, gridPoints(profile, cmsSigBToA1Tag)) << "the reverse tables the settings page chose";
    EXPECT_EQ(17, gridPoints(profile, cmsSigAToB1Tag)) << "the forward tables at the default size";

    // The readings the profile was built from against the profile, judged by Little CMS.
    double mean = 0, largest = 0;
    ASSERT_TRUE(checkProfile(chart, chart.selectedMeasurementCondition(), profile, &mean, &largest));
    std::cout << "the profile against its readings (Little CMS, absolute colorimetric): mean CIEDE2000 " << mean
              << ", largest " << largest << std::endl;
    RecordProperty("profile_mean_dE2000", QString::number(mean, 'f', 3).toStdString());
    EXPECT_LE(mean, 1.0);

    // The same readings judged by ArgyllCMS's profcheck.
    const QString ti3 = home.filePath(QStringLiteral("mine.ti3"));
    ASSERT_TRUE(writeTi3(chart, chart.selectedMeasurementCondition(), ti3));
    const double average = profcheckAverage(home.path(), ti3, profile);
    ASSERT_GE(average, 0.0);
    RecordProperty("profcheck_mean_dE2000", QString::number(average).toStdString());
    EXPECT_LE(average, 1.0);
}

// Printer > Quality on the scanning table: the 2009 wedge chosen on the Control Wedge step, laid
// out for the table on the Wedge Layout step, printed with Print, the sheet laid on the table and
// read there as the operator reads any chart (Measure, the three corners, every row): every patch
// of the wedge holds the lab's reading of what is printed at its place.
TEST_F(PrinterRunWindow, APrinterQAWedgeLaidOutForTheTableIsReadOnTheTable)
{
    const Ui::MainFrameForm& f = window->form();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::startPrinterQA(driver));
    auto* wedge = qobject_cast<PatchWedgeView*>(f.scrollAreaWidgetContents->page());
    ASSERT_NE(wedge, nullptr) << "the Control Wedge step's page is on show";
    QComboBox* chooser = wedge->wedgeChooser();
    const int kind = chooser->findData(0);
    ASSERT_GE(kind, 0);
    ASSERT_TRUE(driver.choose(chooser, chooser->itemText(kind)));
    ASSERT_EQ(54, models.chart()->patchCount());

    // Wedge Layout: the table's layout.
    ASSERT_TRUE(driver.click(f._nextButton));
    ASSERT_EQ(StepTestChart, window->currentStep());
    auto* layout = qobject_cast<ControlWedgeView*>(f.scrollAreaWidgetContents->page());
    ASSERT_NE(layout, nullptr) << "the Wedge Layout page is on show";
    ASSERT_TRUE(driver.choose(layout->form().deviceTypeComboBox, QStringLiteral("Kelt 2")));
    ASSERT_EQ(3, models.chart()->measurementDevice());
    snapshot(QStringLiteral("printerqa-table-layout.png"));
    ScopedOverride<PrintDialogPresenter> printDialog(&setPrintDialogPresenter, lumeroc::test::printDialogChoosing(kQueue));
    const QString job = printed([&] { EXPECT_TRUE(driver.click(layout->form()._btnPrint)); });
    ASSERT_FALSE(job.isEmpty()) << boxTexts();
    QFile file(QDir(lab->trayFolder()).filePath(job));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    ASSERT_EQ(models.chart()->numberPatchPages(), json.value(QStringLiteral("pages")).toArray().size());

    // Measurement on the table. The landscape wedge comes out across an upright sheet: the
    // operator lays it on the table turned, so that it reads upright there.
    KeltMeasurementView* page = tablePage();
    ASSERT_NE(page, nullptr);
    const QString sheetName = QStringLiteral("qa-wedge-1.chart.json");
    lab->placeChart(sheetName, QJsonDocument(json).toJson());
    ASSERT_TRUE(lumeroc::test::labCommand(labPath, {QStringLiteral("place"), QStringLiteral("KT-2001"), sheetName,
                                                     QStringLiteral("--turned")}));
    snapshot(QStringLiteral("printerqa-table-measurement.png"));
    readSheet(*page, sheetName, 1, 54, true);
    ASSERT_FALSE(HasFatalFailure()) << boxTexts();
    ASSERT_NO_FATAL_FAILURE(waitForTheMeasurementClosed(*page));
    QString error;
    const auto sheet = virtuallab::PaperTray(lab->trayFolder()).load(sheetName, &error, 0, true);
    ASSERT_TRUE(sheet) << error.toStdString();
    int read = 0, misplaced = 0;
    const double worst = printedAgainstModel(*model, *sheet, *models.chart(), KV_CS_CMYK, 1, &read, &misplaced);
    EXPECT_GE(read, 54);
    EXPECT_EQ(0, misplaced) << "patches read elsewhere than the wedge places them";
    EXPECT_LT(worst, 0.5);
}
