#include "SpectrelSecondDisplay.h"

#include "DeviceConstants.h"
#include "DisplayPatchMeasureDelegate.h"
#include "ReflectionContainerWidget.h"
#include "Utilities.h"
#include "WhitePatchWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

SpectrelSecondDisplay::SpectrelSecondDisplay(bool hideSave, bool whitePoint)
    : SpectrelDisplayMeasurementBase(hideSave, whitePoint), m_calibrationLabel(new QLabel(this)),
      m_measurementLabel(new QLabel(this))
{
    m_calibrationLabel->setAlignment(Qt::AlignCenter);
    m_measurementLabel->setAlignment(Qt::AlignCenter);
    secondDisplayCalReflWidget->setWidget(m_calibrationLabel);
    secondDisplayMeasureReflWidget->setWidget(m_measurementLabel);
    whitePatchButton->show();
}

SpectrelSecondDisplay::~SpectrelSecondDisplay() = default;

std::string SpectrelSecondDisplay::requiredDeviceMode() const
{
    return DeviceConstants::kKvDeviceModeSpotEmission;
}

void SpectrelSecondDisplay::showCalibrationPage()
{
    deviceStackedWidget->setCurrentWidget(calibrationPage);
    calibrationStackedWidget->setCurrentWidget(secondDisplayPage);
    calibrationStackedWidget->show();
}

void SpectrelSecondDisplay::showMeasurementPage()
{
    SpectrelDisplayMeasurementBase::showMeasurementPage();
    KvCT::ColorValue* spectrum = nullptr;
    measurementStackedWidget->setCurrentWidget(reading().colorValue(12, spectrum) && spectrum ? shoeSolePage
                                                                                             : secondDisplayMeasurePage);
}

void SpectrelSecondDisplay::updateImages()
{
    if (isSecondGeneration()) {
        m_calibrationPicture = QPixmap(QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel_Calibrating_sm.png"));
        m_measurementPicture = QPixmap(QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel_MonitorCal_white_sm.png"));
        secondDisplayInstructionsLabel->setText(
            tr("Open the protective slider for the white reference tile on the calibration plate and place the Spectrel 2 "
               "over it. Then push the measurement button on the device or the calibrate button below."));
    } else {
        m_calibrationPicture = QPixmap(QStringLiteral(":/deviceimages/DevicePage_sm.png"));
        m_measurementPicture = QPixmap(QStringLiteral(":/deviceimages/SpectrelMonitorCal_white_sm.png"));
        secondDisplayInstructionsLabel->setText(tr("Please position your device on the white calibration plate and push "
                                                   "the measurement button on the device or the calibrate button below."));
    }
    if (DisplayPatchMeasureDelegate* delegate = measureDelegate(); delegate && !delegate->instructionText.isEmpty())
        secondDisplayMeasureInstructionsLabel->setText(delegate->instructionText);
    showPicture(m_calibrationPicture, m_calibrationLabel, secondDisplayCalReflWidget);
    showPicture(m_measurementPicture, m_measurementLabel, secondDisplayMeasureReflWidget);
}

void SpectrelSecondDisplay::showEvent(QShowEvent* event)
{
    SpectrelDisplayMeasurementBase::showEvent(event);
    updateImages();
    Utilities::processEvents();
}

void SpectrelSecondDisplay::resizeEvent(QResizeEvent* event)
{
    SpectrelDisplayMeasurementBase::resizeEvent(event);
    updateImages();
}
