#pragma once

#include <cstdint>

namespace TorvaneDevice {

// The signed result of plug-in operations and the code of every response; 0 is success. The user
// texts belong to the program's instrument layer. These are the codes the framework sets itself.
using Error = int32_t;

enum : Error {
    kErrorNone = 0,
    kErrorNotImplemented = -1,
    kErrorCalibrationInProgress = 8,
    kErrorCalibrationNeeded = 11,
    kErrorSoftwareCannotMeasure = 13,
    kErrorUnknownDeviceError = 14,
    kErrorUnknownCommand = 15,
    kErrorDeviceNotAvailable = 23,
    kErrorCannotCalibrateOnButtonPress = 47,
    kErrorHardwareNotFound = -1020,
    kErrorProcessNotCreated = -1021,
    kErrorDeviceLocked = -1022,
    kErrorCommandTimedOut = -1024,
};

// connect(): 0 connected, 3 not yet possible (the framework tries once more after a pause),
// anything else failure.
using DevicePluginConnectResult = int32_t;
enum : DevicePluginConnectResult {
    kConnectOK = 0,
    kConnectFailed = 2,
    kConnectNotYet = 3,
};

} // namespace TorvaneDevice
