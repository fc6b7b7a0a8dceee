#pragma once

#include <QString>

// Names two kinds of scanner file outside the workspace: the folder of the last target scan the
// user chose, and the corner template pictures the automatic crop looks for (folder "IT8" beside
// the program, one prefix per target type).
class ScannerReferencePrefixes
{
public:
    static ScannerReferencePrefixes* instance();

    QString lastTargetFolder() const;
    QString cornerImageFolder() const;
    // Corner 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right; empty for a type without corner
    // pictures (1, or outside 0-15) and for another corner.
    QString cornerImagePath(int targetType, int corner) const;
    static QString cornerPrefix(int targetType);
    static QString cornerFileName(int corner);

private:
    ScannerReferencePrefixes() = default;
};
