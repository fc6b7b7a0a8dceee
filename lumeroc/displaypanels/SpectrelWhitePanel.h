#pragma once

#include "SpectrelPicturePanel.h"

// The spectrophotometer's panels for a white it reads in emission: paper in a booth and another
// display. Each has its own measurement page, shown until the reading holds the panel's kind of
// value, and lets pending events run once it is shown.
class SpectrelWhitePanel : public SpectrelPicturePanel
{
    Q_OBJECT

public:
    // resultKind: the value that shows the result page (0 XYZ, 12 the spectrum).
    SpectrelWhitePanel(bool hideSave, bool whitePoint, int resultKind);
    ~SpectrelWhitePanel() override;

    std::string requiredDeviceMode() const override;
    void showMeasurementPage() override;

protected:
    // The panel's page of the measurement stack.
    virtual QWidget* measurePage() const = 0;
    void showEvent(QShowEvent* event) override;

private:
    int m_resultKind;
};
