#pragma once

#include <QString>

// The main log as the CGATS classes write to it.
class CGATSLog
{
public:
    static void error(const QString& location, const QString& message);
    static void info(const QString& message);
};
