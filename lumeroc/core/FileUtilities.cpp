#include "FileUtilities.h"

#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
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
    return folder + QDir::separator();
}
} // namespace

FileUtilities* FileUtilities::instance()
{
    static FileUtilities* utilities = new FileUtilities;
    return utilities;
}

QString FileUtilities::userDataFolder() const
{
    const QString data = os::Folders::userDataFolder();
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

QString FileUtilities::picturesFolder() const
{
    QDir home = QDir::home();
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
    return probe.open();
}

QString FileUtilities::droppedFilePath(const QDropEvent* event) const
{
    if (event == nullptr || event->mimeData() == nullptr || !event->mimeData()->hasUrls())
        return QString();
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return QString();
    const QUrl& url = urls.first();
    if (url.isLocalFile())
        return url.toLocalFile();
    return url.toString();
}

QString FileUtilities::stripIllegalCharacters(const QString& text) const
{
    QString result = text;
    return result.remove(illegalCharacters());
}

QString FileUtilities::sanitizeFileName(QString& text) const
{
    text.replace(illegalCharacters(), QStringLiteral("_"));
    return text;
}
