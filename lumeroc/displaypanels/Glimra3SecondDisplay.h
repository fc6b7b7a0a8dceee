#pragma once

#include "Glimra3WhitePanel.h"

// The colorimeter's panel for the white of another display: White Patch opens a patch window the
// user drags onto that display. Before measuring, the instrument's calibration key is made the one
// stored for the display showing the window (found by the screen's name).
class Glimra3SecondDisplay : public Glimra3WhitePanel
{
    Q_OBJECT

public:
    Glimra3SecondDisplay(bool hideSave, bool whitePoint);
    ~Glimra3SecondDisplay() override;

    QLabel* instructionLabel() const override { return secondDisplayMeasureInstructionsLabel; }
    // The display-technology key wanted for a measurement now: the key stored for the display
    // whose screen shows the white patch window; empty without a visible window or a listed display.
    QString wantedCalibrationKey() const;

public slots:
    void onTakeMeasurement() override;

protected:
    void handleMode(TorvaneDevice::DeviceController* controller, const std::string& mode) override;
    void showEvent(QShowEvent* event) override;
    QWidget* measurePage() const override { return secondDisplayMeasurePage; }
    QString ownInstruction() const override;
};
