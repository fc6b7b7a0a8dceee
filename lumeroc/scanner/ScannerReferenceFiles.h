#pragma once

#include <QString>

// Where the reference files of each target type (0-15) are looked for, the file filters offered,
// the remembered file per type and the default one. Every type may have its file picked and
// remembered: the program ships no maker's data, so each user picks the file that came with their
// target. The project's own references of its virtual lab's prints are shipped in
// "ScannerReferenceFiles" beside the programs, one folder per type (the Tintgrid types use theirs
// until the user picks another).
class ScannerReferenceFiles
{
public:
    static constexpr int kTypes = 16;

    // The workspace folder of the type, without a trailing separator (not created).
    static QString folder(int type);
    // Where the reference dialog opens: the workspace folder when it holds a file, else the folder of
    // the reference files shipped beside the programs when there is one, else the workspace folder.
    static QString browseFolder(int type);
    // The shipped folder of the type beside the programs.
    static QString shippedFolder(int type);
    static QString fileFilter(int type);
    static QString settingsKey(int type);
    // The default: for the two Tintgrid types their file in the workspace folder, else the shipped
    // one; empty for the others.
    static QString defaultFile(int type);
    // The remembered file of the type, or its default.
    static QString rememberedFile(int type);
    // Remembers the file for the type (0-15); false for another type.
    static bool rememberFile(int type, const QString& path);
    // The folder name of the type (as under the workspace and beside the programs).
    static QString folderName(int type);
};
