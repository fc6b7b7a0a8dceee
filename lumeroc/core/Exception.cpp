/*
 * Stores the message as UTF-8 in std::runtime_error, the code beside it.
 */
#include "Exception.h"

Exception::Exception(const QString& message, int code)
    : std::runtime_error(message.toStdString()), m_code(code)
{
}

Exception::~Exception() = default;
