// The G7 report options as a user fills them in: the six name lists kept in the workflow settings
// (written the moment a name is added or removed, whatever the dialog's answer), the preselected
// first names, a caller's name that is not stored, the date and the description in the record.
#include "IDEAllianceOptionsDialog.h"
#include "ScopedOverride.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "WorkflowSettings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using lumeroc::test::ScopedOverride;

namespace {

// Runs the options dialog against the real settings object, driving its child widgets by object
// name and reading the outcome from two places: dialog.info() for the record, and WorkflowSettings
// for the stored lists. Every test starts with the six lists empty, and the name prompt is
// replaced by a queue, so a plus button takes its answer from there instead of waiting for a user.
// A test therefore fills the queue before it clicks plus.
class IDEAllianceOptionsTest : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override
    {
        lumeroc::test::TempHomeTest::SetUp();
        WorkflowSettings* s = WorkflowSettings::instance();
        // The six setters share one signature, so a single loop over member pointers can clear
        // them all. A list added to the settings needs its setter here, or names could carry into
        // a test that counts on none.
        for (auto write : {&WorkflowSettings::setCompanyNames, &WorkflowSettings::setLocationNames,
                           &WorkflowSettings::setClientNames, &WorkflowSettings::setBrandNames,
                           &WorkflowSettings::setJobIDNames, &WorkflowSettings::setSubstrateNames})
            (s->*write)({});
    }
    template <typename T>
    static T* child(QWidget& dialog, const char* name)
    {
        // Both the type and the object name must match, otherwise findChild gives null. The
        // expectation does not end the test, but it puts the missing widget's name in the log
        // before a caller uses the pointer.
        T* w = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QStringList answers;
    // Each prompt takes one answer from the front; an exhausted queue gives a null string, which
    // counts as cancelling. The lambda reads answers through this, so the queue is declared first
    // and outlives the override.
    ScopedOverride<IDEAllianceOptionsDialog::NameInput> input{
        &IDEAllianceOptionsDialog::setNameInput,
        [this](QWidget*, const QString&, const QString&) { return answers.isEmpty() ? QString() : answers.takeFirst(); }};
};

} // namespace

TEST_F(IDEAllianceOptionsTest, EmptyListsLeaveTheRecordEmptyButTheDate)
{
    IDEAllianceOptionsInfo fresh;
    IDEAllianceOptionsDialog dialog(fresh, nullptr);
    dialog.show();
    for (const char* list : {"cbCompany", "cbLocation", "cbClient", "cbBrand", "cbJobID", "cbSubstrate"})
        EXPECT_EQ(0, child<QComboBox>(dialog, list)->count()) << list;
    for (const char* minus : {"btnCompanyMinus", "btnSubstrateMinus"})
        EXPECT_FALSE(child<QPushButton>(dialog, minus)->isEnabled()) << minus;
    IDEAllianceOptionsInfo out;
    out = dialog.info();
    EXPECT_TRUE(out.company.isEmpty() && out.location.isEmpty() && out.client.isEmpty() && out.brand.isEmpty()
                && out.jobID.isEmpty() && out.substrate.isEmpty() && out.description.isEmpty());
    EXPECT_EQ(QDate::currentDate().toString(Qt::TextDate), out.printedOn);
    // Another day of printing.
    child<QDateEdit>(dialog, "dateEditPrintedOn")->setDate(QDate(2026, 3, 5));
    EXPECT_EQ(QDate(2026, 3, 5).toString(Qt::TextDate), dialog.info().printedOn);
}

TEST_F(IDEAllianceOptionsTest, AddingAndRemovingNamesWritesTheListsAtOnce)
{
    WorkflowSettings* s = WorkflowSettings::instance();
    // Three names go in and two are kept. Only a truly empty string is dropped: the name of three
    // blanks added below stays.
    s->setCompanyNames({QStringLiteral("Alpha"), QString(), QStringLiteral("beta")});
    EXPECT_EQ((QStringList{QStringLiteral("Alpha"), QStringLiteral("beta")}), s->companyNames()) << "empty entries dropped";
    IDEAllianceOptionsInfo fresh;
    {
        IDEAllianceOptionsDialog dialog(fresh, nullptr);
        dialog.show();
        auto* company = child<QComboBox>(dialog, "cbCompany");
        EXPECT_EQ(QStringLiteral("Alpha"), dialog.info().company) << "the first stored name is preselected";
        // A name the list holds is stored again, names differing in case are two, blanks are a name;
        // a cancelled input adds nothing.
        answers = QStringList{QStringLiteral("Alpha"), QStringLiteral("ALPHA"), QStringLiteral("   "), QString()};
        // One click per queued answer: the stored list grows from two names to three, four and
        // five, and the null answer leaves it at five with the blank name still selected.
        for (int i = 0; i < 4; ++i)
            child<QPushButton>(dialog, "btnCompanyPlus")->click();
        EXPECT_EQ((QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("ALPHA"),
                               QStringLiteral("   ")}),
                  s->companyNames());
        EXPECT_EQ(QStringLiteral("   "), dialog.info().company);
        // Picking the second entry, then removing it: the first remaining name is selected.
        company->setCurrentIndex(1);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand.
        emit company->activated(1);
        EXPECT_EQ(QStringLiteral("beta"), dialog.info().company);
        child<QPushButton>(dialog, "btnCompanyMinus")->click();
        EXPECT_EQ((QStringList{QStringLiteral("Alpha"), QStringLiteral("Alpha"), QStringLiteral("ALPHA"), QStringLiteral("   ")}),
                  s->companyNames());
        EXPECT_EQ(QStringLiteral("Alpha"), dialog.info().company);
        // Removing "Alpha" takes its first copy only.
        company->setCurrentIndex(0);
        // Four names become three: one press removes one entry, not every entry with the same
        // text.
        child<QPushButton>(dialog, "btnCompanyMinus")->click();
        EXPECT_EQ((QStringList{QStringLiteral("Alpha"), QStringLiteral("ALPHA"), QStringLiteral("   ")}), s->companyNames());
        // The last substrate removed leaves an empty, disabled group.
        answers = QStringList{QStringLiteral("Gloss 200")};
        child<QPushButton>(dialog, "btnSubstratePlus")->click();
        EXPECT_EQ(QStringLiteral("Gloss 200"), dialog.info().substrate);
        EXPECT_TRUE(child<QPushButton>(dialog, "btnSubstrateMinus")->isEnabled());
        child<QPushButton>(dialog, "btnSubstrateMinus")->click();
        EXPECT_TRUE(dialog.info().substrate.isEmpty());
        EXPECT_FALSE(child<QPushButton>(dialog, "btnSubstrateMinus")->isEnabled());
        auto* description = child<QLineEdit>(dialog, "lineEditDescription");
        description->setText(QStringLiteral("Run 7"));
        // setText does not emit editingFinished, which normally follows Enter or loss of focus, so
        // it is emitted here before the record is read.
        emit description->editingFinished();
        EXPECT_EQ(QStringLiteral("Run 7"), dialog.info().description);
        dialog.reject();
    }
    // Cancel kept the list changes.
    EXPECT_EQ(3, s->companyNames().size());
    EXPECT_TRUE(s->substrateNames().isEmpty());
}

TEST_F(IDEAllianceOptionsTest, ACallersNameNotInTheListIsShownButNotStored)
{
    WorkflowSettings::instance()->setClientNames({QStringLiteral("Stored")});
    IDEAllianceOptionsInfo caller;
    caller.client = QStringLiteral("Visiting");
    // This text is no date, so the dialog cannot take its day from it; the record then carries
    // today's date.
    caller.printedOn = QStringLiteral("long ago");
    IDEAllianceOptionsDialog dialog(caller, nullptr);
    dialog.show();
    auto* clients = child<QComboBox>(dialog, "cbClient");
    // One stored name plus the caller's own; the settings still hold just "Stored".
    EXPECT_EQ(2, clients->count());
    EXPECT_EQ(QStringLiteral("Visiting"), clients->currentText());
    EXPECT_EQ(QStringList{QStringLiteral("Stored")}, WorkflowSettings::instance()->clientNames());
    EXPECT_EQ(QDate::currentDate().toString(Qt::TextDate), dialog.info().printedOn) << "the day of opening";
    lumeroc::test::styledSnapshot(dialog, QStringLiteral("g7-options.png"), QStringLiteral(LUMEROC_STYLESHEET));
}
