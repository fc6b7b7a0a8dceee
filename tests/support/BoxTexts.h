// The message boxes the program opens through its presenter (MessageBoxes.h) while the object
// lives, each answered with OK and its text kept: the object is the list of the texts, in order.
// Declare it after what the test reads the texts with, so that the presenter is put back first.
// For test targets that link the program's core. Header only.
#pragma once

#include "MessageBoxes.h"
#include "ScopedOverride.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace lumeroc::test {

class BoxTexts : public QStringList
{
public:
    BoxTexts() = default;
    BoxTexts(const BoxTexts&) = delete;
    BoxTexts& operator=(const BoxTexts&) = delete;

private:
    ScopedOverride<MessagePresenter> m_presenter{
        &setMessagePresenter, [this](int, QWidget*, const QString&, const QString& text, QMessageBox::StandardButtons,
                                     QMessageBox::StandardButton) {
            *this << text;
            return int(QMessageBox::Ok);
        }};
};

// The boxes of a page that offers to copy a dropped file into the workspace: every question is
// answered No and not kept (the copy is declined), every other box is kept with its kind
// (kMessageWarning, ...) and text and answered with OK. Declared as BoxTexts is.
struct KeptBox {
    int kind;
    QString text;
};

class QuestionDecliningBoxes : public QList<KeptBox>
{
public:
    QuestionDecliningBoxes() = default;
    QuestionDecliningBoxes(const QuestionDecliningBoxes&) = delete;
    QuestionDecliningBoxes& operator=(const QuestionDecliningBoxes&) = delete;

    QStringList texts() const
    {
        QStringList all;
        for (const KeptBox& box : *this)
            all << box.text;
        return all;
    }

private:
    ScopedOverride<MessagePresenter> m_presenter{
        &setMessagePresenter, [this](int kind, QWidget*, const QString&, const QString& text,
                                     QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            if (kind == kMessageQuestion)
                return int(QMessageBox::No);
            *this << KeptBox{kind, text};
            return int(QMessageBox::Ok);
        }};
};

} // namespace lumeroc::test
