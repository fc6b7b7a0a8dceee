/*
 * Turns a settings file and one environment variable into a ServiceSettings value and answers
 * three C queries from it. load picks the file, hands its text to parse, then lets the environment
 * replace the port. Nothing is cached: each C call runs load again, so an edit to the file shows
 * at the next call, and two calls can see different contents.
 */
#include "ServiceSettings.h"

#include "KvLog.h"
#include "KvServiceSettings.h"
#include "KvArray.h"
#include "KvString.h"

#include "TextTrim.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace kv {

namespace {

bool parsePort(const std::string& text, unsigned short& port)
{
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // *end must be the final zero, so "80x" and "0x50" are refused; a number too large for long
    // comes back clamped and fails the range test. port is written on success only, so callers
    // keep their earlier value.
    if (text.empty() || *end != '\0' || v <= 0 || v > 65535)
        return false;
    port = static_cast<unsigned short>(v);
    return true;
}

// A whole number from 1 to `limit`.
bool parseCount(const std::string& text, unsigned limit, unsigned& value)
{
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v <= 0 || v > static_cast<long>(limit))
        return false;
    value = static_cast<unsigned>(v);
    return true;
}

} // namespace

ServiceSettings ServiceSettings::parse(const std::string& text)
{
    ServiceSettings settings;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // A '#' anywhere starts a remark; without one, find gives npos and substr keeps the whole
        // line. "Port = 6000 # lab" yields key "Port" and value "6000".
        line = trimmed(line.substr(0, line.find('#')));
        size_t eq = line.find('=');
        if (line.empty() || eq == std::string::npos)
            continue;
        std::string key = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
        if (key == "Port") {
            if (!parsePort(value, settings.port))
                KvLogError("[ServiceSettings] - ignoring bad Port \"%s\"\n", value.c_str());
        } else if (key == "NetworkService") {
            // Any other value, "yes" included, turns the setting off without a log message.
            settings.networkService = strcasecmp(value.c_str(), "true") == 0 || value == "1";
        } else if (key == "AllowedPeers") {
            // Repeated AllowedPeers lines add to the list, whereas a repeated scalar key replaces
            // the earlier value; empty pieces, as in "a,,b", are dropped.
            std::istringstream peers(value);
            std::string peer;
            while (std::getline(peers, peer, ','))
                if (!trimmed(peer).empty())
                    settings.allowedPeers.push_back(trimmed(peer));
        } else if (key == "ServiceGroup") {
            settings.serviceGroup = value;
        } else if (key == "MaxConnections") {
            if (!parseCount(value, 65536, settings.maxConnections))
                KvLogError("[ServiceSettings] - ignoring bad MaxConnections \"%s\"\n", value.c_str());
        } else if (key == "MaxConnectionsPerPeer") {
            if (!parseCount(value, 65536, settings.maxConnectionsPerPeer))
                KvLogError("[ServiceSettings] - ignoring bad MaxConnectionsPerPeer \"%s\"\n", value.c_str());
        } else if (key == "MemoryBudget") {
            if (!parseCount(value, 65536, settings.memoryBudgetMiB))
                KvLogError("[ServiceSettings] - ignoring bad MemoryBudget \"%s\"\n", value.c_str());
        } else if (key == "IdleTimeout") {
            unsigned seconds = 0;
            if (parseCount(value, 86400, seconds))
                settings.idleTimeout = seconds;
            else
                KvLogError("[ServiceSettings] - ignoring bad IdleTimeout \"%s\"\n", value.c_str());
        }
    }
    return settings;
}

ServiceSettings ServiceSettings::load()
{
    std::string path;
    // A relative or empty XDG_CONFIG_HOME is passed over for HOME; with neither, path stays empty
    // and parse returns the defaults.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        path = config;
    else if (const char* home = std::getenv("HOME"))
        path = std::string(home) + "/.config";
    std::string text;
    if (!path.empty()) {
        std::ifstream file(path + "/torvane/devices.conf");
        std::stringstream content;
        content << file.rdbuf();
        text = content.str();
    }
    ServiceSettings settings = parse(text);
    if (const char* env = std::getenv("TORVANE_DEVICE_PORT")) {
        if (!parsePort(env, settings.port))
            KvLogError("[ServiceSettings] - ignoring bad TORVANE_DEVICE_PORT \"%s\"\n", env);
    }
    return settings;
}

} // namespace kv

extern "C" {

unsigned short KvGetServicePort(void) { return kv::ServiceSettings::load().port; }
int KvGetBonjourEnabled(void) { return kv::ServiceSettings::load().networkService; }

KvArrayRef KvCopyNetworkAllowedPeers(void)
{
    auto* peers = new kv::KvArray();
    // The loop's reference to the member keeps the temporary ServiceSettings alive until the loop
    // ends.
    for (const std::string& p : kv::ServiceSettings::load().allowedPeers)
        peers->appendOwned(new kv::KvString(p));
    return kv::ref<KvArrayRef>(peers);
}

} // extern "C"
