#pragma once

#include <cstdint>

// What a monitor-control library calls back while it calibrates a monitor (PreCalibrate): above
// all `measure`, which has the host take one instrument reading of the white the host shows.
// The operations are in their fixed slot order; the host overrides the ones it answers and keeps
// the plain answers of this class for the rest. The libraries here call `measure` only.
class CGenericCalibrator
{
public:
    CGenericCalibrator() = default;
    virtual ~CGenericCalibrator() = default;

    virtual bool setDisplayNumber(std::int32_t number) = 0;
    virtual bool beginCalibration() = 0;
    virtual bool endCalibration() = 0;
    virtual bool setProgress(std::int32_t percent) = 0;
    // Takes one reading of the white shown: Yxy[0] = Y (cd/m2), Yxy[1] = x, Yxy[2] = y. False: no
    // reading (the instrument failed or the run is being stopped); the buffer is left as it was.
    virtual bool measure(double* Yxy, std::int32_t channel) = 0;
    virtual void showCalibrationWindow() {}
    virtual const char* hostVersion() { return "V0.0"; }
    virtual const char* hostBuild() { return "v0.0"; }
    virtual bool setPatchSize(std::int32_t) { return false; }
    virtual bool setStatus(std::int32_t status) = 0;
    virtual bool isCancelled() { return false; }
    virtual bool isPaused() { return false; }
    virtual bool hasAmbientSensor() { return false; }
    virtual bool hasTripod() { return false; }
    virtual bool hasContact() { return false; }
    virtual bool hasFilter() { return false; }
    virtual bool hasUniformity() { return false; }
    virtual bool hasFrontSensor() { return false; }
    virtual bool hasWarmUp() { return false; }
    virtual bool setMeasurementMode(std::int32_t) { return false; }
    virtual bool showPatch(std::int32_t, std::int32_t, std::int32_t) { return false; }
    virtual bool showPatch(double, std::int32_t) { return false; }
    virtual bool setTarget(std::int32_t, std::int32_t) { return false; }
    virtual bool setTarget(double) { return false; }
    virtual bool setIntegration(std::int32_t) { return false; }
    virtual bool setAveraging(std::int32_t) { return false; }
    virtual std::int32_t instrumentType() { return 0; }
    virtual bool setResult(std::int32_t result) = 0;
    virtual bool setWhiteTarget(std::int32_t, std::int32_t) { return false; }
    virtual bool setWhiteTarget(double) { return false; }
    virtual bool setLuminanceTarget(std::int32_t) { return false; }
    virtual std::int32_t timeOutSeconds() { return 9999; }
    virtual bool isSimulation() { return false; }
    virtual void onStart() {}
    virtual void onStop() {}
    virtual void onReset() {}
    virtual void logInfo(std::int32_t) {}
    virtual void logWarning(std::int32_t) {}
    virtual void logError(std::int32_t) {}
    virtual void logStep(std::int32_t) {}
    virtual bool wantsLog() { return false; }
    virtual bool showMessage(std::int32_t, std::int32_t, std::int32_t) { return false; }
    virtual bool showMessage(double, std::int32_t) { return false; }
    virtual void setStep(std::int32_t) {}
    virtual bool confirm() { return false; }
    virtual void hideCalibrationWindow() {}
    virtual void raiseCalibrationWindow() {}
    virtual std::int32_t screenNumber() { return 0; }
    virtual void setScreenNumber(std::int32_t) {}
    virtual std::int32_t languageCode() { return 0; }
    virtual bool showCountdown(std::int32_t, std::int32_t, std::int32_t) { return false; }
    virtual bool showCountdown(double, std::int32_t) { return false; }
    virtual bool setBacklightHint(std::int32_t) { return false; }
    virtual bool setContrastHint(std::int32_t) { return false; }
};
