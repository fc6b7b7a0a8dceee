#include "LabReferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QStringList documentsIn(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({QStringLiteral("*.mxf")}, QDir::Files, QDir::Name);
}

} // namespace

QString LabReferences::folder()
{
    QStringList candidates;
    const QString data = qEnvironmentVariable("LUMEROC_DATA_DIR");
    if (!data.isEmpty())
        candidates << QDir(data).filePath(QStringLiteral("printerqa"));
    candidates << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/lumeroc/printerqa"));
#ifdef LUMEROC_BUILT_REFERENCES_DIR
    candidates << QStringLiteral(LUMEROC_BUILT_REFERENCES_DIR);
#endif
    for (const QString& c : candidates)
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
        QFile::remove(partial);
        if (QFile::copy(QDir(source).filePath(name), partial) && QFile::rename(partial, target))
            copied << name;
        else
            QFile::remove(partial);
    }
    return copied;
}
