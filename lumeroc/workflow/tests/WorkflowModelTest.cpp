/*
 * Checks the workflow type and colour space that WorkflowModel holds for the whole process, and
 * its tables of type and step names. The pair is set and read through static calls that emit
 * nothing; a model instance announces it when emitWorkflowTypeChanged is called. The name test
 * runs one loop over two rows of function pointers, so types and steps meet the same rules.
 */
#include "WorkflowModel.h"

#include "ScopedWorkflowType.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(WorkflowModelTest, CurrentTypeAndColourSpaceChangeWithoutSignals)
{
    // Needs the untouched start values, so a test that ran earlier in the same process and left
    // another type set would make this fail.
    EXPECT_EQ(WorkflowModel::currentWorkflowType(), WorkflowUnknown);
    EXPECT_EQ(WorkflowModel::currentColorSpace(), -1);

    // Puts the pair back however the test ends.
    const lumeroc::test::ScopedWorkflowType restore(WorkflowModel::currentWorkflowType(), WorkflowModel::currentColorSpace());
    WorkflowModel model(nullptr, nullptr, nullptr);
    QSignalSpy changed(&model, &WorkflowModel::sgWorkFlowTypeChanged);
    QSignalSpy updateView(&model, &WorkflowModel::sgWorkFlowTypeChangedUpdateView);

    // Neither the repeated pair nor the later change of colour space alone (1 to 2) may reach the
    // spies.
    WorkflowModel::setCurrentWorkflowType(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    WorkflowModel::setCurrentWorkflowType(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    EXPECT_EQ(WorkflowModel::currentWorkflowType(), 6);
    EXPECT_EQ(WorkflowModel::currentColorSpace(), 1);
    WorkflowModel::setCurrentWorkflowType(WorkflowPrinterProfileDod, ChartColorSpaceCMYK1);
    EXPECT_EQ(WorkflowModel::currentColorSpace(), 2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(updateView.count(), 0);

    model.emitWorkflowTypeChanged();
    ASSERT_EQ(updateView.count(), 1);
    EXPECT_EQ(updateView.at(0).at(0).value<eWorkflowType>(), WorkflowPrinterProfileDod);
    EXPECT_EQ(updateView.at(0).at(1).toInt(), 2);
}

// Names and codes agree both ways: a name read back gives the lowest code that carries it (several
// steps share a name), and only an exact name gives a code at all.
TEST(WorkflowModelTest, NamesAndCodesAgree)
{
    struct Table
    {
        const char* what;
        QString (*name)(int);
        int (*code)(const QString&);
        bool sharesNames;
    };
    const Table tables[] = {
        {"type", &WorkflowModel::typeName, [](const QString& n) { return int(WorkflowModel::typeFromName(n)); }, false},
        {"step", &WorkflowModel::stepName, [](const QString& n) { return int(WorkflowModel::stepFromName(n)); }, true},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.what);
        int named = 0, shared = 0;
        for (int code = 0; code < 100; ++code) {
            const QString name = t.name(code);
            if (name.isEmpty())
                continue;
            ++named;
            int lowest = 0;
            // Ends at the latest at code itself, which carries the name. If codes 3 and 7 shared a
            // name, code 7 would find lowest 3 and add one to shared.
            while (t.name(lowest) != name)
                ++lowest;
            shared += lowest < code;
            EXPECT_EQ(t.code(name), lowest) << name.toStdString();
            // Flips the case whichever way the name is written; 0 is the answer for no match.
            EXPECT_EQ(t.code(name.toLower() == name ? name.toUpper() : name.toLower()), 0) << name.toStdString();
            EXPECT_EQ(t.code(name + " "), 0) << name.toStdString();
        }
        EXPECT_GT(named, 1);
        EXPECT_EQ(t.code(QString()), 0);
        EXPECT_EQ(t.code(QStringLiteral("NoSuchName")), 0);
        EXPECT_TRUE(t.name(-1).isEmpty());
        EXPECT_TRUE(t.name(1000).isEmpty());
        if (t.sharesNames) {
            EXPECT_GT(shared, 0) << "no shared name, so the lowest-code rule went untried";
        }
    }
}
