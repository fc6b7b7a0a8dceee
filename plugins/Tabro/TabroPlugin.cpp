// The exports of the chart reader plug-in module.
#include "DevicePluginExports.h"
#include "Tabro.h"

KV_DEVICE_PLUGIN(Tabro, Tabro::copyInfo)
