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
//                                    (loopback peers are served when their user may, see below)
//   ServiceGroup = lumeroc           the service role also serves the local users of this group
//                                    (as instrument access is granted on Linux); every role serves
//                                    its own user, and only that one without this key
//   MaxConnections = 256             connections served at once
//   MaxConnectionsPerPeer = 192      connections of one local user, or of one remote address
//                                    (default: three quarters of MaxConnections). Beyond either
//                                    bound a new connection takes the place of the quietest
//                                    registered client that holds no lock and no device (or has
//                                    sent nothing for IdleTimeout); without one it is refused
//   MemoryBudget = 128               MiB that all connections together may hold in unsent output
//                                    and partial input; beyond it the largest holder is dropped
//   IdleTimeout = 30                 seconds a connection may keep an incomplete packet (or send
//                                    nothing complete at all) before it is closed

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
