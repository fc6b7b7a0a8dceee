/*
 * Shows the stored tray setting in a check box and writes it back when the dialog is accepted;
 * rejecting it stores nothing.
 */
#include "AppPreferencesDialog.h"

#include "ProgramVersion.h"

#include "ui_AppPreferencesForm.h"

#include <QSettings>

const char* const kLaunchTrayAtStartupKey = "LaunchTrayAtStartup";

AppPreferencesDialog::AppPreferencesDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::AppPreferencesForm)
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &AppPreferencesDialog::on_buttonBox_accepted);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &AppPreferencesDialog::on_buttonBox_rejected);
    m_ui->versionLbl->setText(tr("Version %1").arg(programVersionStringFull()));
}

AppPreferencesDialog::~AppPreferencesDialog()
{
    delete m_ui;
}

void AppPreferencesDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Read at each showing, so a tick abandoned by a cancel is gone next time. A missing key
    // counts as on.
    m_ui->launchTrayAtStartupChkBox->setChecked(QSettings().value(kLaunchTrayAtStartupKey, true).toBool());
}

void AppPreferencesDialog::on_buttonBox_accepted()
{
    QSettings settings;
    settings.setValue(kLaunchTrayAtStartupKey, m_ui->launchTrayAtStartupChkBox->isChecked());
    // Writes the value out now, so that another process can read it.
    settings.sync();
    accept();
}

void AppPreferencesDialog::on_buttonBox_rejected()
{
    reject();
}
