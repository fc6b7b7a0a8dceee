#pragma once

#include <cstddef>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace kv {

// The process-wide library log behind the KvLog... functions.
//
// Every record is one line: control characters in the text (peer data such as a client's uid may
// carry newlines) are written as escapes, so nothing logged can forge a line of its own. Records
// at info level and above are rate-limited per call site (the format string): at most
// kRepeatBurst lines in kRepeatWindow seconds; the rest are counted and summed up in one line once
// the window has passed ("... repeated N times: <the line>" where every line held back read the
// same, "... N more lines of this kind held back, the last: <it>" where they differed), so that a
// peer repeating a fault cannot fill the disk.
class LibraryLog
{
public:
    static constexpr unsigned kRepeatBurst = 10;
    static constexpr double kRepeatWindow = 60;
    // Bytes of one record's text that are written; the rest is told as a count.
    static constexpr size_t kMaxRecordText = 2048;
    using Clock = double (*)();

    static LibraryLog& instance();
    // A log of its own (tests); the process's log is instance().
    LibraryLog();
    ~LibraryLog();
    LibraryLog(const LibraryLog&) = delete;
    LibraryLog& operator=(const LibraryLog&) = delete;

    void setLevel(int level) { m_level = level; }
    int level() const { return m_level; }
    bool setOutputFile(const char* name);
    // Writes to this stream (not closed by the log) instead of the output file or standard error.
    void setStream(std::FILE* stream);
    // Seconds on a steady clock, for the rate limit; the default is CLOCK_MONOTONIC.
    void setClock(Clock clock) { m_clock = clock; }
    const std::string& outputPath() const { return m_path; }
    void write(int level, const char* format, va_list args);

private:
    struct Repeats
    {
        double windowStart = 0;
        unsigned written = 0;
        unsigned suppressed = 0;
        int level = 0;
        std::string last;   // the last suppressed line, escaped
        bool varied = false; // the suppressed lines did not all read the same
    };

    std::FILE* out() const;
    void writeLine(int level, const std::string& text);
    void summarizeEnded(double now);

    std::mutex m_lock;
    int m_level = 2;
    std::FILE* m_file = nullptr;
    std::FILE* m_stream = nullptr;
    std::string m_path;
    Clock m_clock;
    std::map<const char*, Repeats> m_repeats;
};

} // namespace kv
