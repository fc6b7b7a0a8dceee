/*
 * Looks for the first data folder holding at least one .mxf document and copies from it, name by
 * name, whatever the reference folder lacks.
 */
#include "LabReferences.h"

#include "FileUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QStringList documentsIn(const QString& folder)
{
    // QDir takes an empty path as the current directory, so an empty folder is answered before
    // QDir sees it.
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({QStringLiteral("*.mxf")}, QDir::Files, QDir::Name);
}

} // namespace

QString LabReferences::folder()
{
    QString built;
#ifdef LUMEROC_BUILT_REFERENCES_DIR
    built = QStringLiteral(LUMEROC_BUILT_REFERENCES_DIR);
#endif
    for (const QString& c : FileUtilities::builtDataFolders(QStringLiteral("printerqa"), built))
        if (!documentsIn(c).isEmpty())
            return QDir(c).absolutePath();
    return QString();
}

QStringList LabReferences::installInto(const QString& referenceFolder)
{
    QStringList copied;
    const QString source = folder();
    if (source.isEmpty() || referenceFolder.isEmpty() || !QDir().mkpath(referenceFolder))
        return copied;
    for (const QString& name : documentsIn(source)) {
        const QString target = QDir(referenceFolder).filePath(name);
        if (QFileInfo::exists(target))
            continue;
        // Copied beside the target first: a half-written reference never shows in the list.
        const QString partial = QDir(referenceFolder).filePath(QStringLiteral(".%1.part").arg(name));
        // QFile::copy refuses to overwrite, so a partial left by an interrupted run would block
        // this document on each later call.
        QFile::remove(partial);
        if (QFile::copy(QDir(source).filePath(name), partial) && QFile::rename(partial, target))
            copied << name;
        else
            QFile::remove(partial);
    }
    // A document that failed to copy is simply absent from the list.
    return copied;
}
