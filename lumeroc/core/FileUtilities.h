#pragma once

#include <QString>
#include <QStringList>

class QDropEvent;

// The program's rules for its data folders and for file names. Folder paths end with a separator.
class FileUtilities
{
public:
    static FileUtilities* instance();

    QString userDataFolder() const;
    QString commonAppDataFolder() const;
    QString commonOrganizationDataFolder() const;
    QString commonApplicationDataFolder() const;
    QString picturesFolder() const;                 // no trailing separator

    bool ensureFolder(const QString& folder) const;
    bool isFolderWritable(const QString& folder) const;

    // The one save of a user's file (os::saveFile): bytes become path whole, through a temporary
    // beside it that is renamed over it once every byte is on the disk, or path stays as it was. A new
    // file takes the mode the umask gives. On failure reason (when given) names the file and the
    // system's cause: "<path>: No space left on device".
    bool saveFile(const QString& path, const QByteArray& bytes, QString* reason = nullptr) const;

    // Where the program looks for the data its build makes (reference documents, default charts), the
    // folder `name` of each: under $LUMEROC_DATA_DIR, in share/lumeroc beside the installed program,
    // then builtFolder (the build's own; none when empty). The caller takes the first that holds what
    // it reads.
    static QStringList builtDataFolders(const QString& name, const QString& builtFolder);

    // The local path of the first URL dropped; a URL that is not a local file comes back as text.
    QString droppedFilePath(const QDropEvent* event) const;

    // A file path read from a document, followed only when it names a regular file inside one of the
    // given folders once links are resolved: its canonical path. A plain name (no folder part) is
    // looked for in the folders in their order. Anything else (another folder, "..", a link out of
    // the folders, a device) gives an empty string.
    QString fileInsideFolders(const QString& path, const QStringList& folders) const;
    // The program's own data folders: the user's and the common one.
    QStringList ownDataFolders() const;

    // The text without the nine characters that no file name may hold.
    QString stripIllegalCharacters(const QString& text) const;
    // Replaces each of those characters by "_" in the given text and returns the result.
    QString sanitizeFileName(QString& text) const;

private:
    FileUtilities() = default;
};
