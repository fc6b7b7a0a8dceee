/*
 * Puts a recording lambda in place of the message presenter and checks what reaches it from
 * MessageBoxRequest::exec() and showWarningMessage(). The first test runs a table of kinds and
 * compares the buttons, default button and text handed over, along with the answer that comes
 * back. The second checks which parent widget a box gets before and after a QMainWindow exists.
 */
#include "MessageBoxRequest.h"

#include "ScopedOverride.h"

#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

using lumeroc::test::ScopedOverride;

// Holds the arguments of one presenter call, so that they can be compared after exec() has
// returned.
struct Shown {
    int kind = 0;
    QWidget* parent = nullptr;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

TEST(MessageBoxes, EachKindPicksItsFunctionAndDefaultButton)
{
    QList<Shown> shown;
    // The lambda keeps a reference to the list, which is therefore declared first and outlives it.
    ScopedOverride<MessagePresenter> presenter(
        &setMessagePresenter, [&shown](int kind, QWidget* parent, const QString& title, const QString& text,
                                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def) {
            shown << Shown{kind, parent, title, text, buttons, def};
            // A constant Yes shows that exec() passes the presenter's result on, even where Ok was
            // the button asked for.
            return int(QMessageBox::Yes);
        });
    // The first button set is what the caller asks for, the second what must arrive: the critical
    // kind asks for Yes and No but shows Ok, while the question keeps both and defaults to No.
    struct Case {
        int kind;
        QMessageBox::StandardButtons buttons;
        int answer;
        QMessageBox::StandardButtons shownButtons;
        QMessageBox::StandardButton defaultButton;
    } cases[] = {
        {kMessageInformation, QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Ok, QMessageBox::NoButton},
        {kMessageWarning, QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Ok, QMessageBox::Cancel},
        {kMessageCritical, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Ok, QMessageBox::NoButton},
        {kMessageQuestion, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No},
        {5, QMessageBox::Ok, 0, {}, QMessageBox::NoButton},
    };
    for (const Case& c : cases) {
        shown.clear();
        MessageBoxRequest request(c.kind, "Title", "Text", c.buttons, nullptr);
        request.appendText(" more");
        EXPECT_EQ(request.exec(), c.answer) << c.kind;
        if (c.kind > 4) {
            EXPECT_TRUE(shown.isEmpty()) << "an unknown kind shows nothing";
            continue;
        }
        ASSERT_EQ(shown.size(), 1) << c.kind;
        EXPECT_EQ(shown[0].kind, c.kind);
        EXPECT_EQ(shown[0].text, "Text more");
        EXPECT_EQ(shown[0].buttons, c.shownButtons) << c.kind;
        EXPECT_EQ(shown[0].defaultButton, c.defaultButton) << c.kind;
    }
}

TEST(MessageBoxes, OnceTheMainWindowExistsTheBoxBelongsToIt)
{
    // Address 1 is only compared, never dereferenced; it differs from both null and a real widget,
    // so a presenter that was not called cannot pass.
    QWidget* owner = reinterpret_cast<QWidget*>(1);
    ScopedOverride<MessagePresenter> presenter(
        &setMessagePresenter, [&owner](int, QWidget* parent, const QString&, const QString&,
                                       QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            owner = parent;
            return int(QMessageBox::Ok);
        });
    QWidget page;
    showWarningMessage(&page, "t", "x", QMessageBox::Ok, QMessageBox::NoButton);
    EXPECT_EQ(owner, &page) << "before the main window: the caller's parent";
    EXPECT_EQ(mainWindowHandle(), 0u);

    QMainWindow main;
    main.menuBar()->addMenu("File");
    // The arguments are the same as before, so the new owner can only come from the main window.
    showWarningMessage(&page, "t", "x", QMessageBox::Ok, QMessageBox::NoButton);
    EXPECT_EQ(owner, &main);
    EXPECT_NE(mainWindowHandle(), 0u);
}

} // namespace
