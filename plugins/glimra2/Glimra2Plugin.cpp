// The exports of the second-generation colorimeter plug-in module.
#include "DevicePluginExports.h"
#include "Glimra2.h"

KV_DEVICE_PLUGIN(glimra2, glimra2::copyInfo)
