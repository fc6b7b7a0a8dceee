#pragma once

#include "SpectrelPicturePanel.h"

// The spectrophotometer's panel for the white of another display: White Patch opens a patch window
// the user drags onto that display; Measure is enabled while the window is shown.
class SpectrelSecondDisplay : public SpectrelPicturePanel
{
    Q_OBJECT

public:
    SpectrelSecondDisplay(bool hideSave, bool whitePoint);
    ~SpectrelSecondDisplay() override;

    std::string requiredDeviceMode() const override;
    void showMeasurementPage() override;
    void updateImages() override;

protected:
    void showEvent(QShowEvent* event) override;
};
