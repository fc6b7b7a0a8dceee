// The hand-held instrument's and the scanning table's calibration (the table's head sent home first
// and parked after), the black calibration, clearing it, and whether software may measure.
#include "Spectrel.h"

#include "KeltSdk.h"

#include <mutex>
#include <string>

using namespace TorvaneDevice;

Error Spectrel::calibrate()
{
    // The steps run in a fixed order: withdraw the old black calibration, stop polling, send a
    // table's head home, calibrate, restore the mode, then publish availability. A measurement in
    // progress ends the call before any state is touched.
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "TorvaneDevice::Error Spectrel::calibrate()");
    if (isMeasuring())
        return 5;
    KvDeviceRef device = deviceObject();
    m_isBlackCalibrated = false;
    publishBlackCalibrated();
    // The returned value goes to resumePolling on both later exits, so polling restarts only if it
    // ran before.
    const bool polling = pausePolling();
    if (m_kind == kTable) {
        int result;
        {
            std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
            result = OXEL_MoveToHomePosition(m_sdkDevice);
        }
        logIfError("OXEL_MoveToHomePosition", result);
        // A head that cannot reach home ends the attempt before the mode or the calibration status
        // is changed; availability is still recomputed, because the black flag has just been
        // cleared.
        if (result != 0) {
            updateSoftwareMeasurementAvailable();
            announceStatusNoRunLoop();
            resumePolling(polling);
            return sdkError2Error(result);
        }
    }
    // Status -1 stands while the calibration runs and becomes 0 on failure or 1 on success. The
    // run loop is turned once here because the SDK call below holds up this thread.
    KvDeviceSetCalibrationStatus(device, -1);
    announceStatusNoRunLoop();
    KvDeviceCenterRunLoopOnce(KvDeviceCenterGetDistributedCenter());
    // Read before the SDK calibrates, so that the same mode can be set again afterwards, whatever
    // the result.
    const std::string mode = frameworkMode(option("MeasurementMode"));
    setModes(availableModes());
    int result;
    {
        std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
        result = OXEL_Calibrate(m_sdkDevice);
    }
    logIfError("OXEL_Calibrate", result);
    setModes(availableModes());
    changeMode(mode);
    setDeviceMode(mode);
    Error error = kErrorNone;
    if (result != 0) {
        KvDeviceSetCalibrationStatus(device, 0);
        error = sdkError2Error(result);
    } else {
        if (m_kind == kTable) {
            std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
            OXEL_SetPosition(m_sdkDevice, 100.0f, 150.0f);
            OXEL_SetPosition(m_sdkDevice, 280.0f, 150.0f);
        }
        KvDeviceSetCalibrationStatus(device, 1);
        // Only a calibration that worked counts as the black calibration too.
        m_isBlackCalibrated = true;
        publishBlackCalibrated();
    }
    if (m_kind == kTable)
        setOption("OXELT_HoldPosition", "0");
    updateSoftwareMeasurementAvailable();
    announceStatusNoRunLoop();
    resumePolling(polling);
    return error;
}

void Spectrel::calibrateBlack(KvDeviceCommandResponseRef response)
{
    // Held for the whole round of modes; the lock is recursive, so option() can take it again on
    // this thread.
    std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "void Spectrel::calibrateBlack(KvDeviceCommandResponseRef)");
    const bool polling = pausePolling();
    const std::string remembered = frameworkMode(option("MeasurementMode"));
    Error error = kErrorNone;
    // The first mode that cannot be set or calibrated ends the round, and its error becomes the
    // response code.
    for (const std::string& mode : availableModes()) {
        if (mode == "SingleReflectance" || mode == "ScanningReflectance")
            continue;
        error = changeMode(mode);
        if (error != kErrorNone)
            break;
        const int result = OXEL_Calibrate(m_sdkDevice);
        logIfError("OXEL_Calibrate", result);
        if (result != 0) {
            error = sdkError2Error(result);
            break;
        }
    }
    setModes(availableModes());
    changeMode(remembered);
    setDeviceMode(remembered);
    // Must precede the availability update, which reads this flag through
    // measuresWithoutCalibration().
    m_isBlackCalibrated = error == kErrorNone;
    updateSoftwareMeasurementAvailable();
    publishBlackCalibrated();
    announceStatusNoRunLoop();
    resumePolling(polling);
    KvDeviceCommandResponseSetCode(response, error);
    KvDeviceCommandResponseSetMessage(response, KvAdopt(KvStringCreateWithCString(sdkErrorString())).get());
}

void Spectrel::clearCalibration()
{
    std::lock_guard<std::recursive_mutex> guard(m_deviceLock);
    m_isBlackCalibrated = false;
    publishBlackCalibrated();
    OXEL_SetOption(0, "Reset", "MeasurementMode");
    publishDeviceAttributes();
}

bool Spectrel::measuresWithoutCalibration()
{
    // Covers only a calibration status of 0; with status 1 the caller's own calibrated term
    // decides.
    const std::string mode = currentMode();
    return m_isBlackCalibrated && KvDeviceGetCalibrationStatus(deviceObject()) == 0
           && (mode == "SingleEmission" || mode == "SingleAmbientLight" || mode == "ScanningAmbientLight");
}

void Spectrel::updateSoftwareMeasurementAvailable()
{
    const std::string mode = currentMode();
    const bool calibrated = KvDeviceGetCalibrationStatus(deviceObject()) == 1;
    bool available;
    // During a calibration the status is -1, so both terms are false and no mode is available.
    // With status 0 and the black flag set, SingleEmission is available on either kind.
    if (m_kind == kTable)
        available = ((isScanningMode(mode) || mode == "SingleReflectanceDual") && calibrated) || measuresWithoutCalibration();
    else
        available = (!isScanningMode(mode) && calibrated) || measuresWithoutCalibration();
    KvDeviceSetSoftwareMeasureAvailable(deviceObject(), available ? 1 : 0);
}
