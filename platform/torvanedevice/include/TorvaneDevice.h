#pragma once
// The device-services library: everything a client, the daemon or a plug-in includes.

#include "KvBase.h"
#include "KvCoder.h"
#include "KvDeviceCenter.h"
#include "KvDevice.h"
#include "KvDeviceConstants.h"
#include "KvHardware.h"
#include "KvLibrary.h"
#include "KvLog.h"
#include "KvRunLoop.h"
#include "KvServiceSettings.h"
#include "KvValues.h"
