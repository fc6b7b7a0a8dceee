#pragma once

#include "Glimra3DisplayMeasurementBase.h"

// The colorimeter's panel for the white of a sheet of paper in a viewing booth (diffuser at the rear).
class Glimra3PaperInBooth : public Glimra3DisplayMeasurementBase
{
    Q_OBJECT

public:
    Glimra3PaperInBooth(bool hideSave, bool whitePoint);
    ~Glimra3PaperInBooth() override;

    std::string requiredDeviceMode() const override;
    QLabel* instructionLabel() const override { return boothMeasureInstructionsLabel; }
    void showMeasurementPage() override;

protected:
    void handleMode(TorvaneDevice::DeviceController* controller, const std::string& mode) override;

private:
    QString ownInstruction() const;
};
