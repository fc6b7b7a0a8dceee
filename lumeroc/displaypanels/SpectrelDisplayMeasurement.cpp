/*
 * Shows the instrument's connection and calibration state on a set-up page, without taking
 * readings. The base class drives it through the states; the overrides here swap in this panel's
 * picture and texts and pass the outcome on as signals. A wait for calibration emits
 * sgDeviceCalibrationChanged(false), readiness emits true, and the end of a calibration emits
 * according to its error code. Projector mode and the instrument's generation choose the picture
 * and wording.
 */
#include "SpectrelDisplayMeasurement.h"

#include "DeviceConstants.h"
#include "DeviceStatusControlBase.h"
#include "FormWidgets.h"
#include "ReflectionContainerWidget.h"
#include "SpectrelGen2DeviceController.h"
#include "Utilities.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace dc = DeviceConstants;

namespace {

// The cast of a null pointer or of another controller class gives null, so with no instrument the
// answer is false and the first-generation pictures and texts are used.
bool secondGeneration(TorvaneDevice::DeviceController* controller)
{
    auto* gen2 = dynamic_cast<TorvaneDevice::SpectrelGen2DeviceController*>(controller);
    return gen2 && gen2->isSecondGeneration();
}

} // namespace

SpectrelDisplayMeasurement::SpectrelDisplayMeasurement(QWidget* parent)
    : SpectrelDisplayMeasurementBase(false, false), m_pictureLabel(new QLabel(this))
{
    // The base constructor is given no parent, so it is set here.
    setParent(parent);
    cancelCalibrationButton->hide();
    m_pictureLabel->setAlignment(Qt::AlignCenter);
    secondDisplayCalReflWidget->setWidget(m_pictureLabel);
    calibrationStackedWidget->setCurrentWidget(secondDisplayPage);
    // The page lays out what this panel shows, not the dialogs' result page it never shows.
    for (QStackedWidget* stack : {deviceStackedWidget, calibrationStackedWidget, measurementStackedWidget})
        formwidgets::sizeByCurrentPage(stack);
}

SpectrelDisplayMeasurement::~SpectrelDisplayMeasurement() = default;

// The base call comes first because updateImages() reads isProjectorMode() to choose the picture.
void SpectrelDisplayMeasurement::setProjectorMode(bool projector)
{
    SpectrelDisplayMeasurementBase::setProjectorMode(projector);
    updateImages();
}

void SpectrelDisplayMeasurement::deviceConnected(TorvaneDevice::DeviceController* controller)
{
    SpectrelDisplayMeasurementBase::deviceConnected(controller);
    updateImages();
    Utilities::processEvents();
}

void SpectrelDisplayMeasurement::updateImages()
{
    // The controller is looked up by device identifier, not through controller(), so the choice
    // does not depend on what this panel currently holds.
    if (secondGeneration(TorvaneDevice::DeviceController::sharedControllerForDevice(dc::kKvDeviceIdentifierSpectrel))) {
        m_calibrationPicture = QPixmap(QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel_Calibrating_sm.png"));
        m_measurementPicture = m_calibrationPicture;
    } else {
        m_calibrationPicture = QPixmap(QStringLiteral(":/deviceimages/DevicePage_sm.png"));
        m_measurementPicture = QPixmap(QStringLiteral(":/deviceimages/ProjectorDevicePage_sm.png"));
    }
    const QPixmap& picture = isProjectorMode() ? m_measurementPicture : m_calibrationPicture;
    // Both names are references to members, so the assignment below fills the scaled copy of the
    // current mode and leaves that of the other mode untouched.
    QPixmap& scaled = isProjectorMode() ? m_measurementScaled : m_calibrationScaled;
    scaled = secondDisplayCalReflWidget->scaledToFit(picture);
    m_pictureLabel->setPixmap(scaled);
    // A picture that could not be loaded is a null pixmap; the frame is then hidden rather than
    // shown empty.
    secondDisplayCalReflWidget->setVisible(!picture.isNull());
    secondDisplayCalReflWidget->updateReflection();
}

// The base version is deliberately not called: it would switch to the measurement page, which this
// panel does not use. The calibration page stays up and only the signal tells that the instrument
// is ready.
void SpectrelDisplayMeasurement::showMeasurementPage()
{
    statusPanel()->setStatusText(QString());
    emit sgDeviceCalibrationChanged(true);
}

void SpectrelDisplayMeasurement::showCalibrationPage()
{
    deviceStackedWidget->setCurrentWidget(calibrationPage);
    calibrationStackedWidget->setCurrentWidget(secondDisplayPage);
    calibrationStackedWidget->show();
    // The generation is tested before projector mode, so a second-generation instrument gets the
    // same text in both modes. Label and status text are set together in each branch to keep them
    // in step.
    if (secondGeneration(controller())) {
        secondDisplayInstructionsLabel->setText(
            tr("Open the protective slider for the white reference tile on the calibration plate and place the Spectrel 2 "
               "over it. Press the measurement button on the device or the calibrate button below."));
        statusPanel()->setStatusText(tr("Open the protective slider for the white reference tile and place the Spectrel 2 "
                                        "device over it. Press \"Calibrate\" to begin calibration"));
    } else if (isProjectorMode()) {
        secondDisplayInstructionsLabel->setText(
            tr("Please position your device on the holder and close the dark calibration shutter. Press the measurement "
               "button on the device or the calibration button below."));
        statusPanel()->setStatusText(
            tr("Please place the device on holder and close the dark calibration shutter. Press \"Calibrate\" to begin "
               "calibration"));
    } else {
        secondDisplayInstructionsLabel->setText(
            tr("Please position your device on the white calibration plate and push the measurement button on the device "
               "or the calibration button below."));
        statusPanel()->setStatusText(
            tr("Please place the device on the white calibration plaque and press \"Calibrate\" to begin calibration"));
    }
    // Sent after the page is complete, so a receiver connected directly finds the new texts in
    // place.
    emit sgDeviceCalibrationChanged(false);
}

std::string SpectrelDisplayMeasurement::requiredDeviceMode() const
{
    return dc::kKvDeviceModeSpotEmission;
}

void SpectrelDisplayMeasurement::handleCalibrated(TorvaneDevice::DeviceController* controller, bool fromButton,
                                                  int errorCode)
{
    SpectrelDisplayMeasurementBase::handleCalibrated(controller, fromButton, errorCode);
    // Any error code other than 0 reports not calibrated, even when the base class has just
    // started another attempt; the end of that attempt sends the signal again.
    emit sgDeviceCalibrationChanged(errorCode == 0);
}

void SpectrelDisplayMeasurement::handleMode(TorvaneDevice::DeviceController* controller, const std::string& mode)
{
    SpectrelDisplayMeasurementBase::handleMode(controller, mode);
    emit sgDeviceModeChanged(QString::fromStdString(mode));
}

void SpectrelDisplayMeasurement::showEvent(QShowEvent* event)
{
    SpectrelDisplayMeasurementBase::showEvent(event);
    Utilities::processEvents();
}
