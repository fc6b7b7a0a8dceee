#pragma once

#include <string>

// Receives what a log stream delivers: finished texts (UTF-8) and status codes.
class ILogMessageObserver
{
public:
    virtual ~ILogMessageObserver() = default;
    virtual void update(const std::string& message) = 0;
    virtual void statusUpdate(int code) = 0;
};
