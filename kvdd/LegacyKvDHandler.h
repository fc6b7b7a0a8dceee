#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <thread>

class ILegacyKvDHandler;

// Watches the machine's processes on a thread of its own: every two seconds it takes a snapshot of
// the running programs and, when programs of the previous snapshot are gone, tells its listener
// once. Programs named in "whitelist.txt" of the daemon's configuration folder do not count.
//
// whitelist.txt lists program names as the system reports them (ps -o comm), separated by blanks
// or line ends; "#" starts a comment that runs to the end of its line. A missing file lists nothing.
class LegacyKvDHandler
{
public:
    // Program name → process id (the first process seen when several share a name).
    using Snapshot = std::map<std::string, pid_t>;

    LegacyKvDHandler(ILegacyKvDHandler* listener, const std::string& configFolder, double intervalSeconds = 2.0);
    ~LegacyKvDHandler();   // stops the thread

    void start();
    void stop();

    // The names that do not count, as they compare with snapshot names.
    const std::set<std::string>& ignoredNames() const { return m_ignored; }
    // One look: counts the programs of the previous snapshot that `current` no longer has and that
    // are not ignored, tells the listener once when there are any, and keeps `current` for the next
    // look. Returns the count.
    int check(const Snapshot& current);

    // The running programs, from /proc; none when /proc or a program's name cannot be read for
    // lack of descriptors: such a look is skipped, not taken as those programs having ended.
    static std::optional<Snapshot> takeSnapshot();
    // The names a whitelist file lists. Names that cannot be program names (paths, over-long
    // words, control characters) are left out with an error line naming the file's line.
    static std::set<std::string> readWhitelist(const std::string& file);

    // The kernel keeps this many bytes of a program's name.
    static constexpr size_t kProcessNameLength = 15;

private:
    void run();

    ILegacyKvDHandler* m_listener;
    std::set<std::string> m_ignored;
    double m_interval;
    Snapshot m_previous;
    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopping = false;
};
