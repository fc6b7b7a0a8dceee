// The dialogs (mismatch resolution, measurement condition, style sheet editor), the strings
// factory, the override cursor and the application style.
#include "Customization.h"
#include "Logger.h"
#include "MainLogText.h"
#include "OverrideCursor.h"
#include "QOcProxyStyle.h"
#include "ImportDeclareAndConvertDialog.h"
#include "ResolveMismatchDialog.h"
#include "SelectMeasurementConditionDialog.h"
#include "StringsFactory.h"
#include "StyleSheetEditor.h"
#include "ui_StyleSheetEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Runs the action on the dialog once its modal loop has started.
void whenShown(QDialog& dialog, std::function<void(QDialog&)> action)
{
    // A zero timer fires only when an event loop runs, so this has to be called before exec(). The
    // action is captured by value because the parameter is gone by then; the dialog is captured by
    // reference, and passing it as context drops the call if it is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, action] { action(dialog); });
}

// The import-as choices a caller might offer: a declared standard converts to KVGA only.
QMap<int, QString> kvgaOnly(int declared, int target)
{
    // QMap sorts by key, which fixes the order of the entries. For declared 2 and target 1 the
    // result is {1: "KVGA (recommended)", 2: "own (no conversion)"}; for declared 1 the own entry
    // stands alone.
    QMap<int, QString> choices{{declared, QStringLiteral("own (no conversion)")}};
    if (declared != 1)
        choices.insert(1, target == 1 ? QStringLiteral("KVGA (recommended)") : QStringLiteral("KVGA"));
    return choices;
}

TEST(ImportDeclareAndConvertDialog, ImportModeOffersOnlyTheConversionsTheCallerKnows)
{
    ImportDeclareAndConvertDialog dialog(&kvgaOnly);
    dialog.setPrompt(QStringLiteral("Which standard?"));
    dialog.setMode(1, QStringLiteral("Measurement file"));
    dialog.setTargetCalibration(1);
    dialog.setDeclaredCalibration(2);   // the list is still empty: only stored
    dialog.setDeclareChoices({{2, QStringLiteral("HKDI - Halvirk")}});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import and Convert Measurements"));
    EXPECT_EQ(dialog._inputLbl->text(), QStringLiteral("Measurement file:"));
    // isHidden() reads the widget's own hidden flag, so it gives an answer although the dialog is
    // never shown here. isVisible() would be false for every child.
    EXPECT_FALSE(dialog._importAsCbx->isHidden());
    // kvgaOnly(2, 1) answers keys 1 and 2, so KVGA comes first at index 0 and the unconverted
    // choice second.
    ASSERT_EQ(dialog._importAsCbx->count(), 2);
    EXPECT_EQ(dialog._importAsCbx->itemText(0), QStringLiteral("KVGA (recommended)"));
    EXPECT_EQ(dialog.importCalibration(), 1) << "the recommended standard is current";
    EXPECT_EQ(dialog.declaredCalibration(), 2);
}

TEST(ImportDeclareAndConvertDialog, DeclareModeAsksOnlyForTheStandardAndConvertsNothing)
{
    ImportDeclareAndConvertDialog dialog(&kvgaOnly);
    dialog.setPrompt(QStringLiteral("Which standard?"));
    dialog.setMode(0, QString());
    // Keys and list positions differ here: 0, 2 and 3 stand at indexes 0, 1 and 2.
    dialog.setDeclareChoices({{0, QStringLiteral("Unknown")}, {2, QStringLiteral("HKDI - Halvirk")},
                              {3, QStringLiteral("KVDI - Torvane Legacy")}});
    dialog.setDeclaredCalibration(0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Declare and Convert Measurements"));
    EXPECT_EQ(dialog._inputLbl->text(), QStringLiteral("Declare as calibration:"));
    EXPECT_TRUE(dialog._importAsCbx->isHidden());
    EXPECT_TRUE(dialog._importAsLbl->isHidden());
    EXPECT_EQ(dialog._promptLbl->text(), QStringLiteral("Which standard?"));
    // The user picks KVDI and confirms: declared and imported as KVDI, nothing converted.
    whenShown(dialog, [](QDialog& shown) {
        auto& d = static_cast<ImportDeclareAndConvertDialog&>(shown);
        // Setting the index from code does not emit activated(), which Qt keeps for a choice made
        // by the user. The signal is therefore emitted by hand to run the dialog's reaction to a
        // pick.
        d._declareAsCbx->setCurrentIndex(2);
        emit d._declareAsCbx->activated(2);
        d.buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    // exec() blocks until the queued action has clicked OK; without that action the test would
    // hang here.
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    // Index 2 is the entry with key 3, so the answer is the key and not the position. In this mode
    // the import standard follows the declared one.
    EXPECT_EQ(dialog.declaredCalibration(), 3);
    EXPECT_EQ(dialog.importCalibration(), 3);

    // The timer fires once, so the second run of the same dialog needs its own action.
    whenShown(dialog, [](QDialog& shown) {
        static_cast<ImportDeclareAndConvertDialog&>(shown).buttonBox->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

// ---- mismatch resolution --------------------------------------------------------------------

TEST(ResolveMismatchDialog, ASideWithOneChoiceShowsALabelAndAnswersZero)
{
    ResolveMismatchDialog dialog(nullptr);
    dialog.loadChoices(1, {"M1 - D50"});
    // With a single choice, preselecting it does not bring up the Cancel button, unlike the list
    // of three in the next test.
    dialog.setCurrentChoice(1, 0);
    EXPECT_EQ(dialog.form().singleChoiceA->text(), "M1 - D50");
    EXPECT_TRUE(dialog.form().multiChoiceA->isHidden());
    EXPECT_FALSE(dialog.form().singleChoiceA->isHidden());
    EXPECT_EQ(dialog.currentChoice(1), 0);
    EXPECT_TRUE(dialog.form().buttonBox->button(QDialogButtonBox::Cancel)->isHidden());
}

TEST(ResolveMismatchDialog, ASideWithThreeChoicesTakesAPreselectionBelowItsCount)
{
    ResolveMismatchDialog dialog(nullptr);
    dialog.loadChoices(2, {"M0", "M1", "M2"});
    // A freshly loaded list starts on its first entry without any preselection.
    EXPECT_EQ(dialog.currentChoice(2), 0);
    EXPECT_TRUE(dialog.form().singleChoiceB->isHidden());
    // Three choices have the indexes 0 to 2, so 3 is the first value out of range. It is ignored:
    // the selection stays at 0 and Cancel stays hidden.
    dialog.setCurrentChoice(2, 3);
    EXPECT_EQ(dialog.currentChoice(2), 0);
    EXPECT_TRUE(dialog.form().buttonBox->button(QDialogButtonBox::Cancel)->isHidden());
    // An accepted preselection in a list with several choices also makes Cancel available.
    dialog.setCurrentChoice(2, 2);
    EXPECT_EQ(dialog.currentChoice(2), 2);
    EXPECT_FALSE(dialog.form().buttonBox->button(QDialogButtonBox::Cancel)->isHidden());
    // Only the upper bound is refused: -1 goes through and leaves the side with nothing selected.
    dialog.setCurrentChoice(2, -1);
    EXPECT_EQ(dialog.currentChoice(2), -1);
}

TEST(ResolveMismatchDialog, CaptionsEmptyListsAndUnknownSides)
{
    ResolveMismatchDialog dialog(nullptr);
    dialog.setChoiceLabel(1, "Measurements");
    // Side 3 does not exist, so the call must change nothing; label B still shows its placeholder
    // text afterwards.
    dialog.setChoiceLabel(3, "Nothing");
    EXPECT_EQ(dialog.form().labelA->text(), "Measurements:");
    EXPECT_EQ(dialog.form().labelB->text(), "<LabelB>:");

    // An empty list leaves the placeholder text in place, answers -1 instead of 0, and writes a
    // line to the main log. A caller can thus tell "no choices" from "first choice".
    dialog.loadChoices(1, {});
    EXPECT_EQ(dialog.form().singleChoiceA->text(), "<ChoiceA>");
    EXPECT_EQ(dialog.currentChoice(1), -1);
    EXPECT_TRUE(lumeroc::test::mainLogText().contains("ResolveMismatchDialog::loadChoices(): no choices."));

    dialog.loadChoices(2, {"A", "B"});
    // A side other than 1 and 2 has no choice at all.
    EXPECT_EQ(dialog.currentChoice(0), -1);
    EXPECT_EQ(dialog.currentChoice(3), -1);
}

TEST(ResolveMismatchDialog, OkConfirmsAndEscapeRejects)
{
    ResolveMismatchDialog dialog(nullptr);
    dialog.loadChoices(1, {"M0", "M2"});
    // The key goes to the dialog itself, where QDialog turns Escape into reject(). The dialog is
    // then run a second time to show that OK still accepts after a rejected run.
    whenShown(dialog, [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    whenShown(dialog, [](QDialog& d) {
        static_cast<ResolveMismatchDialog&>(d).form().buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

// ---- measurement condition ------------------------------------------------------------------

TEST(SelectMeasurementConditionDialog, TheSelectionFollowsTheLastButtonSwitchedOn)
{
    // One row per way of leaving the dialog: the action, the condition selected afterwards, and
    // the value of exec(), which is 1 for Accepted and 0 for Rejected.
    struct Case {
        const char* what;
        std::function<void(SelectMeasurementConditionDialog&)> act;
        int expected;
        int result;
    };
    // The selection and the result are independent. "M2 then Escape" is rejected with 0 and still
    // reports condition 2, so a caller has to look at the result before using the selection.
    const Case cases[] = {
        {"OK at once", [](SelectMeasurementConditionDialog& d) { d._buttonBox->button(QDialogButtonBox::Ok)->click(); }, 0, 1},
        {"M2 then OK",
         [](SelectMeasurementConditionDialog& d) {
             d._M2Button->click();
             d._buttonBox->button(QDialogButtonBox::Ok)->click();
         },
         2, 1},
        {"M2 then Escape",
         [](SelectMeasurementConditionDialog& d) {
             d._M2Button->click();
             QTest::keyClick(&d, Qt::Key_Escape);
         },
         2, 0},
        {"M1, M0 again, close",
         [](SelectMeasurementConditionDialog& d) {
             // Going to M1 and back to M0 must end at 0, which shows that the last button switched
             // on counts. close() ends the modal loop as a rejection.
             d._M1Button->click();
             d._M0Button->click();
             d.close();
         },
         0, 0},
    };
    for (const Case& c : cases) {
        // A new dialog for each row, so that every case starts from M0 and no selection carries
        // over.
        SelectMeasurementConditionDialog dialog;
        EXPECT_TRUE(dialog._M0Button->isChecked()) << c.what;
        EXPECT_TRUE(dialog._buttonBox->button(QDialogButtonBox::Cancel)->isHidden()) << c.what;
        // Capturing the row by reference is sound because exec() returns, with the action done,
        // before the loop moves on.
        whenShown(dialog, [&c](QDialog& d) { c.act(static_cast<SelectMeasurementConditionDialog&>(d)); });
        EXPECT_EQ(dialog.exec(), c.result) << c.what;
        EXPECT_EQ(dialog.selectedCondition(), c.expected) << c.what;
        EXPECT_TRUE(dialog._buttonBox->button(QDialogButtonBox::Cancel)->isHidden()) << c.what;
    }
}

// ---- style sheet editor ---------------------------------------------------------------------

TEST(StyleSheetEditor, ShowsAppliesAndRestoresTheSheetInForce)
{
    // The style sheet belongs to the whole application, so the previous one is kept and put back
    // at the end for the tests that follow.
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet("QLabel { color: red; }");
    {
        StyleSheetEditor editor(nullptr);
        EXPECT_EQ(editor.form().styleTextEdit->toPlainText(), "QLabel { color: red; }");
        EXPECT_TRUE(editor.form().applyButton->isEnabled());
        editor.form().styleTextEdit->setPlainText("QLabel { color: blue; }");
        // The blue sheet was typed but never applied, so choosing the entry fetches the red one
        // still in force and drops the edit. The signal is emitted by hand because no user
        // operates the combo box.
        emit editor.form().styleSheetCombo->activated(QStringLiteral("stylesheet"));
        EXPECT_EQ(editor.form().styleTextEdit->toPlainText(), "QLabel { color: red; }");
        // Applying an empty text is allowed and clears the application's sheet.
        editor.form().styleTextEdit->setPlainText(QString());
        editor.form().applyButton->click();
        EXPECT_TRUE(qApp->styleSheet().isEmpty());
    }
    qApp->setStyleSheet(before);
}

// ---- strings factory ------------------------------------------------------------------------

// Translates every text of the strings factory's context (the one the catalogues hold its texts
// under) by wrapping it in brackets.
class BracketTranslator : public QTranslator
{
public:
    // The base class calls itself empty while no catalogue is loaded. This one makes its answers
    // in code, so it has to say otherwise.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        // A null string means "no translation here", and Qt then falls back to other translators
        // or the source text. Only the factory's context gets brackets.
        return QByteArray(context) == "StringsFactory" ? QString("[%1]").arg(QString::fromUtf8(sourceText)) : QString();
    }
};

TEST(StringsFactory, FillsOnceWithTheTranslatorsInstalledAndForgetsItselfWhenDeleted)
{
    // instance() creates the object without texts; they stay empty until initialize() is called.
    StringsFactory* factory = StringsFactory::instance();
    EXPECT_EQ(StringsFactory::instance(), factory);
    EXPECT_TRUE(factory->patchSets.isEmpty());
    EXPECT_TRUE(factory->noneText.isEmpty());

    factory->initialize();
    // The tool tip is a template: its placeholder is filled with the file name at the point of
    // use.
    EXPECT_EQ(factory->dataFileToolTip.arg("chart.mxf"),
              "Drag the file chart.mxf to the desired workflow button below or double click on it to load the data ");
    EXPECT_EQ(factory->measurementGeometry, "45 : 0");

    BracketTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The texts are stored as finished strings by initialize(), so a translator installed later
    // cannot reach them.
    EXPECT_EQ(factory->patchSets, "Patch Sets"); // installed afterwards: no effect
    delete factory;

    // A later call makes a new object rather than answering the freed one.
    StringsFactory* again = StringsFactory::instance();
    EXPECT_TRUE(again->patchSets.isEmpty());
    again->initialize();
    EXPECT_EQ(again->patchSets, "[Patch Sets]");
    // The geometry text has no brackets even with the translator in place, so it does not depend
    // on the language.
    EXPECT_EQ(again->measurementGeometry, "45 : 0");
    QCoreApplication::removeTranslator(&translator);
    // Deleted again so that no filled instance is left behind for another test.
    delete again;
}

// ---- override cursor ------------------------------------------------------------------------

Qt::CursorShape currentOverride()
{
    // Qt answers null when no override is set. BitmapCursor can stand for that because these tests
    // set only the wait and arrow shapes.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor; // Bitmap: none
}

TEST(OverrideCursor, GuardsNestAndUnwindOnExceptions)
{
    {
        // Qt keeps override cursors on a stack. Each guard has to take off exactly its own entry,
        // so leaving the inner scope brings back the wait cursor instead of clearing everything.
        OverrideCursor wait(Qt::WaitCursor);
        EXPECT_EQ(currentOverride(), Qt::WaitCursor);
        {
            OverrideCursor arrow(Qt::ArrowCursor);
            EXPECT_EQ(currentOverride(), Qt::ArrowCursor);
        }
        EXPECT_EQ(currentOverride(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    try {
        // The throw leaves the scope without reaching its end, so only the guard's destructor can
        // restore the cursor.
        OverrideCursor wait(Qt::WaitCursor);
        throw std::runtime_error("unreadable file");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// ---- application style ----------------------------------------------------------------------

TEST(QOcProxyStyle, SwitchesOffFourHintsAndKeepsTheNativeAnswerForTheRest)
{
    QOcProxyStyle style;
    QProxyStyle native;
    QComboBox combo;
    for (QStyle::StyleHint hint : {QStyle::SH_Menu_SubMenuPopupDelay, QStyle::SH_ComboBox_Popup,
                                   QStyle::SH_Menu_SloppySubMenus, QStyle::SH_UnderlineShortcut}) {
        EXPECT_EQ(style.styleHint(hint), 0) << hint;
        // Asked again with a widget, since a style may answer differently when it knows which
        // widget is meant.
        EXPECT_EQ(style.styleHint(hint, nullptr, &combo), 0) << hint;
    }
    for (QStyle::StyleHint hint : {QStyle::SH_Menu_Scrollable, QStyle::SH_ScrollBar_MiddleClickAbsolutePosition,
                                   QStyle::SH_Slider_AbsoluteSetButtons, QStyle::SH_ToolTip_WakeUpDelay}) {
        // Compared with a plain proxy style instead of fixed numbers, because these answers depend
        // on the platform's style.
        EXPECT_EQ(style.styleHint(hint), native.styleHint(hint)) << hint;
    }
}

} // namespace
