#pragma once

#include "SpectrelDisplayMeasurementBase.h"

#include <QPixmap>

class QLabel;

// The spectrophotometer's one-shot panels with a picture on their calibration page and one on
// their measurement page (ambient light, a second display, paper in a booth): a panel chooses its
// pictures in updateImages, which runs again whenever it is shown or resized, so both stay scaled
// into their frames.
class SpectrelPicturePanel : public SpectrelDisplayMeasurementBase
{
    Q_OBJECT

public:
    SpectrelPicturePanel(bool hideSave, bool whitePoint);
    ~SpectrelPicturePanel() override;

    // The panel's page of the calibration stack in front.
    void showCalibrationPage() override;

protected:
    // The panel's page of the calibration stack and the frames of its two pictures (once, in the
    // panel's constructor).
    void placePictures(QWidget* page, ReflectionContainerWidget* calibrationFrame,
                       ReflectionContainerWidget* measurementFrame);
    void setPictures(const QString& calibration, const QString& measurement);
    // The second generation's calibration on the white tile of its calibration plate: that
    // picture beside `measurement`, and the text that asks for the tile in `instructions`.
    void setSecondGenerationPictures(QLabel* instructions, const QString& measurement);
    // Scales both pictures into their frames.
    void showPictures();

private:
    QWidget* m_calibrationPage = nullptr;
    ReflectionContainerWidget* m_calibrationFrame = nullptr;
    ReflectionContainerWidget* m_measurementFrame = nullptr;
    QPixmap m_calibrationPicture;
    QPixmap m_measurementPicture;
    QLabel* m_calibrationLabel;
    QLabel* m_measurementLabel;
};
