#pragma once

#include "SpectrelPicturePanel.h"

// The spectrophotometer's ambient-light panel: calibrated with its black cap, it measures the room
// light; the reading's Y becomes the display luminance the room calls for (recommendedLuminance).
class SpectrelAmbient : public SpectrelPicturePanel
{
    Q_OBJECT

public:
    SpectrelAmbient(bool hideSave, bool whitePoint);
    ~SpectrelAmbient() override;

    // 0.13 cd/m2 per lux above 40 cd/m2, never below 80 cd/m2.
    static double recommendedLuminance(double lux);

    std::string requiredDeviceMode() const override;
    void showMeasurementPage() override;
    void updateImages() override;

protected:
    void handleReading(TorvaneDevice::DeviceController* controller,
                       const std::vector<TorvaneDevice::Measurement>& measurements) override;
};
