#pragma once

#include "Type.h"

#include <map>
#include <string>
#include <vector>

namespace TorvaneDevice {

// A data buffer of a command or response.
class Data : public Type
{
public:
    Data(void* ref, bool owned);

    static Data dataWithBytes(const void* bytes, unsigned int length);
    // The buffer decoded as an array of dictionaries of texts.
    std::vector<std::map<std::string, std::string>> arrayFromData() const;
};

} // namespace TorvaneDevice
