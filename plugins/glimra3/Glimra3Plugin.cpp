// The exports of the third-generation colorimeter plug-in module.
#include "DevicePluginExports.h"
#include "Glimra3.h"

KV_DEVICE_PLUGIN(glimra3, glimra3::copyInfo)
