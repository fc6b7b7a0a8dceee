#pragma once

#include "ILogMessageObserver.h"

class Logger;

// Forwards the texts of a log stream into a file log.
class LogMessageObserver : public ILogMessageObserver
{
public:
    explicit LogMessageObserver(Logger* logger);
    ~LogMessageObserver() override;

    void update(const std::string& message) override;
    void statusUpdate(int code) override;

private:
    Logger* m_logger;
};
