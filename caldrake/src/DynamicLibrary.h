#pragma once

#include <QLibrary>
#include <QMap>
#include <QString>

#include <memory>

namespace caldrake {

// A shared library loaded at run time, with a cache of resolved entry points. Libraries are shared
// by path for the life of the process. Only a library that nobody but its owner (or root) may
// replace is loaded: the file and its folder must not be writable by group or others.
class DynamicLibrary
{
public:
    static DynamicLibrary* load(const QString& path);
    ~DynamicLibrary();

    bool loadFunction(const QString& name, void*& pointer);

    // Why a path may not be loaded, or empty when it may.
    static QString refusal(const QString& path);

private:
    DynamicLibrary() = default;
    std::unique_ptr<QLibrary> m_library;
    QString m_path;
    QMap<QString, void*> m_cache;
};

} // namespace caldrake
