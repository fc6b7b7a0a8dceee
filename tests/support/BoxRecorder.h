// The message boxes the program opens through its presenter (MessageBoxes.h) while the object
// lives, each kept with its kind (kMessageWarning, ...), title, text, buttons and default button,
// in order: the object is the list of them. Every box is answered with the recorder's answer (No
// unless told: a question is declined, a note closed). The boxes never show, so a test that needs
// no window uses it too; a window test that clicks the real boxes reads them from the WindowDriver
// instead. Declare it after what the test reads the boxes with, so that the presenter is put back
// first. For test targets that link the program's core. Header only.
#pragma once

#include "MessageBoxes.h"
#include "ScopedOverride.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace lumeroc::test {

struct RecordedBox {
    int kind;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::NoButton;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

class BoxRecorder : public QList<RecordedBox>
{
public:
    explicit BoxRecorder(int answer = QMessageBox::No)
        : m_answer(answer)
    {
    }
    // Each box answered by `answerOf` given its kind (see setAnswerByKind).
    explicit BoxRecorder(std::function<int(int kind)> answerOf)
        : m_answer(QMessageBox::No)
        , m_answerOf(std::move(answerOf))
    {
    }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    // The answer of every box from now on.
    void setAnswer(int answer)
    {
        m_answer = answer;
        m_answerOf = nullptr;
    }
    // From now on each box, once kept, is answered by `answerOf` given its kind (the box itself is
    // last() of the list, for an answer by its text or buttons); it may throw, as a failing
    // presenter would.
    void setAnswerByKind(std::function<int(int kind)> answerOf) { m_answerOf = std::move(answerOf); }

    // The texts of the boxes, in order.
    QStringList texts() const
    {
        QStringList all;
        for (const RecordedBox& box : *this)
            all << box.text;
        return all;
    }
    // The titles of the boxes, in order.
    QStringList titles() const
    {
        QStringList all;
        for (const RecordedBox& box : *this)
            all << box.title;
        return all;
    }
    // "kind: text" of each box (the kind as its number), in order.
    QStringList kindedTexts() const
    {
        QStringList all;
        for (const RecordedBox& box : *this)
            all << QStringLiteral("%1: %2").arg(box.kind).arg(box.text);
        return all;
    }
    // "title: text" of each box, in order.
    QStringList titledTexts() const
    {
        QStringList all;
        for (const RecordedBox& box : *this)
            all << box.title + QStringLiteral(": ") + box.text;
        return all;
    }

private:
    int m_answer;
    std::function<int(int)> m_answerOf;
    ScopedOverride<MessagePresenter> m_presenter{
        &setMessagePresenter, [this](int kind, QWidget*, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton) {
            *this << RecordedBox{kind, title, text, buttons, defaultButton};
            return m_answerOf ? m_answerOf(kind) : m_answer;
        }};
};

} // namespace lumeroc::test
