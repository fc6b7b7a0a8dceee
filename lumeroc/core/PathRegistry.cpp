/*
 * Maps names to folders in a table found through s_table at each call, and resolves symbolic links
 * both when storing a folder and when building a file path.
 */
#include "PathRegistry.h"

#include "CrossLibraryPointer.h"

#include <QFileInfo>

#include <map>

namespace {
using PathTable = std::map<std::string, QString>;

PathTable s_ownTable;
CrossLibraryPointer<PathTable> s_table(&s_ownTable, "PathHandler");

QString linkTarget(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}
} // namespace

void PathRegistry::setPath(const std::string& name, const QString& folder)
{
    (*s_table.resolve())[name] = linkTarget(folder);
}

QString PathRegistry::path(const std::string& name)
{
    const PathTable& table = *s_table.resolve();
    const auto it = table.find(name);
    return it != table.end() ? it->second : QString();
}

QString PathRegistry::filePath(const std::string& name, const QString& fileName)
{
    const QString folder = path(name);
    // An unknown name gives the file name alone; "/data/img" with "a.png" gives "/data/img/a.png",
    // then replaced by its target if that file is a link.
    return linkTarget(folder.isEmpty() ? fileName : folder + QLatin1Char('/') + fileName);
}
