#include "LabPaths.h"

#include <QDir>

#ifndef LUMEROC_DEFAULT_DATA_DIR
#define LUMEROC_DEFAULT_DATA_DIR "data"
#endif

namespace virtuallab {

QString LabPaths::dataFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("LUMEROC_DATA_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(LUMEROC_DEFAULT_DATA_DIR) : fromEnvironment;
}

QString LabPaths::labFile()
{
    const QString fromEnvironment = qEnvironmentVariable("LUMEROC_VIRTUAL_LAB");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(dataFolder()).filePath(QStringLiteral("virtuallab/default-lab.json"));
}

QString LabPaths::defaultPaperTray()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir(base).filePath(QStringLiteral("lumeroc/virtuallab/paper-tray"));
}

} // namespace virtuallab
