// The lab's operator command (lumeroc-lab, beside the test programs) on a lab file: what the person
// at the virtual lab does by hand in a window test. Header only.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace lumeroc::test {

// Runs `lumeroc-lab --lab labPath arguments...` to its end; its standard output in `output`. A
// command that fails adds its error to the test's failures.
inline bool labCommand(const QString& labPath, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lumeroc-lab")),
                  QStringList{QStringLiteral("--lab"), labPath} + arguments);
    const bool ran = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
                     && process.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (!ran)
        ADD_FAILURE() << "lumeroc-lab " << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                      << QString::fromLocal8Bit(process.readAllStandardError()).toStdString();
    return ran;
}

} // namespace lumeroc::test
