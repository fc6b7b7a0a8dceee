/*
 * Passes the caption to and from the label in the button's form.
 */
#include "DemoWorkflowButton.h"

#include "ui_DemoWorkflowButton.h"

DemoWorkflowButton::DemoWorkflowButton(QWidget* parent)
    : QPushButton(parent)
    , m_form(new Ui::DemoWorkflowButton)
{
    m_form->setupUi(this);
}

DemoWorkflowButton::~DemoWorkflowButton()
{
    // The form is no QObject, so Qt's parent ownership does not free it.
    delete m_form;
}

void DemoWorkflowButton::setCaption(const QString& caption)
{
    m_form->label->setText(caption);
}

QString DemoWorkflowButton::caption() const
{
    return m_form->label->text();
}
