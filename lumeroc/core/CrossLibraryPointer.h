#pragma once

#include "CrossLibraryLinker.h"

#include <string>

// One module's handle on a shared global: it starts with the module's own instance and, on first
// use, switches to whichever instance was registered first under its name.
template <typename T>
class CrossLibraryPointer
{
public:
    CrossLibraryPointer(T* ownInstance, std::string name)
        : m_object(ownInstance), m_name(std::move(name))
    {
    }

    T* resolve()
    {
        if (!m_resolved) {
            m_object = static_cast<T*>(CrossLibraryLinker::getOrRegister(m_name, m_object));
            m_resolved = true;
        }
        return m_object;
    }

    T* operator->() { return resolve(); }

private:
    T* m_object;
    bool m_resolved = false;
    std::string m_name;
};
