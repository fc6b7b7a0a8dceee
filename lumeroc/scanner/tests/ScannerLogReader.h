#pragma once

#include "Customization.h"
#include "Logger.h"

#include <QFile>
#include <QString>

// The scanner log as written so far.
inline QString scannerLogText()
{
    QFile file(Logger::instance(Customization::instance()->scannerLogFileName())->filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
