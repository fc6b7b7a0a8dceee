/*
 * Turns a target type into the folder, settings key and file paths that belong to it, all derived
 * from one table. A picked file is kept in the settings under the key of its type; asking for it
 * falls back to the default, which is looked for in the workspace folder and otherwise taken from
 * the folder beside the programs. The table is indexed only after the type has passed the range
 * check.
 */
#include "ScannerReferenceFiles.h"

#include "Folders.h"
#include "QuorlenSettings.h"
#include "WorkspaceUtilities.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct TypeFiles {
    const char* folder;
    const char* key;
    const char* defaultName;
};

// The index is the target type, so the order of the rows is fixed. The keys name stored settings:
// renaming one loses the file a user had remembered under it. A null defaultName means that the
// type has no default file.
const TypeFiles kFiles[16] = {
    {"Tintgrid 24", "Torvane Tintgrid24 Reference File", "Tintgrid24.txt"},
    {"Tintgrid SG", "Torvane TintgridSG Reference File", "TintgridSG.txt"},
    {"Verlund_Reflective", "Torvane Reflective Reference File", nullptr},
    {"Verlund_Transmissive", "Torvane Transmissive Reference File", nullptr},
    {"Kodak_Reflective", "Kodak Reflective Reference File", nullptr},
    {"Kodak_4x5_Transmissive", "Kodak 4x5 Transmissive Reference File", nullptr},
    {"Kodak_35mm_Transmissive", "Kodak 35mm Transmissive Reference File", nullptr},
    {"OstremMorvay_Reflective", "Ostrem Morvay Reflective Reference File", nullptr},
    {"OstremMorvay_4x5_Transmissive", "Ostrem Morvay 4x5 Transmissive Reference File", nullptr},
    {"OstremMorvay_35mm_Transmissive", "Ostrem Morvay 35mm Transmissive Reference File", nullptr},
    {"LaserSoft_Reflective", "LaserSoft Reflective Reference File", nullptr},
    {"LaserSoft_4x5_Transmissive", "LaserSoft 4x5 Transmissive Reference File", nullptr},
    {"LaserSoft_35mm_Transmissive", "LaserSoft 35mm Transmissive Reference File", nullptr},
    {"Ferrow_HCT_Reflective", "Ferrow HCT Reflective Reference File", nullptr},
    {"Ferrow_4x5_Transmissive", "Ferrow HCT Transmissive Reference File", nullptr},
    {"Ferrow_35mm_Transmissive", "Ferrow HCT Transmissive 35mm Reference File", nullptr},
};

bool known(int type)
{
    return type >= 0 && type < ScannerReferenceFiles::kTypes;
}

} // namespace

QString ScannerReferenceFiles::folderName(int type)
{
    return known(type) ? QString::fromLatin1(kFiles[type].folder) : QString();
}

QString ScannerReferenceFiles::folder(int type)
{
    QString path = WorkspaceUtilities::scannerReferenceFolder(type);
    // Callers append '/' and a name themselves, so "work/ref//" has to come back as "work/ref".
    while (path.endsWith(QLatin1Char('/')) || path.endsWith(QDir::separator()))
        path.chop(1);
    return path;
}

QString ScannerReferenceFiles::browseFolder(int type)
{
    const QString own = folder(type);
    // Only files count: a workspace folder that is missing or holds nothing but subfolders gives
    // way to the shipped one.
    if (!QDir(own).entryList(QDir::Files).isEmpty())
        return own;
    const QString shipped = shippedFolder(type);
    return QFileInfo(shipped).isDir() ? shipped : own;
}

QString ScannerReferenceFiles::shippedFolder(int type)
{
    const QString root = QDir(os::Folders::programFilesFolder()).absoluteFilePath(QStringLiteral("ScannerReferenceFiles"));
    return known(type) ? root + QLatin1Char('/') + folderName(type) : root;
}

QString ScannerReferenceFiles::fileFilter(int type)
{
    return WorkspaceUtilities::scannerReferenceFileFilter(type);
}

QString ScannerReferenceFiles::settingsKey(int type)
{
    return known(type) ? QString::fromLatin1(kFiles[type].key) : QString();
}

QString ScannerReferenceFiles::defaultFile(int type)
{
    if (!known(type) || !kFiles[type].defaultName)
        return {};
    const QString name = QString::fromLatin1(kFiles[type].defaultName);
    const QString inWorkspace = folder(type) + QLatin1Char('/') + name;
    if (QFileInfo(inWorkspace).isFile())
        return inWorkspace;
    // Returned without looking whether the file exists, so a caller must be ready for a missing
    // one.
    return shippedFolder(type) + QLatin1Char('/') + name;
}

QString ScannerReferenceFiles::rememberedFile(int type)
{
    if (!known(type))
        return {};
    // The stored path is returned unchecked. The default is worked out on each call, before the
    // settings are asked.
    return QuorlenSettings::instance()->value(settingsKey(type), defaultFile(type)).toString();
}

bool ScannerReferenceFiles::rememberFile(int type, const QString& path)
{
    if (!known(type))
        return false;
    QuorlenSettings::instance()->setValue(settingsKey(type), path);
    return true;
}
