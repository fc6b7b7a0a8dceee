#include "CGATSSave.h"

#include "CGATSLog.h"

#include <QSaveFile>
#include <QTextStream>

bool saveWholeFile(const QString& path, const QString& location, const std::function<bool(QTextStream&)>& write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        CGATSLog::error(location, QString("Error opening file for writing: %1").arg(path));
        return false;
    }
    QTextStream stream(&file);
    const bool ok = write(stream);
    stream.flush();
    if (!ok || stream.status() != QTextStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
