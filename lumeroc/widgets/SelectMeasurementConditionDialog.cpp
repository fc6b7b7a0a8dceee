/*
 * Lets the user pick one of three radio buttons and keeps the pick as a number that each toggle
 * updates at once. ask() runs the dialog and reads that number afterwards, so it does not need the
 * dialog's result code.
 */
#include "SelectMeasurementConditionDialog.h"
#include "WidgetResources.h"

#include <QApplication>
#include <QPushButton>

SelectMeasurementConditionDialog::SelectMeasurementConditionDialog()
    : QDialog(QApplication::activeWindow(), Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    initWidgetResources();
    setupUi(this);
    // m_selection starts at 0 to match the preselected M0, so an untouched dialog answers 0.
    connect(_M0Button, &QRadioButton::toggled, this, &SelectMeasurementConditionDialog::on__M0Button_toggled);
    connect(_M1Button, &QRadioButton::toggled, this, &SelectMeasurementConditionDialog::on__M1Button_toggled);
    connect(_M2Button, &QRadioButton::toggled, this, &SelectMeasurementConditionDialog::on__M2Button_toggled);
    _buttonBox->button(QDialogButtonBox::Cancel)->hide();
}

SelectMeasurementConditionDialog::~SelectMeasurementConditionDialog() = default;

int SelectMeasurementConditionDialog::ask()
{
    SelectMeasurementConditionDialog dialog;
    dialog.exec();
    return dialog.selectedCondition();
}

void SelectMeasurementConditionDialog::on__M0Button_toggled(bool checked)
{
    // toggled also fires for the button being switched off; only the one switched on may write the
    // selection.
    if (checked)
        m_selection = 0;
}

void SelectMeasurementConditionDialog::on__M1Button_toggled(bool checked)
{
    if (checked)
        m_selection = 1;
}

void SelectMeasurementConditionDialog::on__M2Button_toggled(bool checked)
{
    if (checked)
        m_selection = 2;
}
