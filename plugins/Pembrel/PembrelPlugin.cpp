// The exports of the consumer spectrophotometer plug-in module.
#include "DevicePluginExports.h"
#include "Pembrel.h"

KV_DEVICE_PLUGIN(Pembrel, Pembrel::copyInfo)
