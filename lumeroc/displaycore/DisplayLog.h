#pragma once

#include "Customization.h"
#include "Logger.h"

// The display workflows' log. For source files only: files elsewhere keep a displayLog() of their
// own in an unnamed namespace, which a header that includes this one would make ambiguous.
inline Logger* displayLog()
{
    return Logger::instance(Customization::instance()->displayLoggerFileName());
}
