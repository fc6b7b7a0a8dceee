#pragma once

#include "SpectrelDisplayMeasurementBase.h"

#include <QPixmap>

// The spectrophotometer's panel for the white of another display: White Patch opens a patch window
// the user drags onto that display; Measure is enabled while the window is shown.
class SpectrelSecondDisplay : public SpectrelDisplayMeasurementBase
{
    Q_OBJECT

public:
    SpectrelSecondDisplay(bool hideSave, bool whitePoint);
    ~SpectrelSecondDisplay() override;

    std::string requiredDeviceMode() const override;
    void showMeasurementPage() override;
    void showCalibrationPage() override;
    void updateImages() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_calibrationPicture;
    QPixmap m_measurementPicture;
    QLabel* m_calibrationLabel;
    QLabel* m_measurementLabel;
};
