#include "SpectrelPaperInBooth.h"

#include "DeviceConstants.h"
#include "ReflectionContainerWidget.h"
#include "Utilities.h"

#include <QLabel>
#include <QStackedWidget>

SpectrelPaperInBooth::SpectrelPaperInBooth(bool hideSave, bool whitePoint)
    : SpectrelDisplayMeasurementBase(hideSave, whitePoint), m_calibrationLabel(new QLabel(this)),
      m_measurementLabel(new QLabel(this))
{
    m_calibrationLabel->setAlignment(Qt::AlignCenter);
    m_measurementLabel->setAlignment(Qt::AlignCenter);
    paperInBoothCalReflWidget->setWidget(m_calibrationLabel);
    paperInBoothMeasureReflWidget->setWidget(m_measurementLabel);
}

SpectrelPaperInBooth::~SpectrelPaperInBooth() = default;

std::string SpectrelPaperInBooth::requiredDeviceMode() const
{
    return DeviceConstants::kKvDeviceModeSpotEmission;
}

void SpectrelPaperInBooth::showCalibrationPage()
{
    deviceStackedWidget->setCurrentWidget(calibrationPage);
    calibrationStackedWidget->setCurrentWidget(paperInBoothPage);
    calibrationStackedWidget->show();
}

void SpectrelPaperInBooth::showMeasurementPage()
{
    SpectrelDisplayMeasurementBase::showMeasurementPage();
    KvCT::ColorValue* xyz = nullptr;
    measurementStackedWidget->setCurrentWidget(reading().colorValue(0, xyz) && xyz ? shoeSolePage
                                                                                    : paperInBoothMeasurePage);
}

void SpectrelPaperInBooth::updateImages()
{
    if (isSecondGeneration()) {
        m_calibrationPicture = QPixmap(QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel_Calibrating_sm.png"));
        m_measurementPicture = QPixmap(QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel_WhitePaper_sm.png"));
        boothInstructionsLabel->setText(
            tr("Open the protective slider for the white reference tile on the calibration plate and place the Spectrel 2 "
               "over it. Then push the measurement button on the device or the calibrate button below."));
    } else {
        m_calibrationPicture = QPixmap(QStringLiteral(":/deviceimages/ProjectorDevicePage_sm.png"));
        m_measurementPicture = QPixmap(QStringLiteral(":/deviceimages/SpectrelWhitePaper_sm.png"));
        boothInstructionsLabel->setText(
            tr("Please attach your Spectrel to the beamer holder and point it to a piece of paper in your viewing booth. "
               "Close the dark calibration shutter and push measure button on device or the calibrate button below. "
               "After calibration put the shutter back in measurement position."));
    }
    showPicture(m_calibrationPicture, m_calibrationLabel, paperInBoothCalReflWidget);
    showPicture(m_measurementPicture, m_measurementLabel, paperInBoothMeasureReflWidget);
}

void SpectrelPaperInBooth::showEvent(QShowEvent* event)
{
    SpectrelDisplayMeasurementBase::showEvent(event);
    updateImages();
    Utilities::processEvents();
}

void SpectrelPaperInBooth::resizeEvent(QResizeEvent* event)
{
    SpectrelDisplayMeasurementBase::resizeEvent(event);
    updateImages();
}
