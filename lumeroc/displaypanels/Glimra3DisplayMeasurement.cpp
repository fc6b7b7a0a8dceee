/*
 * Shows the colorimeter's connection state and picture inside a set-up page, with the measuring
 * controls hidden. The base's state handling still drives it: a ready instrument leads to
 * showMeasurementPage and then to handleMode, which here only passes the mode on. The shared
 * m_currentPicture stays the one set in the constructor, because the override of handleMode never
 * swaps it.
 */
#include "Glimra3DisplayMeasurement.h"

#include "DeviceConstants.h"
#include "DeviceStatusControlBase.h"
#include "FormWidgets.h"
#include "ReflectionContainerWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

Glimra3DisplayMeasurement::Glimra3DisplayMeasurement(QWidget* parent) : Glimra3DisplayMeasurementBase(false, false)
{
    setParent(parent);
    // The casts give the braced list a single element type, which the loop needs to deduce it;
    // errMeasureWidget and line are QWidget pointers already.
    for (QWidget* hidden : {static_cast<QWidget*>(cancelCalibrationButton), static_cast<QWidget*>(whitePatchButton),
                            static_cast<QWidget*>(measureButton), errMeasureWidget, line,
                            static_cast<QWidget*>(keepMeasurementButton), static_cast<QWidget*>(saveButton),
                            static_cast<QWidget*>(cancelMeasurementButton)})
        hidden->hide();
    setPanelPicture(QStringLiteral(":/deviceimages/DevicePage_sm.png"), secondDisplayMeasureReflWidget);
    measurementStackedWidget->setCurrentWidget(secondDisplayMeasurePage);
    // The form's text speaks of the white patch window, which this panel does not offer.
    secondDisplayMeasureInstructionsLabel->clear();
    // The page lays out what this panel shows, not the dialogs' result page it never shows.
    for (QStackedWidget* stack : {deviceStackedWidget, calibrationStackedWidget, measurementStackedWidget})
        formwidgets::sizeByCurrentPage(stack);
}

Glimra3DisplayMeasurement::~Glimra3DisplayMeasurement() = default;

void Glimra3DisplayMeasurement::setProjectorMode(bool projector)
{
    Glimra3DisplayMeasurementBase::setProjectorMode(projector);
    updateImages();
}

void Glimra3DisplayMeasurement::deviceConnected(TorvaneDevice::DeviceController* controller)
{
    deviceStackedWidget->setCurrentWidget(measurementPage);
    measurementStackedWidget->show();
    Glimra3DisplayMeasurementBase::deviceConnected(controller);
}

void Glimra3DisplayMeasurement::updateImages()
{
    // Sized by the calibration page's frame, which the measurement page's frame matches.
    m_measurementLabel->setPixmap(secondDisplayCalReflWidget->scaledToFit(m_currentPicture));
    secondDisplayMeasureReflWidget->setVisible(!m_currentPicture.isNull());
    secondDisplayMeasureReflWidget->updateReflection();
}

void Glimra3DisplayMeasurement::showMeasurementPage()
{
    Glimra3DisplayMeasurementBase::showMeasurementPage();
    // In handleState the status panel hears of the connection just before this call, so the text
    // is cleared after that update.
    statusPanel()->setStatusText(QString());
    // There is no calibration step for this instrument, so reaching the page already counts as
    // calibrated.
    emit sgDeviceCalibrationChanged(true);
}

std::string Glimra3DisplayMeasurement::requiredDeviceMode() const
{
    // Used only when state 6 is handled, to check that the instrument offers this mode; handleMode
    // here compares nothing with it.
    return DeviceConstants::kKvDeviceModeSpotEmission;
}

void Glimra3DisplayMeasurement::handleMode(TorvaneDevice::DeviceController* controller, const std::string& mode)
{
    // The base version is deliberately not called: it would change the instruction text and
    // picture, drive the LED and switch the Measure button.
    if (!controller)
        return;
    statusPanel()->deviceModeChanged(controller);
    emit sgDeviceModeChanged(QString::fromStdString(mode));
}
