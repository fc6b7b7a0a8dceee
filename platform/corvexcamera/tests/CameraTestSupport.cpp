/*
 * Runs an outside program for up to a minute and returns its standard output and error merged into
 * one text.
 */
#include "CameraTestSupport.h"

#include <QProcess>

QByteArray runTool(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAll();
}
