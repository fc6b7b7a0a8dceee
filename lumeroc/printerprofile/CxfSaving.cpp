#include "CxfSaving.h"

#include "MainLog.h"

#include <QSaveFile>

namespace CxfSaving {

bool writeText(const QString& location, const QString& path, const QString& text, const QString& kind)
{
    if (text.isEmpty()) {
        mainLog()->error(location, QStringLiteral("Could not save file, error serializing to cxf. filename: %1").arg(path));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        mainLog()->error(location, QStringLiteral("Could not save file, error opening file. filename: %1").arg(path));
        return false;
    }
    if (!kind.isEmpty())
        mainLog()->info(QStringLiteral("Start writing the %1 file to disk: ").arg(kind) + path);
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        mainLog()->error(location, QStringLiteral("Could not save file, error writing file. filename: %1").arg(path));
        return false;
    }
    if (!kind.isEmpty())
        mainLog()->info(QStringLiteral("Done writing the %1 file to disk: ").arg(kind) + path);
    return true;
}

} // namespace CxfSaving
