// The OBC and lighting steps: the grey chart generated from a chart the virtual lab printed on brightened
// paper and read under M0 and M2, the OBC page's choices and documents (judged by xmllint against the
// CxF3 schema), the lighting model's readings and documents, and both pages as a user sees them.
#include "BoothCheckSet.h"
#include "BoxRecorder.h"
#include "CreateProfileThread.h"
#include "CxfSchemaCheck.h"
#include "Cxf3OBCParametersFile.h"
#include "CxfWrapper.h"
#include "GreyStandards.h"
#include "LightingInfo.h"
#include "LightingParametersModel.h"
#include "LabColorValue.h"
#include "LightingParametersView.h"
#include "MeasuredColorCxfFile.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "OBCInfo.h"
#include "OBCParametersModel.h"
#include "OBCParametersView.h"
#include "OBCTestChartScene.h"
#include "Patch.h"
#include "PatchVec.h"
#include "PatchWithLabel.h"
#include "PrinterProfileResources.h"
#include "ProfileSettingsInfo.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "SpectralColorValue.h"
#include "SpectralCurvePlot.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "LabPrinterProfile.h"
#include "MainLogText.h"
#include "SaveFaults.h"
#include "ExpectRead.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

using lumeroc::test::ScopedOverride;
using lumeroc::test::ScopedWorkflowType;

// A CMYK chart of the engine's 400-patch set printed on the lab's brightened paper, read under M0 and M2.
TestChartInfo& measuredChart()
{
    // A function-local static runs this lambda once, on the first call, and later calls return the
    // same object by reference. Tests that change a chart therefore work on their own copy; a
    // change made through the reference would reach the tests that run afterwards.
    static TestChartInfo chart = [] {
        TestChartInfo made;
        made.setColorSpace(ChartColorSpaceCMYK);
        TestChartWrapper wrapper;
        // EXPECT and not ASSERT, because ASSERT macros return without a value and so cannot stand
        // in a lambda that returns a chart.
        EXPECT_EQ(400, wrapper.generatePatchSet(14, 50, 400, &made));
        lumeroc::test::TestLab testLab;
        QString error;
        std::unique_ptr<virtuallab::VirtualLab> lab = testLab.load(&error);
        EXPECT_TRUE(lab) << error.toStdString();
        // The readings are added to this local list, which is a copy, so it has to go back into
        // the chart through setCorePatches.
        PatchList_t printed = made.corePatches();
        lumeroc::test::readPrintedSpectra(*lab, printed);
        made.setCorePatches(printed);
        made.setTitleString(QStringLiteral("Brightened paper"));
        made.setPrinterName(QStringLiteral("Lab printer"));
        made.setPaper(QStringLiteral("Bright white"));
        return made;
    }();
    return chart;
}

// Waits (bounded) for the model's end of a generation.
bool waitForGeneration(OBCParametersModel& model)
{
    // The spy counts signals from this line on, so call this helper right after starting a
    // generation and before any event loop runs. An end signal sent earlier would go unseen, and
    // the wait would then last its full 120 seconds and return false.
    QSignalSpy finished(&model, &OBCParametersModel::sgOBCGreyChartThreadFinished);
    return finished.count() > 0 || finished.wait(120000);
}

// Writes a picture only when the environment variable names a folder. In an ordinary run it does
// nothing, and the result of the save is not checked, so no test outcome depends on it.
void snapshot(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        widget.grab().save(QDir(folder).filePath(name));
}

// A file of the bytes at path, written whole.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    // Opening with WriteOnly cuts an existing file to nothing first. The comparison with the size
    // also holds for empty content (0 equals 0), which the empty document cases below rely on. The
    // file closes when the function returns, before the caller reads it.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// ---- the OBC model

TEST(OBCModel, GeneratesTheGreyChartOnceFromTheMeasuredChart)
{
    // The generation runs on a copy of the shared chart, so the size comparison further down can
    // use the shared one as its reference.
    TestChartInfo chart(measuredChart());
    OBCInfo obc;
    TestChartWrapper charts;
    OBCParametersModel model(nullptr, &charts, &chart, &obc);
    EXPECT_TRUE(model.canGenerateGrayChart());
    // The spy has to exist before the generation starts, because the first of the two timer
    // signals it expects belongs to the start.
    QSignalSpy timer(&model, &OBCParametersModel::sgRunProgressTimer);
    EXPECT_TRUE(model.generateGrayChart());
    // The states checked in these tests are 0 while a generation runs, 1 once a grey chart is
    // there, and -1 after a failed or dropped one.
    EXPECT_EQ(0, model.grayChartState());
    EXPECT_FALSE(model.canGenerateGrayChart());
    // A second request while the first runs is ignored.
    EXPECT_TRUE(model.generateGrayChart());
    // generateGrayChart returns while the worker is still busy; the state and the patches may be
    // read for their final values after this wait and not before.
    ASSERT_TRUE(waitForGeneration(model));
    EXPECT_EQ(1, model.grayChartState());
    // 76 patches are four columns of 19 rows, the rows lettered A to S.
    EXPECT_EQ(76, obc.patches().size());
    // One signal with true at the start and one with false at the end. If the second request had
    // started another run, there would be more than two.
    ASSERT_EQ(2, timer.count());
    EXPECT_TRUE(timer.at(0).at(0).toBool());
    EXPECT_FALSE(timer.at(1).at(0).toBool());
    // The worker read copies: the shared chart kept its measurements.
    EXPECT_EQ(measuredChart().patchList().size(), chart.patchList().size());
    EXPECT_EQ(1, model.grayChartPageCount());
    EXPECT_FALSE(model.grayChartImage(850, 1100).isNull());
    // The grey chart takes its title from the measured chart it was made from.
    EXPECT_EQ(QStringLiteral("Brightened paper"), obc.title());
}

// Both parts put a computation of their own in place of the real one, so failure and timing are
// controlled by the test and do not depend on the readings.
TEST(OBCModel, FailedAndStaleGenerations)
{
    TestChartInfo chart(measuredChart());
    OBCInfo obc;
    OBCParametersModel model(nullptr, nullptr, &chart, &obc);

    // A refused computation: state -1, the end signals, no view update.
    {
        // The enclosing braces end this replacement before the blocking one further down is
        // installed.
        ScopedOverride<CreateOBCGreyChartThread::Computation> refuse(
            &CreateOBCGreyChartThread::setComputation, [](TestChartInfo*, OBCInfo*, QString* reason) {
                *reason = QStringLiteral("White patch is missing.");
                // Returning false is what marks the failure; the text put into the reason
                // beforehand comes back through lastGenerationReason.
                return false;
            });
        QSignalSpy progress(&model, &OBCParametersModel::sgUpdateProgressValue);
        QSignalSpy meta(&model, &OBCParametersModel::sgUpdateMetaInfo);
        model.generateGrayChart();
        // Created after the start, unlike the two spies above, so that it counts just the view
        // updates sent from here on. The check below is about the end of a failed run, not about
        // its beginning.
        QSignalSpy view(&model, &OBCParametersModel::sgUpdateView);
        ASSERT_TRUE(waitForGeneration(model));
        EXPECT_EQ(-1, model.grayChartState());
        EXPECT_EQ(0, view.count());
        ASSERT_EQ(1, progress.count());
        // The failed end is told to the progress display as the value -1, together with one empty
        // text for the meta information.
        EXPECT_EQ(-1, progress.at(0).at(0).toInt());
        ASSERT_EQ(1, meta.count());
        EXPECT_TRUE(meta.at(0).at(0).toString().isEmpty());
        EXPECT_EQ(QStringLiteral("White patch is missing."), model.lastGenerationReason());
    }

    // A chart changed while the worker runs: its result belongs to the old chart and is dropped.
    static QSemaphore started, release;
    // The lambda captures nothing and reaches the two semaphores because they are static. Both
    // start at zero, so each acquire waits for the matching release.
    ScopedOverride<CreateOBCGreyChartThread::Computation> blocking(
        &CreateOBCGreyChartThread::setComputation, [](TestChartInfo*, OBCInfo* grey, QString*) {
            // Tells the test that the worker is inside the computation. The acquire on the next
            // line then holds it there until the test has changed the chart, which fixes the order
            // of events without any sleeping.
            started.release();
            release.acquire();
            // One patch makes this a successful result with content. If the model kept it in spite
            // of the changed chart, hasGrayChart would be true at the end.
            grey->patches().append(KvCT::Patch());
            return true;
        });
    model.generateGrayChart();
    // Past this point the worker is blocked until release.release() below. Nothing between the two
    // may leave the test early, so the check in between is an EXPECT; an ASSERT that failed there
    // would leave the worker waiting.
    ASSERT_TRUE(started.tryAcquire(1, 60000));
    model.onTestChartInfoUpdated();
    // The change does not stop the worker: the state stays 0 until the computation returns.
    EXPECT_EQ(0, model.grayChartState());
    release.release();
    ASSERT_TRUE(waitForGeneration(model));
    EXPECT_TRUE(model.lastGenerationDropped());
    EXPECT_FALSE(model.hasGrayChart());
    // The computation returned true, yet the state is the same as after a failure, because the
    // result was dropped.
    EXPECT_EQ(-1, model.grayChartState());
}

// Entry 0 of the combo box stands for no choice, so an entry is always one higher than the row it
// selects: entry 19 gives row 18, the last one, and entry 0 gives -1.
TEST(OBCModel, ComboIndexesAndSaveToAnEmptyPath)
{
    TestChartInfo chart;
    OBCInfo obc;
    OBCParametersModel model(nullptr, nullptr, &chart, &obc);
    EXPECT_EQ(0, model.n8ComboIndex());
    model.setN8ComboIndex(19);
    EXPECT_EQ(18, obc.n8Index());
    model.setN8ComboIndex(0);
    EXPECT_EQ(-1, obc.n8Index());
    EXPECT_FALSE(model.hasN8Match());
    obc.setTitle(QStringLiteral("before"));
    // The save is refused for an empty path but still touches the title: "before" is gone
    // afterwards.
    EXPECT_FALSE(model.saveMeasurementFileWithOBC(QString()));
    EXPECT_TRUE(obc.title().isEmpty());
}

// ---- the grey-chart scenes

TEST(OBCScene, LayoutsClicksAndMarkers)
{
    initPrinterProfileResources();
    PatchList_t ten;
    // Ten neutral tones from L* 90 down to 45 in steps of 5, fewer than the 19 rows of one column.
    for (int i = 0; i < 10; ++i) {
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::LabColorValue(90.0 - i * 5, 0, 0, 1, 0));
        ten.append(patch);
    }
    OBCTestChartScene scene;
    scene.setSceneRect(0, 0, 425, 820);
    scene.drawChart(ten, 1);
    // 100 x 40 cells; columns at 8, 111, 214, 317; the first ten cells of column 0 coloured.
    const struct {
        const char* letter;
        int column;
        int x;
        int y;
        bool gray;
    } cells[] = {{"A", 0, 8, 30, false},   {"J", 0, 8, 390, false},  {"K", 0, 8, 430, true},
                 {"A", 1, 111, 30, true}, {"C", 2, 214, 110, true}, {"S", 3, 317, 750, true}};
    // The expected positions follow x = 8 + 103 * column and y = 30 + 40 * row. Letter C in column
    // 2 is row 2, which gives 214 and 110; S in column 3 is row 18, which gives 317 and 750.
    for (const auto& c : cells) {
        PatchWithLabel* cell = scene.cell(QLatin1String(c.letter), c.column);
        ASSERT_NE(nullptr, cell) << c.letter << c.column;
        EXPECT_EQ(QPointF(c.x, c.y), cell->pos()) << c.letter << c.column;
        EXPECT_EQ(100, int(cell->boundingRect().width()));
    }

    QSignalSpy clicked(&scene, &OBCTestChartScene::sgGrayPatchLetterClicked);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    // The centre of cell C in column 2: its corner at 214, 110 plus half of its 100 by 40 size.
    // The event goes straight to the scene, without a view or a preceding press.
    release.setScenePos(QPointF(214 + 50, 110 + 20));
    QCoreApplication::sendEvent(&scene, &release);
    ASSERT_EQ(1, clicked.count());
    EXPECT_EQ(QStringLiteral("C"), clicked.at(0).at(0).toString());
    // Column numbers map to the enumeration in order, so column 2 is reported as N5.
    EXPECT_EQ(OBCColumnN5, clicked.at(0).at(1).value<OBCColumnIndex>());
    ASSERT_NE(nullptr, scene.marker(2));
    EXPECT_TRUE(scene.marker(2)->isVisible());
    EXPECT_EQ(QPointF(214, 110), scene.marker(2)->pos());

    // The rows end at S, so T is refused. The refusal also takes away the earlier choice in that
    // column: the marker disappears and the selected letter becomes empty.
    EXPECT_FALSE(scene.selectLetter(QStringLiteral("T"), 2));
    EXPECT_FALSE(scene.marker(2)->isVisible());
    EXPECT_TRUE(scene.selectedLetter(2).isEmpty());

    // A redraw in state 1 marks the chosen letters again; the overlay states forget them and no click
    // reaches a cell.
    scene.selectLetter(QStringLiteral("F"), 0);
    // clear() removes the graphics items but not the chosen letter, so drawChart has to place a
    // new marker for it.
    scene.clear();
    scene.drawChart(ten, 1);
    EXPECT_EQ(QStringLiteral("F"), scene.selectedLetter(0));
    EXPECT_TRUE(scene.marker(0)->isVisible());
    for (int state : {-1, 0}) {
        scene.clear();
        scene.drawChart(ten, state);
        EXPECT_TRUE(scene.selectedLetter(0).isEmpty());
        // The same release over cell C that was accepted in state 1. The count below stays at the
        // one click from the beginning, so neither overlay state passed it on.
        QCoreApplication::sendEvent(&scene, &release);
    }
    EXPECT_EQ(1, clicked.count());

    // In the second layout the columns start at 60 and keep the step of 103, so each lies 52
    // further right than in the first. The scene is 104 wider, 529 against 425, which leaves the
    // same room on both sides for separate row labels.
    OBCSpectrelGen2TestChartScene second;
    second.setSceneRect(0, 0, 529, 820);
    second.drawChart(ten, 1);
    const struct {
        int column;
        int x;
    } columns[] = {{0, 60}, {1, 163}, {2, 266}, {3, 369}};
    for (const auto& c : columns) {
        PatchWithLabel* cell = second.cell(QStringLiteral("A"), c.column);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(c.x, int(cell->pos().x()));
        // The cells hide their own letters here because the labels counted below carry them.
        EXPECT_TRUE(cell->isLabelHidden());
    }
    int labels = 0;
    for (QGraphicsItem* item : second.items())
        if (auto* label = dynamic_cast<LabelWithoutPatch*>(item)) {
            ++labels;
            // The labels stand in two rows of x positions, 8 for the left side and 321 for the
            // right. Each is 200 wide, so the right ones end at 521, inside the scene's 529.
            EXPECT_TRUE(int(label->pos().x()) == 8 || int(label->pos().x()) == 321);
            EXPECT_EQ(200, int(label->boundingRect().width()));
            // Each label draws a rule except S, the last row.
            EXPECT_EQ(label->text() != QStringLiteral("S"), label->drawsRule());
        }
    // 19 letters on two sides.
    EXPECT_EQ(38, labels);
    // The column given last decides the side on which the letter stands: with 3 it starts at 185
    // of the 200, near the right edge, and with 0 at 10, near the left one.
    LabelWithoutPatch right(200, 31, QStringLiteral("B"), 3);
    EXPECT_EQ(QPoint(185, 20), right.textOrigin());
    LabelWithoutPatch left(200, 31, QStringLiteral("B"), 0);
    EXPECT_EQ(QPoint(10, 20), left.textOrigin());
}

// ---- the OBC page

TEST(OBCPage, GreyChartChoicesAndDocuments)
{
    initPrinterProfileResources();
    ScopedWorkflowType workflow(WorkflowPrinterProfileOBC, ChartColorSpaceCMYK);
    // Message boxes are recorded and answered with Ok, so a box raised by the page does not stop
    // the test waiting for a user.
    lumeroc::test::BoxRecorder messages(QMessageBox::Ok);
    TestChartInfo chart(measuredChart());
    OBCInfo obc;
    TestChartWrapper charts;
    OBCParametersModel model(nullptr, &charts, &chart, &obc);
    OBCParametersView page(nullptr, &model);
    // The chart is already measured, but until show() the page has its default title and a
    // disabled button. Showing it is what brings in the model's values, as the checks after show()
    // prove.
    EXPECT_EQ(QStringLiteral("UV test chart"), page.titleLabel()->text());
    EXPECT_FALSE(page.generateButton()->isEnabled());
    EXPECT_TRUE(page.highGlossButton()->isChecked());
    page.resize(1100, 800);
    page.show();
    EXPECT_EQ(QStringLiteral("Brightened paper"), page.titleLabel()->text());
    EXPECT_EQ(QStringLiteral("Lab printer"), page.printerLabel()->text());
    ASSERT_TRUE(page.generateButton()->isEnabled());
    QTest::mouseClick(page.generateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForGeneration(model));
    // The wait ends with the model's signal; updates still queued for the page are delivered here,
    // before its buttons are looked at.
    QCoreApplication::processEvents();
    ASSERT_EQ(1, model.grayChartState());
    EXPECT_TRUE(page.printButton()->isEnabled());

    // Letters chosen in the preview and in the combo boxes; only N8 completes the step.
    QSignalSpy green(&page, &OBCParametersView::sgWorkflowStepSetGreen);
    // The second argument of the signal tells whether the step is complete. With no signal yet the
    // step counts as not complete.
    const auto lastGreen = [&green] { return green.isEmpty() ? false : green.last().at(1).toBool(); };
    PatchWithLabel* cell = page.scene()->cell(QStringLiteral("C"), 2);
    ASSERT_NE(nullptr, cell);
    // The view may scroll or scale the scene, so the cell's centre is converted to view
    // coordinates, and the click goes to the viewport, the widget that takes a graphics view's
    // mouse events.
    const QPoint at = page.chartView()->mapFromScene(cell->sceneBoundingRect().center());
    QTest::mouseClick(page.chartView()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(QStringLiteral("C"), page.standardCombo(2)->currentText());
    // Rows count from 0 at A, so C is row 2.
    EXPECT_EQ(2, obc.n5Index());
    EXPECT_FALSE(lastGreen());
    page.standardCombo(0)->setCurrentIndex(5);
    // setCurrentIndex does not send activated, which Qt reserves for a choice by the user, so the
    // signal is raised by hand. Entry 5 becomes row 4, the letter E, since entry 0 means no
    // choice.
    QMetaObject::invokeMethod(page.standardCombo(0), "activated", Q_ARG(int, 5));
    EXPECT_EQ(4, obc.n8Index());
    EXPECT_TRUE(lastGreen());
    QCoreApplication::processEvents();
    snapshot(page, QStringLiteral("obc-page-grey-chart.png"));

    // The reference standard: the chosen rows stay and are marked in the new scene.
    page.grayChartTypeCombo()->setCurrentIndex(1);
    QMetaObject::invokeMethod(page.grayChartTypeCombo(), "activated", Q_ARG(int, 1));
    // The page is asked for its scene again after the switch; a scene or cell pointer taken before
    // it must not be relied on.
    EXPECT_NE(nullptr, dynamic_cast<OBCSpectrelGen2TestChartScene*>(page.scene()));
    EXPECT_EQ(QStringLiteral("E"), page.scene()->selectedLetter(0));
    EXPECT_EQ(QStringLiteral("C"), page.scene()->selectedLetter(2));
    snapshot(page, QStringLiteral("obc-page-second-layout.png"));

    // Printed: one TIFF page in a private folder of its own; saved as an image in the format of the
    // extension, whatever its case.
    QStringList printed;
    // Takes the list of page files in place of a printer, so nothing is sent to a device and the
    // files can be inspected.
    ScopedOverride<OBCParametersView::PagePrinter> printer(&OBCParametersView::setPagePrinter,
                                                           [&](const QStringList& pages, int, const QString&) {
                                                               printed = pages;
                                                           });
    QTest::mouseClick(page.printButton(), Qt::LeftButton);
    ASSERT_EQ(1, printed.size());
    EXPECT_TRUE(QFileInfo::exists(printed.first()));
    // XXXXXX is the placeholder in a temporary folder's name template. If it were still in the
    // path, the folder would not have a unique name.
    EXPECT_FALSE(printed.first().contains(QStringLiteral("XXXXXX")));
    // The current user owns the folder, so Qt reports the same rights twice, as owner and as user.
    // The exact comparison fails as soon as the group or others have any right.
    EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                  QFile::ExeUser,
              QFileInfo(QFileInfo(printed.first()).path()).permissions());
    QTemporaryDir folder;
    const QString image = folder.filePath(QStringLiteral("grey.PDF"));
    {
        // Braces keep this file chooser to one click; the next block installs its own with another
        // answer.
        ScopedOverride<OBCParametersView::FileChooser> saveImage(
            &OBCParametersView::setSaveFileChooser,
            [&](QWidget*, const QString&, const QString&, const QString&) { return image; });
        QTest::mouseClick(page.saveAsButton(), Qt::LeftButton);
    }
    QFile pdf(image);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The content is checked, not just the name: a file in another format called grey.PDF would
    // not begin with these bytes.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF")) << "written as PDF";
    // Into a folder that takes no file: the page says which file could not be saved, and why.
    {
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("locked")));
        const QString refused = folder.filePath(QStringLiteral("locked/grey.tif"));
        const lumeroc::test::ScopedReadOnlyFolder locked(QFileInfo(refused).path().toStdString());
        ScopedOverride<OBCParametersView::FileChooser> saveImage(
            &OBCParametersView::setSaveFileChooser,
            [&](QWidget*, const QString&, const QString&, const QString&) { return refused; });
        messages.clear();
        QTest::mouseClick(page.saveAsButton(), Qt::LeftButton);
        // The expected reason is built from the system's own text for EACCES, so the check does
        // not depend on the language or wording of the platform.
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Unable to save images to %1.\n\n%1: %2")
                                                    .arg(refused, QString::fromLocal8Bit(std::strerror(EACCES)))});
        // Hidden entries are included, so a temporary file left behind by the failed save would be
        // found as well.
        EXPECT_TRUE(QDir(QFileInfo(refused).path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // Saved as an OBC parameters document: valid CxF3, and it reopens with the same choices.
    const QString path = folder.filePath(QStringLiteral("Brightened.oxf"));
    ScopedOverride<OBCParametersView::FileChooser> save(&OBCParametersView::setSaveFileChooser,
                                                        [&](QWidget*, const QString&, const QString&, const QString&) {
                                                            return path;
                                                        });
    page.onSaveButtonPressed(StepOBC);
    ASSERT_TRUE(QFile::exists(path)) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(displaytest::schemaErrors(path).isEmpty()) << displaytest::schemaErrors(path).toStdString();

    // New records, model and page, so everything checked below can have come only from the
    // document.
    TestChartInfo chart2;
    OBCInfo obc2;
    OBCParametersModel model2(nullptr, &charts, &chart2, &obc2);
    OBCParametersView page2(nullptr, &model2);
    ScopedOverride<OBCParametersView::FileChooser> open(&OBCParametersView::setOpenFileChooser,
                                                        [&](QWidget*, const QString&, const QString&, const QString&) {
                                                            return path;
                                                        });
    page2.onImportButtonPressed(StepOBC);
    // Loading alone brings the state to 1; no generation runs for this model.
    EXPECT_EQ(1, model2.grayChartState());
    EXPECT_EQ(obc.grayPatchIndices(), obc2.grayPatchIndices());
    // The layout chosen for the grey chart travels with the document, next to the rows.
    EXPECT_EQ(1, obc2.grayChartType());
    EXPECT_EQ(76, obc2.patches().size());
    // The measured chart is stored in the document too, which is why the reopened page can offer a
    // new generation.
    EXPECT_EQ(chart.patchList().size(), chart2.patchList().size());
    EXPECT_TRUE(page2.generateButton()->isEnabled());
    EXPECT_EQ(QStringLiteral("E"), page2.standardCombo(0)->currentText());

    // Damaged copies of the document (bytes changed, cut short): each is refused or read whole, at
    // once, and a refused one leaves the records as they were.
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    // A fixed start value and a plain linear generator give the same damage in every run, so a
    // failure at a given i can be repeated. The unsigned arithmetic wraps around by definition.
    unsigned seed = 65;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 12; ++i) {
        QByteArray damaged = bytes;
        // Passes 2, 5, 8 and 11 cut the document to a random length from 0 up to one byte less
        // than the whole. The other eight overwrite bytes and keep the length.
        if (i % 3 == 2) {
            damaged.truncate(int(next() % unsigned(bytes.size())));
        } else {
            // Twenty random places may coincide, receive the value they already had or fall into
            // harmless text. Such a copy may still load, which is why the test accepts either
            // outcome.
            for (int k = 0; k < 20; ++k)
                damaged[int(next() % unsigned(damaged.size()))] = char(next() % 256);
        }
        const QString copy = folder.filePath(QStringLiteral("damaged%1.oxf").arg(i));
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
        file.close();
        // Taken anew in each pass, because an earlier damaged copy may have loaded and changed the
        // number of patches.
        const int before = obc2.patches().size();
        QElapsedTimer clock;
        clock.start();
        int code = -1;
        std::unique_ptr<Cxf3OBCParametersFile> document(Cxf3OBCParametersFile::openForRead(copy, code, lumeroc::test::ExpectRead()));
        const bool loaded = model2.loadMeasurementFileWithOBC(document.get());
        // The limit covers opening and loading together.
        EXPECT_LT(clock.elapsed(), 2000) << i;
        if (!loaded) {
            EXPECT_EQ(before, obc2.patches().size()) << i;
        }
    }
}

TEST(OBCPage, BadDocumentsAndOtherWorkflows)
{
    initPrinterProfileResources();
    lumeroc::test::BoxRecorder messages(QMessageBox::Ok);
    TestChartInfo chart(measuredChart());
    OBCInfo obc;
    OBCParametersModel model(nullptr, nullptr, &chart, &obc);
    OBCParametersView page(nullptr, &model);
    QTemporaryDir folder;
    QSignalSpy green(&page, &OBCParametersView::sgWorkflowStepSetGreen);

    // Another workflow: nothing happens.
    {
        // This workflow lasts until the closing brace; the OBC one is set after it, so the two do
        // not overlap.
        ScopedWorkflowType workflow(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
        messages.clear();
        // The file does not exist. If the page reacted at all in this workflow, the load would
        // fail and leave a message, so the two zero counts show that it ignored the drop.
        page.onMeasurementDropped(folder.filePath(QStringLiteral("none.oxf")));
        EXPECT_EQ(0, messages.size());
        EXPECT_EQ(0, green.count());
    }
    ScopedWorkflowType workflow(WorkflowPrinterProfileOBC, ChartColorSpaceCMYK);
    // Documents that are no OBC data: a message, the chart as it was, no crash, quickly.
    const QByteArray big(50 * 1024 * 1024, 'a');
    const struct {
        const char* name;
        QByteArray text;
    } bad[] = {{"empty.oxf", ""},
               {"text.oxf", "not a document"},
               {"half.oxf", "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">"},
               {"big.oxf", big}};
    for (const auto& row : bad) {
        const QString path = folder.filePath(QLatin1String(row.name));
        ASSERT_TRUE(writeBytes(path, row.text));
        QElapsedTimer clock;
        clock.start();
        // The drop goes through the page, so its checks, its message and the model's loading are
        // all inside the measured time.
        page.onMeasurementDropped(path);
        EXPECT_LT(clock.elapsed(), 2000) << row.name;
        EXPECT_EQ(measuredChart().patchList().size(), chart.patchList().size()) << row.name;
        // This page is never shown, so its button starts disabled although the chart is measured,
        // and a failed load must not enable it.
        EXPECT_FALSE(page.generateButton()->isEnabled()) << row.name;
    }
    // A failed load marks no step complete.
    for (const QList<QVariant>& signal : green)
        EXPECT_FALSE(signal.at(1).toBool());
    EXPECT_FALSE(model.hasGrayChart());
}

// ---- the OBC profile build on copies

TEST(OBCBuild, BuildsFromCopiesAndTwiceEqual)
{
    TestChartInfo chart(measuredChart());
    OBCInfo obc;
    // The real computation, called directly in the test's own thread without a model. It fills the
    // grey patches; the viewer's choices are set by hand afterwards.
    ASSERT_TRUE(TestChartWrapper::generateOBCGrayValues(&chart, &obc));
    // Row 9 is J, the middle of the rows 0 to 18; the same row is taken in all four columns.
    obc.setN8Index(9);
    obc.setN65Index(9);
    obc.setN5Index(9);
    obc.setN35Index(9);
    ProfileSettingsInfo settings;
    settings.setDefaults(true);
    settings.setColorSpace(1);
    // Both tables at "Small": the claim is that the second build equals the first, at any size.
    settings.setAToBTableSize(0);
    settings.setBToATableSize(0);
    LightingInfo lighting;
    // The state before the builds, compared with the chart's patches after them.
    const PatchList_t before = chart.patchList();
    QTemporaryDir folder;
    QByteArray built[2];
    for (int i = 0; i < 2; ++i) {
        // Each pass has its own thread object but the same chart, choices and settings. If the
        // first build had written its correction into any of them, the second would start from
        // other values and give other colours.
        CreateProfileThread thread(WorkflowPrinterProfileOBC);
        thread.setObcInfo(&obc);
        // Connected before the start, so the end signal cannot be missed. Its first argument is
        // success, its second a code shown when the build failed.
        QSignalSpy finished(&thread, &CreateProfileThread::sgProfilingThreadFinished);
        const QString path = folder.filePath(QStringLiteral("obc%1.icc").arg(i));
        ASSERT_TRUE(thread.startPrinterBuild(&chart, &settings, &lighting, path));
        ASSERT_TRUE(finished.wait(600000));
        ASSERT_TRUE(finished.at(0).at(0).toBool()) << finished.at(0).at(1).toInt();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        built[i] = file.readAll();
        // Opening the file with Little CMS shows that a reader independent of the builder accepts
        // it.
        cmsHPROFILE profile = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
        ASSERT_NE(nullptr, profile);
        EXPECT_EQ(cmsSigOutputClass, cmsGetDeviceClass(profile));
        cmsCloseProfile(profile);
    }
    // No double correction: the shared chart kept its readings and the second build equals the first
    // apart from the profile's creation date and id.
    const PatchList_t after = chart.patchList();
    ASSERT_EQ(before.size(), after.size());
    KvCT::MeasuredColorValue* m2 = nullptr;
    KvCT::MeasuredColorValue* m2Before = nullptr;
    ASSERT_TRUE(after.first().measuredColor(2, m2));
    ASSERT_TRUE(before.first().measuredColor(2, m2Before));
    KvCT::ColorValue* s = nullptr;
    KvCT::ColorValue* sBefore = nullptr;
    ASSERT_TRUE(m2->colorValue(12, s));
    ASSERT_TRUE(m2Before->colorValue(12, sBefore));
    // The coordinates are compared, not the pointers: the question is whether the values of the
    // first patch's M2 reading stayed the same.
    EXPECT_EQ(sBefore->coordinates(), s->coordinates());
    // Both profiles, read by Little CMS, give the same colours (their embedded documents carry the time
    // they were written, so the files are not byte-equal).
    cmsHPROFILE first = cmsOpenProfileFromFile(folder.filePath(QStringLiteral("obc0.icc")).toLocal8Bit().constData(), "r");
    cmsHPROFILE second = cmsOpenProfileFromFile(folder.filePath(QStringLiteral("obc1.icc")).toLocal8Bit().constData(), "r");
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    // With the absolute intent the paper colour stays in the result, so a difference in the white
    // point would show as well. Little CMS takes CMYK doubles as ink percentages from 0 to 100.
    cmsHTRANSFORM a = cmsCreateTransform(first, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
    cmsHTRANSFORM b = cmsCreateTransform(second, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    double worst = 0.0;
    for (int i = 0; i < 200; ++i) {
        // The multipliers spread the 200 colours over the ink space without a random source. For i
        // = 3 the inks are 11, 59, 13 and 39. Black stays below 60, and the pattern would first
        // repeat after 300 steps, so no colour comes twice.
        const double cmyk[4] = {double(i * 37 % 100), double(i * 53 % 100), double(i * 71 % 100), double(i * 13 % 60)};
        cmsCIELab la, lb;
        cmsDoTransform(a, cmyk, &la, 1);
        cmsDoTransform(b, cmyk, &lb, 1);
        worst = std::max(worst, cmsDeltaE(&la, &lb));
    }
    // Practically equality, with room for floating-point rounding.
    EXPECT_LT(worst, 1e-6);
    cmsDeleteTransform(a);
    cmsDeleteTransform(b);
    cmsCloseProfile(first);
    cmsCloseProfile(second);
    cmsCloseProfile(lab);
}

// ---- the lighting model

TEST(LightingModel, TextReadings)
{
    LightingInfo lighting;
    LightingParametersModel model(nullptr, nullptr, &lighting);
    EXPECT_EQ(1, model.standardIlluminant());
    // The kinds seen in these tests are 0 for a standard illuminant, 1 for a colour temperature
    // and 2 for a measured spectrum. A new record has kind 0 and a temperature of -1, which means
    // none is set.
    EXPECT_EQ(0, model.illuminantKind());
    EXPECT_EQ(-1.0, model.temperature());
    EXPECT_FALSE(model.hasMeasuredSpectrum());
    QTemporaryDir folder;
    QStringList numbers;
    // 36 values from 0.50 to 0.85, the number the reader takes as one spectrum.
    for (int i = 0; i < 36; ++i)
        numbers << QString::number(0.5 + i * 0.01);
    const struct {
        const char* name;
        QByteArray text;
        int spectral;   // coordinates of the spectrum read, 0 none
        bool xyz;
        bool ok;
    } rows[] = {
        {"line", numbers.join(' ').toUtf8(), 36, false, true},
        {"lines", numbers.join('\n').toUtf8(), 36, false, true},
        {"mixed", (numbers.mid(0, 10).join("\t ") + "\n\n" + numbers.mid(10).join("  \r\n")).toUtf8(), 36, false, true},
        {"35", numbers.mid(0, 35).join(' ').toUtf8(), 0, false, false},
        {"37", (numbers.join(' ') + " 1").toUtf8(), 0, false, false},
        {"empty", "", 0, false, false},
        {"xyz", "96.4 100 82.5", 0, true, true},
        {"words", "one two three", 0, false, false},
        {"after", (numbers.join(' ') + " x").toUtf8(), 0, false, false},
    };
    // The rows fix what counts as a reading: 36 numbers, whatever white space separates them, are
    // a spectrum and three are XYZ. With 35 or 37 numbers, no text at all, words, or a word after
    // 36 good numbers the file is refused as a whole.
    for (const auto& row : rows) {
        const QString path = folder.filePath(QLatin1String(row.name));
        ASSERT_TRUE(writeBytes(path, row.text));
        // A new value for each row, so nothing from the row before can satisfy the checks. For the
        // refused rows both lookups below must find nothing.
        KvCT::MeasuredColorValue value(4, nullptr);
        EXPECT_EQ(row.ok, model.readMeasurementFromAscii(path, value)) << row.name;
        KvCT::ColorValue* color = nullptr;
        EXPECT_EQ(row.spectral > 0, value.colorValue(12, color)) << row.name;
        // The lookup above is an EXPECT, so the test goes on when it fails; the test for null
        // keeps the next line from using a missing colour.
        if (row.spectral > 0 && color) {
            EXPECT_DOUBLE_EQ(0.5, color->coordinates().first()) << row.name;
        }
        EXPECT_EQ(row.xyz, value.colorValue(KV_CS_XYZ, color)) << row.name;
    }
    // A 50 MB file is no measurement: refused at once.
    const QString big = folder.filePath(QStringLiteral("big"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One run of digits without a separator, so the time limit below would also catch a reader
    // that works through the whole file.
    file.write(QByteArray(50 * 1024 * 1024, '1'));
    file.close();
    QElapsedTimer clock;
    clock.start();
    KvCT::MeasuredColorValue value(4, nullptr);
    EXPECT_FALSE(model.readMeasurementFromAscii(big, value));
    EXPECT_LT(clock.elapsed(), 2000);
    // Reading fills the value passed in and leaves the model's illuminant as it was, after all the
    // files above.
    EXPECT_EQ(1, model.standardIlluminant());
}

TEST(LightingModel, DocumentsOfEachKindRoundTrip)
{
    QTemporaryDir folder;
    LightingInfo lighting;
    LightingParametersModel model(nullptr, nullptr, &lighting);
    // The test does not create this folder, yet the measurement named Booth is expected in it at
    // the end.
    model.setSavedMeasurementsFolder(folder.filePath(QStringLiteral("ambient")));
    QVector<double> lamp(36);
    // A ramp from 20 to 125, so a shifted, reversed or rescaled spectrum would not match, as a
    // flat one might.
    for (int i = 0; i < 36; ++i)
        lamp[i] = 20.0 + 3.0 * i;
    ViewingIlluminant measured{KvCT::SpectralColorValue(lamp, 1)};
    measured.setName(QStringLiteral("Booth"));
    const struct {
        const char* name;
        ViewingIlluminant illuminant;
    } rows[] = {{"d50", ViewingIlluminant(1)},
                {"f11", ViewingIlluminant(17)},
                {"daylight", ViewingIlluminant(6500.0)},
                {"booth", measured}};
    for (const auto& row : rows) {
        // The model holds a pointer to this record, so assigning to it is enough to change what
        // the model saves.
        lighting = row.illuminant;
        const QString path = folder.filePath(QLatin1String(row.name) + QStringLiteral(".lxf"));
        ASSERT_TRUE(model.saveLightingParameters(path)) << row.name;
        EXPECT_TRUE(displaytest::schemaErrors(path).isEmpty()) << row.name << displaytest::schemaErrors(path).toStdString();
        // Another illuminant, used in none of the rows, is set before loading. A load that
        // reported success without changing anything would fail the comparisons below.
        lighting.setStandardIlluminant(3);
        ASSERT_TRUE(model.loadLightingParameters(path)) << row.name;
        EXPECT_EQ(row.illuminant.kind(), lighting.kind()) << row.name;
        EXPECT_EQ(row.illuminant.standardIlluminant(), lighting.standardIlluminant()) << row.name;
        EXPECT_NEAR(row.illuminant.temperature(), lighting.temperature(), 1e-6) << row.name;
        // ASSERT, because the loop after it reads both spectra by the same index. For the rows
        // without a measurement both must simply be of equal size.
        ASSERT_EQ(row.illuminant.spectrum().coordinates().size(), lighting.spectrum().coordinates().size()) << row.name;
        for (int i = 0; i < lighting.spectrum().coordinates().size(); ++i)
            EXPECT_NEAR(row.illuminant.spectrum().coordinates()[i], lighting.spectrum().coordinates()[i], 1e-3)
                << row.name << i;
    }
    // The named measurement came into the saved list; selecting it gives the lamp again.
    EXPECT_EQ(QStringList{QStringLiteral("Booth")}, model.savedMeasurementNames());
    // Moves away from the spectrum first, so the result below has to come from the selection.
    lighting.setStandardIlluminant(1);
    model.selectSavedMeasurement(QStringLiteral("Booth"));
    EXPECT_EQ(2, lighting.kind());
    EXPECT_EQ(QStringLiteral("Booth"), lighting.name());
}

// The lighting document's save under a read-only folder, a full disk and a kill halfway: the old
// file whole or none, the reason naming the file and the system's cause; the log's line gains the
// cause.
TEST(LightingModel, SavesSurviveFaultsWithTheirReason)
{
    QTemporaryDir dir;
    // The save gets a folder of its own, since the checks take away the right to write in it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("saves")));
    const QString folder = dir.filePath(QStringLiteral("saves"));
    const QString path = QDir(folder).filePath(QStringLiteral("booth.lxf"));
    LightingInfo lighting;
    lighting = ViewingIlluminant(17);
    LightingParametersModel model(nullptr, nullptr, &lighting);
    // The function passed in does one save and hands back its reason. The helper repeats it under
    // the different faults, with "<old/>" as the earlier content to compare the file with.
    lumeroc::test::expectSaveSurvivesFaults(path.toStdString(), "<old/>", [&](std::string& message) {
        QString reason;
        const bool saved = model.saveLightingParameters(path, &reason);
        message = reason.toStdString();
        return saved;
    });
    const QString log = lumeroc::test::mainLogDuring([&] {
        lumeroc::test::ScopedReadOnlyFolder readOnly(folder.toStdString());
        // No reason is asked for here, and the log must still name the file and the cause.
        EXPECT_FALSE(model.saveLightingParameters(path));
    });
    EXPECT_TRUE(log.contains(QStringLiteral("Could not save file, error opening file. filename: %1: %2")
                                 .arg(path, QString::fromLocal8Bit(std::strerror(EACCES)))))
        << log.toStdString();
}

TEST(LightingModel, NamesFromDocumentsNeverBecomePaths)
{
    QTemporaryDir folder;
    // The folder lies one level deeper, so that a name with "../" would end in "deep", still
    // inside the temporary folder, where the checks below can find it.
    const QString ambient = folder.filePath(QStringLiteral("deep/ambient"));
    LightingInfo lighting;
    LightingParametersModel model(nullptr, nullptr, &lighting);
    model.setSavedMeasurementsFolder(ambient);
    QVector<double> lamp(36, 50.0);
    for (const char* name : {"../escaped", "", "..", "a/b"}) {
        ViewingIlluminant named{KvCT::SpectralColorValue(lamp, 1)};
        named.setName(QLatin1String(name));
        lighting = named;
        const QString path = folder.filePath(QStringLiteral("doc.lxf"));
        ASSERT_TRUE(model.saveLightingParameters(path));
        // Such a name does not make the document invalid: loading succeeds, and it is just not
        // used for a file in the saved list.
        ASSERT_TRUE(model.loadLightingParameters(path)) << name;
    }
    // Nothing written outside the folder, and no unnamed ".cxf".
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("deep/escaped.cxf"))));
    EXPECT_FALSE(QFile::exists(ambient + QStringLiteral("/.cxf")));
    EXPECT_TRUE(model.savedMeasurementNames().isEmpty());
    // The unnamed spectrum is offered as the last measured one.
    EXPECT_TRUE(model.hasMeasuredSpectrum());
    // A name that is not in the list is selected here as well; like the loads, it must leave no
    // file outside the folder.
    model.selectSavedMeasurement(QStringLiteral("../escaped"));
    LightingInfo other;
    // The same rule for a name that arrives as a custom attribute: the attributes are accepted,
    // and no file is created from "../x".
    EXPECT_TRUE(applyLightingCustomAttributes(other, {{QStringLiteral("ViewingIlluminant"), QStringLiteral("../x")}},
                                              ambient));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("deep/x.cxf"))));
}

TEST(MeasuredColorFile, WritesWholeFilesOnly)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lamp.cxf"));
    // The old file is far larger than the new one will be. If the new content were written over it
    // without replacing it whole, the old tail would keep the size at 100000.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    KvCT::MeasuredColorValue empty(4, nullptr);
    // A reading without any colour is refused, and the unchanged size shows that the refusal left
    // the existing file alone.
    EXPECT_FALSE(writeMeasuredColorToCxfFile(empty, path));
    EXPECT_EQ(100000, QFileInfo(path).size());
    KvCT::MeasuredColorValue lamp(4, nullptr);
    lamp.addColorValue(new KvCT::SpectralColorValue(QVector<double>(36, 42.0), 1));
    ASSERT_TRUE(writeMeasuredColorToCxfFile(lamp, path));
    EXPECT_LT(QFileInfo(path).size(), 100000);
    EXPECT_TRUE(displaytest::schemaErrors(path).isEmpty()) << displaytest::schemaErrors(path).toStdString();
    // A missing folder is a failure; the writer does not create it.
    EXPECT_FALSE(writeMeasuredColorToCxfFile(lamp, folder.filePath(QStringLiteral("missing/lamp.cxf"))));

    // Under a read-only folder, a full disk and a kill halfway.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("saves")));
    const QString saved = folder.filePath(QStringLiteral("saves/lamp.cxf"));
    lumeroc::test::expectSaveSurvivesFaults(saved.toStdString(), std::string(100, 'x'), [&](std::string& message) {
        QString reason;
        const bool written = writeMeasuredColorToCxfFile(lamp, saved, &reason);
        message = reason.toStdString();
        return written;
    });
}

// ---- the lighting page

TEST(LightingPage, ChoicesFollowTheModelAndTheWhitePoint)
{
    ScopedWorkflowType workflow(WorkflowPrinterProfileOBC, ChartColorSpaceCMYK);
    QTemporaryDir folder;
    LightingInfo lighting;
    LightingParametersModel model(nullptr, nullptr, &lighting);
    model.setSavedMeasurementsFolder(folder.path());
    LightingParametersView page(&model, 2);
    page.resize(1100, 600);
    page.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(0, page.illuminantTypeBox()->currentIndex());
    EXPECT_EQ(12, page.cieIlluminantsBox()->count());
    EXPECT_EQ(QStringLiteral("ciePage"), page.controlsStack()->currentWidget()->objectName());
    // With a new model and an empty folder there is no measurement to choose, so the third type is
    // disabled.
    EXPECT_FALSE(page.illuminantTypeModel()->item(2)->isEnabled());
    ASSERT_EQ(1, page.plot()->curves().size());

    QSignalSpy white(&page, &LightingParametersView::sgUpdateWhitePointValues);
    QSignalSpy lock(&page, &LightingParametersView::sgMeasurementInProgress);
    // The slots are called directly, since setting an index by program would not count as a user's
    // choice. findData looks the entry up by the illuminant's number, so the test does not depend
    // on the order of the list.
    page.on_cbCieIlluminants_activated(page.cieIlluminantsBox()->findData(17));
    EXPECT_EQ(17, lighting.standardIlluminant());
    page.on_cbIlluminantType_activated(1);
    EXPECT_EQ(1, lighting.kind());
    EXPECT_EQ(QStringLiteral("colorTempPage"), page.controlsStack()->currentWidget()->objectName());
    page.on_colorTempTss_dataChanged(6500.0f);
    EXPECT_DOUBLE_EQ(6500.0, lighting.temperature());
    // Every choice moves the white point: the CIE illuminant, the type, the temperature.
    EXPECT_EQ(4, white.count());
    snapshot(page, QStringLiteral("lighting-page.png"));

    // Measuring locks the window; hiding the page in the middle unlocks it again.
    page.on_cbIlluminantType_activated(3);
    // last() must not be called on an empty list, so the test stops here if no lock signal came.
    ASSERT_FALSE(lock.isEmpty());
    EXPECT_TRUE(lock.last().at(0).toBool());
    EXPECT_EQ(QStringLiteral("devicePage"), page.illuminantStack()->currentWidget()->objectName());
    page.hide();
    // Without this signal the window would stay locked after the user left the page during a
    // measurement.
    EXPECT_FALSE(lock.last().at(0).toBool());
}

// ---- the OBC profile judged by a viewer under a booth light

namespace {

// What the helpers below share. The lab is loaded after the test lab's settings are changed, and
// the paper is taken from the loaded lab; it is a plain pointer, so the lab has to live as long as
// it is used.
struct Booth {
    std::unique_ptr<virtuallab::VirtualLab> lab;
    lumeroc::test::TestLab testLab;
    // Used both when the viewer picks the rows and when the profiles are judged, so both happen
    // under the same light.
    double uvShare = 0.25;
    const virtuallab::Paper* paper = nullptr;
};

using lumeroc::test::coverageOf;

// A chart printed on paper with brightener 0.3, read under M0 and M2 (or only one of them, as M2).
void readChart(Booth& booth, TestChartInfo& chart, int onlyCondition)
{
    // A copy of the chart's patches; the readings reach the chart with the call to setCorePatches
    // at the end.
    PatchList_t printed = chart.corePatches();
    for (KvCT::Patch& patch : printed) {
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(patch.targetColorValue(KV_CS_CMYK, target));
        const std::vector<double> coverage = coverageOf(target->coordinates());
        for (int condition : {0, 2}) {
            // With -1 both conditions are read and stored. With 0 or 2 the pass for condition 0 is
            // skipped, so each patch gets a single reading.
            if (onlyCondition >= 0 && condition != 2)
                continue;
            // The condition that is read and the one it is stored under can differ. For
            // onlyCondition 0 the M0 reading is stored as 2; for 2 the M2 reading is. Both
            // single-reading charts thus hold their data in the same place.
            const int read = onlyCondition >= 0 ? onlyCondition : condition;
            const auto c = read == 0 ? virtuallab::MeasurementCondition::M0 : virtuallab::MeasurementCondition::M2;
            const auto s = booth.lab->printer().reflectance(coverage, *booth.paper, c).values();
            patch.addMeasuredColor(condition, new KvCT::SpectralColorValue(QVector<double>(s.begin(), s.end()), 1));
        }
    }
    chart.setCorePatches(printed);
}

// Returns the path, or an empty string when the build did not start, did not end in time or
// failed. ASSERT cannot be used in a function that returns a value, so the caller tests the result
// for being empty.
QString buildProfile(eWorkflowType type, TestChartInfo& chart, OBCInfo* obc, const QString& path)
{
    ProfileSettingsInfo settings;
    settings.setDefaults(true);
    settings.setColorSpace(1);
    // The reverse tables at "Small": the profiles are judged through their forward tables alone.
    settings.setBToATableSize(0);
    LightingInfo lighting;
    CreateProfileThread thread(type);
    if (obc)
        thread.setObcInfo(obc);
    QSignalSpy finished(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    // The order matters: the signal's arguments may be read only after the wait has succeeded, and
    // the short-circuit of the conditions ensures that.
    if (!thread.startPrinterBuild(&chart, &settings, &lighting, path) || !finished.wait(600000) ||
        !finished.at(0).at(0).toBool())
        return QString();
    return path;
}

// Mean CIEDE2000 of the profile's absolute colorimetric A2B against what the viewer sees.
double meanError(const QString& profilePath, const QList<QVector<double>>& devices,
                 const std::vector<virtuallab::Lab>& seen)
{
    cmsHPROFILE profile = cmsOpenProfileFromFile(profilePath.toLocal8Bit().constData(), "r");
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    // Absolute colorimetric, because what the viewer sees includes the colour of the paper, which
    // the relative intent would map to white.
    cmsHTRANSFORM toLab = cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
    double sum = 0.0;
    for (int i = 0; i < devices.size(); ++i) {
        cmsCIELab out;
        cmsDoTransform(toLab, devices[i].constData(), &out, 1);
        // Devices and seen colours are matched by index, so seen needs an entry for each device in
        // the same order.
        const cmsCIELab truth{seen[std::size_t(i)].L, seen[std::size_t(i)].a, seen[std::size_t(i)].b};
        sum += cmsCIE2000DeltaE(&out, &truth, 1, 1, 1);
    }
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(profile);
    // The list of devices must not be empty, or this divides by zero.
    return sum / devices.size();
}

} // namespace

TEST(OBCBuild, TheViewersChoiceCorrectsTheProfileForTheBooth)
{
    Booth booth;
    // Set before load(), which builds the lab from these values.
    booth.testLab.set(QStringLiteral("printer.papers[0].brightener.strength"), 0.3);
    QString error;
    booth.lab = booth.testLab.load(&error);
    ASSERT_TRUE(booth.lab) << error.toStdString();
    booth.paper = booth.lab->printer().paper(QString());

    TestChartWrapper wrapper;
    TestChartInfo base;
    base.setColorSpace(ChartColorSpaceCMYK);
    ASSERT_EQ(400, wrapper.generatePatchSet(14, 50, 400, &base));
    // Three copies of one chart without readings, so the profiles are built from the same patches
    // and differ by their readings and, for the OBC one, the viewer's choices.
    TestChartInfo both(base), m0(base), m2(base);
    readChart(booth, both, -1);
    readChart(booth, m0, 0);
    readChart(booth, m2, 2);

    // The grey chart, and the viewer's choice in each column: the row nearest its grey card.
    OBCInfo obc;
    // This takes the chart with both readings; the two single-reading charts are for the profiles
    // it is compared with.
    ASSERT_TRUE(TestChartWrapper::generateOBCGrayValues(&both, &obc));
    ASSERT_EQ(76, obc.patches().size());
    // The grey chart printed on the same paper and read under M0 and M2 (in place of the readings the
    // generator predicted).
    {
        PatchList_t grays = obc.patches();
        // PatchVec works on the list it points to, so the predicted readings disappear from grays
        // itself. They have to go before the measured ones are added.
        ASSERT_TRUE(KvCT::PatchVec(&grays).clearMeasurements());
        for (KvCT::Patch& patch : grays) {
            KvCT::ColorValue* target = nullptr;
            ASSERT_TRUE(patch.targetColorValue(KV_CS_CMYK, target));
            for (int condition : {0, 2}) {
                const auto c = condition == 0 ? virtuallab::MeasurementCondition::M0 : virtuallab::MeasurementCondition::M2;
                const auto s = booth.lab->printer().reflectance(coverageOf(target->coordinates()), *booth.paper, c).values();
                patch.addMeasuredColor(condition, new KvCT::SpectralColorValue(QVector<double>(s.begin(), s.end()), 1));
            }
        }
        obc.setPatches(grays);
    }
    // The lab's grey cards N8 to N3.5 as the viewer sees them in the booth.
    cmsCIELab standards[4];
    for (int c = 0; c < 4; ++c) {
        // The index runs from N8 to N3.5 in the same order as the columns of the grey chart, so
        // standards[c] belongs to column c.
        const virtuallab::Lab v = booth.lab->printer().viewedLab(virtuallab::greyStandard(c));
        standards[c] = {v.L, v.a, v.b};
    }
    QVector<int> rows;
    for (int c = 0; c < 4; ++c) {
        int best = -1;
        double bestError = 1e9;
        // A plain search for the smallest difference over the 19 rows, standing in for a viewer
        // who holds the card against each patch.
        for (int r = 0; r < 19; ++r) {
            KvCT::ColorValue* target = nullptr;
            // The patches lie column after column: column 2, row 4 is patch 2 * 19 + 4 = 42.
            ASSERT_TRUE(obc.patches()[c * 19 + r].targetColorValue(KV_CS_CMYK, target));
            const virtuallab::Lab seen = booth.lab->printer().viewedLab(coverageOf(target->coordinates()), *booth.paper,
                                                                        booth.uvShare);
            const cmsCIELab a{seen.L, seen.a, seen.b};
            const double e = cmsCIE2000DeltaE(&a, &standards[c], 1, 1, 1);
            // The strict comparison keeps the first of two equally close rows, the one nearer the
            // top.
            if (e < bestError) {
                bestError = e;
                best = r;
            }
        }
        // One row for each column, in the order in which setGrayPatchIndices receives them.
        rows << best;
    }
    obc.setGrayPatchIndices(rows);

    QTemporaryDir folder;
    const QString obcProfile = buildProfile(WorkflowPrinterProfileOBC, both, &obc, folder.filePath(QStringLiteral("obc.icc")));
    // The two profiles to compare with use a workflow without OBC data, so no choice by the viewer
    // enters them.
    const QString m0Profile = buildProfile(WorkflowPrinterProfileDod, m0, nullptr, folder.filePath(QStringLiteral("m0.icc")));
    const QString m2Profile = buildProfile(WorkflowPrinterProfileDod, m2, nullptr, folder.filePath(QStringLiteral("m2.icc")));
    ASSERT_FALSE(obcProfile.isEmpty());
    ASSERT_FALSE(m0Profile.isEmpty());
    ASSERT_FALSE(m2Profile.isEmpty());

    // Paper white and the 60 lightest of 300 held-out patches, as the viewer sees them in the booth.
    const lumeroc::test::BoothCheckSet check = lumeroc::test::boothCheckSet(booth.lab->printer(), *booth.paper, booth.uvShare);
    // References into check, which therefore has to stay alive until the last error is computed.
    const QList<QVector<double>>& devices = check.devices;
    const std::vector<virtuallab::Lab>& seen = check.seen;
    const double obcError = meanError(obcProfile, devices, seen);
    const double m0Error = meanError(m0Profile, devices, seen);
    const double m2Error = meanError(m2Profile, devices, seen);
    // Printed in successful runs too, so a slow drift towards the limits can be seen before a
    // check fails.
    std::cout << "rows " << rows[0] << ' ' << rows[1] << ' ' << rows[2] << ' ' << rows[3] << "; mean dE00 OBC "
              << obcError << ", M0 " << m0Error << ", M2 " << m2Error << std::endl;
    // The corrected profile sees the booth far better than either reading alone.
    EXPECT_LE(obcError, 1.0);
    // The relative limit is the stricter one once the better single reading is below 2.5: with
    // errors of 3.0 and 2.0 the OBC profile may reach 0.8, not 1.0.
    EXPECT_LE(obcError, 0.4 * std::min(m0Error, m2Error));
}
