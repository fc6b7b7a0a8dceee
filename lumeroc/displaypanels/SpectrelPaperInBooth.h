#pragma once

#include "SpectrelWhitePanel.h"

// The spectrophotometer's panel for the white of a sheet of paper in a viewing booth.
class SpectrelPaperInBooth : public SpectrelWhitePanel
{
    Q_OBJECT

public:
    SpectrelPaperInBooth(bool hideSave, bool whitePoint);
    ~SpectrelPaperInBooth() override;

    void updateImages() override;

protected:
    QWidget* measurePage() const override { return paperInBoothMeasurePage; }
};
