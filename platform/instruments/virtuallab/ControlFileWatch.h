#pragma once

#include <QString>

#include <chrono>
#include <map>
#include <set>
#include <string>

namespace virtuallab {

// Lets a simulated instrument's watcher thread sleep until its control file changes, instead of
// sleeping a whole look interval after every look: the person at the lab (or a test) writes the
// file, or replaces it by renaming a new one over it, and the watcher looks at once. The interval
// stays the longest sleep, so a change the folder watch cannot report (another machine's write on
// a network folder, no inotify) is still seen at the next look, as before.
class ControlFileWatch
{
public:
    // Watches the folder of `path` for changes to that name (none: add() names the files). Make it
    // before the first look: a change made between a look and the next wait() then ends that wait
    // at once.
    explicit ControlFileWatch(const QString& path = QString());
    ~ControlFileWatch();
    ControlFileWatch(const ControlFileWatch&) = delete;
    ControlFileWatch& operator=(const ControlFileWatch&) = delete;

    // Returns when the file may have changed since the last call, wake() was called, or `limit`
    // has passed.
    void wait(std::chrono::milliseconds limit);
    // Watches one more file (a file already watched is left as it is). Call from the waiting thread.
    void add(const QString& path);
    // Ends the current or next wait() at once (from any thread), as a stop request needs.
    void wake();

private:
    // True when the pending folder events name the watched file (the events are consumed).
    bool drainEvents();

    std::set<std::string> m_files;             // the watched files' full paths
    std::map<int, std::string> m_folders;      // watch descriptor: its folder
    int m_inotify = -1;
    int m_wakeFd = -1;
};

} // namespace virtuallab
