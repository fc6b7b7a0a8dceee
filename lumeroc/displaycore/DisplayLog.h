#pragma once

#include "Logger.h"

// The display workflows' log: every display folder writes through this one. Included by source
// files, so that a header does not hand the name on to files that include it.
inline Logger* displayLog()
{
    return Logger::display();
}

// An information line in the display log.
inline void displayLogInfo(const QString& message)
{
    displayLog()->info(message);
}
