#pragma once

#include "SpectrelPicturePanel.h"

// The spectrophotometer's panel for the white of a sheet of paper in a viewing booth.
class SpectrelPaperInBooth : public SpectrelPicturePanel
{
    Q_OBJECT

public:
    SpectrelPaperInBooth(bool hideSave, bool whitePoint);
    ~SpectrelPaperInBooth() override;

    std::string requiredDeviceMode() const override;
    void showMeasurementPage() override;
    void updateImages() override;

protected:
    void showEvent(QShowEvent* event) override;
};
