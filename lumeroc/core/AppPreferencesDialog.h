#pragma once

#include <QDialog>

namespace Ui {
class AppPreferencesForm;
}

// The program's settings dialog: whether the companion tray program starts with the system
// ("LaunchTrayAtStartup" in the user's settings), and the program's version.
class AppPreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AppPreferencesDialog(QWidget* parent = nullptr);
    ~AppPreferencesDialog() override;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    Ui::AppPreferencesForm* m_ui;
};

extern const char* const kLaunchTrayAtStartupKey;
