#pragma once

#include <map>
#include <string>

// A process-wide registry from a name to the address of a shared object, so that code compiled into
// several modules of one process uses one instance of a piece of global state: the first module to
// ask for a name registers its own object, later requests get that first object.
class CrossLibraryLinker
{
public:
    using Registry = std::map<std::string, void*>;

    CrossLibraryLinker();           // makes the built-in registry the current one
    virtual ~CrossLibraryLinker();

    virtual void set(Registry* registry);
    virtual Registry* get();

    static void* getOrRegister(const std::string& name, void* object);

private:
    static Registry s_builtIn;
    static Registry* s_current;
};
