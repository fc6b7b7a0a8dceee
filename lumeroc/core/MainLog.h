#pragma once

#include "Customization.h"
#include "Logger.h"

// The program's main log: the file the customisation names.
inline Logger* mainLog()
{
    return Logger::instance(Customization::instance()->loggerFileName());
}
