#include "CGATSSave.h"
#include "LogLocation.h"

#include "CGATSLog.h"
#include "SaveFile.h"

#include <QByteArray>
#include <QFile>
#include <QTextStream>

namespace {
thread_local QString lastError;
} // namespace

QString lastCgatsSaveError()
{
    return lastError;
}

void clearCgatsSaveError()
{
    lastError.clear();
}

bool saveWholeFile(const QString& path, const QMessageLogContext& location, const std::function<bool(QTextStream&)>& write)
{
    // The text whole in memory first: only a file whose every byte was written and flushed to the
    // disk takes the place of the old one (a stream on the file itself can drop what a short write
    // left behind).
    lastError.clear();
    QByteArray bytes;
    {
        QTextStream stream(&bytes, QIODevice::WriteOnly);
        const bool ok = write(stream);
        stream.flush();
        if (!ok || stream.status() != QTextStream::Ok) {
            lastError = QStringLiteral("%1: the file's text could not be made").arg(path);
            return false;
        }
    }
    std::string reason;
    bool started = false;
    if (!os::saveFile(QFile::encodeName(path).toStdString(), bytes.constData(), std::size_t(bytes.size()), &reason,
                      &started)) {
        if (!started)
            CGATSLog::error(location, QString("Error opening file for writing: %1").arg(path));
        lastError = QString::fromLocal8Bit(reason.c_str());
        CGATSLog::error(location, lastError);
        return false;
    }
    return true;
}
