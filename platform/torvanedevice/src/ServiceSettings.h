#pragma once

#include <string>
#include <vector>

namespace kv {

// The contents of the device-services settings file (see KvServiceSettings.h).
struct ServiceSettings
{
    unsigned short port = 5454;
    bool networkService = false;
    std::vector<std::string> allowedPeers;
    std::string serviceGroup;
    unsigned maxConnections = 256;
    // Connections of one peer (a local user, a remote address); 0: three quarters of maxConnections.
    unsigned maxConnectionsPerPeer = 0;
    unsigned memoryBudgetMiB = 128;
    double idleTimeout = 30;

    // Reads the file (and the port's environment override); missing or bad lines keep defaults.
    static ServiceSettings load();
    static ServiceSettings parse(const std::string& text);
};

} // namespace kv
