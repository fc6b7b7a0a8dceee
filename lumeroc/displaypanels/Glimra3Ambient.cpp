/*
 * Runs the ambient-light page and turns the colorimeter's reading into a recommended display
 * luminance. The page, mode and reading handlers let the base work first and then adjust what it
 * left. A reading is therefore already stored in m_reading, or emptied, when its lux value is
 * looked up here.
 */
#include "Glimra3Ambient.h"

#include "ChromaticityWidget.h"
#include "Customization.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DisplayLog.h"
#include "Logger.h"
#include "ReflectionContainerWidget.h"
#include "YxyColorValue.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace dc = DeviceConstants;

Glimra3Ambient::Glimra3Ambient(bool hideSave, bool whitePoint) : Glimra3DisplayMeasurementBase(hideSave, whitePoint)
{
    reflectionContainerAmbientCalWidget->setWidget(m_calibrationLabel);
    setPanelPicture(QStringLiteral(":/deviceimages/Glimra3/Glimra3-AmbientMode_sm.png"), ambMeasureReflWidget);
    ambientMeasureInstructionsLabel->setText(ownInstruction());
}

Glimra3Ambient::~Glimra3Ambient() = default;

QString Glimra3Ambient::ownInstruction() const
{
    return tr("Place your instrument on your work surface next to the your display. Click the Measure button when you "
              "are ready");
}

double Glimra3Ambient::recommendedLuminance(double lux)
{
    // 500 lux gives 500 x 0.0975 + 40 = 88.75 cd/m2; 300 lux gives 69.25 and is raised to 80. The
    // floor applies up to about 410 lux.
    return qMax(80.0, lux * 0.75 * 0.13 + 40.0);
}

std::string Glimra3Ambient::requiredDeviceMode() const
{
    return dc::kKvDeviceModeSpotAmbientLight;
}

void Glimra3Ambient::showMeasurementPage()
{
    Glimra3DisplayMeasurementBase::showMeasurementPage();
    showResultOr(4, ambientMeasurePage);
    ambientMeasureInstructionsLabel->show();
    noAmbientWidget->hide();
    // Not the last word when the instrument becomes ready: handleState calls handleMode next,
    // which disables Measure again if the diffuser is in the wrong position.
    measureButton->setEnabled(true);
}

void Glimra3Ambient::handleMode(TorvaneDevice::DeviceController* controller, const std::string& mode)
{
    Glimra3DisplayMeasurementBase::handleMode(controller, mode);
    measurementStackedWidget->setCurrentWidget(ambientMeasurePage);
    // The base writes its turn-the-diffuser text over the label but does not restore it in the
    // right mode, so that happens here.
    if (mode == requiredDeviceMode())
        ambientMeasureInstructionsLabel->setText(ownInstruction());
}

void Glimra3Ambient::handleReading(TorvaneDevice::DeviceController* controller,
                                   const std::vector<TorvaneDevice::Measurement>& measurements)
{
    Glimra3DisplayMeasurementBase::handleReading(controller, measurements);
    if (!controller)
        return;
    double lux = 0;
    if (m_reading.lux(lux)) {
        showRecommendedLuminance(lux, recommendedLuminance(lux));
    } else {
        displayLog()->info(QStringLiteral("Sources/Display/DeviceMeasurement/Glimra3Ambient: Measurement did not contain LUX colorspace representation. Current device mode %1")
                               .arg(QString::fromStdString(controller->mode())));
    }
}
