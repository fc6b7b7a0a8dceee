#include "DeviceConstants.h"

namespace DeviceConstants {

#define LUMEROC_DEFINE_DEVICE_CONSTANT(name, text) const std::string name = KvStringGetCString(::name);
KV_DEVICE_CONSTANTS(LUMEROC_DEFINE_DEVICE_CONSTANT)
#undef LUMEROC_DEFINE_DEVICE_CONSTANT

const std::string kGlimra3FamilyName = "glimra3";

} // namespace DeviceConstants
