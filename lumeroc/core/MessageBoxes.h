#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// The program's simple message boxes. Each blocks in a modal loop until the box is closed and
// returns the pressed button. Once the main window exists a box is modal to it (the parent given is
// used before then and when no main window is found).
enum eMessageBoxKind : int { kMessageInformation = 1, kMessageWarning = 2, kMessageCritical = 3, kMessageQuestion = 4 };

int showInformationMessage(QWidget* parent, const QString& title, const QString& text,
                           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
int showWarningMessage(QWidget* parent, const QString& title, const QString& text,
                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
int showQuestionMessage(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
// An error box; shows the buttons asked for and no default button.
int showCriticalMessage(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons);

// A failure's message for a box, then (after a blank line) why, when the failing call said: the file
// and the system's cause of a failed save. The message alone when reason is empty.
QString withReason(const QString& text, const QString& reason);

// The native id of the main window (the first top-level widget with a menu bar), 0 when none.
quintptr mainWindowHandle();

// Shows the boxes in place of the four functions above (tests install one through ScopedOverride).
// It gets the kind, the parent the box would have, title, text, buttons and default button, and
// answers the pressed button. Answers the presenter it replaced; an empty one shows real boxes.
using MessagePresenter = std::function<int(int kind, QWidget* parent, const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)>;
MessagePresenter setMessagePresenter(MessagePresenter presenter);
