#pragma once

#include <QString>

// The one private folder (owner only, 0700) of this run for the scanner workflow's working copies:
// rotated scans ("Rotated_" and the file name) and decompressed reference files (base name and
// ".tmp"). Made on first use, removed with everything in it when the process ends; another process,
// or another run, never shares it. Empty when it cannot be made.
class ScannerTemporaryFolder
{
public:
    static QString path();
    // The folder and the name, or empty when there is no folder.
    static QString filePath(const QString& name);
};
