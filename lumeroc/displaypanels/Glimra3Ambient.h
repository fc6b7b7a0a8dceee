#pragma once

#include "Glimra3DisplayMeasurementBase.h"

// The colorimeter's ambient-light panel (diffuser over the lens): the reading's Y becomes the
// display luminance the room's illuminance calls for (recommendedLuminance).
class Glimra3Ambient : public Glimra3DisplayMeasurementBase
{
    Q_OBJECT

public:
    Glimra3Ambient(bool hideSave, bool whitePoint);
    ~Glimra3Ambient() override;

    // 0.75 x 0.13 cd/m2 per lux above 40 cd/m2, never below 80 cd/m2 (this instrument's diffuser).
    static double recommendedLuminance(double lux);

    std::string requiredDeviceMode() const override;
    QLabel* instructionLabel() const override { return ambientMeasureInstructionsLabel; }
    void showMeasurementPage() override;

protected:
    void handleMode(TorvaneDevice::DeviceController* controller, const std::string& mode) override;
    void handleReading(TorvaneDevice::DeviceController* controller,
                       const std::vector<TorvaneDevice::Measurement>& measurements) override;

private:
    QString ownInstruction() const;
};
