// The exports of the handheld colour-capture plug-in module.
#include "DevicePluginExports.h"
#include "kd400.h"

KV_DEVICE_PLUGIN(kd400, kd400::copyInfo)
