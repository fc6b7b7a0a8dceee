/*
 * Runs the program's dialogs with no user at hand. Where an answer is needed, a zero-delay timer
 * is queued before exec(); it fires inside the dialog's own event loop and clicks a button, which
 * lets exec() return. The tests then look at the result, at the widgets and at QSettings, where
 * the start-up preference is kept and where the text of a message is the key for its remembered
 * answer. The version tests set the program-wide version with one call and read it back as text
 * with others.
 */
#include "AppPreferencesDialog.h"
#include "ComboPickerDialog.h"
#include "ConfirmationMessage.h"
#include "ProgramVersion.h"
#include "QuorlenDialog.h"

#include "TempHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Dialogs = lumeroc::test::TempHomeTest;

// Presses a button of the dialog once its modal loop runs; counts how often that happened.
struct Presser {
    // Grows only when the queued call runs, so a total of 2 after two exec() calls proves that
    // both boxes opened.
    int presses = 0;
    // Call this before exec(), which blocks until the click ends it. The box is also the timer's
    // context object, so the queued call is dropped if the box is destroyed first; the presser
    // itself must outlive the loop.
    void press(QMessageBox& box, QMessageBox::StandardButton which, bool tick)
    {
        QTimer::singleShot(0, &box, [this, &box, which, tick] {
            ++presses;
            // The tick has to come before the click, because the click ends the modal loop.
            if (tick)
                box.findChild<QCheckBox*>()->setChecked(true);
            box.button(which)->click();
        });
    }
};

TEST_F(Dialogs, ACancelledAnswerIsNeverRememberedAnAcceptedOneIs)
{
    const QString text = "Place the instrument on the screen.";
    // With an entry left under this key, the first box would count as answered and the pending
    // check below would fail.
    QSettings("Lumeroc", "Lumeroc Display").remove(text);
    Presser presser;
    {
        ConfirmationMessage message(text, "info", nullptr, QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_TRUE(message.isAnswerPending());
        presser.press(message, QMessageBox::Cancel, true);
        EXPECT_EQ(message.exec(), QMessageBox::Cancel);
        EXPECT_TRUE(message.isAnswerPending()) << "ticked, but cancelled";
    }
    {
        ConfirmationMessage message(text, "info", nullptr, QMessageBox::Ok | QMessageBox::Cancel);
        presser.press(message, QMessageBox::Ok, true);
        EXPECT_EQ(message.exec(), QMessageBox::Ok);
    }
    EXPECT_EQ(presser.presses, 2);
    {
        // Another message with the same text shares the answer and shows nothing.
        ConfirmationMessage again(QMessageBox::Question, "Title", text, "Never again", QMessageBox::Ok, nullptr);
        // The second box's ticked Ok is already stored, so this one is answered before exec() is
        // called.
        EXPECT_FALSE(again.isAnswerPending());
        EXPECT_EQ(again.storedAnswer(), int(QMessageBox::Ok));
        QTimer::singleShot(0, &again, [&again] { again.reject(); });   // were it shown, it would not hang
        EXPECT_EQ(again.exec(), QMessageBox::Ok);
        // exec() returned without running a loop, so the timer is still queued. It is run here,
        // while the box it refers to exists.
        QApplication::processEvents();
        EXPECT_FALSE(again.isVisible());
    }
    // A different text is a different key, so the stored Ok does not carry over.
    ConfirmationMessage other("Another question", "info", nullptr, QMessageBox::Ok);
    EXPECT_TRUE(other.isAnswerPending());
}

TEST_F(Dialogs, TheCheckBoxSitsBelowTheMessageLeftOfTheButtons)
{
    ConfirmationMessage message("Text", "info", nullptr, QMessageBox::Ok | QMessageBox::Cancel);
    message.show();
    // Each resize forces a new layout, so the check box has to follow the buttons and not just
    // start in the right place.
    for (int i = 0; i < 3; ++i) {
        message.resize(message.width() + 10, message.height() + 10);
        QApplication::processEvents();
    }
    auto* box = message.findChild<QDialogButtonBox*>();
    QCheckBox* check = message.checkBox();
    EXPECT_EQ(check->text(), "Do not show again.");
    EXPECT_TRUE(check->isVisible());
    // A button's own position is relative to the button box; mapping it into the dialog makes it
    // comparable with the check box.
    const int buttonsLeft = box->button(QDialogButtonBox::Ok)->mapTo(&message, QPoint()).x();
    // The platform style decides whether Ok or Cancel comes first, so the smaller of the two left
    // edges counts.
    EXPECT_LT(check->geometry().right(), qMin(buttonsLeft, box->button(QDialogButtonBox::Cancel)->mapTo(&message, QPoint()).x()));
    // Together the two comparisons ask for overlapping vertical ranges: a check box from 105 to
    // 125 beside a button box from 100 to 130 passes, as 125 >= 100 and 105 <= 130.
    EXPECT_GE(check->geometry().bottom(), box->geometry().top());
    EXPECT_LE(check->geometry().top(), box->geometry().bottom()) << "the same row";
}

TEST_F(Dialogs, InformativeTextsJoinOnTwoLines)
{
    QuorlenDialog one("Text", "First", nullptr, QMessageBox::Ok);
    EXPECT_EQ(one.informativeText(), "First");
    // This constructor takes no title, so the application name stands in for it.
    EXPECT_EQ(one.windowTitle(), QCoreApplication::applicationName());
    QuorlenDialog two("Text", "First", nullptr, QMessageBox::Ok, "Second");
    EXPECT_EQ(two.informativeText(), "First\nSecond");
    QuorlenDialog warning(QMessageBox::Warning, "Title", "Text", nullptr, QMessageBox::Ok, "A", "B");
    EXPECT_EQ(warning.informativeText(), "A\nB");
    EXPECT_EQ(warning.windowTitle(), "Title");
}

TEST_F(Dialogs, TheComboPickerAnswersTheChosenIndex)
{
    ComboPickerDialog picker;
    picker.setPrompt("Pick one");
    picker.addItems({"a", "b", "c"});
    EXPECT_EQ(picker.findChild<QLabel*>("_promptLbl")->text(), "Pick one");
    // Ok is clicked without a choice; the combo box selects its first item when it is filled,
    // hence index 0 below.
    QTimer::singleShot(0, &picker, [&picker] { picker.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click(); });
    EXPECT_EQ(picker.exec(), QDialog::Accepted);
    EXPECT_EQ(picker.currentIndex(), 0);
    // The index is read from the combo box on each call, so it follows a change even after the
    // dialog has closed.
    picker.findChild<QComboBox*>("_choiceCbx")->setCurrentIndex(2);
    EXPECT_EQ(picker.currentIndex(), 2);
}

TEST_F(Dialogs, PreferencesShowTheVersionAndStoreOnlyOnOk)
{
    // Without a stored value the first opening has to show the default.
    QSettings().remove("LaunchTrayAtStartup");
    setProgramVersion(2, 1, 0, 345);
    EXPECT_EQ(programVersionString(), "2.1.0");
    EXPECT_EQ(programVersionStringFull(), "2.1.0.345");

    // Opens a new dialog, reports how the box was ticked on opening, sets it to tick and presses
    // the given button. The label is read after exec(), which is possible because the dialog lives
    // until the lambda returns.
    auto openAndAnswer = [](bool tick, QDialogButtonBox::StandardButton answer, bool* shownTicked) {
        AppPreferencesDialog dialog;
        QTimer::singleShot(0, &dialog, [&dialog, tick, answer, shownTicked] {
            auto* check = dialog.findChild<QCheckBox*>("launchTrayAtStartupChkBox");
            *shownTicked = check->isChecked();
            // Comes after the state was read; the other way round the report would give the test's
            // own value.
            check->setChecked(tick);
            dialog.findChild<QDialogButtonBox*>("buttonBox")->button(answer)->click();
        });
        dialog.exec();
        return dialog.findChild<QLabel*>("versionLbl")->text();
    };
    bool shownTicked = false;
    EXPECT_EQ(openAndAnswer(false, QDialogButtonBox::Cancel, &shownTicked), "Version 2.1.0.345");
    EXPECT_TRUE(shownTicked) << "a fresh profile shows the box ticked";
    EXPECT_FALSE(QSettings().contains("LaunchTrayAtStartup")) << "Cancel stores nothing";
    openAndAnswer(false, QDialogButtonBox::Ok, &shownTicked);
    EXPECT_EQ(QSettings().value("LaunchTrayAtStartup"), QVariant(false));
    // Ticked but cancelled: the false stored by the Ok before must survive.
    openAndAnswer(true, QDialogButtonBox::Cancel, &shownTicked);
    EXPECT_FALSE(shownTicked) << "the stored value shows";
    EXPECT_EQ(QSettings().value("LaunchTrayAtStartup"), QVariant(false));
}

// Missing sections count as 0, a section that is no number counts as 0, and sections after the
// fourth are dropped: "1.x.7.9.11" becomes 1.0.7.9.
TEST(ProgramVersion, ParsedSectionsAndTheBuildsOwn)
{
    struct Case {
        const char* text;
        const char* full;
    } cases[] = {{"2.1.0.345", "2.1.0.345"}, {"3.4", "3.4.0.0"}, {"1.x.7.9.11", "1.0.7.9"}, {"", "0.0.0.0"}};
    for (const Case& c : cases) {
        parseProgramVersion(c.text);
        EXPECT_EQ(programVersionStringFull(), c.full) << c.text;
    }
    parseProgramVersion(builtProgramVersion());
    EXPECT_FALSE(builtProgramVersion().isEmpty());
    // The short text has three sections, so it is compared as the beginning of the built version,
    // which may be longer.
    EXPECT_TRUE(builtProgramVersion().startsWith(programVersionString()));
}

} // namespace
