#pragma once

#include "QuorlenDialog.h"

class QAbstractButton;
class QCheckBox;

// A QuorlenDialog with a "Do not show again." check box. An accepting answer given with the box
// ticked is remembered in the user's settings under the message text and answered from there after
// that, without showing anything; a cancelling answer is never remembered.
class ConfirmationMessage : public QuorlenDialog
{
    Q_OBJECT

public:
    ConfirmationMessage(QMessageBox::Icon icon, const QString& title, const QString& text, const QString& checkBoxText,
                        QMessageBox::StandardButtons buttons, QWidget* parent);
    ConfirmationMessage(const QString& text, const QString& informativeText, QWidget* parent,
                        QMessageBox::StandardButtons buttons);

    int storedAnswer() const;
    void storeAnswer(int answer);
    bool isAnswerPending() const { return storedAnswer() == -1; }

    QCheckBox* checkBox() const { return m_checkBox; }

    int exec() override;
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addCheckBox(const QString& text);
    // Stores the answer when the box is ticked and the button does not cancel.
    void rememberAnswer(QAbstractButton* clicked, int result);

    QString m_key;
    QCheckBox* m_checkBox = nullptr;
};
