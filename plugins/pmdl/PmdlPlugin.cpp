// The exports of the consumer display colorimeter plug-in module.
#include "DevicePluginExports.h"
#include "Pmdl.h"

KV_DEVICE_PLUGIN(pmdl, pmdl::copyInfo)
