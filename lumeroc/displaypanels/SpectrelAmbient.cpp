/*
 * Measures ambient light and turns its lux value into a recommended display luminance. The page,
 * pictures and texts follow the instrument's generation and whether it has an ambient mode. A
 * reading first goes through the base class, which stores and checks it; only then is the lux
 * taken from its spectrum and shown with the recommendation.
 */
#include "SpectrelAmbient.h"

#include "ChromaticityWidget.h"
#include "DeviceConstants.h"
#include "ReflectionContainerWidget.h"
#include "SpectralColorValue.h"
#include "SpectrelDeviceController.h"
#include "YxyColorValue.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace dc = DeviceConstants;

SpectrelAmbient::SpectrelAmbient(bool hideSave, bool whitePoint)
    : SpectrelPicturePanel(hideSave, whitePoint)
{
    placePictures(ambientPage, reflectionContainerAmbientCalWidget, ambMeasureReflWidget);
}

SpectrelAmbient::~SpectrelAmbient() = default;

double SpectrelAmbient::recommendedLuminance(double lux)
{
    // The floor holds up to about 307 lux: 200 lux gives 0.13 * 200 + 40 = 66, so 80 is returned,
    // while 500 lux gives 65 + 40 = 105.
    return qMax(80.0, 0.13 * lux + 40.0);
}

std::string SpectrelAmbient::requiredDeviceMode() const
{
    return dc::kKvDeviceModeSpotAmbientLight;
}

void SpectrelAmbient::showMeasurementPage()
{
    SpectrelPicturePanel::showMeasurementPage();
    // Must follow the base call, which brings the measurement page and its stack into view; this
    // picks the page inside that stack.
    showResultOr(0, ambientMeasurePage);
    const bool available = isAmbientModeAvailable();
    ambientMeasureInstructionsLabel->setVisible(available);
    // Exactly one of the instruction and the no-ambient notice is left unhidden, and Measure
    // follows the same flag, so an instrument without the mode cannot be started from here. No
    // controller counts as not available.
    noAmbientWidget->setVisible(!available);
    measureButton->setEnabled(available);
}

void SpectrelAmbient::updateImages()
{
    if (isSecondGeneration()) {
        setSecondGenerationPictures(ambientInstructionsLabel,
                                    QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel_AmbientLight_sm.png"));
        ambientMeasureInstructionsLabel->setText(
            tr("Remove the ambient light measuring head from the bottom of the tripod holder, attach it to the Spectrel 2 "
               "device then aim the device at the target light source. Click the Measure button when you are ready "));
    } else {
        setPictures(QStringLiteral(":/deviceimages/DevicePageAmbient_sm.png"),
                    QStringLiteral(":/deviceimages/SpectrelLuminationRemove_sm.png"));
        ambientInstructionsLabel->setText(
            tr("Attach the ambient light calibration head and the black calibration cap to the Spectrel device. Then push "
               "the measurement button on the device or the 'Calibrate' button below. When the device is calibrated "
               "remove the black calibration cap."));
        ambientMeasureInstructionsLabel->setText(tr("Remove the black calibration cap and aim the device at the target "
                                                    "light source. Click the Measure button when you are ready"));
    }
    showPictures();
}

void SpectrelAmbient::handleReading(TorvaneDevice::DeviceController* controller,
                                    const std::vector<TorvaneDevice::Measurement>& measurements)
{
    SpectrelPicturePanel::handleReading(controller, measurements);
    if (!dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(controller))
        return;
    KvCT::ColorValue* value = nullptr;
    KvCT::SpectralColorValue* spectrum = nullptr;
    // Without a spectrum there is no lux to work from, so the recommendation is left as it was.
    if (!m_reading.colorValue(12, value) || !value || !value->asSpectral(spectrum) || !spectrum)
        return;
    m_reading.setLux(spectrum->lux());
    double lux = 0;
    // The lux is read back from the reading, so the recommendation uses the value the reading
    // holds.
    if (!m_reading.lux(lux))
        return;
    showRecommendedLuminance(lux, recommendedLuminance(lux));
}
