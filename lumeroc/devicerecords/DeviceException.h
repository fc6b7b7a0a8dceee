#pragma once

#include <exception>
#include <string>

namespace TorvaneDevice {

// What the device-services wrappers throw. The constructor writes the throw site to the library's log.
class DeviceException : public std::exception
{
public:
    DeviceException(int atLine, const std::string& inFunction, const std::string& inFile, const std::string& text);
    ~DeviceException() override;
    const char* what() const noexcept override;

    int line;
    std::string function;
    std::string file;
    std::string message;
};

} // namespace TorvaneDevice

#define TORVANE_THROW(text) throw ::TorvaneDevice::DeviceException(__LINE__, __PRETTY_FUNCTION__, __FILE__, (text))
