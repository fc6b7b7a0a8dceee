#pragma once
// Device-services library: where the daemon is found and who may reach it.
//
// Read from the settings file "$XDG_CONFIG_HOME/torvane/devices.conf" (else ~/.config/...), lines
// of "key = value" ('#' starts a comment):
//   Port = 5454                      TCP port of the daemon (the environment variable
//                                    TORVANE_DEVICE_PORT, when set, wins; tests use it)
//   NetworkService = false           true: the daemon also listens on the network
//   AllowedPeers = 192.168.1.20, 10.0.0.7
//                                    with network service on, the only remote addresses served
//                                    (loopback peers are always served)

#include "KvValues.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { kKvDefaultServicePort = 5454 };

unsigned short KvGetServicePort(void);
int KvGetBonjourEnabled(void);
// Array of address texts (owned).
KvArrayRef KvCopyNetworkAllowedPeers(void);

#ifdef __cplusplus
}
#endif
