/*
 * Holds the parts of a message box until exec() passes them to the matching show function, so
 * title and text can still change before then.
 */
#include "MessageBoxRequest.h"

MessageBoxRequest::MessageBoxRequest(int kind, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons, QWidget* parent)
    : m_kind(kind), m_title(title), m_text(text), m_buttons(buttons), m_parent(parent)
{
}

int MessageBoxRequest::exec()
{
    switch (m_kind) {
    case kMessageInformation: return showInformationMessage(m_parent, m_title, m_text, m_buttons, QMessageBox::NoButton);
    case kMessageWarning: return showWarningMessage(m_parent, m_title, m_text, m_buttons, QMessageBox::Cancel);
    // The stored buttons are not used for this kind; the box gets Ok whatever the constructor was
    // given.
    case kMessageCritical: return showCriticalMessage(m_parent, m_title, m_text, QMessageBox::Ok);
    case kMessageQuestion: return showQuestionMessage(m_parent, m_title, m_text, m_buttons, QMessageBox::No);
    default: return 0;
    }
}
