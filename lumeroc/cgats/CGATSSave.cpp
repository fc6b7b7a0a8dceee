#include "CGATSSave.h"

#include "CGATSLog.h"
#include "SaveFile.h"

#include <QByteArray>
#include <QFile>
#include <QTextStream>

bool saveWholeFile(const QString& path, const QString& location, const std::function<bool(QTextStream&)>& write)
{
    // The text whole in memory first: only a file whose every byte was written and flushed to the
    // disk takes the place of the old one (a stream on the file itself can drop what a short write
    // left behind).
    QByteArray bytes;
    {
        QTextStream stream(&bytes, QIODevice::WriteOnly);
        const bool ok = write(stream);
        stream.flush();
        if (!ok || stream.status() != QTextStream::Ok)
            return false;
    }
    std::string reason;
    bool started = false;
    if (!os::saveFile(QFile::encodeName(path).toStdString(), bytes.constData(), std::size_t(bytes.size()), &reason,
                      &started)) {
        if (!started)
            CGATSLog::error(location, QString("Error opening file for writing: %1").arg(path));
        CGATSLog::error(location, QString::fromLocal8Bit(reason.c_str()));
        return false;
    }
    return true;
}
