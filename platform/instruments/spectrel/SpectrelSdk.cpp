// The exported functions of the simulated spectrophotometer SDK.
#include "SpectrelSdk.h"

#include "SdkRuntime.h"

#include <string>

using spectrelsim::SdkRuntime;
using spectrelsim::SimulatedDevice;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// A call on an open device: the device, or null with the error recorded.
SimulatedDevice* openOrFail(SdkRuntime& sdk, OXEL_DeviceHandle handle, OXEL_Result* result)
{
    SimulatedDevice* d = sdk.openDevice(handle);
    if (!d)
        *result = sdk.lastError();
    return d;
}

} // namespace

extern "C" {

OXEL_Result OXEL_GetDevices(const OXEL_DeviceHandle** devices, int32_t* count)
{
    SdkRuntime& sdk = SdkRuntime::instance();
    Lock lock(sdk.mutex());
    return sdk.devices(devices, count);
}

OXEL_Result OXEL_OpenDevice(OXEL_DeviceHandle device)
{
    SdkRuntime& sdk = SdkRuntime::instance();
    Lock lock(sdk.mutex());
    return sdk.open(device);
}

OXEL_Result OXEL_CloseDevice(OXEL_DeviceHandle device)
{
    SdkRuntime& sdk = SdkRuntime::instance();
    Lock lock(sdk.mutex());
    return sdk.close(device);
}

OXEL_Result OXEL_SetOption(OXEL_DeviceHandle device, const char* key, const char* value)
{
    SdkRuntime& sdk = SdkRuntime::instance();
    Lock lock(sdk.mutex());
    if (!key)
        return sdk.finish(OXEL_ERR_INVALID_ARGUMENT, QStringLiteral("no option name"));
    const QString k = QString::fromUtf8(key);
    const QString v = value ? QString::fromUtf8(value) : QString();
    if (device == 0)
        return sdk.setGlobalOption(k, v);
    OXEL_Result result = OXEL_SUCCESS;
    SimulatedDevice* d = openOrFail(sdk, device, &result);
    if (!d)
        return result;
    if (const auto fault = sdk.injected(*d, "OXEL_SetOption"))
        return sdk.finish(*fault, QStringLiteral("injected failure of OXEL_SetOption"));
    QString error;
    result = d->setOption(k, v, &error);
    return sdk.finish(result, error);
}

const char* OXEL_GetOptionD(OXEL_DeviceHandle device, const char* key)
{
    thread_local std::string text;
    SdkRuntime& sdk = SdkRuntime::instance();
    Lock lock(sdk.mutex());
    if (!key)
        return nullptr;
    const QString k = QString::fromUtf8(key);
    std::optional<QString> value;
    if (device == 0) {
        value = sdk.globalOption(k);
    } else if (const SimulatedDevice* d = sdk.peek(device)) {
        if (d->isOpen())
            value = d->option(k);
    }
    if (!value)
        return nullptr;
    text = value->toStdString();
    return text.c_str();
}

OXEL_Result OXEL_RegisterDeviceEventHandler(OXEL_DeviceEventHandler handler, void* context)
{
    SdkRuntime& sdk = SdkRuntime::instance();
    Lock lock(sdk.mutex());
    sdk.events().setHandler(handler, context);
    return sdk.finish(OXEL_SUCCESS);
}

OXEL_Result OXEL_Calibrate(OXEL_DeviceHandle device)
{
    SdkRuntime& sdk = SdkRuntime::instance();
    Lock lock(sdk.mutex());
    OXEL_Result result = OXEL_SUCCESS;
    SimulatedDevice* d = openOrFail(sdk, device, &result);
    if (!d)
        return result;
    if (const auto fault = sdk.injected(*d, "OXEL_Calibrate")) {
        d->invalidateCalibration();
        return sdk.finish(*fault, QStringLiteral("injected failure of OXEL_Calibrate"));
    }
    QString error;
    result = d->calibrate(&error);
    return sdk.finish(result, error);
}

OXEL_Result OXEL_TriggerMeasurement(OXEL_DeviceHandle device)
{
    SdkRuntime& sdk = SdkRuntime::instance();
    Lock lock(sdk.mutex());
    OXEL_Result result = OXEL_SUCCESS;
    SimulatedDevice* d = openOrFail(sdk, device, &result);
    if (!d)
        return result;
    int samples = -1;
    if (const auto fault = sdk.injected(*d, "OXEL_TriggerMeasurement", -1, &samples))
        return sdk.finish(*fault, QStringLiteral("injected failure of OXEL_TriggerMeasurement"));
    QString error;
    result = d->trigger(&error);
    if (result == OXEL_SUCCESS && samples >= 0)
        d->keepSamples(samples);
    return sdk.finish(result, error);
}

int32_t OXEL_GetNumberOfAvailableSamples(OXEL_DeviceHandle device)
{
    SdkRuntime& sdk = SdkRuntime::instance();
    Lock lock(sdk.mutex());
    const SimulatedDevice* d = sdk.peek(device);
    return d && d->isOpen() ? d->sampleCount() : 0;
}

OXEL_Result OXEL_GetSpectrum(OXEL_DeviceHandle device, float spectrum[36], int32_t sample)
{
    SdkRuntime& sdk = SdkRuntime::instance();
    Lock lock(sdk.mutex());
    OXEL_Result result = OXEL_SUCCESS;
    SimulatedDevice* d = openOrFail(sdk, device, &result);
    if (!d)
        return result;
    if (!spectrum)
        return sdk.finish(OXEL_ERR_INVALID_ARGUMENT, QStringLiteral("null buffer"));
    if (const auto fault = sdk.injected(*d, "OXEL_GetSpectrum"))
        return sdk.finish(*fault, QStringLiteral("injected failure of OXEL_GetSpectrum"));
    QString error;
    result = d->spectrum(sample, spectrum, &error);
    return sdk.finish(result, error);
}

OXEL_Result OXEL_GetTriStimulus(OXEL_DeviceHandle device, float values[3], int32_t sample)
{
    SdkRuntime& sdk = SdkRuntime::instance();
    Lock lock(sdk.mutex());
    OXEL_Result result = OXEL_SUCCESS;
    SimulatedDevice* d = openOrFail(sdk, device, &result);
    if (!d)
        return result;
    if (!values)
        return sdk.finish(OXEL_ERR_INVALID_ARGUMENT, QStringLiteral("null buffer"));
    if (const auto fault = sdk.injected(*d, "OXEL_GetTriStimulus"))
        return sdk.finish(*fault, QStringLiteral("injected failure of OXEL_GetTriStimulus"));
    QString error;
    result = d->tristimulus(sample, values, &error);
    return sdk.finish(result, error);
}

} // extern "C"
