#pragma once

#include "LogLocation.h"

#include <QString>

#include <functional>

// The main log as the CGATS classes write to it.
class CGATSLog
{
public:
    static void error(const QMessageLogContext& where, const QString& message);
    // A location kept as text (logLocation of the place that asked).
    static void error(const QString& location, const QString& message);
    static void info(const QString& message);
    // Runs body and gives its result; an exception of the program's goes to the log as information and
    // anything else thrown as the error unknown at location, each giving false.
    static bool guarded(const QMessageLogContext& location, const QString& unknown, const std::function<bool()>& body);
};
