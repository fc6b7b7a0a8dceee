#pragma once

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace kv {

// The process-wide library log behind the KvLog... functions.
class LibraryLog
{
public:
    static LibraryLog& instance();
    void setLevel(int level) { m_level = level; }
    int level() const { return m_level; }
    bool setOutputFile(const char* name);
    const std::string& outputPath() const { return m_path; }
    void write(int level, const char* format, va_list args);

private:
    LibraryLog() = default;
    std::mutex m_lock;
    int m_level = 2;
    std::FILE* m_file = nullptr;
    std::string m_path;
};

} // namespace kv
