#pragma once

#include <QDialog>
#include <QStringList>

namespace Ui {
class ComboPickerDlg;
}

// Asks the user to pick one entry of a list.
class ComboPickerDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ComboPickerDialog(QWidget* parent = nullptr);
    ~ComboPickerDialog() override;

    void setPrompt(const QString& text);
    void addItems(const QStringList& items);
    int currentIndex() const;

private:
    Ui::ComboPickerDlg* m_ui;
};
