/*
 * Saves workflow documents, opens them again and checks that the step, colour space, patches,
 * reference name and extra inks return. Models are driven through onSaveWorkFlow and
 * onLoadWorkFlow, and the first argument of the resulting signal tells success from failure. The
 * records belong to one set of models, but the current workflow and its type are shared by the
 * process, so the tests reset or replace them between writing and reading. Opening a damaged file
 * must change nothing in memory, and a failed save must change nothing on disk.
 */
#include "CreateProfileWorkflowModel.h"
#include "CxfTestSupport.h"
#include "Cxf3PatchSetFile.h"
#include "CxfWrapper.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "PrinterQAInfo.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"

#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QDropEvent>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

using lumeroc::test::ScopedOverride;
using lumeroc::test::ScopedWorkflowType;

// Holds the helper's last two arguments constant, so the tests vary only the number of patches,
// their conditions and the base value.
PatchList_t measuredPatches(int n, const QList<int>& conditions, double base)
{
    return cxftest::measuredPatches(n, conditions, base, 0.1, false);
}

QList<int> conditionsOf(const PatchList_t& list)
{
    QList<int> conditions;
    // first() must not be called on an empty list, so a list without patches gives no conditions.
    // Otherwise the first patch speaks for the whole list.
    if (!list.isEmpty())
        list.first().measurementConditions(conditions);
    return conditions;
}

// One program's worth of workflow state: the shared records, the printer workflow model and the
// workflow model over them, as the main window makes them.
struct Program
{
    // The order of the members matters: they are built from top to bottom and destroyed in
    // reverse. The printer model takes the chart's address and the workflow model the addresses of
    // the records above it, so it has to come last.
    TestChartInfo chart;
    PrinterQAInfo printerQA;
    CreateProfileWorkflowModel printer{&chart};
    WorkflowModel model{&printerQA, nullptr, &printer};
};

class WorkflowDocumentTest : public lumeroc::test::TempHomeTest
{
protected:
    // Answers each calibration question with false and leaves both output numbers alone, so no
    // test waits for a user.
    ScopedOverride<CxfWrapper::CalibrationAnswer> calibration{&CxfWrapper::setCalibrationAnswer,
                                                              [](const CxfWrapper::CalibrationQuestion&, int&, int&) { return false; }};
    lumeroc::test::BoxRecorder boxes;   // answered No
    ScopedWorkflowType type{WorkflowPrinterQA, ChartColorSpaceCMYK};

    // An ASSERT that fails midway skips the deletes in the test body, and this one still removes
    // the workflow. It runs while the fixture's overrides are in place, as members are destroyed
    // only later.
    void TearDown() override { delete WorkFlow::current(); }

    QString document(const char* name) { return home.filePath(QString::fromLatin1(name)); }

    // A printer-QA job part-way through: a measured wedge, a reference, the reference's name.
    void fill(Program& program)
    {
        program.chart.setColorSpace(ChartColorSpaceCMYK);
        // The two groups differ in size and conditions, 4 patches with 0 and 2 against 6 with 1,
        // so a document that mixed them up would be noticed on opening.
        program.printerQA.setWedgePatches(measuredPatches(4, {0, 2}, 0.2));
        program.printerQA.setReferencePatches(measuredPatches(6, {1}, 0.4));
        // A full path is given on purpose, since the round trip is expected to return only the
        // file name.
        program.printerQA.setReferenceFileName(QStringLiteral("/refs/press-reference.mxf"));
        WorkFlow::setCurrentWorkflow(WorkflowPrinterQA);
    }
};

TEST_F(WorkflowDocumentTest, APrinterQAJobComesBackOnEveryStep)
{
    for (eWorkflowStep step : {StepTestChart, StepMeasurement, StepPrinterQAReference, StepQAReport}) {
        SCOPED_TRACE(int(step));
        const QString path = document("job.pwxf");
        {
            // The writing models end with this block, so the file is the only thing that carries
            // their records over to the reading ones.
            Program before;
            fill(before);
            before.model.setCurrentStep(step);
            // The spy has to exist before the save, because it records only what is sent after its
            // construction.
            QSignalSpy saved(&before.model, &WorkflowModel::sgWorkflowSaved);
            before.model.onSaveWorkFlow(path);
            ASSERT_EQ(saved.count(), 1);
            ASSERT_TRUE(saved.at(0).at(0).toBool());
            // With the writer's workflow gone, the non-null check after the load proves that
            // opening the document made a new one.
            delete WorkFlow::current();
        }
        // xmllint judges the document against the CxF3 core schema.
        EXPECT_EQ(cxftest::schemaErrors({path}).toStdString(), "");
        // A new run of the program, before any workflow.
        CurrentWorkflow::set(WorkflowUnknown, ChartColorSpaceNone);
        Program after;
        QSignalSpy loaded(&after.model, &WorkflowModel::sgWorkflowLoaded);
        QSignalSpy jumped(&after.model, &WorkflowModel::sgJumpToWorkflowStep);
        after.model.onLoadWorkFlow(path);
        ASSERT_EQ(loaded.count(), 1);
        ASSERT_TRUE(loaded.at(0).at(0).toBool()) << after.model.lastLoadError().toStdString();
        // The type and colour space were reset to unknown and none before the load, so the values
        // found here can only come from the document.
        EXPECT_EQ(CurrentWorkflow::type(), WorkflowPrinterQA);
        EXPECT_EQ(CurrentWorkflow::colorSpace(), ChartColorSpaceCMYK);
        EXPECT_EQ(after.model.currentStep(), step);
        // Views follow this signal to the saved step. It has to come exactly once and agree with
        // the step the model itself reports.
        ASSERT_EQ(jumped.count(), 1);
        EXPECT_EQ(jumped.at(0).at(0).toInt(), int(step));
        ASSERT_NE(WorkFlow::current(), nullptr);
        // The record keeps the reference's file name only: it is looked up in the reference folder.
        EXPECT_EQ(after.printerQA.referenceFileName(), "press-reference.mxf");
        EXPECT_EQ(after.printerQA.wedgePatches().size(), 4);
        EXPECT_EQ(after.printerQA.referencePatches().size(), 6);
        EXPECT_EQ(conditionsOf(after.printerQA.wedgePatches()), (QList<int>{0, 2}));
        EXPECT_EQ(conditionsOf(after.printerQA.referencePatches()), (QList<int>{1}));
        EXPECT_EQ(after.chart.colorSpace(), ChartColorSpaceCMYK);
        EXPECT_EQ(after.chart.corePatches().size(), 4) << "the wedge is the chart's core group again";
        delete WorkFlow::current();
    }
}

// Damaged documents (cut short, bytes changed, not a document at all) give an error and leave the
// current workflow, its type, colour space, step and records as they were.
TEST_F(WorkflowDocumentTest, ADamagedDocumentLeavesTheCurrentWorkflowUntouched)
{
    const QString good = document("good.pwxf");
    QByteArray text;
    {
        Program source;
        fill(source);
        source.model.onSaveWorkFlow(good);
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        text = file.readAll();
        delete WorkFlow::current();
    }
    ASSERT_GT(text.size(), 200);

    QList<QPair<QString, QByteArray>> corpus;
    // A text of 2000 bytes is cut at 0, 50, 100 and so on up to 1950, beginning with an empty
    // file. qMax keeps the stride at 1 or more, as a stride of 0 would never end the loop.
    for (int cut = 0; cut < text.size(); cut += qMax(1, text.size() / 40))
        corpus << qMakePair(QStringLiteral("cut at %1").arg(cut), text.left(cut));
    // A constant seed gives the same damage in every run, so a failure traced as "changed 7" can
    // be repeated.
    quint32 seed = 12345;
    for (int i = 0; i < 40; ++i) {
        QByteArray changed = text;
        for (int k = 0; k < 8; ++k) {
            // Unsigned arithmetic wraps on overflow, which the sequence relies on. The remainder
            // is unsigned too, so the position never turns negative, and the new byte is taken
            // from bits 16 to 23.
            seed = seed * 1103515245u + 12345u;
            changed[int(seed % quint32(changed.size()))] = char((seed >> 16) & 0xff);
        }
        corpus << qMakePair(QStringLiteral("changed %1").arg(i), changed);
    }
    corpus << qMakePair(QStringLiteral("not xml"), QByteArray("\x89PNG\r\n\x1a\n binary"));

    // This state differs from the document in type, colour space, step, reference name and patch
    // count (3 against 4), so anything taken over from a damaged file shows up.
    Program program;
    CurrentWorkflow::set(WorkflowPrinterProfileOBC, ChartColorSpaceCMYK2);
    // The pointer is kept to show later that the very same object is still current, not just
    // another one of the same type.
    WorkFlow* current = WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileOBC);
    program.model.setCurrentStep(StepOBC);
    program.printerQA.setReferenceFileName(QStringLiteral("mine.mxf"));
    program.printerQA.setWedgePatches(measuredPatches(3, {1}, 0.3));
    program.chart.setColorSpace(ChartColorSpaceCMYK2);

    int failed = 0;
    for (const auto& entry : corpus) {
        SCOPED_TRACE(entry.first.toStdString());
        const QString path = document("damaged.pwxf");
        QFile file(path);
        // Every entry reuses one path. Truncating keeps the tail of a longer entry from surviving
        // behind a shorter one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(entry.second);
        file.close();
        // New spies for each round, so the counts start at 0 and belong to this entry alone.
        QSignalSpy loaded(&program.model, &WorkflowModel::sgWorkflowLoaded);
        QSignalSpy changedType(&program.model, &WorkflowModel::sgWorkFlowTypeChanged);
        program.model.onLoadWorkFlow(path);
        ASSERT_EQ(loaded.count(), 1);
        if (loaded.at(0).at(0).toBool()) {
            // Some changed bytes still make a document; then it was opened as one.
            ASSERT_FALSE(entry.first.startsWith("cut")) << "a cut document was opened";
            // A successful open replaced the workflow and the records. The new object becomes the
            // one to compare with, and the starting values are put back for the next entry.
            current = WorkFlow::current();
            CurrentWorkflow::set(WorkflowPrinterProfileOBC, ChartColorSpaceCMYK2);
            program.model.setCurrentStep(StepOBC);
            program.printerQA.setReferenceFileName(QStringLiteral("mine.mxf"));
            program.printerQA.setWedgePatches(measuredPatches(3, {1}, 0.3));
            program.chart.setColorSpace(ChartColorSpaceCMYK2);
            continue;
        }
        ++failed;
        EXPECT_FALSE(program.model.lastLoadError().isEmpty());
        // The type must not change even for a moment: a switch that was undone again would leave
        // the right values but show up in this count.
        EXPECT_EQ(changedType.count(), 0);
        EXPECT_EQ(WorkFlow::current(), current);
        EXPECT_EQ(CurrentWorkflow::type(), WorkflowPrinterProfileOBC);
        EXPECT_EQ(CurrentWorkflow::colorSpace(), ChartColorSpaceCMYK2);
        EXPECT_EQ(program.model.currentStep(), StepOBC);
        EXPECT_EQ(program.printerQA.referenceFileName(), "mine.mxf");
        EXPECT_EQ(program.printerQA.wedgePatches().size(), 3);
        EXPECT_EQ(program.chart.colorSpace(), ChartColorSpaceCMYK2);
    }
    // The stride yields at least 40 cuts, and each must fail. With the entry that isn't XML that
    // makes 41, so the bound holds even if every changed document happens to open.
    EXPECT_GT(failed, 40);
}

TEST_F(WorkflowDocumentTest, AFailedSaveKeepsThePreviousDocument)
{
    Program program;
    fill(program);
    const QString path = document("kept.pwxf");
    program.model.onSaveWorkFlow(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // Closed so that the second save finds no open handle on the file, and so that the same object
    // can read it again afterwards.
    file.close();
    ASSERT_FALSE(before.isEmpty());

    // Printer profiling documents cannot be written yet: the save fails.
    ScopedWorkflowType profiling(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    // Made after the first save, so it counts the failing one only. A failure is still announced,
    // with false as its argument.
    QSignalSpy saved(&program.model, &WorkflowModel::sgWorkflowSaved);
    program.model.onSaveWorkFlow(path);
    ASSERT_EQ(saved.count(), 1);
    EXPECT_FALSE(saved.at(0).at(0).toBool());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte, so a save that emptied or rewrote the file before failing would be
    // caught.
    EXPECT_EQ(file.readAll(), before);
    // Hidden files are listed too, since a temporary file beside the document might be a hidden
    // one.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.pwxf"}) << "a partial file was left";
}

TEST_F(WorkflowDocumentTest, ADocumentDroppedOnAStepButtonOpens)
{
    const QString path = document("dropped.pwxf");
    {
        Program source;
        fill(source);
        source.model.setCurrentStep(StepMeasurement);
        source.model.onSaveWorkFlow(path);
    }
    Program program;
    WorkFlow::setCurrentWorkflow(WorkflowPrinterQA);
    WorkflowButton button;
    // A step that has nothing to do with the document. StepMeasurement, checked below, is the step
    // stored in the file and not the button's.
    button.setWorkflowStep(StepIccProfile);
    // Joins the two halves directly: the button only announces the path and the model does the
    // opening. Both live in one thread, so the load is finished when handleDrop returns and no
    // event loop has to run.
    QObject::connect(&button, &WorkflowButton::sgWorkflowDropped, &program.model, &WorkflowModel::onLoadWorkFlow);
    QSignalSpy loaded(&program.model, &WorkflowModel::sgWorkflowLoaded);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    button.handleDrop(&event);
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_TRUE(loaded.at(0).at(0).toBool());
    EXPECT_EQ(program.model.currentStep(), StepMeasurement);

    // Opening compares the extension as the drop does, without regard to case; another extension
    // is no workflow document and changes nothing.
    const QString capitals = home.filePath("CAPITALS.PWXF");
    // A copy under another name has the same contents, so only the spelling of the extension is
    // put to the test.
    ASSERT_TRUE(QFile::copy(path, capitals));
    QSignalSpy again(&program.model, &WorkflowModel::sgWorkflowLoaded);
    program.model.onLoadWorkFlow(capitals);
    ASSERT_EQ(again.count(), 1);
    EXPECT_TRUE(again.at(0).at(0).toBool());
    QSignalSpy anything(&program.model, &WorkflowModel::sgWorkflowLoaded);
    // Only the last extension counts, and here it is txt. The model sends no signal at all, not
    // even one for a failed load, so the count stays 0.
    program.model.onLoadWorkFlow(home.filePath("notes.pwxf.txt"));
    EXPECT_EQ(anything.count(), 0);
}

} // namespace

namespace {

// The factory's chart shares the factory's extra inks; an opened printer document replaces the
// chart's settings and inks without taking the chart off the shared record.
TEST_F(WorkflowDocumentTest, TheFactorysChartKeepsItsSharedInksThroughAnOpen)
{
    const QString path = document("inks.pwxf");
    PlusNColor ink = PlusNColorInfo::defaultColor(1);
    ink.name = QStringLiteral("Orange");
    {
        Program source;
        fill(source);
        source.chart.setPlusNColorInfo(new PlusNColorInfo, true);
        // Renames ink 1 on the writer's own ink record, which has no tie to the factory's. The
        // name can reach the factory only through the document.
        source.chart.plusNColorInfo()->setColor(1, ink);
        source.model.onSaveWorkFlow(path);
    }
    ModelFactory factory;
    // Confirms the sharing before the open; without that, the same comparison at the end would say
    // nothing about the load.
    EXPECT_EQ(factory.chart()->plusNColorInfo(), factory.extraInks());
    // Every call returns a new model that the caller has to delete, yet all of them work on the
    // one chart. The factory is declared first and so outlives the models that use its chart.
    std::unique_ptr<CreateProfileWorkflowModel> printer(factory.createProfileWorkflowModel());
    std::unique_ptr<CreateProfileWorkflowModel> again(factory.createProfileWorkflowModel());
    EXPECT_NE(printer.get(), again.get());
    EXPECT_EQ(printer->chart(), again->chart());

    WorkflowModel model(factory.printerQAInfo(), nullptr, printer.get());
    QSignalSpy loaded(&model, &WorkflowModel::sgWorkflowLoaded);
    model.onLoadWorkFlow(path);
    ASSERT_EQ(loaded.count(), 1);
    ASSERT_TRUE(loaded.at(0).at(0).toBool()) << model.lastLoadError().toStdString();
    // Compares addresses, not contents: the load has to write into the shared ink record rather
    // than give the chart a new one, or other users of the record would keep the old inks.
    EXPECT_EQ(factory.chart()->plusNColorInfo(), factory.extraInks()) << "the chart left the shared inks";
    // Read through the factory and not through the chart, which shows that the document's ink
    // arrived in the shared record itself.
    EXPECT_EQ(factory.extraInks()->color(1).name, "Orange");
    EXPECT_EQ(factory.printerQAInfo()->wedgePatches().size(), 4);
}

} // namespace
