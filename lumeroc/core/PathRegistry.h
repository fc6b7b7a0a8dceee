#pragma once

#include <QString>

#include <string>

// Named folders shared by every module of the process (for example "IMAGES"), held in one table
// registered with the CrossLibraryLinker under the name "PathHandler".
class PathRegistry
{
public:
    // Stores the folder under the name; a folder that is a symbolic link is stored as its target.
    static void setPath(const std::string& name, const QString& folder);
    // The folder stored under the name, or an empty string.
    static QString path(const std::string& name);
    // The folder of the name joined with the file name; a symbolic link comes back as its target.
    static QString filePath(const std::string& name, const QString& fileName);
};
