/*
 * Declares the controller layer between the general spectrophotometer logic and the
 * second-generation controller. Pages use the public calls to choose modes and ask about hardware,
 * while the protected overrides receive the answers to commands and the connection event. The
 * hardware queries are virtual, so a derived controller can replace them.
 */
#pragma once

#include "SpectrelDeviceControllerListener.h"
#include "SpectrophotometerController.h"

namespace TorvaneDevice {

// The hand-held spectrophotometer: spot and scanning modes, white and black calibration, its optional
// hardware, and its steps 1 -> 201 -> 200 -> 2 (until calibrated) -> 3 (spot) or 4 (scanning).
class SpectrelDeviceController : public SpectrophotometerController<SpectrelDeviceControllerListener>
{
public:
    // The default family name comes from a static function, since no object exists yet when the
    // default argument is evaluated.
    explicit SpectrelDeviceController(std::unique_ptr<ICommandTimer> timer = nullptr,
                                      const std::string& familyName = DeviceConstants_spectrel());

    int calibrationStatus() override;
    int illuminationCondition() override;

    virtual bool isSecondGenerationHardware(const Device& device);
    virtual bool isSecondGeneration();
    virtual void useBasicRecognition();
    virtual bool hasUVCutFilter();
    virtual bool hasZebraRulerSensor();
    virtual bool hasIndicatorLed();
    virtual bool hasAmbientLight();
    virtual bool hasLowResolution();
    virtual bool hasUVLed();
    virtual bool hasWavelengthLed();
    virtual bool supportsObcMeasurement();
    virtual void enableButtonCalibration();
    virtual void applyFirstGenerationSetting();

    void setPendingMode(const std::string& mode);
    std::string requestedMode() const;
    void clearCalibration(bool send);
    void setLowResolution(bool on);
    bool isLowResolution();
    int announceConnectionState();
    bool needsCalibration() override;

    static std::string DeviceConstants_spectrel();

protected:
    void didSetMode(const Command& command, int errorCode) override;
    void didCompleteCommand(const Command& command, int errorCode) override;
    void didConnect() override;
    int measuringStep(const Device& device) const override;


private:
    bool readyInCurrentMode();

    // Guarded by fieldLock(); read it through requestedMode(). It starts as spot reflectance, so
    // calibration questions have a mode before any page sets one.
    std::string m_requestedMode;
};

} // namespace TorvaneDevice
