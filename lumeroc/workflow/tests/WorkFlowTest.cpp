/*
 * Checks the workflow object by itself: which object is current, which class the factory builds,
 * how the measurement conditions of two roles are compared, and how questions and messages leave
 * through installed handlers. The current object is shared by the whole process, so tests that
 * depend on it clear it before and after. The condition tests use local objects and keep one
 * order: choices for both roles, then the condition of role 0, then that of role 1. The last call
 * makes the comparison and, where a question is due, asks it before returning.
 */
#include "DisplayWorkflow.h"
#include "Exception.h"
#include "WorkFlow.h"

#include "MessageBoxes.h"
#include "ResolveMismatchDialog.h"
#include "TestChartInfo.h"

#include "BoxRecorder.h"
#include "MainLogText.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <array>

namespace {

// Leaves no current workflow behind for the next test.
struct NoCurrentWorkflow
{
    // The constructor removes what an earlier test left and the destructor what this one leaves.
    // Deleting null does nothing, so neither has to check whether a workflow is current.
    NoCurrentWorkflow() { delete WorkFlow::current(); }
    ~NoCurrentWorkflow() { delete WorkFlow::current(); }
};

TEST(WorkFlowTest, OnlyTheCurrentWorkflowsEndClearsTheCurrentWorkflow)
{
    NoCurrentWorkflow clean;
    // With nothing current getInstance throws while current() returns null, so code that may run
    // before a workflow exists has to ask current().
    EXPECT_THROW(WorkFlow::getInstance(), Exception);
    EXPECT_EQ(WorkFlow::currentScannerProfileWorkflow(), nullptr);

    // The returned pointer is the current object itself, not a copy. This test deletes it by hand
    // below, and the guard then finds null.
    WorkFlow* current = WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(WorkFlow::getInstance(), current);

    // A second object (as a document is read into before it is switched to) comes and goes.
    delete new WorkFlow(WorkflowMeasureChart);
    // The end of the second object must leave the current one alone. If a destructor cleared the
    // current workflow without comparing, getInstance would throw here.
    EXPECT_EQ(WorkFlow::getInstance(), current) << "another workflow's end cleared the current one";
    // This value follows construction, not the current workflow: it names the type of the object
    // just deleted while the printer profile workflow is still current.
    EXPECT_EQ(WorkFlow::lastConstructedType(), WorkflowMeasureChart);

    // Now the current object itself ends, so current() must turn null. A stale pointer here would
    // be deleted a second time by the guard.
    delete current;
    EXPECT_EQ(WorkFlow::current(), nullptr);
}

TEST(WorkFlowTest, TheFactoryGivesTheDisplayWorkflowToTheDisplayTypes)
{
    NoCurrentWorkflow clean;
    const struct
    {
        eWorkflowType type;
        // True where the factory must build a DisplayWorkflow, false where it must build some
        // other workflow class.
        bool display;
    } cases[] = {{WorkflowDisplayProfile, true}, {WorkflowEasyProjectorProfile, true}, {WorkflowDisplayUniformity, true},
                 {WorkflowProjectorQA, true},    {WorkflowPrinterQA, false},          {WorkflowDeviceLinkProfile, false},
                 {WorkflowUnknown, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        // Nothing is deleted between rounds because each call replaces the object of the round
        // before. The guard deletes the last one.
        WorkFlow* workflow = WorkFlow::setCurrentWorkflow(c.type);
        // qobject_cast gives null for an object of another class, which turns the class check into
        // the table's bool. Even WorkflowUnknown must yield an object, since the next check
        // dereferences it.
        EXPECT_EQ(qobject_cast<DisplayWorkflow*>(workflow) != nullptr, c.display);
        EXPECT_EQ(workflow->workflowType(), c.type);
        // Switching deleted the previous object: exactly one exists.
        EXPECT_EQ(WorkFlow::current(), workflow);
    }
}

TEST(WorkFlowTest, ConditionMismatchTextsWithoutADialog)
{
    struct Case
    {
        const char* what;
        eWorkflowType type;
        // The condition numbers each role may choose from, not the ones it currently has.
        QList<int> choices0, choices1;
        bool checkOn;
        // The conditions set one after the other. They differ in every row, so each row produces a
        // mismatch.
        int role0, role1;
        // Tells whether conditionWarning still has text afterwards. mismatchWarning has text in
        // every row, so the two must not be taken for one another.
        bool warningKept;
        const char* recommendationStart;
    };
    const Case cases[] = {
        // Neither role offers a choice: texts are built, the warning is dropped again at once.
        {"no choices", WorkflowPrinterProfileDod, {}, {}, true, 0, 2, false, "\nFor best results, either use measurements"},
        // The check is off: the warning stays, no dialog is shown.
        {"check off, shared", WorkflowPrinterProfileOptimization, {0, 1, 2}, {2}, false, 0, 2, true,
         "\nFor best results, select the measurement condition that matches the profile."},
        {"check off, both many", WorkflowDataAnalysis, {0, 1}, {1, 2}, false, 0, 2, true,
         "\nFor best results, select a pair of measurement conditions that match."},
        {"check off, only B many", WorkflowPrinterQA, {1}, {1, 2}, false, 2, 1, true,
         "\nFor best results, select the matching reference measurement condition."},
        {"check off, nothing shared", WorkflowPrinterQA, {0}, {2}, false, 0, 2, true, "\nFor best results, either use"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each row, because a role holds on to its first condition and a reused
        // object would refuse the conditions of the next row.
        WorkFlow workflow(c.type);
        // This has to precede the second condition, whose call compares the roles. The one row
        // that leaves the check on offers no choices, so no dialog opens there either.
        workflow.setConditionCheckEnabled(0, c.checkOn);
        workflow.setMeasurementConditionEntry(0, c.choices0);
        workflow.setMeasurementConditionEntry(1, c.choices1);
        workflow.setMeasurementCondition(0, c.role0);
        EXPECT_TRUE(workflow.mismatchWarning().isEmpty()) << "one role alone is no mismatch";
        workflow.setMeasurementCondition(1, c.role1);
        EXPECT_FALSE(workflow.mismatchWarning().isEmpty());
        EXPECT_EQ(!workflow.conditionWarning().isEmpty(), c.warningKept);
        EXPECT_TRUE(workflow.recommendation().startsWith(QLatin1String(c.recommendationStart)))
            << workflow.recommendation().toStdString();
        // The flag stays false because no question was put. The tests below that do ask find it
        // true afterwards.
        EXPECT_FALSE(workflow.isDialogBlocked());

        // The first condition of a role stays until its entry is removed.
        workflow.setMeasurementCondition(1, c.role0);
        // In the row "check off, shared" role 1 holds 2; the attempt to set 0 is ignored and 2 is
        // read back.
        EXPECT_EQ(workflow.measurementCondition(1), c.role1);
        workflow.removeMeasurementConditionEntry(1);
        // A role without a condition reports -1. Only from this state is the next condition taken,
        // so the call below can make both roles equal.
        EXPECT_EQ(workflow.measurementCondition(1), -1);
        workflow.setMeasurementCondition(1, c.role0);
        EXPECT_TRUE(workflow.conditionWarning().isEmpty()) << "equal conditions clear the warning";
    }
}

// No handler is installed here, so the test relies on the one already in place to open a
// ResolveMismatchDialog. The dialog blocks inside setMeasurementCondition, which is why the code
// that answers it is queued before that call.
TEST(WorkFlowTest, TheMismatchDialogFillsBothRowsAndAdoptsTheirChoices)
{
    WorkFlow workflow(WorkflowDataAnalysis);
    workflow.setMeasurementConditionEntry(0, {0, 1});
    workflow.setMeasurementConditionEntry(1, {2});
    workflow.setMeasurementCondition(0, 0);

    // Copies are taken while the dialog is open, so the checks after the call don't depend on how
    // long the dialog or its form lives.
    QString labelA, labelB, singleB;
    QStringList itemsA;
    bool cancelShown = false;
    // Read the dialog as the user sees it, choose M2 for data set A and confirm.
    QTimer::singleShot(0, [&] {
        // This runs from the dialog's own event loop. Queued any later, it would never be reached,
        // as the call that opens the dialog waits for an answer.
        auto* dialog = qobject_cast<ResolveMismatchDialog*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only the lambda. The test body goes on, and its comparisons then
        // report the empty strings.
        ASSERT_NE(dialog, nullptr);
        const Ui::ResolveMismatchDlg& form = dialog->form();
        labelA = form.labelA->text();
        labelB = form.labelB->text();
        singleB = form.singleChoiceB->text();
        for (int i = 0; i < form.multiChoiceA->count(); ++i)
            itemsA << form.multiChoiceA->itemText(i);
        // isVisibleTo asks whether the button would show along with the dialog, whatever the state
        // of the window on screen.
        cancelShown = form.buttonBox->button(QDialogButtonBox::Cancel)->isVisibleTo(dialog);
        // This is a position in the list, not a condition. The list holds M0 and M1, so position 1
        // selects "M1 (D50)" and condition 1 is expected below.
        form.multiChoiceA->setCurrentIndex(1);
        // Confirming ends the dialog's loop and lets setMeasurementCondition return.
        form.buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    workflow.setMeasurementCondition(1, 2);

    EXPECT_EQ(labelA, QStringLiteral("Data set A:"));
    EXPECT_EQ(labelB, QStringLiteral("Data set B:"));
    EXPECT_EQ(itemsA, (QStringList{QStringLiteral("M0 (UV Included)"), QStringLiteral("M1 (D50)")}));
    EXPECT_EQ(singleB, QStringLiteral("M2 (UV Excluded)"));
    EXPECT_TRUE(cancelShown) << "row A offers a real choice with its current condition preselected";
    // The choice is adopted although 1 still differs from B's 2; agreement isn't required for an
    // answer to count.
    EXPECT_EQ(workflow.measurementCondition(0), 1);
    EXPECT_EQ(workflow.measurementCondition(1), 2);
    EXPECT_TRUE(workflow.conditionChangedInDialog());
    EXPECT_TRUE(workflow.isDialogBlocked());
}

// The condition question goes to the handler the pages install: it gets both rows with their labels,
// choices and current choices, the problem and the remedy; the workflow adopts what the answer
// chooses, and a cancelled question changes nothing.
TEST(WorkFlowTest, TheMismatchQuestionGoesToTheHandlerAndItsAnswerIsAdopted)
{
    struct Case {
        const char* what;
        bool accepted;
        // One answer per row, as a position in that row's choices, with -1 for no choice. For B,
        // position 0 means condition 2, since its list is {2}.
        std::array<int, 2> chosen;
        int condition0, condition1;
        bool changed, warning;
    };
    // In "A takes B's M2", position 2 of {0, 1, 2} and position 0 of {2} both give condition 2, so
    // the warning goes. In "beyond the rows", 3 and 1 lie just past lists of three and one, so the
    // conditions stay 0 and 2.
    const Case cases[] = {
        {"cancelled", false, {{1, 0}}, 0, 2, false, true},
        {"A takes B's M2", true, {{2, 0}}, 2, 2, true, false},
        {"A takes M1: still a mismatch", true, {{1, 0}}, 1, 2, true, true},
        {"nothing chosen", true, {{-1, -1}}, 0, 2, false, true},
        {"beyond the rows", true, {{3, 1}}, 0, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the handler, whose lambda writes to it by reference. Locals end in
        // reverse order, so the list outlives the override.
        QList<WorkFlow::MismatchQuestion> asked;
        const lumeroc::test::ScopedOverride<WorkFlow::MismatchHandler> handler(
            &WorkFlow::setMismatchHandler, [&](const WorkFlow::MismatchQuestion& question, std::array<int, 2>& chosen) {
                asked << question;
                // Filled in for the cancelled row too: its {1, 0} would change A, so the row shows
                // that a false result discards the choices.
                chosen = c.chosen;
                return c.accepted;
            });
        WorkFlow workflow(WorkflowDataAnalysis);
        QList<int> illuminations;
        // Connected before any condition is set, so a signal sent by the plain setters would also
        // land in the list and fail the comparison below.
        QObject::connect(&workflow, &WorkFlow::sgUpdateIllumination, [&](int condition) { illuminations << condition; });
        workflow.setMeasurementConditionEntry(0, {0, 1, 2});
        workflow.setMeasurementConditionEntry(1, {2});
        workflow.setMeasurementCondition(0, 0);
        workflow.setMeasurementCondition(1, 2);

        // ASSERT rather than EXPECT, because first() must not be called on an empty list.
        ASSERT_EQ(asked.size(), 1);
        const WorkFlow::MismatchQuestion& q = asked.first();
        EXPECT_TRUE(q.problem.startsWith(QStringLiteral("Measurement Condition Mismatch."))) << q.problem.toStdString();
        EXPECT_EQ(q.problem, workflow.mismatchWarning());
        // Several choices for A against a single one for B, which A also has, lead to the remedy
        // that names B as the one to match.
        EXPECT_EQ(q.remedy.toStdString(), "\nFor best results, select the measurement condition that matches the "
                                          "data set b.");
        EXPECT_EQ(q.rows[0].label, QStringLiteral("Data set A"));
        EXPECT_EQ(q.rows[1].label, QStringLiteral("Data set B"));
        EXPECT_EQ(q.rows[0].choices,
                  (QStringList{QStringLiteral("M0 (UV Included)"), QStringLiteral("M1 (D50)"), QStringLiteral("M2 (UV Excluded)")}));
        EXPECT_EQ(q.rows[1].choices, QStringList{QStringLiteral("M2 (UV Excluded)")});
        EXPECT_EQ(q.rows[0].current, 0);
        // The current choice is a position as well: B's condition is 2, but it is the first entry
        // of its list.
        EXPECT_EQ(q.rows[1].current, 0);

        EXPECT_EQ(workflow.measurementCondition(0), c.condition0);
        EXPECT_EQ(workflow.measurementCondition(1), c.condition1);
        EXPECT_EQ(workflow.conditionChangedInDialog(), c.changed);
        // A change is announced once, with A's new condition, for example {2} when A takes B's M2.
        // Answers that change nothing send no signal.
        EXPECT_EQ(illuminations, c.changed ? QList<int>{c.condition0} : QList<int>{});
        EXPECT_EQ(!workflow.conditionWarning().isEmpty(), c.warning);
        EXPECT_TRUE(workflow.isDialogBlocked()) << "asked once, not again at once";
    }
}

// Without a handler (no page to ask) nothing opens: the question goes to the log, as a question
// without a handler counts as No, and both data sets keep their conditions and the warning.
TEST(WorkFlowTest, WithoutAMismatchHandlerTheConditionsStayAndNothingOpens)
{
    // A default-constructed handler is empty and counts as no handler at all.
    const lumeroc::test::ScopedOverride<WorkFlow::MismatchHandler> none(&WorkFlow::setMismatchHandler,
                                                                         WorkFlow::MismatchHandler());
    WorkFlow workflow(WorkflowDataAnalysis);
    workflow.setMeasurementConditionEntry(0, {0, 1});
    workflow.setMeasurementConditionEntry(1, {2});
    workflow.setMeasurementCondition(0, 0);
    QStringList opened;
    // A dialog opened by the call below would be closed by this timer inside its own loop.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Keeping the class name lets a failure say which window opened.
            opened << QString::fromLatin1(modal->metaObject()->className());
            // Closing it ends the window's own loop; otherwise the test would hang instead of
            // failing.
            modal->close();
        }
    });
    workflow.setMeasurementCondition(1, 2);
    // This check catches a window that ran its own loop during the call. The one after
    // processEvents catches a window that was shown without blocking.
    EXPECT_TRUE(opened.isEmpty()) << opened.join(',').toStdString();
    // Also lets the timer fire if it hasn't yet, while the list its lambda refers to still exists.
    QApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty()) << opened.join(',').toStdString();
    EXPECT_EQ(workflow.measurementCondition(0), 0);
    EXPECT_EQ(workflow.measurementCondition(1), 2);
    EXPECT_FALSE(workflow.conditionChangedInDialog());
    EXPECT_FALSE(workflow.conditionWarning().isEmpty());
    EXPECT_TRUE(lumeroc::test::mainLogText().contains(QStringLiteral("No page asks the workflow's measurement-condition question")))
        << lumeroc::test::mainLogText().right(400).toStdString();
}

// The workflow object opens no box of its own: its messages and its question go to the handler the
// main window installs, with their texts, kinds and buttons; the question's answer is the user's.
TEST(WorkFlowTest, MessagesAndQuestionsGoToTheInstalledHandlerNotToABox)
{
    NoCurrentWorkflow clean;
    // Sets the colour space the charts are compared with, and the "RGB" in the expected texts
    // comes from here.
    lumeroc::test::ScopedWorkflowType type(WorkflowMeasureChart, ChartColorSpaceRGB);
    struct Handed {
        int kind;
        QString text;
        int buttons;
    };
    QList<Handed> handed;
    // The handler reads this by reference, so assigning it later changes the answer to the next
    // question.
    int answer = QMessageBox::No;
    const lumeroc::test::BoxRecorder boxes;
    lumeroc::test::ScopedOverride<WorkFlow::MessageHandler> handler(
        &WorkFlow::setMessageHandler, [&](int kind, const QString& text, int buttons) {
            handed.append({kind, text, buttons});
            return answer;
        });
    WorkFlow measureChart(WorkflowMeasureChart);
    WorkFlow* workflow = &measureChart;

    TestChartInfo cmyk;
    cmyk.setColorSpace(ChartColorSpaceCMYK);
    // A chart of another colour space is reported with an Ok button only and then refused by the
    // exception. The user has no way to accept it.
    EXPECT_THROW(workflow->checkChartColorSpace(cmyk), Exception);
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].kind, int(kMessageCritical));
    EXPECT_EQ(handed[0].buttons, int(QMessageBox::Ok));
    EXPECT_EQ(handed[0].text,
              "Chart not loaded.\n\nChart colorspace (CMYK) does not match the current workflow colorspace (RGB).");

    // A chart without a colour space: a real question, and the chart takes the workflow's space
    // only when the user says Yes.
    handed.clear();
    TestChartInfo unnamed;
    unnamed.setColorSpace(ChartColorSpaceNone);
    // No refuses the chart and leaves it without a colour space, so the same chart raises the
    // question again below. That makes two entries in the list.
    EXPECT_THROW(workflow->checkChartColorSpace(unnamed), Exception);
    answer = QMessageBox::Yes;
    EXPECT_TRUE(workflow->checkChartColorSpace(unnamed));
    EXPECT_EQ(unnamed.colorSpace(), ChartColorSpaceRGB);
    ASSERT_EQ(handed.size(), 2);
    for (const Handed& h : handed) {
        EXPECT_EQ(h.kind, int(kMessageQuestion));
        EXPECT_EQ(h.buttons, int(QMessageBox::Yes | QMessageBox::No));
        EXPECT_TRUE(h.text.startsWith("The colorspace of this workflow is set to RGB.")) << h.text.toStdString();
    }
    // The handler took everything: three messages in all, and no box was opened for any of them.
    EXPECT_EQ(boxes.size(), 0) << boxes.texts().join('|').toStdString();
}

} // namespace
