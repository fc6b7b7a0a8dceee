// The exports of the tests' plug-in module.
#include "DevicePluginExports.h"
#include "TestInstrument.h"

KV_DEVICE_PLUGIN(TestInstrument, TestInstrument::copyInfo)
