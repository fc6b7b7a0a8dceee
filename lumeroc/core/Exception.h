#pragma once

#include <QString>

#include <stdexcept>

// The program's exception: a runtime error carrying one message text (UTF-8 in what()).
class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString& message, int code = 0);
    ~Exception() override;

    // 1 for a command the user cancelled; 0 otherwise.
    int code() const { return m_code; }

private:
    int m_code = 0;
};
