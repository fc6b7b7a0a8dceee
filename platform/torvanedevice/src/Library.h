/*
 * Ties a loaded library's handle to its path and file name. Instances come from load(), the
 * constructor being private, and describe() reads m_path unchecked, so it must be set.
 */
#pragma once

#include "KvString.h"

namespace kv {

// One loaded library (KvLibraryRef); never unloaded.
class Library : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::Library;
    static Library* load(const std::string& path);
    KvString* path() const { return m_path.get(); }
    KvString* fileName() const { return m_fileName.get(); }
    void* symbol(const char* name) const;
    std::string describe() const override { return "<library " + m_path->text() + ">"; }

private:
    Library(const std::string& path, void* handle);
    Ref<KvString> m_path;
    Ref<KvString> m_fileName;
    void* m_handle;
};

} // namespace kv
