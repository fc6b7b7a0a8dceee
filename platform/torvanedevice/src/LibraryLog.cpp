/*
 * Turns printf-style calls from the C functions into single time-stamped lines in one process-wide
 * log. write() drops records below the level, formats and escapes the rest, then under m_lock
 * closes the rate-limit windows that have run out before deciding whether the new record is
 * written or just counted. out() picks the destination anew for each line. The clock is called
 * with m_lock held, so a replacement clock must not log to the same object.
 */
#include "LibraryLog.h"

#include "KvLog.h"

#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <time.h>

namespace kv {

namespace {

const char* levelName(int level)
{
    static const char* const names[] = {"runtime", "debug", "info", "warning", "error"};
    return level >= 0 && level <= 4 ? names[level] : "log";
}

// Creates each folder on the way: for "/a/b" first "/a", then "/a/b". Results are ignored because
// a folder may exist already; a real failure shows when setOutputFile() opens the file.
void makePath(const std::string& path)
{
    for (size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/')
            ::mkdir(path.substr(0, i).c_str(), 0700);
}

double monotonicSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The record's text on one line: a final newline dropped, other control characters escaped, and
// cut after LibraryLog::kMaxRecordText bytes (peer data, a command's name say, can be a megabyte).
std::string oneLine(const char* format, va_list args)
{
    // The first vsnprintf uses up the list it is given, and a text of 512 bytes or more needs a
    // second pass over args.
    va_list copy;
    va_copy(copy, args);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return {};
    std::string raw;
    if (size_t(n) < sizeof small) {
        raw.assign(small, size_t(n));
    } else {
        raw.resize(size_t(n) + 1);
        std::vsnprintf(&raw[0], raw.size(), format, args);
        raw.resize(size_t(n));
    }
    if (!raw.empty() && raw.back() == '\n')
        raw.pop_back();
    size_t cut = 0;
    // The limit applies before escaping: 2050 bytes keep 2048 and report 2 more, while a kept
    // control byte may still grow to four characters.
    if (raw.size() > LibraryLog::kMaxRecordText) {
        cut = raw.size() - LibraryLog::kMaxRecordText;
        raw.resize(LibraryLog::kMaxRecordText);
    }
    std::string text;
    text.reserve(raw.size());
    // Unsigned, so that bytes from 0x80 up (UTF-8 text) pass through; as negative chars they would
    // fail the 0x20 test.
    for (unsigned char c : raw) {
        if (c >= 0x20 && c != 0x7f) {
            text.push_back(char(c));
            continue;
        }
        switch (c) {
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        default: {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            text += hex;
        }
        }
    }
    if (cut > 0)
        text += "... (" + std::to_string(cut) + " more bytes)";
    return text;
}

} // namespace

LibraryLog::LibraryLog() : m_clock(monotonicSeconds) {}

LibraryLog::~LibraryLog()
{
    if (m_file)
        std::fclose(m_file);
}

LibraryLog& LibraryLog::instance()
{
    static auto* log = new LibraryLog();   // lives until exit: logging may happen during static teardown
    return *log;
}

void LibraryLog::setStream(std::FILE* stream)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_stream = stream;
}

bool LibraryLog::setOutputFile(const char* name)
{
    std::string base = name ? name : "";
    // Only the last path component counts: "../x.log" becomes "x.log", and a name ending in a
    // slash is refused as empty.
    auto slash = base.find_last_of('/');
    if (slash != std::string::npos)
        base = base.substr(slash + 1);
    if (base.empty() || base == "." || base == "..")
        return false;
    std::string folder;
    // A relative XDG_STATE_HOME is ignored and HOME is tried instead.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
        folder = state;
    else if (const char* home = std::getenv("HOME"))
        folder = std::string(home) + "/.local/state";
    else
        return false;
    folder += "/torvane/logs";
    makePath(folder);
    std::string path = folder + "/" + base;
    // Opened before the old file is closed, so a failure leaves the current output and path as
    // they were.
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

// Call with m_lock held, as setOutputFile() may otherwise close the file just picked.
std::FILE* LibraryLog::out() const
{
    return m_stream ? m_stream : m_file ? m_file : stderr;
}

void LibraryLog::writeLine(int level, const std::string& text)
{
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    std::fprintf(out(), "%s [%s] %s\n", stamp, levelName(level), text.c_str());
}

// Called from write() with m_lock held; there is no timer, so a summary appears when the next
// record passes the level check after the window's end.
void LibraryLog::summarizeEnded(double now)
{
    for (auto it = m_repeats.begin(); it != m_repeats.end();) {
        Repeats& r = it->second;
        if (now - r.windowStart < kRepeatWindow) {
            ++it;
            continue;
        }
        if (r.suppressed > 0 && !r.varied)
            writeLine(r.level, "... repeated " + std::to_string(r.suppressed) + " times: " + r.last);
        else if (r.suppressed > 0)
            writeLine(r.level, "... " + std::to_string(r.suppressed) + " more lines of this kind held back, the last: " +
                                   r.last);
        // Erased even if nothing was held back, so the next record with this format starts a new
        // window with a full burst.
        it = m_repeats.erase(it);
    }
}

void LibraryLog::write(int level, const char* format, va_list args)
{
    if (level < m_level || !format)
        return;
    const std::string text = oneLine(format, args);
    std::lock_guard<std::mutex> guard(m_lock);
    const double now = m_clock();
    summarizeEnded(now);
    if (level >= kKvLogLevelInfo) {
        // The key is the address of the format string, not its content, so formats should be
        // literals: a reused buffer would put unrelated records under one limit.
        auto [it, added] = m_repeats.try_emplace(format);
        Repeats& r = it->second;
        if (added) {
            r.windowStart = now;
            r.level = level;
        }
        // With 25 equal lines in one window, 10 are written and 15 counted, which later gives "...
        // repeated 15 times".
        if (r.written >= kRepeatBurst) {
            // The first line held back has nothing to be compared with. Once set, varied stays set
            // until the window is erased.
            if (r.suppressed > 0 && text != r.last)
                r.varied = true;
            ++r.suppressed;
            r.level = level;
            r.last = text;
            return;
        }
        ++r.written;
    }
    writeLine(level, text);
    std::fflush(out());
}

} // namespace kv

extern "C" {

void KvLogSetLevel(int level) { kv::LibraryLog::instance().setLevel(level); }
int KvLogGetLevel(void) { return kv::LibraryLog::instance().level(); }
int KvLogSetOutputFile(const char* name) { return kv::LibraryLog::instance().setOutputFile(name); }
// The log owns the string: empty until a file has been opened, and the pointer holds only until
// the next successful KvLogSetOutputFile().
const char* KvLogGetOutputPath(void) { return kv::LibraryLog::instance().outputPath().c_str(); }

// A macro because va_start must run in the variadic function itself; that function's last named
// parameter has to be called format.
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
