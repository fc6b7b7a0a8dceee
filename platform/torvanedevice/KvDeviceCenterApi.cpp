// The C interface of the distributed device centre, and the publishing and sending of devices,
// commands and responses.

#include "KvDeviceCenter.h"

#include <cstring>

extern "C" {

int __KvDeviceGetIsRunningKVDD(const char* sourceName)
{
    return sourceName && std::strcmp(sourceName, kKvDaemonSourceName) == 0;
}

} // extern "C"
