/*
 * Four public functions, one per kind of box, pass their arguments to a single show(), which picks
 * the owner window and then calls either the installed presenter or the matching QMessageBox
 * function. The presenter is process-wide state, so a replacement affects all four kinds until the
 * previous one is put back.
 */
#include "MessageBoxes.h"

#include "ReplaceableFunction.h"
#include "Utilities.h"

#include <QWidget>

#include <utility>

namespace {
using ReplaceablePresenter = ReplaceableFunction<MessagePresenter, &setMessagePresenter>;

// The main window once it exists, so that the box is modal to it; the caller's parent before.
QWidget* ownerFor(QWidget* parent)
{
    // Looked up again at each call, so boxes shown before and after the main window appears get
    // different owners.
    QWidget* main = Utilities::findMainWindow();
    return main ? main : parent;
}

int show(int kind, QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
         QMessageBox::StandardButton defaultButton)
{
    QWidget* owner = ownerFor(parent);
    // The owner is settled before this test, so a presenter receives the main window, not the
    // caller's parent, once one is found.
    if (ReplaceablePresenter::current())
        return ReplaceablePresenter::current()(kind, owner, title, text, buttons, defaultButton);
    switch (kind) {
    case kMessageInformation: return QMessageBox::information(owner, title, text, buttons, defaultButton);
    case kMessageWarning: return QMessageBox::warning(owner, title, text, buttons, defaultButton);
    case kMessageQuestion: return QMessageBox::question(owner, title, text, buttons, defaultButton);
    // Critical boxes land here, as would an unlisted kind; the default button passed in is
    // ignored.
    default: return QMessageBox::critical(owner, title, text, buttons, QMessageBox::NoButton);
    }
}
} // namespace

MessagePresenter setMessagePresenter(MessagePresenter replacement)
{
    return ReplaceablePresenter::replace(std::move(replacement));
}

QString withReason(const QString& text, const QString& reason)
{
    // The two-argument arg() fills both places in one pass, so a "%1" or "%2" inside the text,
    // such as in a file name, is left as it is.
    return reason.isEmpty() ? text : QStringLiteral("%1\n\n%2").arg(text, reason);
}

int showInformationMessage(QWidget* parent, const QString& title, const QString& text,
                           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return show(kMessageInformation, parent, title, text, buttons, defaultButton);
}

int showWarningMessage(QWidget* parent, const QString& title, const QString& text,
                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return show(kMessageWarning, parent, title, text, buttons, defaultButton);
}

int showQuestionMessage(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return show(kMessageQuestion, parent, title, text, buttons, defaultButton);
}

int showCriticalMessage(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons)
{
    return show(kMessageCritical, parent, title, text, buttons, QMessageBox::NoButton);
}

quintptr mainWindowHandle()
{
    QWidget* main = Utilities::findMainWindow();
    // winId() makes Qt create the native window if the widget has none yet, so this call can have
    // that side effect.
    return main ? quintptr(main->winId()) : 0;
}
