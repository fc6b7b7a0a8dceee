#pragma once

#include <QString>

#include <stdexcept>

// The program's exception: a runtime error carrying one message text (UTF-8 in what()).
class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString& message);
    ~Exception() override;
};
