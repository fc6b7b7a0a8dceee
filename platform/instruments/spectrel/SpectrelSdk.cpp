// The exported functions of the simulated spectrophotometer SDK.
#include "SpectrelSdk.h"

#include "SdkRuntime.h"

#include <string>

using spectrelsim::SdkRuntime;
using spectrelsim::SimulatedDevice;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;
// Passed by each call here that goes through onDevice, so hand-held instruments and tables take
// the same path.
constexpr SdkRuntime::Need kAnyDevice = SdkRuntime::Need::AnyDevice;

// A call that reads one of the last samples into the caller's buffer (a null one is refused).
template <typename Read>
OXEL_Result readSample(OXEL_DeviceHandle device, const char* call, const float* buffer, Read read)
{
    // The buffer is tested inside the callback, so a null one comes back with a result and an
    // error text just as a failed read does. The sample index is not checked here; that is left to
    // the read function.
    return SdkRuntime::onDevice(device, call, kAnyDevice, [&](SimulatedDevice& d, QString& error, int) {
        if (!buffer) {
            error = QStringLiteral("null buffer");
            return OXEL_Result(OXEL_ERR_INVALID_ARGUMENT);
        }
        return read(d, &error);
    });
}

} // namespace

extern "C" {

OXEL_Result OXEL_GetDevices(const OXEL_DeviceHandle** devices, int32_t* count)
{
    SdkRuntime& sdk = SdkRuntime::instance();
    // The mutex is recursive, so a thread that already holds it can enter another of these
    // functions without blocking on itself.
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
    // Tested before the key is converted and before the device is looked at, so a null name is
    // refused for global and device options alike.
    if (!key) {
        Lock lock(SdkRuntime::instance().mutex());
        return SdkRuntime::instance().finish(OXEL_ERR_INVALID_ARGUMENT, QStringLiteral("no option name"));
    }
    const QString k = QString::fromUtf8(key);
    // A null value is not refused here: it is passed on as an empty text, and the option decides
    // whether it takes that.
    const QString v = value ? QString::fromUtf8(value) : QString();
    if (device == 0) {
        Lock lock(SdkRuntime::instance().mutex());
        return SdkRuntime::instance().setGlobalOption(k, v);
    }
    return SdkRuntime::onDevice(device, "OXEL_SetOption", kAnyDevice,
                                [&](SimulatedDevice& d, QString& error, int) { return d.setOption(k, v, &error); });
}

const char* OXEL_GetOptionD(OXEL_DeviceHandle device, const char* key)
{
    // One buffer per thread keeps the returned pointer usable after the lock is released, whatever
    // other threads read. A second call on the same thread overwrites it, so a caller comparing
    // two options must copy the first.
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
    // A null key, an unknown handle, a closed device and an unknown option all end in null, so the
    // caller cannot tell them apart. An option that exists but is empty gives "" instead.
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
    return SdkRuntime::onDevice(device, "OXEL_Calibrate", kAnyDevice,
                                [](SimulatedDevice& d, QString& error, int) { return d.calibrate(&error); });
}

OXEL_Result OXEL_TriggerMeasurement(OXEL_DeviceHandle device)
{
    return SdkRuntime::onDevice(device, "OXEL_TriggerMeasurement", kAnyDevice,
                                [](SimulatedDevice& d, QString& error, int forcedSamples) {
                                    const OXEL_Result result = d.trigger(&error);
                                    // A negative count leaves the samples as measured, while 0
                                    // drops them all. With 12 samples measured, 10 keeps the first
                                    // ten and 14 repeats the last one twice. The result stays
                                    // OXEL_SUCCESS, so only the sample count shows the change.
                                    if (result == OXEL_SUCCESS && forcedSamples >= 0)
                                        d.keepSamples(forcedSamples);
                                    return result;
                                });
}

int32_t OXEL_GetNumberOfAvailableSamples(OXEL_DeviceHandle device)
{
    SdkRuntime& sdk = SdkRuntime::instance();
    Lock lock(sdk.mutex());
    const SimulatedDevice* d = sdk.peek(device);
    // There is no result code to return, so an unknown or closed device reports 0, the same as a
    // device without samples.
    return d && d->isOpen() ? d->sampleCount() : 0;
}

OXEL_Result OXEL_GetSpectrum(OXEL_DeviceHandle device, float spectrum[36], int32_t sample)
{
    // The 36 in the signature is not enforced, since an array parameter is a plain pointer. Only
    // null can be detected, and the caller must provide the full length.
    return readSample(device, "OXEL_GetSpectrum", spectrum,
                      [&](SimulatedDevice& d, QString* error) { return d.spectrum(sample, spectrum, error); });
}

OXEL_Result OXEL_GetTriStimulus(OXEL_DeviceHandle device, float values[3], int32_t sample)
{
    return readSample(device, "OXEL_GetTriStimulus", values,
                      [&](SimulatedDevice& d, QString* error) { return d.tristimulus(sample, values, error); });
}

} // extern "C"
