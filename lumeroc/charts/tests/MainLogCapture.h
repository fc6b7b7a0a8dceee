#pragma once

// What the charts' operations write to the application log, for their tests.
#include "Customization.h"
#include "Logger.h"

#include <QFile>
#include <QString>

namespace chartstest {

inline QString logText()
{
    QFile file(Logger::instance(Customization::instance()->loggerFileName())->filePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The log's growth while body runs.
template <typename F>
QString logged(F&& body)
{
    const int before = logText().size();
    body();
    return logText().mid(before);
}

} // namespace chartstest
