/*
 * Drops files on a workflow button and compares the signals it sends with an expected text. A
 * recorder turns each signal into a short entry, so kind, order, number and argument are checked
 * in one comparison. What a drop does depends on the workflow type and the button's step, so both
 * are set first, and the recorder is connected only after that. The step table uses paths that the
 * tests don't create, while the document test needs a real file in a temporary home because
 * accepting the offer copies it.
 */
#include "MessageBoxes.h"
#include "WorkFlow.h"
#include "WorkflowButton.h"
#include "WorkspaceUtilities.h"

#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "TempHome.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using lumeroc::test::ScopedOverride;
using lumeroc::test::ScopedWorkflowType;

// Every signal a button sends, in order, as "name(argument)".
class Recorder : public QObject
{
public:
    // Entries stand in the order the signals arrive; the tests join them with single blanks.
    QStringList log;

    explicit Recorder(WorkflowButton& button)
    {
        const struct
        {
            // These signals all take a single path, so one member pointer type fits them and a
            // loop can connect the whole table. A signal with other arguments needs its own
            // connect below.
            void (WorkflowButton::*signal)(const QString&);
            const char* name;
        } single[] = {
            {&WorkflowButton::sgPatchSetDropped, "patchSet"},
            {&WorkflowButton::sgTestChartDropped, "testChart"},
            {&WorkflowButton::sgMeasurementDropped, "measurement"},
            {&WorkflowButton::sgDataA_Dropped, "dataA"},
            {&WorkflowButton::sgDataB_Dropped, "dataB"},
            {&WorkflowButton::sgLinearizationResultsDropped, "linearization"},
            {&WorkflowButton::sgProfileSettingsDropped, "profileSettings"},
            {&WorkflowButton::sgLightingParametersDropped, "lighting"},
            {&WorkflowButton::sgIccProfileDropped, "icc"},
            {&WorkflowButton::sgDeviceLinkProfileSettingsDropped, "linkSettings"},
            {&WorkflowButton::sgSourceProfileDropped, "source"},
            {&WorkflowButton::sgDestinationProfileDropped, "destination"},
            {&WorkflowButton::sgDefineChartDropped, "defineChart"},
            {&WorkflowButton::sgDisplayProfileOptionsDropped, "displayOptions"},
            {&WorkflowButton::sgDisplayProfileSettingsDropped, "displaySettings"},
            {&WorkflowButton::sgDisplayMeasurementsDropped, "displayMeasurements"},
            {&WorkflowButton::sgWorkflowDropped, "workflow"},
        };
        for (const auto& p : single) {
            const QString name = QString::fromLatin1(p.name);
            // The name is captured by value because the lambda runs long after the loop variable
            // is gone.
            connect(&button, p.signal, this, [this, name](const QString& path) {
                // Only the file name is kept, so the expected texts don't depend on the folder,
                // which differs from run to run for the temporary home.
                log << name + QStringLiteral("(") + QFileInfo(path).fileName() + QStringLiteral(")");
            });
        }
        // Several files arrive as one signal with a list, so three dropped files give one entry,
        // "measurements(a.mxf,b.mxf,c.mxf)", not three.
        connect(&button, &WorkflowButton::sgMeasurementsDropped, this, [this](const QStringList& paths) {
            QStringList names;
            for (const QString& p : paths)
                names << QFileInfo(p).fileName();
            log << QStringLiteral("measurements(") + names.join(',') + QStringLiteral(")");
        });
        // Steps and types are logged as numbers. The figures in the expected texts are therefore
        // enum values, and inserting an enumerator ahead of them shifts them.
        connect(&button, &WorkflowButton::sgAnimateUpdate, this,
                [this](eWorkflowStep step) { log << QStringLiteral("animate(%1)").arg(int(step)); });
        connect(&button, &WorkflowButton::sgRebuildAssetView, this,
                [this](eWorkflowType type) { log << QStringLiteral("rebuild(%1)").arg(int(type)); });
    }
};

// Hands the event straight to the button's handler, so no shown window, mouse or event loop is
// involved and all direct signals have arrived when it returns.
void drop(WorkflowButton& button, const QList<QUrl>& urls)
{
    // The event keeps only a pointer to this object, so it has to be declared first and live
    // through the call.
    QMimeData data;
    data.setUrls(urls);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    button.handleDrop(&event);
}

QList<QUrl> files(std::initializer_list<const char*> names)
{
    QList<QUrl> urls;
    for (const char* name : names)
        urls << QUrl::fromLocalFile(QStringLiteral("/data/in/") + QString::fromLatin1(name));
    return urls;
}

// The step handling: what each step's button announces for the files dropped on it.
TEST(WorkflowButtonTest, EachStepTakesItsFiles)
{
    const struct
    {
        // The type matters as much as the step: m.txt on StepMeasurement is taken for
        // WorkflowPrinterProfileDod but ignored for WorkflowPrinterProfileOptimization.
        eWorkflowType type;
        eWorkflowStep step;
        QList<QUrl> urls;
        // An empty text means that the drop had no effect. A lone animate entry means that the
        // step was announced although no file matched: photo.jpg gives "animate(6)" on
        // StepPatchSet but nothing on StepOBC.
        const char* expected;
    } cases[] = {
        {WorkflowPrinterProfileDod, StepPatchSet, files({"set.PXF"}), "patchSet(set.PXF) animate(6)"},
        {WorkflowPrinterProfileDod, StepPatchSet, files({"photo.jpg"}), "animate(6)"},
        {WorkflowPrinterProfileDod, StepOBC, files({"photo.jpg"}), ""},
        {WorkflowPrinterProfileDod, StepOBC, files({"p.oxf"}), "measurement(p.oxf) animate(11)"},
        {WorkflowPrinterProfileDod, StepTestChart, files({"p.icm"}), "icc(p.icm) animate(7)"},
        {WorkflowPrinterProfileDod, StepMeasurement, files({"m.txt"}), "measurement(m.txt) animate(8)"},
        {WorkflowPrinterProfileOptimization, StepMeasurement, files({"m.txt"}), ""},
        {WorkflowPrinterProfileDod, StepMeasurement, files({"a.mxf", "b.mxf", "c.mxf"}),
         "measurements(a.mxf,b.mxf,c.mxf) animate(8)"},
        {WorkflowDataAnalysis, StepDataSetB, files({"p.icc"}), "dataB(p.icc) animate(37)"},
        {WorkflowDataAnalysis, StepDataSetA, files({"m.cmxf"}), "dataA(m.cmxf) animate(36)"},
        {WorkflowDisplayProfile, StepDisplayMeasurement, files({"p.icc"}),
         "icc(p.icc) animate(17) animate(16) animate(19)"},
        {WorkflowDisplayProfile, StepDisplayMeasurement, files({"d.dmxf"}),
         "displayMeasurements(d.dmxf) animate(16) animate(19)"},
        {WorkflowDisplayProfile, StepDisplayProfileOptions, files({"o.ppxf"}), "displayOptions(o.ppxf) animate(16)"},
        {WorkflowDeviceLinkProfile, StepSelectSourceProfile, files({"s.icc"}), "source(s.icc) animate(45)"},
        {WorkflowDeviceLinkProfile, StepDeviceLinkProfileSettings, files({"l.lsxf"}), "linkSettings(l.lsxf) animate(43)"},
        {WorkflowDeviceLinkProfile, StepDeviceLinkProfileSettings, files({"l.icc"}), ""},
        {WorkflowMeasureChart, StepDefineChart, files({"x.pdf"}), "animate(57)"},
        {WorkflowPrinterProfileLinearization, StepLinearization, files({"r.rxf"}), "linearization(r.rxf) animate(10)"},
        {WorkflowDisplayQA, StepDisplayQAReference, files({"r.mxf"}), "measurement(r.mxf) animate(26)"},
        // A text that is not a file (a browser's link) matches nothing unless it ends like one.
        {WorkflowPrinterProfileDod, StepPatchSet, {QUrl("https://example.org/page")}, "animate(6)"},
        // A backslash escaped in the file name arrives as a backslash.
        {WorkflowPrinterProfileDod, StepProfileSettings, {QUrl("file:///data/in/a%5Cb.sxf")}, "profileSettings(a\\b.sxf) animate(13)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 step %2 %3").arg(c.type).arg(c.step).arg(c.urls.first().toString()).toStdString());
        ScopedWorkflowType type(c.type, ChartColorSpaceCMYK);
        WorkflowButton button;
        button.setWorkflowStep(c.step);
        // Made after the step is set, so that signals sent during setup don't enter the log.
        Recorder recorder(button);
        drop(button, c.urls);
        // The whole log is compared, so an extra, absent or reordered signal fails the row.
        EXPECT_EQ(recorder.log.join(' ').toStdString(), c.expected);
    }
}

// A workflow document of the current workflow, dropped on any button, is opened and offered for
// copying into the workflow's folder.
class WorkflowDocumentDrop : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override { WorkFlow::setCurrentWorkflow(WorkflowDisplayProfile); }
    // Deletes whatever is current at the end. After the row that runs without a workflow there may
    // be nothing left, and deleting null is harmless.
    void TearDown() override { delete WorkFlow::current(); }
};

TEST_F(WorkflowDocumentDrop, AWorkflowDocumentOpensAndIsOfferedForCopying)
{
    // The extension is in capitals on purpose: it must be recognised regardless of case, and the
    // copy must keep the name as written.
    const QString outside = home.filePath("Desktop/job.DWXF");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(outside).path()));
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("document");
    // Closing writes the contents out before any row opens or copies the file.
    file.close();

    const struct
    {
        const char* what;
        eWorkflowType type;
        QList<QUrl> urls;
        // The button with which the question is answered. The value -1 marks the row that runs
        // without a current workflow.
        int answer;
        // Compared as the start of the log, so further entries may follow it.
        const char* expected;
        bool copied;
    } cases[] = {
        {"declined", WorkflowDisplayProfile, {QUrl::fromLocalFile(outside)}, QMessageBox::No, "animate(20) workflow(job.DWXF)", false},
        {"copied", WorkflowDisplayProfile, {QUrl::fromLocalFile(outside)}, QMessageBox::Yes,
         "animate(20) workflow(job.DWXF) rebuild(1)", true},
        // Two documents at once: the first is opened, nothing is offered, the step goes on.
        {"two at once", WorkflowDisplayProfile, {QUrl::fromLocalFile(outside), QUrl::fromLocalFile(outside)},
         QMessageBox::Yes, "animate(20) workflow(job.DWXF)", false},
        // Another workflow's document is no workflow document here.
        {"easy printer", WorkflowPrinterProfileEasy, {QUrl::fromLocalFile("/data/in/job.pwxf")}, QMessageBox::Yes, "", false},
        // No current workflow to ask through: the document is opened, nothing copied, nothing thrown.
        {"no workflow", WorkflowDisplayProfile, {QUrl::fromLocalFile(outside)}, -1, "animate(20) workflow(job.DWXF)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString copy = WorkspaceUtilities::displayWorkflowsFolder() + QStringLiteral("job.DWXF");
        // The row "copied" leaves a file here, and without this removal the following rows would
        // find a copy they never made.
        QFile::remove(copy);
        ScopedWorkflowType type(c.type, ChartColorSpaceNone);
        // The workflow is made once in SetUp and not again between rows, so this row has to stay
        // the last in the table.
        if (c.answer < 0)
            delete WorkFlow::current();
        const lumeroc::test::BoxRecorder asked{c.answer};
        WorkflowButton button;
        // This step announces 7 for its own files in the table above, whereas here the log begins
        // with 20. The document is thus recognised before the step's own handling.
        button.setWorkflowStep(StepTestChart);
        Recorder recorder(button);
        drop(button, c.urls);
        const QString log = recorder.log.join(' ');
        EXPECT_TRUE(log.startsWith(QLatin1String(c.expected))) << log.toStdString();
        // Looks at the disk as well as the signals, since only the file proves that an accepted
        // offer was carried out and a declined one was not.
        EXPECT_EQ(QFile::exists(copy), c.copied);
    }
}

} // namespace
