/*
 * Works out folder paths afresh on each call from the environment, Qt's standard locations and the
 * place of the running executable. runsInstalled, programFilesFolder and dataFolder all rest on
 * installedShareFolder, so they agree on whether this is an installation. Except for
 * privateTempFolder, which makes its folder, the functions only look.
 */
#include "Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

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
    // Without the check for empty, an unknown data folder would turn into "/icc" at the root.
    const QString data = userDataFolder();
    return data.isEmpty() ? QString() : data + QStringLiteral("/icc");
}

QString Folders::tempFolder()
{
    return QDir::cleanPath(QDir::tempPath());
}

QString Folders::executableFolder()
{
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return executable.isEmpty() ? QString() : QFileInfo(executable).absolutePath();
}

namespace {

#ifndef LUMEROC_INSTALL_BIN_TO_SHARE
// Both paths are relative to the executable's folder, and the build may define its own.
#define LUMEROC_INSTALL_BIN_TO_SHARE "../share/lumeroc"
#endif
#ifndef LUMEROC_INSTALL_LIB_TO_SHARE
#define LUMEROC_INSTALL_LIB_TO_SHARE "../../share/lumeroc"
#endif

// share/lumeroc of the prefix when the executable is an installed one: a program in bin/, or the
// daemon in lib/lumeroc; empty in a build tree.
QString installedShareFolder()
{
    // The last part of the executable's folder picks the way up: /usr/bin takes ../share/lumeroc
    // and /usr/lib/lumeroc takes ../../share/lumeroc, both giving /usr/share/lumeroc.
    const QString folder = Folders::executableFolder();
    const QString name = QFileInfo(folder).fileName();
    const char* toShare = name == QLatin1String("bin")       ? LUMEROC_INSTALL_BIN_TO_SHARE
                          : name == QLatin1String("lumeroc") ? LUMEROC_INSTALL_LIB_TO_SHARE
                                                             : nullptr;
    if (folder.isEmpty() || !toShare)
        return QString();
    const QFileInfo share(QDir(folder).filePath(QString::fromUtf8(toShare)));
    // The name alone does not decide: a build folder that happens to be called "bin" counts as
    // installed only if the share folder is there too.
    return share.isDir() ? QDir::cleanPath(share.absoluteFilePath()) : QString();
}

} // namespace

bool Folders::runsInstalled()
{
    return !installedShareFolder().isEmpty();
}

QString Folders::programFilesFolder()
{
    const QString installed = installedShareFolder();
    return installed.isEmpty() ? executableFolder() : installed;
}

QString Folders::dataFolder(const QString& buildDataFolder)
{
    // The environment wins even over an installation, and its value is returned as it stands,
    // without a check that the folder exists.
    const QString fromEnvironment = qEnvironmentVariable("LUMEROC_DATA_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString installed = installedShareFolder();
    return installed.isEmpty() ? buildDataFolder : installed;
}

QString Folders::privateTempFolder()
{
    const QString folder = tempFolder() + QStringLiteral("/lumeroc-") + QString::number(getuid());
    const QByteArray path = QFile::encodeName(folder);
    // The result is ignored because the folder usually exists from an earlier run; the lstat below
    // decides.
    mkdir(path.constData(), 0700);
    // lstat: a link planted under the name is refused, never followed.
    struct stat st {};
    if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return QString();
    // An existing folder with mode 0755 has 0755 & 077 = 055, so it is narrowed to 0700 before
    // use.
    if ((st.st_mode & 077) != 0 && chmod(path.constData(), 0700) != 0)
        return QString();
    return folder;
}

} // namespace os
