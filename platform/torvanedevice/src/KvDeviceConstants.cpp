#include "KvDeviceConstants.h"

extern "C" {
#define KV_DEFINE_DEVICE_CONSTANT(name, text) const KvStringRef name = KvConstStringCreateWithCString(text);
KV_DEVICE_CONSTANTS(KV_DEFINE_DEVICE_CONSTANT)
#undef KV_DEFINE_DEVICE_CONSTANT
}
