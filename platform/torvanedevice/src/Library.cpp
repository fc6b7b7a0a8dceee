#include "Library.h"

#include "KvArray.h"
#include "KvDictionary.h"
#include "KvLibrary.h"
#include "KvLog.h"

#include <algorithm>
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <vector>

namespace kv {

Library::Library(const std::string& path, void* handle)
    : KvObject(kType), m_path(Ref<KvString>::adopt(new KvString(path))),
      m_fileName(Ref<KvString>::adopt(new KvString(path.substr(path.find_last_of('/') + 1)))), m_handle(handle)
{
}

Library* Library::load(const std::string& path)
{
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        KvLogError("[Library::load] - cannot load %s: %s\n", path.c_str(), reason ? reason : "unknown reason");
        return nullptr;
    }
    return new Library(path, handle);
}

void* Library::symbol(const char* name) const
{
    return name ? ::dlsym(m_handle, name) : nullptr;
}

} // namespace kv

using namespace kv;

extern "C" {

KvLibraryRef KvLibraryCreate(KvStringRef path)
{
    auto* p = as<KvString>(path);
    return p && !p->text().empty() ? ref<KvLibraryRef>(Library::load(p->text())) : nullptr;
}

KvArrayRef KvLibraryCreateLibrariesFromDirectory(KvStringRef folder, KvStringRef extension)
{
    auto* libraries = new KvArray();
    auto* f = as<KvString>(folder);
    auto* e = as<KvString>(extension);
    if (!f || !e || e->text().empty() || e->text().find('/') != std::string::npos)
        return ref<KvArrayRef>(libraries);
    const std::string suffix = "." + e->text();
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(f->text().c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string path = f->text() + "/" + name;
        struct stat info;
        if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (Library* library = Library::load(path))
            libraries->appendOwned(library);
    }
    return ref<KvArrayRef>(libraries);
}

KvStringRef KvLibraryGetPath(KvLibraryRef library)
{
    auto* l = as<Library>(library);
    return l ? ref<KvStringRef>(l->path()) : nullptr;
}

KvStringRef KvLibraryGetFileName(KvLibraryRef library)
{
    auto* l = as<Library>(library);
    return l ? ref<KvStringRef>(l->fileName()) : nullptr;
}

KvTypeRef KvLibraryCopyPropertyForKey(KvLibraryRef library, KvStringRef key)
{
    auto* l = as<Library>(library);
    auto* k = as<KvString>(key);
    if (!l || !k)
        return nullptr;
    auto copyProperties = reinterpret_cast<KvLibraryCopyPropertiesFunction>(l->symbol("KvLibraryCopyProperties"));
    if (!copyProperties)
        return nullptr;
    Owned<KvObject> properties(object(copyProperties()));
    auto* dictionary = as<KvDictionary>(properties.get());
    KvObject* value = dictionary ? dictionary->get(k->text()) : nullptr;
    if (value)
        value->retain();
    return value;
}

void* KvLibraryGetFunctionPtr(KvLibraryRef library, const char* name)
{
    auto* l = as<Library>(library);
    return l ? l->symbol(name) : nullptr;
}

} // extern "C"
