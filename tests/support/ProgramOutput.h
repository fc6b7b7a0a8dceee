// What the tests read back: a program's output (standard output and error together) once it has
// finished (a minute at most, a failure of the test when it did not), and a file's bytes. Header only.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace lumeroc::test {

// Runs `program` with `args` and answers what it wrote; its exit code in `code` when asked.
inline QString runProgram(const QString& program, const QStringList& args, int* code = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << qPrintable(program);
    if (code)
        *code = p.exitCode();
    return QString::fromUtf8(p.readAll());
}

// The file's bytes (none when it cannot be read).
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace lumeroc::test
