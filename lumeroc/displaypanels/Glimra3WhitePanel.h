#pragma once

#include "Glimra3DisplayMeasurementBase.h"

// The colorimeter's panels for a white it reads in emission with the diffuser at the rear: paper
// in a booth and another display. Each has its own measurement page, shown until a reading is
// there, and its own instruction, given once the diffuser is where the panel needs it.
class Glimra3WhitePanel : public Glimra3DisplayMeasurementBase
{
    Q_OBJECT

public:
    Glimra3WhitePanel(bool hideSave, bool whitePoint);
    ~Glimra3WhitePanel() override;

    std::string requiredDeviceMode() const override;
    void showMeasurementPage() override;

protected:
    void handleMode(TorvaneDevice::DeviceController* controller, const std::string& mode) override;
    // The panel's page of the measurement stack.
    virtual QWidget* measurePage() const = 0;
    virtual QString ownInstruction() const = 0;
};
