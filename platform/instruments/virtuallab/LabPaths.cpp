/*
 * Composes the paths the virtual lab reads from and keeps its state in, out of environment
 * variables and fixed relative names, asking the environment anew on each call.
 */
#include "LabPaths.h"

#include "Folders.h"

#include <QDir>
#include <QFileInfo>

#ifndef LUMEROC_DEFAULT_DATA_DIR
#define LUMEROC_DEFAULT_DATA_DIR "data"
#endif

namespace virtuallab {

QString LabPaths::dataFolder()
{
    return os::Folders::dataFolder(QStringLiteral(LUMEROC_DEFAULT_DATA_DIR));
}

QString LabPaths::labFile()
{
    const QString fromEnvironment = qEnvironmentVariable("LUMEROC_VIRTUAL_LAB");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(dataFolder()).filePath(QStringLiteral("virtuallab/default-lab.json"));
}

namespace {

QString userLabFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir(base).filePath(QStringLiteral("lumeroc/virtuallab"));
}

} // namespace

QString LabPaths::defaultPaperTray()
{
    return QDir(userLabFolder()).filePath(QStringLiteral("paper-tray"));
}

QString LabPaths::stateFolder(const QString& labFolder)
{
    // canonicalFilePath() resolves links and gives an empty text for a path that does not exist;
    // either one empty leaves the state beside the lab file. The added slash keeps "/a/data2" from
    // counting as inside "/a/data".
    const QString data = QFileInfo(dataFolder()).canonicalFilePath();
    const QString lab = QFileInfo(labFolder).canonicalFilePath();
    if (!data.isEmpty() && !lab.isEmpty() && (lab == data || lab.startsWith(data + QLatin1Char('/'))))
        return userLabFolder();
    return labFolder;
}

} // namespace virtuallab
