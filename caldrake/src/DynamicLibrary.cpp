#include "DynamicLibrary.h"

#include "Logger.h"

#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>
#include <unistd.h>

namespace caldrake {

namespace {

// Loaded libraries stay loaded for the life of the process.
QHash<QString, DynamicLibrary*>& registry()
{
    static auto* r = new QHash<QString, DynamicLibrary*>;
    return *r;
}

QString unsafe(const QString& path, const char* what)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("%1 '%2' does not exist.").arg(QLatin1String(what), path);
    if (st.st_uid != 0 && st.st_uid != ::geteuid())
        return QStringLiteral("%1 '%2' belongs to another user.").arg(QLatin1String(what), path);
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("%1 '%2' may be written by others.").arg(QLatin1String(what), path);
    return {};
}

} // namespace

QString DynamicLibrary::refusal(const QString& path)
{
    const QString file = unsafe(path, "Library");
    if (!file.isEmpty())
        return file;
    return unsafe(QFileInfo(path).absolutePath(), "Folder");
}

DynamicLibrary* DynamicLibrary::load(const QString& path)
{
    if (DynamicLibrary* known = registry().value(path))
        return known;
    Logger::instance()->message(QStringLiteral("Loading library %1...").arg(path));
    const QString why = refusal(path);
    if (!why.isEmpty()) {
        Logger::instance()->error(CALDRAKE_HERE, why);
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Failed to load library '%1'.").arg(path));
        return nullptr;
    }
    std::unique_ptr<DynamicLibrary> library(new DynamicLibrary);
    library->m_library = std::make_unique<QLibrary>(path);
    if (!library->m_library->load()) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Library load(%1) failed.").arg(path));
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Failed to load library '%1'.").arg(path));
        return nullptr;
    }
    library->m_path = path;
    registry().insert(path, library.get());
    return library.release();
}

DynamicLibrary::~DynamicLibrary()
{
    if (m_library && m_library->isLoaded() && !m_library->unload())
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Library unload(%1) failed.").arg(m_path));
}

bool DynamicLibrary::loadFunction(const QString& name, void*& pointer)
{
    const auto cached = m_cache.constFind(name);
    if (cached != m_cache.constEnd()) {
        pointer = *cached;
        return true;
    }
    pointer = reinterpret_cast<void*>(m_library->resolve(name.toLatin1().constData()));
    if (!pointer) {
        qDebug("loadFunction(%s) FAILED.", qPrintable(name));
        return false;
    }
    m_cache.insert(name, pointer);
    return true;
}

} // namespace caldrake
