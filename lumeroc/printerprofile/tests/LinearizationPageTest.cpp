// The Linearization step as a user drives it, on a linearization chart printed and measured on the
// virtual lab's printer: Create writes the result where the profiling chart looks for it (valid
// CxF3 by xmllint), names that would leave the folder or are empty are refused, a result is replaced
// only when the user agrees; loads by dialog, drop and asset tree in every letter case, failed loads
// change nothing; Save proposes the chart's title; the iterative step names the kept result; the
// curves follow the printer (a cyan that gains dot rises above the default one).
#include "CGATSFile.h"
#include "Cxf3MeasurementFile.h"
#include "CxfSchemaCheck.h"
#include "LinearizationCurvePlot.h"
#include "LinearizationView.h"
#include "MeasurementModel.h"
#include "MessageBoxes.h"
#include "PageEvents.h"
#include "PrinterLabChart.h"
#include "ReflectionContainerWidget.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"
#include "ExpectRead.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>

using lumeroc::test::ScopedOverride;
using lumeroc::test::ScopedWorkflowType;

namespace {

const int kSteps = 8;

// Paper white, then each ink's wedge of kSteps tints up to the solid.
QList<printerlab::Device> wedges()
{
    QList<printerlab::Device> devices{{0, 0, 0, 0}};
    for (int ink = 0; ink < 4; ++ink)
        for (int s = 1; s <= kSteps; ++s) {
            printerlab::Device d{0, 0, 0, 0};
            d[ink] = 100.0 * s / kSteps;
            devices << d;
        }
    return devices;
}

class LinearizationPageTest : public lumeroc::test::TempHomeTest
{
protected:
    LinearizationPageTest()
    {
        WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileLinearization);
        fill(chart, printerlab::measure(wedges()));
        view.resize(1000, 700);
        view.show();
    }

    void fill(TestChartInfo& target, const std::vector<printerlab::Lab>& labs)
    {
        printerlab::fillChart(target, wedges(), labs);
        target.setNumLinearSteps(kSteps);
        target.setTitleString(QStringLiteral("Chart 33 Patches"));
    }

    QString resultsFolder() const { return WorkspaceUtilities::linearizationResultsFolder(ChartColorSpaceCMYK); }

    // A result written by the page itself, at path.
    void writeResult(const QString& path)
    {
        ASSERT_TRUE(model.saveCxfFile(path));
    }

    // A file of the bytes at path, written whole.
    static bool writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    ScopedWorkflowType type{WorkflowPrinterProfileLinearization, ChartColorSpaceCMYK};
    lumeroc::test::BoxRecorder boxes{QMessageBox::Yes};
    // A CGATS file without its measurement condition is taken as M2 (the lab's readings).
    ScopedOverride<CGATSFile::ConditionQuestion> condition{&CGATSFile::setConditionQuestion, [] { return 2; }};
    TestChartInfo chart;
    MeasurementModel model{nullptr, &chart};
    LinearizationView view{&model};
};

QString lastKept()
{
    return WorkflowSettings::instance()->lastMeasurements(WorkflowPrinterProfileLinearization);
}

} // namespace

// Create with a name: the result lands in the CMYK results folder, valid CxF3, carrying the steps the
// profiling chart needs; the step turns green, the message shows, the iterative step opens and names
// the file.
TEST_F(LinearizationPageTest, CreateWritesTheResultWhereTheProfilingChartLooks)
{
    QSignalSpy green(&view, &LinearizationView::sgWorkflowStepSetGreen);
    QSignalSpy iterative(&view, &LinearizationView::sgEnableIterativeWorkflow);
    QSignalSpy start(&view, &LinearizationView::sgStartIterativeProfileWithProfileName);
    QSignalSpy assets(&view, &LinearizationView::sgRebuildAssetView);
    view.onUpdateView();
    ASSERT_TRUE(view._btnCreate->isEnabled());
    EXPECT_EQ(view._linearizationLabel->text(), QStringLiteral("Chart 33 Patches"));
    EXPECT_FALSE(view._linearizationSuccessLabel->isVisible());

    // Nothing kept yet: the iterative step names no file.
    view.onIterativeLinearizationClicked();
    ASSERT_EQ(start.size(), 1);
    EXPECT_EQ(start.at(0).at(0).toString(), QString());
    EXPECT_EQ(start.at(0).at(1).toInt(), int(WorkflowPrinterProfileDod));

    view._linearizationNameLineEdit->setText(QStringLiteral("lin"));
    QTest::mouseClick(view._btnCreate, Qt::LeftButton);
    const QString path = QDir(resultsFolder()).filePath(QStringLiteral("lin.rxf"));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    EXPECT_EQ(displaytest::schemaErrors(path), QString());
    ASSERT_FALSE(green.isEmpty());
    EXPECT_EQ(green.last().at(0).toInt(), int(StepLinearization));
    EXPECT_TRUE(green.last().at(1).toBool());
    EXPECT_TRUE(view._linearizationSuccessLabel->isVisible());
    ASSERT_FALSE(iterative.isEmpty());
    EXPECT_TRUE(iterative.last().at(0).toBool());
    EXPECT_FALSE(assets.isEmpty());
    EXPECT_EQ(lastKept(), path);

    // The result reads as the profiling chart's generator reads it: the patches with readings and the
    // number of steps.
    int version = 0;
    std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::openForRead(path, version, lumeroc::test::ExpectRead()));
    ASSERT_TRUE(document);
    TestChartInfo back;
    ASSERT_TRUE(document->load(back, int(WorkflowPrinterProfileLinearization)));
    QMap<QString, QString> attributes;
    ASSERT_TRUE(document->readCustomAttributes(attributes));
    EXPECT_EQ(attributes.value(QStringLiteral("numLinearSteps")), QString::number(kSteps));
    EXPECT_EQ(back.patchCount(), 4 * kSteps + 1);
    EXPECT_TRUE(back.isCompletelyMeasured());

    view.onIterativeLinearizationClicked();
    EXPECT_EQ(start.last().at(0).toString(), path);
}

// Names that are empty or leave the folder are refused with a word and write nothing; a typed
// ending is not doubled; an existing result is replaced only when the user agrees.
TEST_F(LinearizationPageTest, CreateRefusesBadNamesAndAsksBeforeReplacing)
{
    QSignalSpy green(&view, &LinearizationView::sgWorkflowStepSetGreen);
    const QString outside = QDir(resultsFolder()).filePath(QStringLiteral("../escaped.rxf"));
    for (const QString& name : {QString(), QStringLiteral("   "), QStringLiteral(".rxf"), QStringLiteral(".."),
                                QStringLiteral("../escaped"), QStringLiteral("a/b"), QStringLiteral("a\\b")}) {
        boxes.clear();
        view._linearizationNameLineEdit->setText(name);
        view.onCreateButtonClicked();
        ASSERT_EQ(boxes.size(), 1) << name.toStdString();
        EXPECT_EQ(boxes[0].kind, kMessageInformation);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Error"));
    }
    EXPECT_TRUE(green.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_TRUE(QDir(resultsFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(view._linearizationSuccessLabel->isVisible());

    boxes.clear();
    view._linearizationNameLineEdit->setText(QStringLiteral(" Glossy.RXF "));
    view.onCreateButtonClicked();
    const QString path = QDir(resultsFolder()).filePath(QStringLiteral("Glossy.rxf"));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(QDir(resultsFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Glossy.rxf"});

    // Again, the user declines: the file stays as it was.
    QFile marker(path);
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly | QIODevice::Truncate));
    marker.write("kept");
    marker.close();
    boxes.setAnswer(QMessageBox::No);
    view.onCreateButtonClicked();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].kind, kMessageQuestion);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Glossy.rxf")));
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), QByteArray("kept"));
    marker.close();
    // Agreed: replaced by the result.
    boxes.setAnswer(QMessageBox::Yes);
    view.onCreateButtonClicked();
    EXPECT_EQ(displaytest::schemaErrors(path), QString());
}

// Create waits for the last patch: one patch without a reading keeps it disabled.
TEST_F(LinearizationPageTest, CreateIsDisabledWhileAPatchLacksItsReading)
{
    view.onUpdateView();
    EXPECT_TRUE(view._btnCreate->isEnabled());
    TestChartInfo partial;
    std::vector<printerlab::Lab> labs = printerlab::measure(wedges());
    labs.pop_back();
    fill(partial, labs);
    model.replaceChart(partial);
    EXPECT_FALSE(view._btnCreate->isEnabled());
}

// A page whose model goes first (the models of a window may end before its pages) holds no
// pointer to it: shown again, it draws no chart and offers no Create.
TEST_F(LinearizationPageTest, APageOutlivingItsModelHoldsNoPointerToIt)
{
    auto* shortLived = new MeasurementModel(nullptr, &chart);
    LinearizationView page(shortLived);
    page.show();
    ASSERT_TRUE(page._btnCreate->isEnabled());
    delete shortLived;
    EXPECT_EQ(page.model(), nullptr);
    page.hide();
    page.show();
    EXPECT_FALSE(page._btnCreate->isEnabled());
    EXPECT_TRUE(page._linearizationLabel->text().isEmpty());
}

// Loading a result in every way a user can: the name follows the file, both steps turn green, the
// result is kept for the next chart; failures show their message and change nothing.
TEST_F(LinearizationPageTest, LoadsResultsAndRefusesWhatIsNoResult)
{
    QTemporaryDir outside;
    const QString good = outside.filePath(QStringLiteral("My lin.rxf"));
    writeResult(good);
    const QString upper = outside.filePath(QStringLiteral("Upper.RXF"));
    ASSERT_TRUE(QFile::copy(good, upper));
    const QString broken = outside.filePath(QStringLiteral("broken.rxf"));
    ASSERT_TRUE(writeBytes(broken, "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">"));
    const QString other = outside.filePath(QStringLiteral("m.mxf"));
    ASSERT_TRUE(QFile::copy(good, other));
    const QString garbage = outside.filePath(QStringLiteral("garbage.TXT"));
    ASSERT_TRUE(writeBytes(garbage, "no measurements here\n"));

    // Failures first: the state stays as it is.
    view._linearizationNameLineEdit->setText(QStringLiteral("typed"));
    QSignalSpy green(&view, &LinearizationView::sgWorkflowStepSetGreen);
    struct Failure {
        QString path;
        int kind;
        QString text;
    };
    const QList<Failure> failures = {
        {outside.filePath(QStringLiteral("missing.rxf")), kMessageWarning, QStringLiteral("Unable to load linearization Results")},
        {other, kMessageCritical, QStringLiteral("Invalid measurement file: \n\n%1\n\n").arg(other)},
        // A document without its version: the page shows the reader's message, the engine's reason
        // (the line) after it.
        {broken, kMessageCritical, QStringLiteral("Error reading CxF version information: \n\n%1\n\nline 1").arg(broken)},
        {garbage, kMessageCritical, QStringLiteral("Invalid measurement file: \n\n%1\n\n").arg(garbage)},
    };
    boxes.setAnswer(QMessageBox::No);   // no copy into the workspace
    for (const Failure& f : failures) {
        boxes.clear();
        view.onLinearizationMeasurementDropped(f.path);
        ASSERT_FALSE(boxes.isEmpty()) << f.path.toStdString();
        EXPECT_EQ(boxes.last().kind, f.kind) << f.path.toStdString();
        EXPECT_TRUE(boxes.last().text.contains(f.text))
            << f.path.toStdString() << ": " << boxes.last().text.toStdString();
    }
    EXPECT_TRUE(green.isEmpty());
    EXPECT_EQ(view._linearizationNameLineEdit->text(), QStringLiteral("typed"));
    EXPECT_FALSE(view._linearizationSuccessLabel->isVisible());
    EXPECT_NE(lastKept(), good);

    // A result chosen in the dialog loads: the name follows it, both steps green, kept.
    ScopedOverride<LinearizationView::FileChooser> open(
        &LinearizationView::setOpenFileChooser, [&](QWidget*, const QString& caption, const QString& folder,
                                                     const QString& filter) {
            EXPECT_EQ(caption, QStringLiteral("Select Linearization Result"));
            EXPECT_EQ(folder, resultsFolder());
            EXPECT_EQ(filter, QStringLiteral("Linearization Result (*.rxf )"));
            return good;
        });
    view.onImportButtonPressed(StepMeasurement);   // another step: nothing
    EXPECT_TRUE(green.isEmpty());
    boxes.clear();
    view.onImportButtonPressed(StepLinearization);
    ASSERT_EQ(boxes.size(), 1) << "only the question to copy the file into the workspace";
    EXPECT_EQ(boxes[0].kind, kMessageQuestion);
    EXPECT_EQ(view._linearizationNameLineEdit->text(), QStringLiteral("My lin"));
    ASSERT_EQ(green.size(), 2);
    EXPECT_EQ(green.at(0).at(0).toInt(), int(StepLinearization));
    EXPECT_EQ(green.at(1).at(0).toInt(), int(StepMeasurement));
    EXPECT_TRUE(view._linearizationSuccessLabel->isVisible());
    EXPECT_EQ(lastKept(), good);

    // Dropped on the page as a URL with an upper-case ending: loaded; a CGATS file dropped: ignored.
    view.onClearLinearizationMessage();
    EXPECT_FALSE(view._linearizationSuccessLabel->isVisible());
    auto drop = [&](const QUrl& url) { EXPECT_TRUE(lumeroc::test::dropOnPage(&view, url)) << "the page takes the drag"; };
    boxes.clear();
    drop(QUrl::fromLocalFile(garbage));
    EXPECT_TRUE(boxes.isEmpty());
    drop(QUrl::fromLocalFile(upper));
    ASSERT_EQ(boxes.size(), 1) << "only the question to copy the file into the workspace";
    EXPECT_EQ(view._linearizationNameLineEdit->text(), QStringLiteral("Upper"));
    EXPECT_EQ(lastKept(), upper);
    // The asset tree hands "file:" URLs of any spelling.
    view.onLinearizationMeasurementDropped(QStringLiteral("FILE://") + good);
    EXPECT_EQ(view._linearizationNameLineEdit->text(), QStringLiteral("My lin"));
}

// A CGATS text file loads the readings: only the Measurement step turns green, no message, nothing
// kept as the linearization.
TEST_F(LinearizationPageTest, CgatsTextLoadsTheReadingsOnly)
{
    QTemporaryDir outside;
    const QString text = outside.filePath(QStringLiteral("wedges.txt"));
    ASSERT_TRUE(printerlab::writeTi3(wedges(), printerlab::measure(wedges()), text));
    const QString before = lastKept();
    QSignalSpy green(&view, &LinearizationView::sgWorkflowStepSetGreen);
    view.onLinearizationMeasurementDropped(text);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    ASSERT_EQ(green.size(), 1);
    EXPECT_EQ(green.at(0).at(0).toInt(), int(StepMeasurement));
    EXPECT_FALSE(view._linearizationSuccessLabel->isVisible());
    EXPECT_EQ(lastKept(), before);
    EXPECT_EQ(view._linearizationNameLineEdit->text(), QStringLiteral("wedges"));
}

// Save: the dialog proposes the chart's title (or "My linearization") in the results folder; a
// chosen name without the ending gets it; cancelling writes nothing; other steps are not this page's.
TEST_F(LinearizationPageTest, SaveProposesTheTitleAndWritesTheChosenFile)
{
    QTemporaryDir outside;
    QString proposed;
    QString answerPath;
    ScopedOverride<LinearizationView::FileChooser> save(
        &LinearizationView::setSaveFileChooser,
        [&](QWidget*, const QString&, const QString& proposal, const QString& filter) {
            proposed = proposal;
            EXPECT_EQ(filter, QStringLiteral("Linearization results files (*.rxf)"));
            return answerPath;
        });
    QSignalSpy green(&view, &LinearizationView::sgWorkflowStepSetGreen);
    view.onUpdateView();
    view.onSaveButtonPressed(StepMeasurement);
    EXPECT_TRUE(proposed.isEmpty());
    view.onSaveButtonPressed(StepLinearization);
    EXPECT_EQ(proposed, resultsFolder() + QStringLiteral("Chart 33 Patches.rxf"));
    EXPECT_TRUE(QDir(resultsFolder()).entryList(QDir::Files).isEmpty()) << "cancelled";

    chart.setTitleString(QString());
    view.onUpdateView();
    answerPath = outside.filePath(QStringLiteral("elsewhere"));
    view.onSaveButtonPressed(StepLinearization);
    EXPECT_EQ(proposed, resultsFolder() + QStringLiteral("My linearization.rxf"));
    const QString written = answerPath + QStringLiteral(".rxf");
    ASSERT_TRUE(QFileInfo::exists(written));
    EXPECT_EQ(displaytest::schemaErrors(written), QString());
    EXPECT_TRUE(green.isEmpty()) << "saving marks no step";
    EXPECT_FALSE(view._linearizationSuccessLabel->isVisible());

    // A folder that cannot be written: the failure says so, and why.
    boxes.clear();
    answerPath = outside.filePath(QStringLiteral("no/such/folder/x.rxf"));
    view.onSaveButtonPressed(StepLinearization);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Unable to save linearization Results\n\n%1: %2")
                                 .arg(answerPath, QString::fromLocal8Bit(std::strerror(ENOENT))));
}

// The curves: each ink runs from 0 at the paper to 100 at its solid and rises with the tint, for the
// lab's printer as measured; a cyan that gains dot lies above the default one halfway.
TEST_F(LinearizationPageTest, CurvesFollowThePrinter)
{
    view.onUpdateView();
    LinearizationCurvePlot* plot = view.curvePlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(view._reflectionContainerWidget->findChild<LinearizationCurvePlot*>(), plot);
    for (int ink = 0; ink < 4; ++ink) {
        const QVector<QPointF> points = plot->points(ink);
        ASSERT_EQ(points.size(), kSteps + 1) << ink;
        EXPECT_EQ(points.first(), QPointF(0, 0));
        EXPECT_DOUBLE_EQ(points.last().x(), 100.0);
        EXPECT_DOUBLE_EQ(points.last().y(), 100.0);
        for (int i = 1; i < points.size(); ++i)
            EXPECT_GT(points[i].y(), points[i - 1].y()) << "ink " << ink << " step " << i;
    }
    // Halfway: the distance from the paper as the lab's readings give it (CIE76, independent of the
    // plot), in percent of the solid's.
    const std::vector<printerlab::Lab> labs = printerlab::measure(wedges());
    auto distance = [](const printerlab::Lab& x, const printerlab::Lab& y) {
        return std::sqrt(std::pow(x[0] - y[0], 2) + std::pow(x[1] - y[1], 2) + std::pow(x[2] - y[2], 2));
    };
    const double half = 100.0 * distance(labs[kSteps / 2], labs[0]) / distance(labs[kSteps], labs[0]);
    EXPECT_NEAR(plot->points(0)[kSteps / 2].y(), half, 1e-6);

    TestChartInfo gained;
    fill(gained, printerlab::measure(wedges(), {{QStringLiteral("printer.colorants[0].dotGain"), 0.22}}));
    const auto responses = LinearizationCurvePlot::inkResponses(gained.patches(), gained.selectedMeasurementCondition());
    EXPECT_GT(responses[0][kSteps / 2].y(), plot->points(0)[kSteps / 2].y() + 3.0);
    // Nothing measured: no curves.
    EXPECT_TRUE(LinearizationCurvePlot::inkResponses(PatchList_t(), 2)[0].isEmpty());

    view._linearizationNameLineEdit->setText(QStringLiteral("lin"));
    view.onCreateButtonClicked();
    lumeroc::test::styledSnapshot(view, QStringLiteral("linearization-page.png"), QStringLiteral(LUMEROC_STYLESHEET));
}

// The name section folds away on the first click and back on the second.
TEST_F(LinearizationPageTest, NameSectionFolds)
{
    EXPECT_TRUE(view.nameSectionExpanded());
    QTest::mouseClick(view._linearizationNameButton, Qt::LeftButton);
    EXPECT_FALSE(view.nameSectionExpanded());
    QTest::mouseClick(view._linearizationNameButton, Qt::LeftButton);
    EXPECT_TRUE(view.nameSectionExpanded());
}
