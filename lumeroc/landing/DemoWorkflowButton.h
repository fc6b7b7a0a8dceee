#pragma once

#include <QPushButton>
#include <QString>

namespace Ui {
class DemoWorkflowButton;
}

// The button of one workflow in the main window's workflow list. Its caption is a label of its own
// form, so the style sheet's label rule for "advanced_mode_button" draws the text over the
// button picture; the push-button text itself stays unused.
class DemoWorkflowButton : public QPushButton
{
public:
    explicit DemoWorkflowButton(QWidget* parent = nullptr);
    ~DemoWorkflowButton() override;

    void setCaption(const QString& caption);
    QString caption() const;

private:
    Ui::DemoWorkflowButton* m_form;
};
