// The patch viewer as a new user reaches it: Printer > Profiling on CMYK, a 406-patch chart laid
// out on the Test Chart step for the connected hand-held instrument, saved and printed upright to
// the virtual printer behind a private CUPS scheduler (the sheet lands in the virtual lab's tray, its
// brightened paper), read row by row on the Measurement step's hand-held page through "kvdd app" and
// the spectrel plug-in; a double-click on the cyan solid slides the viewer in with the patch's
// target, its place, one curve per condition and its numbers: L* against the lab's own spectrum of
// the patch as printed at its place, and L*a*b* of each delivered spectrum against a 1 nm
// computation from the CIE tables under D50/2, D65/10 and F10/10. The readings are saved through
// the Save button as spectral CGATS, one file per condition, the page naming all three; every
// patch's L*a*b* per condition as the viewer shows it is judged against ArgyllCMS's spec2cie of
// those files under the same three choices. A double-click on a second cell (the paper) opens that
// patch, its brightener drawn as the lab model has it at 440 nm. Back returns to the asset tree.
// Pictures when LUMEROC_SCREENSHOT_DIR is set.
#include "ColorValue.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "DaemonProcess.h"
#include "DeviceController.h"
#include "LabColorValue.h"
#include "MainFrame.h"
#include "MeasurementCondition.h"
#include "MeasurementViewBase.h"
#include "MeasurementWidgetForm.h"
#include "ModelFactory.h"
#include "Patch.h"
#include "PatchControlItem.h"
#include "PatchGridScene.h"
#include "PatchSetView.h"
#include "ArgyllSpec2cie.h"
#include "PatchViewerTestSupport.h"
#include "PatchViewerWidget.h"
#include "PrintDialogs.h"
#include "PrintedChart.h"
#include "PrinterModel.h"
#include "PrivateCups.h"
#include "SlidingStackedWidget.h"
#include "SpectralCurvePlot.h"
#include "SpectrelBaseMeasurementView.h"
#include "SpectrelGen2DeviceController.h"
#include "TestChartInfo.h"
#include "TestChartView.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "PrintRoom.h"
#include "VirtualPrinterQueue.h"
#include "WindowDriver.h"
#include "WindowStepsChart.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"
#include "WorkspaceUtilities.h"

#include "ScopedOverride.h"
#include "DrivenMainWindow.h"
#include "StyledSnapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <qwt_plot_curve.h>

#include <gtest/gtest.h>

#include <iostream>

using lumeroc::test::DaemonProcess;
using lumeroc::test::ScopedOverride;
using lumeroc::test::DrivenMainWindow;
using lumeroc::test::HandheldRoom;
using lumeroc::test::WindowDriver;
using lumeroc::test::TestLab;

namespace {

constexpr int kWaitMs = 60000;
constexpr int kPatches = 406;

// A double-click as a hand makes it: press and release, then the second press (the double-click)
// and its release. (QTest's double-click on a widget sends the second press alone.)
void doubleClick(QWidget* widget, const QPoint& at)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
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

// The reflectances (0..1) of a spectral CGATS file the program exported, row by row: the columns
// named SPECTRAL_NM380 to SPECTRAL_NM730. Empty, with the reason in error, when the file is not
// such a file.
QVector<QVector<double>> exportedReflectances(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open ") + path;
        return {};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Quoted texts are one cell.
    const QRegularExpression cell(QStringLiteral("\"[^\"]*\"|\\S+"));
    auto cells = [&](const QString& line) {
        QStringList out;
        for (auto it = cell.globalMatch(line); it.hasNext();)
            out << it.next().captured();
        return out;
    };
    QVector<int> bands;
    QVector<QVector<double>> rows;
    enum { Header, Format, Data, Done } at = Header;
    for (const QString& line : lines) {
        const QString text = line.trimmed();
        if (at == Header && text == QLatin1String("BEGIN_DATA_FORMAT")) {
            at = Format;
        } else if (at == Format && text == QLatin1String("END_DATA_FORMAT")) {
            at = Header;
        } else if (at == Format) {
            const QStringList names = cells(text);
            for (int i = 0; i < names.size(); ++i)
                if (names.at(i).startsWith(QLatin1String("SPECTRAL_NM")))
                    bands << i;
        } else if (at == Header && text == QLatin1String("BEGIN_DATA")) {
            at = Data;
        } else if (at == Data && text == QLatin1String("END_DATA")) {
            at = Done;
        } else if (at == Data && !text.isEmpty()) {
            const QStringList values = cells(text);
            QVector<double> r;
            for (int i : bands) {
                bool ok = false;
                r << values.value(i).toDouble(&ok);
                if (!ok) {
                    *error = QStringLiteral("row %1: no number in column %2").arg(rows.size() + 1).arg(i + 1);
                    return {};
                }
            }
            rows << r;
        }
    }
    if (bands.size() != 36 || at != Done) {
        *error = QStringLiteral("%1 spectral columns, data %2").arg(bands.size()).arg(at == Done ? "ended" : "not ended");
        return {};
    }
    return rows;
}

} // namespace

TEST(PatchViewerHandheld, ANewUserReadsAChartAndDoubleClicksTheCyanSolid)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    // Only the free hand-held instrument is attached (no scanning table), so that the chart is laid
    // out for it and its page shows.
    HandheldRoom room;
    ASSERT_NO_FATAL_FAILURE(room.start(false, QStringLiteral(SPECTREL_PLUGIN_PATH)));

    // Printer > Profiling with CMYK and 400 patches.
    // The page refuses a strip when one patch's target sRGB lies more than 64 x (tolerance / 1.5)
    // from its reading both ways. The lab printer's magenta solid reads some 87 from its target's
    // sRGB (216, 12, 123 against 223, 87, 167), so every row holding it would be refused under the
    // stored default of 1.5: the stored preference is raised to 2.5, as a user of this printer would.
    WorkflowSettings::instance()->setMeasurementTolerance(2.5);
    DrivenMainWindow opened(DrivenMainWindow::PaperNode, {QMessageBox::Ok});
    ASSERT_TRUE(opened.exposed());
    ModelFactory& models = opened.models;
    std::unique_ptr<MainFrame>& window = opened.window;
    WindowDriver& driver = opened.driver();
    const Ui::MainFrameForm& f = window->form();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openPrinterProfiling(driver, kPatches));
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileDod);
    TestChartInfo* chart = models.chart();
    ASSERT_EQ(chart->numberCorePatches(), kPatches);

    // Next: the Test Chart step lays the chart out for the connected hand-held instrument; upright,
    // as the queue's paper is fed (the sheet's rows are the chart's strips), saved and printed.
    TestChartView* chartPage = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::layOutAndSave(driver, *chart, 1, QString(),
                                                         QDir(home.path()).filePath(QStringLiteral("Lumeroc 406.txf")),
                                                         &chartPage, kWaitMs));
    const int pages = chart->numberPatchPages();
    ASSERT_GE(pages, 1);
    QString printedName;
    ASSERT_NO_FATAL_FAILURE(
        lumeroc::test::printToTray(driver, chartPage->form()._btnPrint, room.cups, room.lab.trayFolder(), &printedName,
                                   kWaitMs));
    std::vector<std::unique_ptr<virtuallab::PrintedChart>> sheets;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::loadSheets(room.lab.trayFolder(), printedName, pages, &sheets));
    auto sheetOf = [&](const KvCT::Patch& p) -> const virtuallab::PrintedChart& {
        return *sheets.at(std::size_t(p.location().page() - 1));
    };

    // The Measurement step: the hand-held page for the connected instrument.
    WorkflowView* steps = f._workflowFrame;
    lumeroc::test::pressStep(steps->measurementButton());
    MeasurementViewBase* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::shownMeasurementPage(driver, &page, kWaitMs));
    ASSERT_EQ(chart->measurementDevice(), 1) << "the hand-held instrument";
    ASSERT_EQ(chart->numberPatchPages(), pages);

    // The printed sheets hold every patch at the place the measurement model gives it.
    const PatchList_t& patches = chart->patches();
    const int n = patches.size();
    int printedPatches = 0;
    for (const auto& sheet : sheets)
        printedPatches += sheet->patchCount();
    ASSERT_EQ(printedPatches, n);
    for (const KvCT::Patch& p : patches) {
        ASSERT_GE(p.location().page(), 1);
        ASSERT_LE(p.location().page(), pages);
        const int index = sheetOf(p).patchIndex(p.location().row(), p.location().column());
        ASSERT_GE(index, 0) << "row " << p.location().row() << " column " << p.location().column();
        const QVector<double> target = cmykOf(p);
        const std::vector<double>& ink = sheetOf(p).deviceValues(index);
        ASSERT_EQ(int(ink.size()), 4);
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(std::lround(ink[std::size_t(k)] * 2.55), std::lround(target[k] * 2.55))
                << "row " << p.location().row() << " column " << p.location().column() << " ink " << k;
    }

    // Calibrate when asked, then each row forward and back.
    TorvaneDevice::SpectrelGen2DeviceController* controller = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::handheldController(&controller, kWaitMs));
    if (controller->calibrationStatus() != 1) {
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::calibrateHandheld(
            driver, const_cast<QPushButton*>(page->form().calibrateButton), *controller, kWaitMs));
    }
    ASSERT_TRUE(WindowDriver::waitFor([&] { return page->scene()->selectedRow() == 1; }, kWaitMs))
        << page->scene()->selectedRow();
    lumeroc::test::HandheldHands hands(room.labPath);
    const auto said = [&] { return page->form()._messageLabel->text(); };
    // Sheet by sheet as the page turns, each row forward and back.
    for (int sheet = 0; sheet < pages; ++sheet) {
        ASSERT_TRUE(WindowDriver::waitFor([&] { return page->currentPage() == sheet + 1; }, kWaitMs));
        const int rows = chart->rowsOnPage(sheet + 1);
        for (int r = 0; r < rows; ++r)
            ASSERT_NO_FATAL_FAILURE(lumeroc::test::readStrip(hands, *chart, *controller, sheet, r, false, said, kWaitMs));
    }
    ASSERT_TRUE(chart->isCompletelyMeasured());
    EXPECT_TRUE(driver.messages().isEmpty()) << driver.messages().join('\n').toStdString();
    EXPECT_EQ(page->form()._messageLabel->text().toStdString(), SpectrelBaseMeasurementView::completedText().toStdString());
    // The readings saved through the window's Save button as the program's spectral CGATS, one file
    // per condition ("_M0", "_M1", "_M2" before the extension); ArgyllCMS judges the viewer on them.
    const QString exported =
        QDir(WorkspaceUtilities::measurementsFolder(ChartColorSpaceCMYK)).filePath(QStringLiteral("run.txt"));
    driver.answerNextFileDialog(exported, QStringLiteral("Quorlen CGATS Spectral (*.txt)"));
    ASSERT_TRUE(driver.click(f._saveButton));
    QVector<QVector<double>> exportedSpectra[3];
    QStringList files;
    for (int c = 0; c < 3; ++c) {
        const QString file = QDir(QFileInfo(exported).path()).filePath(QStringLiteral("run_M%1.txt").arg(c));
        ASSERT_TRUE(WindowDriver::waitFor([&] { return QFileInfo::exists(file); }, kWaitMs)) << file.toStdString();
        QString unread;
        exportedSpectra[c] = exportedReflectances(file, &unread);
        ASSERT_EQ(exportedSpectra[c].size(), n) << file.toStdString() << ": " << unread.toStdString();
        files << QDir::toNativeSeparators(file);
    }
    // The page says where the readings went: every file, none other.
    EXPECT_EQ(driver.messages(), QStringList{Customization::instance()->applicationName()
                                             + QStringLiteral(": The measurements were saved to:\n\n") + files.join('\n')})
        << driver.messages().join('\n').toStdString();
    // The page arrows show the sheet a patch is on.
    auto showSheetOf = [&](int patchIndex) {
        const int wanted = patches.at(patchIndex).location().page();
        for (int i = 0; i < pages && page->currentPage() != wanted; ++i)
            driver.click(page->currentPage() > wanted ? page->form()._pageBackButton : page->form()._pageForwardButton);
        return page->currentPage() == wanted;
    };
    // The patch's cell on the page, none when the page does not hold it.
    auto cellOf = [&](int patchIndex) {
        PatchControlItem* found = nullptr;
        for (PatchControlItem* item : page->scene()->controlItems())
            if (item->patch() && item->patch()->index() == patchIndex)
                found = item;
        return found;
    };

    // The cyan solid's cell on the page, double-clicked as the user does.
    int cyan = -1;
    for (int g = 0; g < n && cyan < 0; ++g)
        if (cmykOf(patches.at(g)) == QVector<double>{100, 0, 0, 0})
            cyan = g;
    ASSERT_GE(cyan, 0) << "the chart holds the cyan solid";
    ASSERT_TRUE(showSheetOf(cyan));
    PatchControlItem* cell = cellOf(cyan);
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
        return WindowDriver::waitFor([&] { return stack->currentIndex() == index && stack->widget(index)->isVisible(); },
                               kWaitMs);
    };
    ASSERT_TRUE(settlesOn(PatchViewerPageIndex));
    // The double-click picked the cell; the read chart's page still says it is read.
    EXPECT_EQ(page->form()._messageLabel->text().toStdString(), SpectrelBaseMeasurementView::completedText().toStdString());

    // The viewer: the cyan patch, its target, three curves and each condition's Lab as the CIE
    // tables give it for the lab's own spectrum of the patch (D50, 2 degrees).
    PatchViewerWidget* viewer = window->patchViewer();
    ASSERT_NE(viewer, nullptr);
    const KvCT::Patch& patch = patches.at(cyan);
    EXPECT_EQ(viewer->_locationLabel->text(), QStringLiteral("Row: %1    Column: %2    Page:%3")
                                                  .arg(patch.location().row() + 1)
                                                  .arg(patch.location().column() + 1)
                                                  .arg(patch.location().page()));
    // The target: cyan 100, the other inks 0.
    EXPECT_EQ(viewer->_label1Color_val->text().toDouble(), 100.0) << viewer->_label1Color_val->text().toStdString();
    EXPECT_EQ(viewer->_label2Color_val->text().toDouble(), 0.0) << viewer->_label2Color_val->text().toStdString();
    EXPECT_EQ(viewer->_spectralCurvePlot->curves().size(), 3);
    const virtuallab::PrintedChart& printed = sheetOf(patch);
    const int reading = printed.patchIndex(patch.location().row(), patch.location().column());
    ASSERT_GE(reading, 0);
    const std::pair<virtuallab::MeasurementCondition, QLabel* const*> rowsOf[] = {
        {virtuallab::MeasurementCondition::M0, &viewer->_labelM0L_val},
        {virtuallab::MeasurementCondition::M1, &viewer->_labelM1L_val},
        {virtuallab::MeasurementCondition::M2, &viewer->_labelM2L_val},
    };
    for (const auto& [condition, label] : rowsOf) {
        const QVector<double> want =
            pvtest::labOf(bandsOf(room.labModel->readPatch(printed, reading, condition)), "D50", 2);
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

    // Every patch's L*a*b* per condition as the viewer shows it, against ArgyllCMS's spec2cie of the
    // exported readings (the exported numbers in its .ti3 layout), under each choice of the panel.
    {
        QTemporaryDir argyllFolder;
        ASSERT_TRUE(argyllFolder.isValid());
        for (const Choice& choice : {Choice{"D50", 1, 2}, Choice{"D65", 3, 10}, Choice{"F10", 16, 10}}) {
            SCOPED_TRACE(choice.illuminant.toStdString());
            double worst = 0;
            QVector<QVector<double>> argyll[3];
            for (int c = 0; c < 3; ++c) {
                QString failed;
                argyll[c] = lumeroc::test::spec2cieLabs(
                    exportedSpectra[c], choice.illuminant,
                    choice.observer == 10 ? QStringLiteral("1964_10") : QStringLiteral("1931_2"), argyllFolder.path(),
                    &failed);
                ASSERT_EQ(argyll[c].size(), n) << failed.toStdString();
            }
            const int item = viewer->_cbCieIlluminants->findData(choice.code);
            ASSERT_GE(item, 0);
            for (int i = 0; i < n; ++i) {
                viewer->showPatch(patches.at(i));
                viewer->_cbCieIlluminants->setCurrentIndex(item);
                viewer->on__cbCieIlluminants_activated(item);
                viewer->_cbCieObservers->setCurrentIndex(choice.observer == 10 ? 1 : 0);
                viewer->on__cbCieObservers_activated(choice.observer == 10 ? 1 : 0);
                for (int c = 0; c < 3; ++c) {
                    const KvCT::LabColorValue shown(labs[c][0]->text().toDouble(), labs[c][1]->text().toDouble(),
                                                    labs[c][2]->text().toDouble());
                    const KvCT::LabColorValue want(argyll[c][i][0], argyll[c][i][1], argyll[c][i][2]);
                    const double dE = want.deltaE(4, shown);
                    ASSERT_GE(dE, 0.0);
                    worst = std::max(worst, dE);
                    EXPECT_LT(dE, 0.2) << "patch " << i << " M" << c;
                }
            }
            std::cout << "worst CIEDE2000 of the viewer against spec2cie over " << n << " patches, M0/M1/M2, "
                      << choice.illuminant.toStdString() << "/" << choice.observer << ": " << worst << std::endl;
        }
        viewer->showPatch(patches.at(cyan));
    }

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
    // Back to the tree, then a double-click on the paper's cell: a second cell of the page opens
    // the viewer on its own patch.
    window->onAssetsButtonClicked();
    ASSERT_TRUE(settlesOn(AssetsPageIndex));
    ASSERT_TRUE(showSheetOf(paper));
    PatchControlItem* paperCell = cellOf(paper);
    ASSERT_NE(paperCell, nullptr);
    view->ensureVisible(paperCell);
    QApplication::processEvents();
    QApplication::setActiveWindow(window.get());
    doubleClick(view->viewport(), view->mapFromScene(paperCell->sceneBoundingRect().center()));
    ASSERT_TRUE(settlesOn(PatchViewerPageIndex));
    EXPECT_EQ(viewer->_locationLabel->text(), QStringLiteral("Row: %1    Column: %2    Page:%3")
                                                  .arg(patches.at(paper).location().row() + 1)
                                                  .arg(patches.at(paper).location().column() + 1)
                                                  .arg(patches.at(paper).location().page()));
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(visual[c]->text(), "0.00") << "M" << c;
        EXPECT_EQ(red[c]->text(), "0.00") << "M" << c;
    }
    // The paper's brightener as drawn: M0 minus M2 at 440 nm equals the lab model's fluorescence
    // difference of the sheet's paper.
    {
        const QList<QwtPlotCurve*>& curves = viewer->_spectralCurvePlot->curves();
        ASSERT_EQ(curves.size(), 3);
        const virtuallab::PrinterModel& printerModel = room.labModel->printer();
        const virtuallab::Paper* sheetPaper = printerModel.paper(sheetOf(patches.at(paper)).paperName());
        ASSERT_NE(sheetPaper, nullptr) << sheetOf(patches.at(paper)).paperName().toStdString();
        const double model = printerModel.fluorescence(*sheetPaper, virtuallab::MeasurementCondition::M0)[6] -
                             printerModel.fluorescence(*sheetPaper, virtuallab::MeasurementCondition::M2)[6];
        const double drawn = curves.at(0)->sample(6).y() - curves.at(2)->sample(6).y();
        EXPECT_NEAR(curves.at(0)->sample(6).x(), 440.0, 1e-9);
        EXPECT_NEAR(drawn, model, 0.005) << "the lab model's " << model;
        EXPECT_GT(model, 0.01) << "a brightened paper";
    }
    viewer->_checkBoxMinusPaper->setChecked(false);

    auto* back = f.patchViewerPage->findChild<QPushButton*>("_patchViewerBackButton");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(driver.click(back));
    EXPECT_TRUE(settlesOn(AssetsPageIndex));

    window.reset();
    TorvaneDevice::DeviceController::destroySharedControllers();
    room.daemon.stop();
    qunsetenv("LUMEROC_VIRTUAL_LAB");
}
