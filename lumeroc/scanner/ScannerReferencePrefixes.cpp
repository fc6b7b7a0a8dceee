/*
 * Puts together the path of a corner picture from a folder beside the program, a prefix chosen by
 * target type and a file name chosen by corner, and asks the settings for the last target folder.
 * An undefined type or corner gives an empty part, which makes the whole path empty. The one
 * shared object holds no data.
 */
#include "ScannerReferencePrefixes.h"

#include "FileUtilities.h"
#include "Folders.h"
#include "QuorlenSettings.h"

#include <QDir>

ScannerReferencePrefixes* ScannerReferencePrefixes::instance()
{
    // Created on the first call and owned by this function, so callers must not delete the
    // pointer.
    static ScannerReferencePrefixes prefixes;
    return &prefixes;
}

QString ScannerReferencePrefixes::lastTargetFolder() const
{
    return QuorlenSettings::instance()->scannerTargetPath(FileUtilities::instance()->picturesFolder());
}

QString ScannerReferencePrefixes::cornerImageFolder() const
{
    return QDir::toNativeSeparators(QDir(os::Folders::programFilesFolder()).absolutePath()) + QDir::separator()
         + QStringLiteral("IT8");
}

QString ScannerReferencePrefixes::cornerPrefix(int targetType)
{
    // Indexed by target type. Types 0 and 2 share a prefix and therefore the same four pictures;
    // the empty entry leaves type 1 without any.
    static const char* const prefixes[16] = {"refl-",
                                             "",
                                             "refl-",
                                             "trans-",
                                             "kodak-refl-",
                                             "kodak-trans-",
                                             "kodak-35mm-",
                                             "OstremMorvay-refl-",
                                             "OstremMorvay-trans-",
                                             "OstremMorvay-trans-35mm-",
                                             "LaserSoft-refl-",
                                             "LaserSoft-trans-",
                                             "LaserSoft-trans-35mm-",
                                             "HCT-refl-",
                                             "HCT-trans-",
                                             "HCT-35mm-"};
    if (targetType < 0 || targetType > 15)
        return {};
    return QString::fromLatin1(prefixes[targetType]);
}

QString ScannerReferencePrefixes::cornerFileName(int corner)
{
    static const char* const names[4] = {"top-left.png", "top-right.png", "bottom-left.png", "bottom-right.png"};
    if (corner < 0 || corner > 3)
        return {};
    return QString::fromLatin1(names[corner]);
}

QString ScannerReferencePrefixes::cornerImagePath(int targetType, int corner) const
{
    const QString prefix = cornerPrefix(targetType), name = cornerFileName(corner);
    if (prefix.isEmpty() || name.isEmpty())
        return {};
    // Type 4 with corner 2 ends in "kodak-refl-bottom-left.png". Whether the picture exists is not
    // checked.
    return cornerImageFolder() + QDir::separator() + prefix + name;
}
