#pragma once

#include <QDialog>
#include <QStringList>

#include "ui_ResolveMismatchDlg.h"

// A modal dialog that puts a problem in front of the user and offers one choice per side of a
// comparison (side 1 is A, side 2 is B). A side with one choice shows it as a label, a side with
// more as a combo box. The Cancel button shows only once a real choice was preselected.
class ResolveMismatchDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ResolveMismatchDialog(QWidget* parent);
    ~ResolveMismatchDialog() override;

    void setProblemDescription(const QString& text);
    // Sets the caption of side 1 or 2, followed by ":".
    void setChoiceLabel(int side, const QString& caption);
    // An empty list is refused with an error line in the main log.
    void loadChoices(int side, const QStringList& choices);
    void setRemedyDescription(const QString& text);
    void setCurrentChoice(int side, int index);
    // 0 for a side with one choice, else its combo box's index; -1 for an empty combo box and for
    // any side but 1 and 2.
    int currentChoice(int side) const;

    const Ui::ResolveMismatchDlg& form() const { return m_form; }

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    Ui::ResolveMismatchDlg m_form;
    int m_countA = 0;
    int m_countB = 0;
};
