#pragma once

#include "Command.h"
#include "Data.h"
#include "Measurement.h"
#include "Type.h"

#include <string>
#include <vector>

namespace TorvaneDevice {

// The answer of a device to a command.
class CommandResponse : public Type
{
public:
    CommandResponse(void* ref, bool owned);

    Command command() const;
    std::string devicePath() const;
    int errorCode() const;
    bool containsMeasurements() const;
    std::vector<Measurement> measurements() const;
    Data data() const;
};

} // namespace TorvaneDevice
