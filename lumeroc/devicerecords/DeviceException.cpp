#include "DeviceException.h"

#include "KvLog.h"

namespace TorvaneDevice {

DeviceException::DeviceException(int atLine, const std::string& inFunction, const std::string& inFile,
                                 const std::string& text)
    : line(atLine)
    , function(inFunction)
    , file(inFile)
    , message(text)
{
    KvLogWithLevel(KvLogGetLevel(), "DeviceException in '%s' at line %d in function '%s'\n", file.c_str(), line,
                   function.c_str());
}

DeviceException::~DeviceException() = default;

const char* DeviceException::what() const noexcept
{
    return message.c_str();
}

} // namespace TorvaneDevice
