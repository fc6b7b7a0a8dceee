// The guard the facade's calls share (Velmire.cpp, VelmireDiagnostics.cpp): they need the current
// display, and those that talk to the monitor need it idle.
#pragma once

#include "DisplayController.h"
#include "Logger.h"

#include <QString>

// The current display, idle: otherwise the operation logs why and fails.
#define CALDRAKE_IDLE(name)                                                                                 \
    DisplayController* c = guard(name);                                                                      \
    if (c && c->thread().isRunning()) {                                                                      \
        Logger::instance()->error(QLatin1String(name), QStringLiteral("A calibration is running."));         \
        return false;                                                                                        \
    }                                                                                                        \
    if (!c)                                                                                                  \
        return false;
