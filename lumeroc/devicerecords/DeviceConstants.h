#pragma once

#include "KvDeviceConstants.h"

#include <string>

// The program's copies of the device-services library's vocabulary (command names, argument and
// attribute keys and values, modes, device identifiers), made once at start-up from the library's
// exported texts. Compare and pass these, never literal texts.
namespace DeviceConstants {

#define LUMEROC_DECLARE_DEVICE_CONSTANT(name, text) extern const std::string name;
KV_DEVICE_CONSTANTS(LUMEROC_DECLARE_DEVICE_CONSTANT)
#undef LUMEROC_DECLARE_DEVICE_CONSTANT

// The gen-3 colorimeter's family name (the program's own, not a library constant).
extern const std::string kGlimra3FamilyName;

} // namespace DeviceConstants
