// The library log: one record is one line whatever it carries, and a call site that repeats
// itself is cut down to a few lines and a count.
#include "KvLog.h"
#include "LibraryLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

double fakeNow = 0;
double fakeClock()
{
    return fakeNow;
}

// A log of its own writing to a temporary file, on the test's clock.
struct TestLog
{
    kv::LibraryLog log;
    std::FILE* file = std::tmpfile();
    TestLog()
    {
        fakeNow = 1000;
        log.setStream(file);
        log.setClock(fakeClock);
    }
    ~TestLog() { std::fclose(file); }

    void write(int level, const char* format, ...) __attribute__((format(printf, 3, 4)))
    {
        va_list args;
        va_start(args, format);
        log.write(level, format, args);
        va_end(args);
    }

    // The lines written so far, without their time stamps.
    std::vector<std::string> lines()
    {
        std::fflush(file);
        std::rewind(file);
        std::vector<std::string> result;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, file)) {
            std::string line(buffer);
            EXPECT_EQ(line.back(), '\n');
            line.pop_back();
            result.push_back(line.substr(line.find(" [") + 1));
        }
        return result;
    }
};

TEST(Log, PeerDataCannotWriteALineOfItsOwn)
{
    TestLog t;
    const char* forged = "alice\n2024-01-01 00:00:00 [error] forged\r\x1b[2J\t";
    t.log.setLevel(kKvLogLevelRuntime);
    t.write(kKvLogLevelRuntime, "received Ack { uid: %s }\n", forged);
    t.write(kKvLogLevelWarning, "no newline at the end: %s", "x");
    const auto lines = t.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[runtime] received Ack { uid: alice\\n2024-01-01 00:00:00 [error] forged\\r\\x1b[2J\\t }");
    EXPECT_EQ(lines[1], "[warning] no newline at the end: x");
}

// A record that carries a megabyte of peer data (a command's name) writes its first 2 KiB and how
// much it left out: ten such records in a minute stay near 20 KiB, not 10 MiB.
TEST(Log, ALongRecordIsCut)
{
    TestLog t;
    const std::string name(1u << 20, 'm');
    t.write(kKvLogLevelInfo, "name: %s, from: %s\n", name.c_str(), "client");
    std::fflush(t.file);
    std::rewind(t.file);
    std::string line(8192, '\0');
    ASSERT_NE(std::fgets(&line[0], int(line.size()), t.file), nullptr);
    line.resize(std::strlen(line.c_str()));
    const std::string text = line.substr(line.find(" [") + 1);
    const std::string kept = "[info] name: " + std::string(kv::LibraryLog::kMaxRecordText - 6, 'm');
    EXPECT_EQ(text, kept + "... (" + std::to_string((1u << 20) + 14 - (kv::LibraryLog::kMaxRecordText - 6)) + " more bytes)\n");
}

TEST(Log, RepeatedWarningsAreCountedNotWritten)
{
    TestLog t;
    const char* format = "dropping packet %d\n";
    for (int i = 0; i < 1000; ++i)
        t.write(kKvLogLevelWarning, format, i);
    t.write(kKvLogLevelError, "another fault\n");
    auto lines = t.lines();
    ASSERT_EQ(lines.size(), kv::LibraryLog::kRepeatBurst + 1);
    EXPECT_EQ(lines.front(), "[warning] dropping packet 0");
    EXPECT_EQ(lines.back(), "[error] another fault") << "other call sites are not held back";

    // Once the window has passed, the next record brings the count of what was held back.
    fakeNow += kv::LibraryLog::kRepeatWindow;
    t.write(kKvLogLevelWarning, format, 1000);
    lines = t.lines();
    ASSERT_EQ(lines.size(), kv::LibraryLog::kRepeatBurst + 3);
    EXPECT_EQ(lines[lines.size() - 2], "[warning] ... 990 more lines of this kind held back, the last: dropping packet 999")
        << "lines of one format that differ are not told as one line repeated";
    EXPECT_EQ(lines.back(), "[warning] dropping packet 1000") << "a new window";

    // Lines that all read the same are told as that line repeated.
    fakeNow += kv::LibraryLog::kRepeatWindow;
    for (int i = 0; i < 100; ++i)
        t.write(kKvLogLevelWarning, format, 7);
    fakeNow += kv::LibraryLog::kRepeatWindow;
    t.write(kKvLogLevelError, "the next fault\n");
    lines = t.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "[warning] ... repeated 90 times: dropping packet 7");

    // Debug and runtime records are written in full when asked for.
    t.log.setLevel(kKvLogLevelDebug);
    for (int i = 0; i < 50; ++i)
        t.write(kKvLogLevelDebug, "trace %d\n", i);
    EXPECT_EQ(t.lines().size(), kv::LibraryLog::kRepeatBurst + 3 + kv::LibraryLog::kRepeatBurst + 2 + 50);
}

} // namespace
