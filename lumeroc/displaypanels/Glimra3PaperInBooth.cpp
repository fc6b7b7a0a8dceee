#include "Glimra3PaperInBooth.h"

#include "DeviceConstants.h"
#include "ReflectionContainerWidget.h"

#include <QLabel>
#include <QStackedWidget>

Glimra3PaperInBooth::Glimra3PaperInBooth(bool hideSave, bool whitePoint)
    : Glimra3DisplayMeasurementBase(hideSave, whitePoint)
{
    paperInBoothCalReflWidget->setWidget(m_calibrationLabel);
    setPanelPicture(QStringLiteral(":/deviceimages/Glimra3/Glimra3-WhitePaper_sm.png"), paperInBoothMeasureReflWidget);
    boothMeasureInstructionsLabel->setText(ownInstruction());
}

Glimra3PaperInBooth::~Glimra3PaperInBooth() = default;

QString Glimra3PaperInBooth::ownInstruction() const
{
    return tr("Place your paper in the light booth. Point your device at the paper and click the Measure button.");
}

std::string Glimra3PaperInBooth::requiredDeviceMode() const
{
    return DeviceConstants::kKvDeviceModeSpotEmission;
}

void Glimra3PaperInBooth::showMeasurementPage()
{
    Glimra3DisplayMeasurementBase::showMeasurementPage();
    showResultOr(0, paperInBoothMeasurePage);
}

void Glimra3PaperInBooth::handleMode(TorvaneDevice::DeviceController* controller, const std::string& mode)
{
    Glimra3DisplayMeasurementBase::handleMode(controller, mode);
    measurementStackedWidget->setCurrentWidget(paperInBoothMeasurePage);
    if (mode == requiredDeviceMode())
        boothMeasureInstructionsLabel->setText(ownInstruction());
}
