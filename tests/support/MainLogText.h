#pragma once

// The program's main log as the tests read it back.
#include "Customization.h"
#include "Logger.h"

#include <QFile>
#include <QString>

namespace lumeroc::test {

// What the program's main log holds so far (nothing when there is no log).
inline QString mainLogText()
{
    Logger* log = Logger::instance(Customization::instance()->loggerFileName());
    QFile file(log ? log->filePath() : QString());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace lumeroc::test
