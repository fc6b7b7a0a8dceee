#pragma once

#include "MessageBoxes.h"

// A message box built first and shown later: the kind chooses the function and its default button.
class MessageBoxRequest
{
public:
    MessageBoxRequest(int kind, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                      QWidget* parent);

    void setTitle(const QString& title) { m_title = title; }
    void setText(const QString& text) { m_text = text; }
    void appendText(const QString& text) { m_text += text; }

    int kind() const { return m_kind; }
    const QString& title() const { return m_title; }
    const QString& text() const { return m_text; }

    // Information: no default button; warning: default Cancel; critical: the Ok button alone;
    // question: default No. Any other kind shows nothing and answers 0.
    int exec();

private:
    int m_kind;
    QString m_title;
    QString m_text;
    QMessageBox::StandardButtons m_buttons;
    QWidget* m_parent;
};
