#include "LibraryLog.h"

#include "KvLog.h"

#include <cstdlib>
#include <ctime>
#include <sys/stat.h>

namespace kv {

namespace {

const char* levelName(int level)
{
    static const char* const names[] = {"runtime", "debug", "info", "warning", "error"};
    return level >= 0 && level <= 4 ? names[level] : "log";
}

void makePath(const std::string& path)
{
    for (size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/')
            ::mkdir(path.substr(0, i).c_str(), 0700);
}

} // namespace

LibraryLog& LibraryLog::instance()
{
    static auto* log = new LibraryLog();   // lives until exit: logging may happen during static teardown
    return *log;
}

bool LibraryLog::setOutputFile(const char* name)
{
    std::string base = name ? name : "";
    auto slash = base.find_last_of('/');
    if (slash != std::string::npos)
        base = base.substr(slash + 1);
    if (base.empty() || base == "." || base == "..")
        return false;
    std::string folder;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
        folder = state;
    else if (const char* home = std::getenv("HOME"))
        folder = std::string(home) + "/.local/state";
    else
        return false;
    folder += "/torvane/logs";
    makePath(folder);
    std::string path = folder + "/" + base;
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file)
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_file)
        std::fclose(m_file);
    m_file = file;
    m_path = path;
    return true;
}

void LibraryLog::write(int level, const char* format, va_list args)
{
    if (level < m_level || !format)
        return;
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    std::lock_guard<std::mutex> guard(m_lock);
    std::FILE* out = m_file ? m_file : stderr;
    std::fprintf(out, "%s [%s] ", stamp, levelName(level));
    std::vfprintf(out, format, args);
    std::fflush(out);
}

} // namespace kv

extern "C" {

void KvLogSetLevel(int level) { kv::LibraryLog::instance().setLevel(level); }
int KvLogGetLevel(void) { return kv::LibraryLog::instance().level(); }
int KvLogSetOutputFile(const char* name) { return kv::LibraryLog::instance().setOutputFile(name); }
const char* KvLogGetOutputPath(void) { return kv::LibraryLog::instance().outputPath().c_str(); }

#define KV_LOG_AT(level)                                   \
    va_list args;                                          \
    va_start(args, format);                                \
    kv::LibraryLog::instance().write(level, format, args); \
    va_end(args)

void KvLogWithLevel(int level, const char* format, ...) { KV_LOG_AT(level); }
void KvLogRuntime(const char* format, ...) { KV_LOG_AT(kKvLogLevelRuntime); }
void KvLogDebug(const char* format, ...) { KV_LOG_AT(kKvLogLevelDebug); }
void KvLogInfo(const char* format, ...) { KV_LOG_AT(kKvLogLevelInfo); }
void KvLogWarning(const char* format, ...) { KV_LOG_AT(kKvLogLevelWarning); }
void KvLogError(const char* format, ...) { KV_LOG_AT(kKvLogLevelError); }

void KvLogBuildInformationForPlatform(int platform)
{
    KvLogInfo("TorvaneDevice device services, platform %d, built %s %s with %s\n", platform, __DATE__,
              __TIME__, __VERSION__);
}

} // extern "C"
