/*
 * Completes profile file names and looks them up in the user's ICC folder, taking .icc and .icm as
 * the profile suffixes.
 */
#include "ProfileFileNames.h"

#include "Exception.h"
#include "Folders.h"

#include <QFileInfo>

QString systemColorDirectory()
{
    const QString folder = os::Folders::colorFolder();
    if (folder.isEmpty())
        throw Exception(QStringLiteral("Unable to get color directory."));
    return folder + QLatin1Char('/');
}

QString normalizeProfileFileName(const QString& name)
{
    // Without a suffix this is just a dot, so "Proof" becomes "Proof.icm"; "Proof.txt" becomes
    // "Proof.txt.icm".
    const QString suffix = QLatin1Char('.') + QFileInfo(name).suffix();
    if (suffix.compare(QLatin1String(".icc"), Qt::CaseInsensitive) == 0 ||
        suffix.compare(QLatin1String(".icm"), Qt::CaseInsensitive) == 0)
        return name;
    return name + QStringLiteral(".icm");
}

bool isProfileInColorDirectory(const QString& fileName)
{
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')))
        return false;
    // Throws when there is no ICC folder; names refused above return false before that can happen.
    const QString path = systemColorDirectory() + fileName;
    return QFileInfo(path).isFile() && (path.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive) ||
                                        path.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive));
}
