// The process watcher's whitelist and its look at the running programs.

#include "ILegacyKvDHandler.h"
#include "LegacyKvDHandler.h"
#include "ScopedOverride.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using Names = std::set<std::string>;

void write(const QString& file, const std::string& content)
{
    std::ofstream(QFile::encodeName(file).toStdString(), std::ios::binary) << content;
}

// What the library log writes to standard error while it lives.
class StderrCapture
{
public:
    StderrCapture() : m_file(std::tmpfile()), m_saved(dup(2))
    {
        std::fflush(stderr);
        dup2(fileno(m_file), 2);
    }
    ~StderrCapture()
    {
        restore();
        std::fclose(m_file);
    }
    std::string text()
    {
        restore();
        std::string out;
        std::rewind(m_file);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
            out.append(buffer, n);
        return out;
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
    }
    std::FILE* m_file;
    int m_saved;
};

struct WhitelistCase
{
    const char* name;
    std::string content;
    Names names;
    std::vector<const char*> logged;   // parts of the log, in order
};

class Whitelist : public lumeroc::test::TempHomeTest, public ::testing::WithParamInterface<WhitelistCase>
{
};

TEST_P(Whitelist, ListsTheNamesAndReportsBadLines)
{
    const WhitelistCase& c = GetParam();
    const QString file = home.filePath("whitelist.txt");
    write(file, c.content);
    StderrCapture log;
    EXPECT_EQ(LegacyKvDHandler::readWhitelist(QFile::encodeName(file).toStdString()), c.names);
    const std::string output = log.text();
    size_t at = 0;
    for (const char* part : c.logged) {
        at = output.find(part, at);
        ASSERT_NE(at, std::string::npos) << part << " in:\n" << output;
    }
    if (c.logged.empty()) {
        EXPECT_EQ(output, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Whitelist,
    ::testing::Values(
        WhitelistCase{"Names", "kwin_x11 plasmashell\nfirefox-esr\n", {"kwin_x11", "plasmashell", "firefox-esr"}, {}},
        WhitelistCase{"CommentsAndBlankLines", "# programs that come and go\n\n   \n\tcron   # the scheduler\nat#d\n",
                      {"cron", "at#d"}, {}},
        WhitelistCase{"WindowsLineEnds", "one\r\ntwo\r\n", {"one", "two"}, {}},
        WhitelistCase{"Empty", "", {}, {}},
        WhitelistCase{"BadWordsAreLeftOutWithTheirLine",
                      "good\n/usr/bin/evil\nbad\x01name ok\n" + std::string(1100, 'x') + "\nlast",
                      {"good", "ok", "last"},
                      {"line 2: \"/usr/bin/evil\" is a path", "line 3:", "control characters", "line 4:",
                       "longer than 1023 characters"}}),
    [](const ::testing::TestParamInfo<WhitelistCase>& named) { return std::string(named.param.name); });

using WhitelistFile = lumeroc::test::TempHomeTest;

TEST_F(WhitelistFile, MissingIsEmptyAndQuietUnreadableIsReported)
{
    StderrCapture missing;
    EXPECT_TRUE(LegacyKvDHandler::readWhitelist(QFile::encodeName(home.filePath("none/whitelist.txt")).toStdString()).empty());
    EXPECT_EQ(missing.text(), "");

    QDir(home.path()).mkpath("folder/whitelist.txt");
    StderrCapture unreadable;
    EXPECT_TRUE(LegacyKvDHandler::readWhitelist(QFile::encodeName(home.filePath("folder/whitelist.txt")).toStdString()).empty());
    EXPECT_NE(unreadable.text().find("cannot read"), std::string::npos);
}

TEST_F(WhitelistFile, ComesFromTheConfigurationFolderNeverTheCurrentFolder)
{
    QDir(home.path()).mkpath("config");
    QDir(home.path()).mkpath("current");
    write(home.filePath("current/whitelist.txt"), "fromcurrent\n");
    const lumeroc::test::ScopedOverride<QString> currentFolder(
        [] { return QDir::currentPath(); },
        [](const QString& folder) { EXPECT_TRUE(QDir::setCurrent(folder)) << folder.toStdString(); },
        home.filePath("current"));
    const std::string config = QFile::encodeName(home.filePath("config")).toStdString();

    EXPECT_TRUE(LegacyKvDHandler(nullptr, config).ignoredNames().empty()) << "none in the configuration folder";
    write(home.filePath("config/whitelist.txt"), "fromconfig\n");
    EXPECT_EQ(LegacyKvDHandler(nullptr, config).ignoredNames(), Names{"fromconfig"});
}

struct Listener : ILegacyKvDHandler
{
    void legacyHandlerProcessDidDie(LegacyKvDHandler*) override { ++calls; }
    int calls = 0;
};

TEST_F(WhitelistFile, EndedProgramsCountUnlessListed)
{
    // The kernel keeps 15 bytes of a name: a longer listed name matches its running program.
    write(home.filePath("whitelist.txt"), "listed plasma-systemmonitor\n");
    Listener listener;
    LegacyKvDHandler handler(&listener, QFile::encodeName(home.path()).toStdString());
    const LegacyKvDHandler::Snapshot all{{"editor", 10}, {"listed", 11}, {"plasma-systemmo", 12}, {"shell", 13}, {"player", 14}};

    EXPECT_EQ(handler.check(all), 0) << "the first look has nothing to compare with";
    EXPECT_EQ(listener.calls, 0);
    EXPECT_EQ(handler.check({{"editor", 10}, {"shell", 13}, {"player", 14}}), 0) << "only listed programs ended";
    EXPECT_EQ(listener.calls, 0);
    EXPECT_EQ(handler.check({{"editor", 10}, {"new", 15}}), 2);
    EXPECT_EQ(listener.calls, 1) << "once per look, however many ended";
    EXPECT_EQ(handler.check({{"editor", 10}, {"new", 15}}), 0);
    EXPECT_EQ(listener.calls, 1);
}

TEST(ProcessSnapshot, HoldsThisProgram)
{
    std::ifstream comm("/proc/self/comm");
    std::string name;
    ASSERT_TRUE(std::getline(comm, name));
    const std::optional<LegacyKvDHandler::Snapshot> snapshot = LegacyKvDHandler::takeSnapshot();
    ASSERT_TRUE(snapshot);
    ASSERT_TRUE(snapshot->count(name)) << name;
    EXPECT_GT(snapshot->at(name), 0);
}

// Out of descriptors, /proc (none left) or the programs' names (one left, for /proc) cannot be
// read: that is no look at all, not every program ending.
TEST(ProcessSnapshot, NoneWhenOutOfDescriptors)
{
    for (const int left : {0, 1}) {
        SCOPED_TRACE(left);
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
        std::vector<int> held;
        rlimit low = saved;
        low.rlim_cur = 256;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
        for (int fd; (fd = ::dup(0)) >= 0;)
            held.push_back(fd);
        for (int i = 0; i < left && !held.empty(); ++i) {
            ::close(held.back());
            held.pop_back();
        }
        const std::optional<LegacyKvDHandler::Snapshot> snapshot = LegacyKvDHandler::takeSnapshot();
        for (int fd : held)
            ::close(fd);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
        EXPECT_FALSE(snapshot);
    }
}

// Tells the test when the watcher's thread has reported a look; right after the report the thread
// waits for its next look.
struct LookReported : ILegacyKvDHandler
{
    void legacyHandlerProcessDidDie(LegacyKvDHandler*) override
    {
        std::lock_guard<std::mutex> guard(lock);
        reported = true;
        changed.notify_all();
    }
    bool wait()
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [this] { return reported; });
    }
    std::mutex lock;
    std::condition_variable changed;
    bool reported = false;
};

TEST(ProcessWatcher, StopsAtOnceWhileWaitingForItsNextLook)
{
    LookReported looked;
    // On the heap: a watcher that does not wake is left behind, so that the test fails at once rather
    // than when the suite's time runs out.
    auto* handler = new LegacyKvDHandler(&looked, "/nonexistent", 3600);
    handler->check({{"lumeroc-gone", 1}});   // the thread's first look finds this program ended
    handler->start();
    ASSERT_TRUE(looked.wait()) << "the watcher's thread never reported its first look";

    auto stopped = std::make_shared<std::promise<void>>();
    std::future<void> done = stopped->get_future();
    std::thread stopper([handler, stopped] {
        handler->stop();
        stopped->set_value();
    });
    if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        stopper.detach();
        FAIL() << "stop() did not wake the watcher waiting an hour for its next look";
    }
    stopper.join();
    delete handler;
}

} // namespace
