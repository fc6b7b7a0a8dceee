// The message boxes the program opens through its presenter (MessageBoxes.h) while the object
// lives, each answered with OK and its text kept: the object is the list of the texts, in order.
// Declare it after what the test reads the texts with, so that the presenter is put back first.
// For test targets that link the program's core. Header only.
#pragma once

#include "MessageBoxes.h"
#include "ScopedOverride.h"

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

} // namespace lumeroc::test
