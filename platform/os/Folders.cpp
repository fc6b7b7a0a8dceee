#include "Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace os {

const char* Folders::systemCommonFolder()
{
    return "/var/lib/lumeroc";
}

QString Folders::userDataFolder()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString Folders::userConfigFolder()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString Folders::commonDataFolder()
{
    const QFileInfo system(QString::fromLatin1(systemCommonFolder()));
    if (system.isDir() && system.isWritable())
        return system.absoluteFilePath();
    return userDataFolder();
}

QString Folders::colorFolder()
{
    const QString overridden = qEnvironmentVariable("LUMEROC_COLOR_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    const QString data = userDataFolder();
    return data.isEmpty() ? QString() : data + QStringLiteral("/icc");
}

QString Folders::tempFolder()
{
    return QDir::cleanPath(QDir::tempPath());
}

} // namespace os
