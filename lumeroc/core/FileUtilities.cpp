/*
 * Builds the program's folder paths, checks file names and paths that come from outside, and
 * passes saves on to os::saveFile. The folder methods build on one another: the common application
 * folder extends the organization folder, which extends the common data folder. They keep no state
 * and read the application and organization names at every call, so those names have to be set
 * before a path is first used. ownDataFolders gives a list that fileInsideFolders can take as its
 * limits.
 */
#include "FileUtilities.h"

#include "Folders.h"
#include "SaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QRegExp>
#include <QTemporaryFile>
#include <QUrl>

namespace {
const QRegExp& illegalCharacters()
{
    static const QRegExp expression(QStringLiteral("<|>|:|\"|/|\\||\\?|\\*|\\\\"), Qt::CaseSensitive);
    return expression;
}

QString withSeparator(const QString& folder)
{
    // Adds the separator without looking for one, so pass a folder that does not end with one yet.
    return folder + QDir::separator();
}
} // namespace

QStringList FileUtilities::builtDataFolders(const QString& name, const QString& builtFolder)
{
    QStringList folders;
    // Unset and empty read the same here, and both skip this folder. With "/opt/data" and the name
    // "charts" the first entry is "/opt/data/charts".
    const QString data = qEnvironmentVariable("LUMEROC_DATA_DIR");
    if (!data.isEmpty())
        folders << QDir(data).filePath(name);
    // The path is relative to the executable: from /usr/bin it gives
    // "/usr/bin/../share/lumeroc/charts". Nothing here checks that a folder exists.
    folders << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/lumeroc/") + name);
    if (!builtFolder.isEmpty())
        folders << builtFolder;
    return folders;
}

FileUtilities* FileUtilities::instance()
{
    // Created on first use and never deleted, so it can still be called while other static objects
    // are being destroyed.
    static FileUtilities* utilities = new FileUtilities;
    return utilities;
}

QString FileUtilities::userDataFolder() const
{
    const QString data = os::Folders::userDataFolder();
    // Without a user data folder the program's own folder is used directly, with no organization
    // or application level below it.
    if (data.isEmpty())
        return withSeparator(QCoreApplication::applicationDirPath());
    return withSeparator(withSeparator(withSeparator(data) + QCoreApplication::organizationName())
                         + QCoreApplication::applicationName());
}

QString FileUtilities::commonAppDataFolder() const
{
    return withSeparator(os::Folders::commonDataFolder());
}

QString FileUtilities::commonOrganizationDataFolder() const
{
    return withSeparator(commonAppDataFolder() + QCoreApplication::organizationName());
}

QString FileUtilities::commonApplicationDataFolder() const
{
    return withSeparator(commonOrganizationDataFolder() + QCoreApplication::applicationName());
}

QString FileUtilities::fileInsideFolders(const QString& path, const QStringList& folders) const
{
    if (path.isEmpty() || path.contains(QChar(0)) || path == QLatin1String(".") || path == QLatin1String(".."))
        return QString();
    // A plain name is looked for in the folders, in their order.
    if (!path.contains(QLatin1Char('/'))) {
        for (const QString& folder : folders) {
            // The joined path holds a slash, so this call takes the strict branch below and goes
            // no deeper. Passing this folder alone means that a link leading into another listed
            // folder is refused here.
            const QString found = fileInsideFolders(QDir(folder).filePath(path), {folder});
            if (!found.isEmpty())
                return found;
        }
        return QString();
    }
    const QFileInfo info(path);
    // isFile follows links, so a link to a regular file passes this test; where it really leads is
    // checked next.
    if (!info.isAbsolute() || !info.isFile())
        return QString();
    // Links and ".." are resolved before the comparison, otherwise "/data/../etc/x" would seem to
    // lie in "/data". The result is empty when the file cannot be resolved, for instance because
    // it has vanished since.
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    for (const QString& folder : folders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        // The separator closes the folder name: "/data/docs" must not accept
        // "/data/docs-old/a.txt". A folder that does not exist has an empty root, which would
        // match far too much, so it is skipped.
        if (!root.isEmpty() && canonical.startsWith(withSeparator(root)))
            return canonical;
    }
    return QString();
}

QStringList FileUtilities::ownDataFolders() const
{
    // The user's folder comes first, so for a plain name the user's file wins over a common one of
    // the same name.
    return {userDataFolder(), commonApplicationDataFolder()};
}

QString FileUtilities::picturesFolder() const
{
    QDir home = QDir::home();
    // cd fails and leaves home unchanged when there is no such folder; the home folder is then the
    // answer.
    if (home.cd(QStringLiteral("Pictures")))
        return home.canonicalPath();
    return QDir::home().canonicalPath();
}

bool FileUtilities::ensureFolder(const QString& folder) const
{
    return QDir(folder).exists() || QDir().mkpath(folder);
}

bool FileUtilities::isFolderWritable(const QString& folder) const
{
    // A probe file of its own unique name: nothing of the user's is ever opened or removed.
    QTemporaryFile probe(withSeparator(folder) + QStringLiteral(".writable-XXXXXX"));
    // Opening creates the file, so a missing folder gives false as well. The probe removes its
    // file when it goes out of scope.
    return probe.open();
}

bool FileUtilities::saveFile(const QString& path, const QByteArray& bytes, QString* reason) const
{
    std::string why;
    if (path.isEmpty()) {
        if (reason)
            *reason = QCoreApplication::translate("FileUtilities", "No file name was given.");
        return false;
    }
    // The path goes out in the system's file-name encoding, and the cause is read back as local
    // 8-bit text. On success reason is not touched.
    if (os::saveFile(QFile::encodeName(path).toStdString(), bytes.constData(), std::size_t(bytes.size()), &why))
        return true;
    if (reason)
        *reason = QString::fromLocal8Bit(why.c_str());
    return false;
}

QString FileUtilities::droppedFilePath(const QDropEvent* event) const
{
    if (event == nullptr || event->mimeData() == nullptr || !event->mimeData()->hasUrls())
        return QString();
    const QList<QUrl> urls = event->mimeData()->urls();
    // hasUrls only tells that the data has the URL list format; the list itself may still be
    // empty, and first() needs an element.
    if (urls.isEmpty())
        return QString();
    const QUrl& url = urls.first();
    if (url.isLocalFile())
        return url.toLocalFile();
    return url.toString();
}

QString FileUtilities::stripIllegalCharacters(const QString& text) const
{
    // remove changes the string in place, so it works on a copy: "a/b:c" gives "abc" and the
    // caller's text stays.
    QString result = text;
    return result.remove(illegalCharacters());
}

QString FileUtilities::sanitizeFileName(QString& text) const
{
    // Here the caller's own string changes too: "a/b:c" becomes "a_b_c", one underscore for each
    // character replaced.
    text.replace(illegalCharacters(), QStringLiteral("_"));
    return text;
}
