#pragma once

#include "Command.h"
#include "Receipt.h"
#include "Type.h"

#include <map>
#include <string>
#include <vector>

namespace TorvaneDevice {

// An instrument as the device centre describes it.
class Device : public Type
{
public:
    Device(void* ref, bool owned);

    std::string path() const;
    std::string serialNumber() const;
    std::string mode() const;
    std::vector<std::string> modes() const;
    bool connected() const;
    bool enabled() const;
    bool available() const;
    bool softwareMeasurementAvailable() const;
    int calibrationStatus() const;
    unsigned int changesSinceLastUpdate() const;
    // Text-valued attributes only.
    std::map<std::string, std::string> attributes() const;
    // Number-valued entries of the "Features" dictionary.
    std::map<std::string, bool> features() const;
    std::string stringAttributeForKey(const std::string& key) const;
    // -1 first; 14 and false for an absent attribute; true whenever it exists.
    bool intAttributeForKey(const std::string& key, int& value) const;
    int intAttributeForKey(const std::string& key) const;
    float floatAttributeForKey(const std::string& key) const;
    // True for an absent attribute.
    bool boolAttributeForKey(const std::string& key) const;
    std::string calibrationMatrix() const;
    Receipt sendCommand(const Command& command);

private:
    const void* attribute(const std::string& key) const;
};

} // namespace TorvaneDevice
