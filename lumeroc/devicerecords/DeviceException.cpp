#include "DeviceException.h"

#include "KvLog.h"

namespace TorvaneDevice {

DeviceException::DeviceException(int line, const std::string& function, const std::string& file,
                                 const std::string& message)
    : line(line)
    , function(function)
    , file(file)
    , message(message)
{
    KvLogWithLevel(KvLogGetLevel(), "DeviceException in '%s' at line %d in function '%s'\n", this->file.c_str(),
                   this->line, this->function.c_str());
}

DeviceException::~DeviceException() = default;

const char* DeviceException::what() const noexcept
{
    return message.c_str();
}

} // namespace TorvaneDevice
