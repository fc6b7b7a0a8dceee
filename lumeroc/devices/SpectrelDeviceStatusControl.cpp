/*
 * Turns controller events into the pictures and texts of the instrument's status panel. On
 * connection it picks the device picture, clears the old error and then refreshes the mode
 * picture, filter overlays and calibration state from the controller. Later calibration events
 * update just the part they concern. The panel keeps no copy of the controller's state but asks
 * the controller it is handed each time.
 */
#include "SpectrelDeviceStatusControl.h"

#include "DeviceConstants.h"
#include "SpectrelGen2DeviceController.h"

namespace dc = DeviceConstants;

SpectrelDeviceStatusControl::SpectrelDeviceStatusControl(QWidget* parent)
    : DeviceStatusControlBase(parent)
    , m_secondGenerationImage(loadImage(":/oxelg2style/Devices/DSD-Spectrel2-332x92.png"))
    , m_firstGenerationImage(loadImage(":/oxelg2style/Devices/DSD-Spectrel-332x92.png"))
{
    setBarcodeImage(QPixmap());
    // The qualified name states that this class's version runs: overrides in derived classes are
    // not reached during construction, so a derived panel must set its own title afterwards.
    SpectrelDeviceStatusControl::deviceNotFound();
}

QString SpectrelDeviceStatusControl::notFoundTitle() const
{
    return QWidget::tr("Spectrel not found");
}

void SpectrelDeviceStatusControl::deviceNotFound()
{
    showNoDevice(notFoundTitle());
    setPageNumber(-1);
}

void SpectrelDeviceStatusControl::updateDeviceImage(TorvaneDevice::DeviceController* controller)
{
    // The cast needs the second-generation controller type, which serves both generations; another
    // controller type, or null, gets an empty picture.
    auto* spectrel = dynamic_cast<TorvaneDevice::SpectrelGen2DeviceController*>(controller);
    if (!spectrel)
        setDeviceImage(QPixmap());
    else
        setDeviceImage(spectrel->isSecondGeneration() ? m_secondGenerationImage : m_firstGenerationImage);
}

void SpectrelDeviceStatusControl::deviceBecameReady(TorvaneDevice::DeviceController* controller)
{
    showIlluminationCondition(controller->illuminationCondition(), "SpectrelDeviceStatusControl");
}

void SpectrelDeviceStatusControl::showModeImage(TorvaneDevice::DeviceController* controller)
{
    // Each mode's picture and its filter overlays: none, the illumination condition's, or the dual
    // modes' M0, M1 and M2.
    enum Filters { NoFilters, ConditionFilter, DualFilter };
    // The table points to the mode names instead of copying them. A new mode needs a row here, or
    // it ends in the fallback below the loop and shows no picture.
    static const struct {
        const std::string* mode;
        ImageRole picture;
        Filters filters;
    } kModes[] = {
        {&dc::kKvDeviceModeSpotEmission, Screen, NoFilters},
        {&dc::kKvDeviceModeSpotReflectance, Spot, ConditionFilter},
        {&dc::kKvDeviceModeSpotReflectanceDual, Spot, DualFilter},
        {&dc::kKvDeviceModeSpotAmbientLight, Ambient, NoFilters},
        {&dc::kKvDeviceModeScanningReflectance, SingleScan, ConditionFilter},
        {&dc::kKvDeviceModeScanningReflectanceDual, DualScan, DualFilter},
    };
    const std::string mode = controller->mode();
    for (const auto& m : kModes) {
        if (mode != *m.mode)
            continue;
        setModeImage(image(m.picture));
        // The overlay depends on the measured condition here, so it is taken from the controller;
        // the other rows have fixed overlays.
        if (m.filters == ConditionFilter)
            deviceBecameReady(controller);
        else
            setFilterImages(QPixmap(), m.filters == DualFilter ? image(M012) : QPixmap());
        return;
    }
    // An unlisted mode clears both picture and overlays, so nothing of the previous mode stays
    // visible.
    setModeImage(QPixmap());
    setFilterImages(QPixmap(), QPixmap());
}

void SpectrelDeviceStatusControl::refreshFromController(TorvaneDevice::DeviceController* controller)
{
    showModeImage(controller);
    showCalibrationState(controller->calibrationStatus());
}

void SpectrelDeviceStatusControl::deviceConnected(TorvaneDevice::DeviceController* controller)
{
    updateDeviceImage(controller);
    setCalibrationStandardImage(image(CalibrationStandard));
    clearDeviceError();
    // The refresh comes second so that the mode decides the overlays last: in spot emission, for
    // example, it clears them.
    deviceBecameReady(controller);
    refreshFromController(controller);
}

void SpectrelDeviceStatusControl::calibrationStarted(TorvaneDevice::DeviceController*)
{
    showCalibrating();
}

void SpectrelDeviceStatusControl::calibrationFinished(TorvaneDevice::DeviceController* controller, int error)
{
    auto* spectrel = dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(controller);
    showCalibrationEnd(controller, error,
                       spectrel && spectrel->isSecondGeneration()
                           ? QWidget::tr("...error during calibration. Make sure the white tile protector is in "
                                         "the open position and white tile is clean.")
                           : QWidget::tr("...error during calibration."));
}

void SpectrelDeviceStatusControl::calibrationStatusChanged(TorvaneDevice::DeviceController* controller, int)
{
    // The status passed in is not used; the controller is asked, and it answers for the requested
    // mode.
    showCalibrationState(controller->calibrationStatus());
}
