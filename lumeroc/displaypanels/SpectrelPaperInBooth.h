#pragma once

#include "SpectrelDisplayMeasurementBase.h"

#include <QPixmap>

// The spectrophotometer's panel for the white of a sheet of paper in a viewing booth.
class SpectrelPaperInBooth : public SpectrelDisplayMeasurementBase
{
    Q_OBJECT

public:
    SpectrelPaperInBooth(bool hideSave, bool whitePoint);
    ~SpectrelPaperInBooth() override;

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
