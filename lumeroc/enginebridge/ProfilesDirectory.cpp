/*
 * Locates profile files: the one the engine reports for a display, the reference profiles in the
 * program's folder, and those installed in the colour folders. One shared instance holds the
 * program folder, its only state. The getters with fixed names just join a name to that folder
 * without looking whether the file exists. cmykPlusProfilePath differs in that it can create a
 * file, by copying a shipped profile into the common data folder.
 */
#include "ProfilesDirectory.h"
#include "LogLocation.h"

#include "BridgeLog.h"
#include "CorvexString.h"
#include "FileUtilities.h"
#include "Folders.h"

#include "CorvexDisplays.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A file of the program's profiles folder.
QString fileIn(const QString& folder, const char* name)
{
    return QDir(folder).filePath(QLatin1String(name));
}

} // namespace

ProfilesDirectory* ProfilesDirectory::instance()
{
    // Created on the first call, once even if several threads ask together, and not deleted, so it
    // stays usable while other static objects are destroyed.
    static ProfilesDirectory* directory = new ProfilesDirectory;
    return directory;
}

ProfilesDirectory::ProfilesDirectory()
{
    // The variable wins over the folder derived from the program's files; an unset and an empty
    // variable count the same.
    const QString fromEnvironment = qEnvironmentVariable("LUMEROC_PROFILES_DIR");
    m_programFolder = fromEnvironment.isEmpty()
                          ? QDir(os::Folders::programFilesFolder()).filePath("Profiles")
                          : fromEnvironment;
}

QString ProfilesDirectory::displayProfilePath(int display) const
{
    int status = -1;
    KvUniStringRef path = KvDisplayProfileGetPathWithMonitorIndex(display, &status);
    if (status == 110 || (status == CX_SUCCESS && path)) {
        const QString text = uniStringToQString(path);
        KvUniStringRelease(path);
        return text;
    }
    // The statuses left over may still come with a string, so it is released ahead of both returns
    // below.
    KvUniStringRelease(path);
    // A display nobody has profiled yet has no profile: the usual state, not a fault.
    if (status == CX_ERROR_GETTING_DISPLAY_PROFILE) {
        BridgeLog::info(BridgeLog::display(), QStringLiteral("Display %1 has no profile.").arg(display));
        return QString();
    }
    BridgeLog::error(BridgeLog::display(), LOG_HERE,
                     BridgeLog::withEngineFailure(
                         QStringLiteral("Unable to get default profile for DisplayIndex [%1] with error code [%2]")
                             .arg(display)
                             .arg(status),
                         status));
    return QString();
}

QString ProfilesDirectory::programProfilesFolder() const
{
    return m_programFolder;
}

// Affects later calls only: paths already handed out are plain strings and keep the old folder.
void ProfilesDirectory::setProgramProfilesFolder(const QString& folder)
{
    m_programFolder = folder;
}

QString ProfilesDirectory::labProfilePath() const { return fileIn(m_programFolder, "Lab-Profile.icm"); }
QString ProfilesDirectory::xyzProfilePath() const { return fileIn(m_programFolder, "XYZ-Profile.icc"); }
QString ProfilesDirectory::srgbProfilePath() const { return fileIn(m_programFolder, "sRGB-Profile.icc"); }
QString ProfilesDirectory::linearDisplayProfilePath() const
{
    return fileIn(m_programFolder, "Torvane_LinearProfile.icc");
}
QString ProfilesDirectory::cmykProfilePath() const { return fileIn(m_programFolder, "CMYK-Profile.icc"); }
QString ProfilesDirectory::labPreviewProfilePath() const { return fileIn(m_programFolder, "labpreview.icc"); }
QString ProfilesDirectory::cmykPreviewProfilePath() const { return fileIn(m_programFolder, "cmykPreview.icc"); }

// The path returned lies in the common data folder even when no file could be put there, so a
// caller must be ready for a missing one. For 2 extra colorants the name is CMYK_2-Profile.icc.
QString ProfilesDirectory::cmykPlusProfilePath(int extraColorants) const
{
    const QString name = QString("CMYK_%1-Profile.icc").arg(extraColorants);
    const QDir common(QDir(os::Folders::commonDataFolder()).filePath("Profiles"));
    const QString path = common.filePath(name);
    // An existing file is taken as it is; the shipped profile is read only while the common copy
    // is missing.
    if (!QFile::exists(path)) {
        common.mkpath(".");
        // The program's own profile, when it ships one, saved there whole or not at all: a part of a
        // profile would stay for good, as the file exists.
        QFile shipped(QDir(m_programFolder).filePath(name));
        if (shipped.exists()) {
            // Reached only when a profile is shipped for this number of colorants, so the lack of
            // one passes without a log line.
            QString reason;
            bool copied = false;
            if (shipped.open(QIODevice::ReadOnly))
                copied = FileUtilities::instance()->saveFile(path, shipped.readAll(), &reason);
            else
                reason = QStringLiteral("%1: %2").arg(shipped.fileName(), shipped.errorString());
            if (!copied)
                BridgeLog::error(BridgeLog::main(), LOG_HERE,
                                 QStringLiteral("The profile of %1 extra inks is not copied: %2")
                                     .arg(QString::number(extraColorants), reason));
        }
    }
    return path;
}

QString ProfilesDirectory::userColorFolder()
{
    return os::Folders::colorFolder();
}

// The order is the search order of findInstalledProfile: a profile in the user's folder hides one
// of the same name in the system folders.
QStringList ProfilesDirectory::colorReadFolders()
{
    QStringList folders;
    const QString user = userColorFolder();
    // An empty name must stay out, as QDir would take it for the current directory.
    if (!user.isEmpty())
        folders << user;
    folders << QStringLiteral("/usr/local/share/color/icc") << QStringLiteral("/usr/share/color/icc");
    return folders;
}

QString ProfilesDirectory::findInstalledProfile(const QString& fileName)
{
    // A name from outside (a document, a drop) names a file of these folders, never a path.
    const QFileInfo name(fileName);
    // QDir::filePath returns an absolute name unchanged, and ".." would lead out of the folder, so
    // both are refused before the join.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName == QLatin1String(".") || fileName == QLatin1String("..") || fileName.contains(QChar(0)))
        return QString();
    // Only the last suffix counts: "a.b.ICM" is accepted and "a.icc.txt" is not.
    const QString suffix = name.suffix().toLower();
    if (suffix != QLatin1String("icc") && suffix != QLatin1String("icm"))
        return QString();
    for (const QString& folder : colorReadFolders()) {
        const QFileInfo candidate(QDir(folder).filePath(fileName));
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return QString();
}
