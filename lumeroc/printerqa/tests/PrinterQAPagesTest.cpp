// The printer QA files and pages offscreen: the save-as rules of the Wedge Layout page,
// the lab references (xmllint, two runs of the build step, every kind's lab-made wedge detected
// after a CxF3 round through a file), and the Reference page's loads, refusals and imports.
#include "AssetsModel.h"
#include "ColorValue.h"
#include "ControlWedgeTables.h"
#include "ControlWedgeTypes.h"
#include "ControlWedgeView.h"
#include "CxfSchemaCheck.h"
#include "CxfWrapper.h"
#include "Cxf3MeasurementFile1_1.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "PatchWedgeView.h"
#include "PrinterQAInfo.h"
#include "ReferenceQASettingsModel.h"
#include "ReferenceQASettingsView.h"
#include "BoxRecorder.h"
#include "SaveFaults.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "TestChartWrapper.h"
#include "WorkFlow.h"
#include "WorkspaceUtilities.h"
#include "ExpectRead.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace KvCT;
using lumeroc::test::ScopedOverride;
using lumeroc::test::ScopedWorkflowType;
namespace T = ControlWedgeTables;

namespace {

// The fixture copies the built file of this name into the workspace, labReference() reads it, and
// the page tests look the same text up in the list, so it must match the built file's name to the
// letter.
const QString kReferenceName = QStringLiteral("Lab reference - Bright white.mxf");

// The Wedge Layout page of the printer quality check on a record, generator and models of its own.
struct WedgeLayoutBench
{
    // Members are built in the order they are declared, so this one sets the workflow after the
    // scoped type and before the records, the models and the page. A constructor body of the bench
    // would run only once the page was already built.
    struct CurrentWorkflow
    {
        CurrentWorkflow() { WorkFlow::setCurrentWorkflow(WorkflowPrinterQA); }
    };
    ScopedWorkflowType type{WorkflowPrinterQA, ChartColorSpaceCMYK};
    CurrentWorkflow current;
    // The two records and the generator come before the models that take their addresses, and the
    // page comes last. Destruction runs the other way, so no model outlives what it points to.
    TestChartInfo shared;
    PrinterQAInfo info;
    TestChartWrapper generator;
    TestChartModel chartModel{&generator, CxfWrapper::instance(), &shared};
    ReferenceQASettingsModel model{&generator, &shared, &info};
    ControlWedgeView page{&chartModel, &model};
};

// Runs a program to its end, waiting at most two minutes. A program that cannot be started also
// ends in the "did not finish" text, because the wait fails at once. A clean exit with code 0
// gives an empty string; a crash or another code gives what the program wrote to standard error.
QString run(const QString& program, const QStringList& args, QByteArray* out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return program + QStringLiteral(" did not finish");
    if (out)
        *out = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromUtf8(p.readAllStandardError());
    return QString();
}

// The patches of a kind as the model lays them out without a chart generator. The list is returned
// by value because the model and both records end with this call.
PatchList_t wedgeOf(int kind)
{
    TestChartInfo shared;
    PrinterQAInfo info;
    ReferenceQASettingsModel model(nullptr, &shared, &info);
    model.setControlWedgeType(kind, false);
    return model.wedgeChartInfo()->patchList();
}

// Reads the built reference from its file at each call. A file that does not open or load gives an
// empty list instead of a test failure here, so a caller has to check the size.
PatchList_t labReference()
{
    int version = 0;
    std::unique_ptr<Cxf3MeasurementFile> file(
        Cxf3MeasurementFile::openForRead(QDir(QStringLiteral(LUMEROC_REFERENCES_DIR)).filePath(kReferenceName), version,
                                         lumeroc::test::ExpectRead()));
    TestChartInfo chart;
    if (!file || !file->load(chart, WorkflowPrinterQA))
        return {};
    return chart.patchList();
}

bool writeMeasurements(const QString& path, const PatchList_t& patches, int device)
{
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setMeasurementDevice(device);
    chart.setPrinterName(QStringLiteral("Virtual lab printer"));
    chart.setCorePatches(patches);
    std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::create(path, true, 3));
    auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(file.get());
    return current && current->saveMeasurementsToFile(chart, {});
}

} // namespace

TEST(WedgeLayoutPage, SavesTheChosenFormatUnderItsOwnNamesAndAsksFirst)
{
    WedgeLayoutBench bench;
    TestChartModel& chartModel = bench.chartModel;
    ReferenceQASettingsModel& model = bench.model;
    ControlWedgeView& page = bench.page;
    lumeroc::test::BoxRecorder asked;   // answered No
    QTemporaryDir dir;
    // Kind 0 offers PDF only: a TIFF name gets no PDF bytes. Its pages print.
    model.setControlWedgeType(0, false);
    // Setting the kind changes the wedge; the generator is rebuilt here so that it holds that
    // wedge's patches before the first file is written.
    EXPECT_TRUE(chartModel.rebuildGenerator());
    EXPECT_TRUE(chartModel.hasPatches());
    EXPECT_EQ(page.getSaveAsFilters(), QStringLiteral("Adobe PDF Files (*.pdf)"));
    // The last argument is the format: in these calls 0 goes with .tif, 1 with .pdf and 2 with
    // .eps.
    EXPECT_FALSE(page.saveTestChartImage(dir.filePath("strip.tif"), 0));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("strip.tif")));
    ASSERT_TRUE(page.saveTestChartImage(dir.filePath("strip.pdf"), 1));
    QFile pdf(dir.filePath("strip.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // Kind 14: a file a page beside the chosen name, the second not replaced unasked.
    model.setControlWedgeType(14, false);
    EXPECT_EQ(ControlWedgeView::saveFileNames(2, QStringLiteral("/a/wedge.tif")),
              (QStringList{QStringLiteral("/a/wedge 1.tif"), QStringLiteral("/a/wedge 2.tif")}));
    EXPECT_EQ(ControlWedgeView::saveFileNames(2, QStringLiteral("/a/wedge")),
              (QStringList{QStringLiteral("/a/wedge 1"), QStringLiteral("/a/wedge 2")}));
    EXPECT_EQ(ControlWedgeView::saveFileNames(1, QStringLiteral("/a/wedge.tif")), QStringList{QStringLiteral("/a/wedge.tif")});
    ASSERT_TRUE(page.saveTestChartImage(dir.filePath("proof.tif"), 0));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("proof 1.tif")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("proof 2.tif")));
    // Neither page file existed before this first save, so nothing had to be asked. The count of
    // one box further down relies on that.
    EXPECT_TRUE(asked.isEmpty());
    // Four known bytes take the place of page 2. They must still be there after a refused save,
    // while a size above 100 after the accepted one shows that they were replaced. Closing the
    // file puts them on disk before the page looks at it.
    QFile second(dir.filePath("proof 2.tif"));
    ASSERT_TRUE(second.open(QIODevice::WriteOnly));
    second.write("keep");
    second.close();
    EXPECT_FALSE(page.saveTestChartImage(dir.filePath("proof.tif"), 0));
    // Both page files exist by now, yet a single question covers the whole save.
    EXPECT_EQ(asked.size(), 1);
    QFile kept(dir.filePath("proof 2.tif"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
    asked.setAnswer(QMessageBox::Yes);
    EXPECT_TRUE(page.saveTestChartImage(dir.filePath("proof.tif"), 0));
    EXPECT_GT(QFileInfo(dir.filePath("proof 2.tif")).size(), 100);
    // The 46-patch wedges have no file.
    model.setControlWedgeType(7, false);
    EXPECT_EQ(page.getSaveAsFilters(), QStringLiteral("EPS Files (*.eps)"));
    // EPS is the format the filter names for this kind, so this refusal comes from the kind itself
    // and not from a format that was not offered, as with the TIFF of kind 0.
    EXPECT_FALSE(page.saveTestChartImage(dir.filePath("w.eps"), 2));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("w.eps")));
    // The instruments per kind.
    EXPECT_EQ(ControlWedgeView::deviceChoices(11), (QList<int>{0, 1}));
    // Whether the instrument can be chosen does not follow from the length of the list: kind 11
    // has two and leaves the choice open, kind 12 has three and does not.
    EXPECT_TRUE(ControlWedgeView::deviceChoiceEnabled(11));
    EXPECT_EQ(ControlWedgeView::deviceChoices(12), (QList<int>{2, 3, 4}));
    EXPECT_FALSE(ControlWedgeView::deviceChoiceEnabled(12));
}

// A wedge's file under a full disk, a read-only folder and a kill: the whole file, else the one that
// was there; the reason (which the page shows) names the wedge's file and the cause.
TEST(WedgeLayoutPage, SavesAWedgeWholeOrNotAtAllWithTheReason)
{
    WedgeLayoutBench bench;
    bench.model.setControlWedgeType(0, false);
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    const QString target = dir.filePath("out/strip.pdf");
    // The save is handed over as a callback that can be run repeatedly. It returns whether the
    // save succeeded and passes the page's reason on through message, which is set on every run,
    // successful or not.
    lumeroc::test::expectSaveSurvivesFaults(target.toStdString(), "%PDF-1.4\n%%EOF\n", [&](std::string& message) {
        QString reason;
        const bool saved = bench.page.saveTestChartImage(target, 1, &reason);
        message = reason.toStdString();
        return saved;
    });
}

TEST(LabReferences, ValidCxf3TheSameBytesEachRunAndEveryKindsLabWedgeIsItself)
{
    const QDir built(QStringLiteral(LUMEROC_REFERENCES_DIR));
    const QStringList names = built.entryList({QStringLiteral("*.mxf")}, QDir::Files, QDir::Name);
    // The folder must hold exactly these two references in name order; a further .mxf file there
    // fails the test before anything is compared.
    ASSERT_EQ(names, (QStringList{kReferenceName, QStringLiteral("Lab reference - Natural.mxf")}));
    QTemporaryDir again;
    ASSERT_EQ(run(QStringLiteral(LUMEROC_MAKE_REFERENCES), {QStringLiteral(LUMEROC_LAB_FILE), again.path()}), QString());
    for (const QString& name : names) {
        EXPECT_EQ(displaytest::schemaErrors(built.filePath(name)), QString()) << qPrintable(name);
        QFile a(built.filePath(name)), b(QDir(again.path()).filePath(name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Whole files are compared byte for byte, so a time stamp or a random identifier written
        // by the build step would show up here. Comparing inside EXPECT_TRUE makes a failure print
        // the file name and not the contents.
        EXPECT_TRUE(a.readAll() == b.readAll()) << qPrintable(name);
    }
    const PatchList_t reference = labReference();
    // Every kind below takes its readings from this list, so it has to be complete first. An empty
    // list from a failed load also stops here.
    ASSERT_EQ(reference.size(), T::allWedgeValues().size());
    QList<int> conditions;
    reference.first().measurementConditions(conditions);
    EXPECT_EQ(conditions, (QList<int>{0, 1, 2}));

    // Each kind, measured in the lab (the reference's readings of its patches) and written as a
    // measurement document, reads back as itself with its instrument.
    const QMap<int, int> instrument{{0, 0}, {1, 0}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 0}, {7, 0},
                                    {8, 0}, {10, 0}, {11, 0}, {12, 2}, {13, 2}, {14, 5}};
    QTemporaryDir dir;
    // The detector has no generator, chart or record, so its answer can rest only on the patch
    // list and the instrument passed to it.
    ReferenceQASettingsModel detector(nullptr, nullptr, nullptr);
    for (auto it = instrument.cbegin(); it != instrument.cend(); ++it) {
        // A fresh copy for each kind, not const, because the match and the loop after it put
        // readings into it.
        PatchList_t wedge = wedgeOf(it.key());
        ASSERT_TRUE(ReferenceQASettingsModel::matchWedgeToReference(wedge, reference,
                                                                    ReferenceQASettingsModel::indexMaskFor(it.key(), 0)))
            << it.key();
        // The blank positions of the proof charts read as the paper they are.
        for (int p : ReferenceQASettingsModel::indexMaskFor(it.key(), 0)) {
            Patch paper;
            // The paper is looked up by the ink values of the wedge's own patch at that position,
            // and the test stops if the reference has no such patch.
            ASSERT_TRUE(ReferenceQASettingsModel::findPatchByCmyk(reference, wedge[p], paper));
            for (int m = 0; m < paper.measurementCount(); ++m) {
                MeasuredColorValue* v = nullptr;
                // Each reading is copied into a new object, so the wedge patch is not handed a
                // pointer obtained from paper, which goes out of scope at the end of this pass.
                if (paper.measuredColorByIndex(m, v) && v)
                    wedge[p].setMeasuredColor(new MeasuredColorValue(*v));
            }
        }
        const QString path = dir.filePath(QStringLiteral("kind%1.mxf").arg(it.key()));
        ASSERT_TRUE(writeMeasurements(path, wedge, it.value())) << it.key();
        int version = 0;
        std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::openForRead(path, version, lumeroc::test::ExpectRead()));
        TestChartInfo back;
        ASSERT_TRUE(file && file->load(back, WorkflowPrinterQA)) << it.key();
        // The instrument comes from the table above and not from the file read back. For kind 12,
        // for example, the patches after the round trip together with instrument 2 must give 12
        // again.
        EXPECT_EQ(detector.detectControlWedgeType(back.patchList(), it.value()), it.key());
    }
}

// Gives each test a page on a reference folder holding just the lab reference, with kind 0 as the
// wedge. The members are built before SetUp() runs, so the workflow, the folder's file and the
// wedge kind are put in place there, ahead of the page being shown.
class ReferencePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WorkFlow::setCurrentWorkflow(WorkflowPrinterQA);
        folder = WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK);
        QDir().mkpath(folder);
        // QFile::copy does not overwrite, so a file of this name left in the folder would stay as
        // it is. The copy also has to come before the page is shown, since the tests look for the
        // name in its list straight away.
        QFile::copy(QDir(QStringLiteral(LUMEROC_REFERENCES_DIR)).filePath(kReferenceName),
                    QDir(folder).filePath(kReferenceName));
        model.setControlWedgeType(0, false);
        page.resize(1200, 800);
        page.show();
    }
    // Removes the folder with everything in it. The import test changes and replaces the file
    // there, and the next test needs the built one again.
    void TearDown() override { QDir(folder).removeRecursively(); }

    ScopedWorkflowType type{WorkflowPrinterQA, ChartColorSpaceCMYK};
    lumeroc::test::BoxRecorder boxes;   // answered No unless told
    QString folder;
    TestChartInfo shared;
    PrinterQAInfo info;
    AssetsModel assets;
    ReferenceQASettingsModel model{nullptr, &shared, &info};
    // Declared last, so the page is destroyed before the model and the assets it was given.
    ReferenceQASettingsView page{&model, &assets};
};

TEST_F(ReferencePageTest, TakesTheLabReferenceAndKeepsItWhenAFileIsRefused)
{
    // Counts the references the model has taken: one after the choice from the list, and still one
    // after the refusal.
    int selected = 0;
    QObject::connect(&model, &ReferenceQASettingsModel::sgQAReferenceFileSelected, [&selected] { ++selected; });
    QComboBox* list = page.form()._referenceMeasurementComboBox;
    // findText() gives -1 for a missing name, and the reference must not be the first entry
    // either. The combo box signals only a change of index, so choosing it has to move away from
    // the entry shown.
    ASSERT_GE(list->findText(kReferenceName), 1);
    list->setCurrentIndex(list->findText(kReferenceName));
    EXPECT_EQ(page.referenceFileName(), kReferenceName) << qPrintable(page.noticeText());
    EXPECT_EQ(info.referenceFileName(), kReferenceName);
    EXPECT_EQ(page.form().lblPrinterInformation->text(), QStringLiteral("Virtual lab printer"));
    EXPECT_EQ(page.form().lblPaperInformation->text(), QStringLiteral("Bright white"));
    // The method belongs to the wedge kind, which SetUp() set to 0, while the printer and the
    // paper come from the reference.
    EXPECT_EQ(page.form().lblAnalysisCriteria->text(), QStringLiteral("IDEAlliance"));
    EXPECT_EQ(selected, 1);
    // Kept to show that the refused file leaves the loaded patches alone, not only the file name.
    const int held = model.referenceChartInfo()->patchCount();

    // A reference that lacks wedge patches: refused, said on the page, the one in use stays.
    QTemporaryDir dir;
    // Takes at most 80 patches from index 60 on, so the first sixty are missing, and with them
    // colors the kind 0 wedge needs.
    PatchList_t partial = labReference().mid(60, 80);
    const QString small = dir.filePath(QStringLiteral("small.mxf"));
    ASSERT_TRUE(writeMeasurements(small, partial, 0));
    boxes.setAnswer(QMessageBox::No);   // not copied into the workspace
    // No declines only the copy: the file is still read where it lies, as the notice about its
    // missing colors shows.
    page.onMeasurementDropped(small);
    EXPECT_TRUE(page.noticeText().contains(QStringLiteral("does not include all colors")));
    EXPECT_EQ(model.referenceChartInfo()->patchCount(), held);
    EXPECT_EQ(info.referenceFileName(), kReferenceName);
    EXPECT_EQ(page.referenceFileName(), kReferenceName);
    EXPECT_EQ(selected, 1);
    // The only box was the copy question, asked before anything was read.
    EXPECT_EQ(boxes.size(), 1) << qPrintable(boxes.texts().join('\n'));

    // Files the page cannot take say why, without a box.
    boxes.clear();
    const QString text = dir.filePath(QStringLiteral("chart.txt"));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("CGATS.17\n");
    t.close();
    page.onMeasurementDropped(text);
    EXPECT_EQ(page.noticeText(), QStringLiteral("Invalid measurement file"));
    // This name has the right ending, so it gets past the check that turned the text file away and
    // fails at opening, with a different notice.
    page.onMeasurementDropped(dir.filePath(QStringLiteral("missing.mxf")));
    EXPECT_TRUE(page.noticeText().startsWith(QStringLiteral("Unable to open")));
    EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.texts().join('\n'));
}

TEST_F(ReferencePageTest, ImportCopiesBesideAndRenamesAndLeavesTheFolderFileInPlace)
{
    QTemporaryDir dir;
    // Has the same name as the file SetUp() put into the folder, so the import runs into an
    // existing name.
    const QString outside = dir.filePath(kReferenceName);
    ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(LUMEROC_REFERENCES_DIR)).filePath(kReferenceName), outside));
    // The dialog's function refers to this variable, so a later assignment changes what the next
    // import picks without installing it again. It is declared before the override and so outlives
    // it.
    QString chosen = outside;
    ScopedOverride<ReferenceQASettingsView::OpenFileDialog> dialog{
        &ReferenceQASettingsView::setOpenFileDialog,
        [&chosen](QWidget*, const QString&, const QString&, const QString&) { return chosen; }};
    const QString target = QDir(folder).filePath(kReferenceName);
    // The name exists: No keeps the folder's file and reads nothing.
    QFile mark(target);
    // The added text makes the folder's file longer than the one outside, so the size alone tells
    // which of the two is there. An XML comment after the root element keeps the document well
    // formed.
    ASSERT_TRUE(mark.open(QIODevice::Append));
    mark.write("\n<!-- ours -->\n");
    mark.close();
    const qint64 ours = QFileInfo(target).size();
    boxes.setAnswer(QMessageBox::No);
    page.onImportButtonPressed(StepPrinterQAReference);
    EXPECT_EQ(QFileInfo(target).size(), ours);
    // Nothing has been chosen since SetUp(), so an empty name means this import took no reference.
    // Here No ends the whole import, unlike the dropped file, which is read all the same.
    EXPECT_TRUE(info.referenceFileName().isEmpty());
    // Yes replaces it (through a copy beside it) and takes it.
    boxes.setAnswer(QMessageBox::Yes);
    page.onImportButtonPressed(StepPrinterQAReference);
    // The size is back to that of the outside file, so the marked version is gone.
    EXPECT_EQ(QFileInfo(target).size(), QFileInfo(outside).size());
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part")));
    EXPECT_EQ(info.referenceFileName(), kReferenceName) << qPrintable(page.noticeText());
    // The folder's own file chosen: nothing is copied, nothing asked, the file stays.
    boxes.clear();
    // Source and destination are now one file. The size is checked as well as its existence,
    // because a copy onto itself could leave it there but empty.
    chosen = target;
    page.onImportButtonPressed(StepPrinterQAReference);
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(QFileInfo(target).size(), QFileInfo(outside).size());
    EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.texts().join('\n'));
    // Any other step is not ours.
    chosen = outside;
    // The outside file would bring up the question about the existing name if this step were
    // handled, so the absence of a box shows that the call was ignored.
    page.onImportButtonPressed(StepMeasurement);
    EXPECT_TRUE(boxes.isEmpty());
}
