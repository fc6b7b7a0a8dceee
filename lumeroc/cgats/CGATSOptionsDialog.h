/*
 * Holds a copy of the caller's options, which the slots keep in step with the controls and the
 * caller fetches afterwards. The chart is used in place, not copied.
 */
#pragma once

#include "CGATSChart.h"
#include "CGATSOptionsInfo.h"

#include "ui_CGATSOptionsForm.h"

#include <QButtonGroup>
#include <QDialog>

// The modal dialog in which the user chooses what a custom CGATS export contains.
class CGATSOptionsDialog : public QDialog, public Ui::CGATSOptionsForm
{
    Q_OBJECT

public:
    CGATSOptionsDialog(CGATSChart* chart, CGATSOptionsInfo* options, QWidget* parent);
    ~CGATSOptionsDialog() override;

    // Points into the dialog, so it must be read or copied before the dialog is destroyed. The
    // options passed to the constructor are not updated.
    CGATSOptionsInfo* options() { return &m_options; }

private slots:
    void on__measurementConditionComboBox_currentIndexChanged(const QString& text);
    void on__idCheckBox_stateChanged(int state);
    void on__nameCheckBox_stateChanged(int state);
    void on__sampleNameComboBox_activated(int index);
    void on__xyzCheckBox_stateChanged(int state);
    void on__xyYCheckBox_stateChanged(int state);
    void on__inkColorsCheckBox_stateChanged(int state);
    void on__LabCheckBox_stateChanged(int state);
    void on__LchCheckBox_stateChanged(int state);
    void on__spectrumCheckBox_stateChanged(int state);
    void on__densityCheckBox_stateChanged(int state);
    void on__densityStandardsComboBox_activated(const QString& text);
    void on__cbCieIlluminants_activated(int index);
    void on__cbCieObservers_activated(int index);
    void on__minusPaperCheckBox_stateChanged(int state);
    void on__zeroToOneRadioButton_clicked(bool checked);
    void on__zeroToHundredRadioButton_clicked(bool checked);
    void on__380To730RadioButton_clicked(bool checked);
    void on__400To700RadioButton_clicked(bool checked);
    void on__periodRadioButton_clicked(bool checked);
    void on__commaRadioButton_clicked(bool checked);
    void on__generateTargetColorsButton_clicked();

private:
    // Runs once, from the constructor, after the slots are connected.
    void initControls();
    void applyOptionsToControls();
    void setupForChartData();
    void showDeviceColorSpace();
    void fillDensityStandards();
    void fillIlluminants();

    // Not deleted here. May be null; then no single data set is offered and no target colours are
    // generated.
    CGATSChart* m_chart;
    CGATSOptionsInfo m_options;
    // One group for each pair, so a choice in one leaves the others alone.
    QButtonGroup m_scaleGroup;
    QButtonGroup m_rangeGroup;
    QButtonGroup m_separatorGroup;
};
