#pragma once

#include <QDialog>

#include "ui_SelectMeasurementConditionDialog.h"

// Asks under which measurement condition imported colour data were measured when the file does not
// say: M0 (preselected), M1 or M2, handed back as 0, 1 or 2. There is no Cancel: OK, closing the
// window and Escape all leave the selection as it stands.
class SelectMeasurementConditionDialog : public QDialog, public Ui::SelectMeasurementConditionDialog
{
    Q_OBJECT

public:
    // Parented to the application's active window.
    SelectMeasurementConditionDialog();
    ~SelectMeasurementConditionDialog() override;

    int selectedCondition() const { return m_selection; }

    // The whole question as the importers ask it: the dialog run modally, its selection answered
    // whatever closed it.
    static int ask();

private slots:
    void on__M0Button_toggled(bool checked);
    void on__M1Button_toggled(bool checked);
    void on__M2Button_toggled(bool checked);

private:
    int m_selection = 0;
};
