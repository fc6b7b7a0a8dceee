// A test device process: a plug-in child's side of the protocol, for the two-process loopback test.
// It serves the device "TestDevice" at the path "sim:test-device-1": "Status" posts its status,
// "Measure" answers with a measurement set of two measurements (36-band spectrum and Lab) and then
// posts its changed status, "Quit" posts its end and leaves.

#include "TorvaneDevice.h"

namespace {

KvDeviceRef g_device = nullptr;
int g_measurements = 0;

KvStringRef str(const char* text)
{
    return KvConstStringCreateWithCString(text);
}

void addMeasurement(KvMeasurementSetRef set, int index)
{
    KvMeasurementRef m = KvMeasurementCreate(kKvDeviceModeSpotReflectance);
    KvMeasurementColorRef spectral = KvMeasurementColorCreate(str("Spectral"));
    double values[36];
    for (int band = 0; band < 36; ++band)
        values[band] = 0.5 + 0.01 * band + index;
    KvMeasurementColorSetDoubleValues(spectral, values, 36);
    KvMeasurementColorSetAttribute(spectral, str("Range"), str("380,730"));
    KvMeasurementAddColor(m, spectral);
    KvMeasurementColorRef lab = KvMeasurementColorCreate(str("Lab"));
    double l[3] = {50.0 + index, 1.0, -2.0};
    KvMeasurementColorSetDoubleValues(lab, l, 3);
    KvMeasurementAddColor(m, lab);
    KvMeasurementSetAddMeasurement(set, m);
    KvRelease(spectral);
    KvRelease(lab);
    KvRelease(m);
}

void onCommand(void*, KvDeviceCommandRef command)
{
    KvStringRef name = KvDeviceCommandGetCommandName(command);
    if (KvEqual(name, kKvDeviceCommandStatus)) {
        KvDevicePostStatus(g_device);
    } else if (KvEqual(name, kKvDeviceCommandMeasure)) {
        KvDeviceCommandResponseRef response = KvDeviceCommandResponseCreate(command);
        KvMeasurementSetRef set = KvMeasurementSetCreate();
        addMeasurement(set, 0);
        addMeasurement(set, 1);
        KvDeviceCommandResponseSetMeasurementSet(response, set);
        KvDeviceCommandResponsePost(response);
        KvRelease(set);
        KvRelease(response);
        KvStringRef count = KvStringCreateWithInt(++g_measurements);
        KvDeviceSetAttributeForKey(g_device, str("MeasureCount"), count);
        KvRelease(count);
        KvDevicePostStatus(g_device);
    } else if (KvEqual(name, str("Quit"))) {
        KvDevicePostClose(g_device);
        KvDeviceCenterStopRunLoop(KvDeviceCenterGetDistributedCenter());
    }
}

} // namespace

int main()
{
    KvDeviceCenterRef center = KvDeviceCenterGetDistributedCenter();
    KvDeviceCenterRegisterSourceNameAsServer(center, str("sim:test-device-1"));
    g_device = KvDeviceCreate();
    KvDeviceSetName(g_device, str("TestDevice"));
    KvDeviceSetPath(g_device, str("sim:test-device-1"));
    KvDeviceSetSerialNumber(g_device, str("SN-0001"));
    KvDeviceSetConnected(g_device, 1);
    KvDeviceSetAvailable(g_device, 1);
    KvDeviceSetCalibrationStatus(g_device, 1);
    KvArrayRef modes = KvArrayCreate();
    KvArrayAppendValue(modes, kKvDeviceModeSpotReflectance);
    KvDeviceSetModes(g_device, modes);
    KvRelease(modes);
    KvDeviceSetMode(g_device, kKvDeviceModeSpotReflectance);
    KvDeviceCenterRegisterCommandObserver(center, nullptr, str("TestDevice"), onCommand, 1);
    KvDeviceCenterRunLoop(center);
    KvDeviceCenterUnregisterCommandObserver(center, nullptr, str("TestDevice"));
    KvRelease(g_device);
    return 0;
}
