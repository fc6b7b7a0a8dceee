#include "Exception.h"

Exception::Exception(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

Exception::~Exception() = default;
