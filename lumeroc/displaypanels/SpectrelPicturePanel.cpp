/*
 * Keeps two unscaled pictures and shows each through a label set into a frame. A derived panel
 * first hands over its page and frames with placePictures, then stores pictures with setPictures
 * and has them drawn with showPictures.
 */
#include "SpectrelPicturePanel.h"

#include "ReflectionContainerWidget.h"

#include <QLabel>
#include <QStackedWidget>

namespace {

// Scales a picture into its label in a page's picture frame; a frame without a picture (an
// edition without the instrument pictures) is hidden.
void showPicture(const QPixmap& picture, QLabel* label, ReflectionContainerWidget* frame)
{
    label->setPixmap(frame->scaledToFit(picture));
    // QPixmap is null when its file can't be loaded, so a missing resource hides the frame and
    // raises no error.
    frame->setVisible(!picture.isNull());
    frame->updateReflection();
}

} // namespace

SpectrelPicturePanel::SpectrelPicturePanel(bool hideSave, bool whitePoint)
    : SpectrelDisplayMeasurementBase(hideSave, whitePoint), m_calibrationLabel(new QLabel(this)),
      m_measurementLabel(new QLabel(this))
{
    m_calibrationLabel->setAlignment(Qt::AlignCenter);
    m_measurementLabel->setAlignment(Qt::AlignCenter);
}

SpectrelPicturePanel::~SpectrelPicturePanel() = default;

void SpectrelPicturePanel::placePictures(QWidget* page, ReflectionContainerWidget* calibrationFrame,
                                         ReflectionContainerWidget* measurementFrame)
{
    // Must run before showCalibrationPage or showPictures: until then the page and frame pointers
    // are null, and showPictures uses the frames unchecked.
    m_calibrationPage = page;
    m_calibrationFrame = calibrationFrame;
    m_measurementFrame = measurementFrame;
    m_calibrationFrame->setWidget(m_calibrationLabel);
    m_measurementFrame->setWidget(m_measurementLabel);
}

void SpectrelPicturePanel::showCalibrationPage()
{
    // Two stacks are nested: the outer one brings the calibration page forward, the inner one
    // picks this panel's page on it.
    deviceStackedWidget->setCurrentWidget(calibrationPage);
    calibrationStackedWidget->setCurrentWidget(m_calibrationPage);
    calibrationStackedWidget->show();
}

void SpectrelPicturePanel::setPictures(const QString& calibration, const QString& measurement)
{
    m_calibrationPicture = QPixmap(calibration);
    m_measurementPicture = QPixmap(measurement);
}

void SpectrelPicturePanel::setSecondGenerationPictures(QLabel* instructions, const QString& measurement)
{
    setPictures(QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel_Calibrating_sm.png"), measurement);
    instructions->setText(
        tr("Open the protective slider for the white reference tile on the calibration plate and place the Spectrel 2 "
           "over it. Then push the measurement button on the device or the calibrate button below."));
}

void SpectrelPicturePanel::showPictures()
{
    // Scaling starts from the stored originals each time, so repeated resizing doesn't degrade the
    // pictures.
    showPicture(m_calibrationPicture, m_calibrationLabel, m_calibrationFrame);
    showPicture(m_measurementPicture, m_measurementLabel, m_measurementFrame);
}

