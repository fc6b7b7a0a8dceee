/*
 * Keeps a process-wide map from name to address; the first non-null object registered under a name
 * is what later callers get.
 */
#include "CrossLibraryLinker.h"

CrossLibraryLinker::Registry CrossLibraryLinker::s_builtIn;
CrossLibraryLinker::Registry* CrossLibraryLinker::s_current = nullptr;

CrossLibraryLinker::CrossLibraryLinker()
{
    s_current = &s_builtIn;
}

CrossLibraryLinker::~CrossLibraryLinker() = default;

void CrossLibraryLinker::set(Registry* registry)
{
    s_current = registry;
}

CrossLibraryLinker::Registry* CrossLibraryLinker::get()
{
    return s_current;
}

void* CrossLibraryLinker::getOrRegister(const std::string& name, void* object)
{
    // Before any linker is constructed, the built-in registry is the only one there is.
    Registry& registry = s_current != nullptr ? *s_current : s_builtIn;
    // operator[] adds a null entry for a new name, and a null `object` leaves it open for the next
    // caller.
    void*& entry = registry[name];
    if (entry == nullptr)
        entry = object;
    return entry;
}
