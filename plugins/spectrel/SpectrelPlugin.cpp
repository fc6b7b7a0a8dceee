// The exports of the spectrophotometer plug-in module.
#include "DevicePluginExports.h"
#include "Spectrel.h"

KV_DEVICE_PLUGIN(Spectrel, Spectrel::copyInfo)
