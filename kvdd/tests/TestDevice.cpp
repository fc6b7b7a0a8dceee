// A test device process: a plug-in child's side of the protocol, for the two-process loopback test.
// It serves the device "TestDevice" at the path "sim:test-device-1": "Status" posts its status,
// "Measure" answers with a measurement set of two measurements (36-band spectrum and Lab) and then
// posts its changed status, "Quit" posts its end and leaves.

#include "KvHolder.h"
#include "TorvaneDevice.h"

namespace {

KvDeviceRef g_device = nullptr;   // held by main
int g_measurements = 0;

KvStringRef str(const char* text)
{
    return KvConstStringCreateWithCString(text);
}

void addMeasurement(KvMeasurementSetRef set, int index)
{
    const auto m = KvAdopt(KvMeasurementCreate(kKvDeviceModeSpotReflectance));
    const auto spectral = KvAdopt(KvMeasurementColorCreate(str("Spectral")));
    double values[36];
    for (int band = 0; band < 36; ++band)
        values[band] = 0.5 + 0.01 * band + index;
    KvMeasurementColorSetDoubleValues(spectral.get(), values, 36);
    KvMeasurementColorSetAttribute(spectral.get(), str("Range"), str("380,730"));
    KvMeasurementAddColor(m.get(), spectral.get());
    const auto lab = KvAdopt(KvMeasurementColorCreate(str("Lab")));
    double l[3] = {50.0 + index, 1.0, -2.0};
    KvMeasurementColorSetDoubleValues(lab.get(), l, 3);
    KvMeasurementAddColor(m.get(), lab.get());
    KvMeasurementSetAddMeasurement(set, m.get());
}

void onCommand(void*, KvDeviceCommandRef command)
{
    KvStringRef name = KvDeviceCommandGetCommandName(command);
    if (KvEqual(name, kKvDeviceCommandStatus)) {
        KvDevicePostStatus(g_device);
    } else if (KvEqual(name, kKvDeviceCommandMeasure)) {
        {
            const auto response = KvAdopt(KvDeviceCommandResponseCreate(command));
            const auto set = KvAdopt(KvMeasurementSetCreate());
            addMeasurement(set.get(), 0);
            addMeasurement(set.get(), 1);
            KvDeviceCommandResponseSetMeasurementSet(response.get(), set.get());
            KvDeviceCommandResponsePost(response.get());
        }
        KvDeviceSetAttributeForKey(g_device, str("MeasureCount"), KvAdopt(KvStringCreateWithInt(++g_measurements)).get());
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
    const auto device = KvAdopt(KvDeviceCreate());
    g_device = device.get();
    KvDeviceSetName(g_device, str("TestDevice"));
    KvDeviceSetPath(g_device, str("sim:test-device-1"));
    KvDeviceSetSerialNumber(g_device, str("SN-0001"));
    KvDeviceSetConnected(g_device, 1);
    KvDeviceSetAvailable(g_device, 1);
    KvDeviceSetCalibrationStatus(g_device, 1);
    const auto modes = KvAdopt(KvArrayCreate());
    KvArrayAppendValue(modes.get(), kKvDeviceModeSpotReflectance);
    KvDeviceSetModes(g_device, modes.get());
    KvDeviceSetMode(g_device, kKvDeviceModeSpotReflectance);
    KvDeviceCenterRegisterCommandObserver(center, nullptr, str("TestDevice"), onCommand, 1);
    KvDeviceCenterRunLoop(center);
    KvDeviceCenterUnregisterCommandObserver(center, nullptr, str("TestDevice"));
    return 0;
}
