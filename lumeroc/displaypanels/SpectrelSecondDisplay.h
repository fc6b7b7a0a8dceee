#pragma once

#include "SpectrelWhitePanel.h"

// The spectrophotometer's panel for the white of another display: White Patch opens a patch window
// the user drags onto that display; Measure is enabled while the window is shown.
class SpectrelSecondDisplay : public SpectrelWhitePanel
{
    Q_OBJECT

public:
    SpectrelSecondDisplay(bool hideSave, bool whitePoint);
    ~SpectrelSecondDisplay() override;

    void updateImages() override;

protected:
    QWidget* measurePage() const override { return secondDisplayMeasurePage; }
};
