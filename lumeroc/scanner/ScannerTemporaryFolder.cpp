#include "ScannerTemporaryFolder.h"

#include "ScannerLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

std::unique_ptr<QTemporaryDir>& folder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

void removeFolder()
{
    folder().reset();
}

} // namespace

QString ScannerTemporaryFolder::path()
{
    std::unique_ptr<QTemporaryDir>& dir = folder();
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lumeroc-scanner-XXXXXX"));
        if (!dir->isValid()) {
            SCANNER_LOG_ERROR(QStringLiteral("Unable to make the temporary folder: %1").arg(dir->errorString()));
            dir.reset();
            return {};
        }
        // QTemporaryDir makes it for the owner alone; say so in case the umask had a say.
        QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Before the application object's end where there is one, else with the static objects.
        if (QCoreApplication::instance())
            qAddPostRoutine(removeFolder);
    }
    return dir->path();
}

QString ScannerTemporaryFolder::filePath(const QString& name)
{
    const QString folderPath = path();
    return folderPath.isEmpty() ? QString() : folderPath + QLatin1Char('/') + name;
}
