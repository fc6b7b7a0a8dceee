#pragma once

#include "Receipt.h"
#include "Type.h"

#include <string>

namespace TorvaneDevice {

class Data;

// A device command with its arguments.
class Command : public Type
{
public:
    explicit Command(const std::string& name);
    Command(void* ref, bool owned);

    std::string name() const;
    std::string devicePath() const;
    Receipt receipt() const;
    std::string argumentForKey(const std::string& key) const;
    float floatAttributeForKey(const std::string& key) const;
    void setArgumentForKey(const std::string& value, const std::string& key);
    void setIntArgumentForKey(int value, const std::string& key);
    void setFloatArgumentForKey(float value, const std::string& key);
    void setData(const Data& data);
};

} // namespace TorvaneDevice
