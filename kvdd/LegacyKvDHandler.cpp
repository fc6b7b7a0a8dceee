/*
 * Compares successive looks at /proc by program name and reports to one listener when names have
 * disappeared. The worker thread repeats takeSnapshot() and check(), then sleeps on m_wake until
 * the interval is over or stop() wakes it. The ignored names are read once, in the constructor, so
 * a changed whitelist.txt takes effect with a new object. m_lock guards only m_stopping; the
 * snapshots and the listener call are handled without it.
 */
#include "LegacyKvDHandler.h"

#include "ILegacyKvDHandler.h"
#include "KvLog.h"

#include <cstdlib>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

constexpr size_t kLongestName = 1023;

const char* whyNotAName(const std::string& word)
{
    if (word.size() > kLongestName)
        return "is longer than 1023 characters";
    if (word.find('/') != std::string::npos)
        return "is a path; list the program's name only";
    // The bytes are taken as unsigned so that those from 0x80 up, as in UTF-8 names, do not turn
    // negative and count as control characters.
    for (unsigned char c : word)
        if (c < 0x20 || c == 0x7f)
            return "holds control characters";
    return nullptr;
}

} // namespace

LegacyKvDHandler::LegacyKvDHandler(ILegacyKvDHandler* listener, const std::string& configFolder, double intervalSeconds)
    : m_listener(listener), m_interval(intervalSeconds)
{
    // Cut to 15 bytes, as the kernel's names are: "gnome-terminal-server" is kept as
    // "gnome-terminal-" and would otherwise never match.
    for (const std::string& name : readWhitelist(configFolder + "/whitelist.txt"))
        m_ignored.insert(name.substr(0, kProcessNameLength));
}

LegacyKvDHandler::~LegacyKvDHandler()
{
    stop();
}

std::set<std::string> LegacyKvDHandler::readWhitelist(const std::string& file)
{
    std::set<std::string> names;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        if (errno != ENOENT)
            KvLogError("[LegacyKvDHandler] - cannot read %s: %s\n", file.c_str(), std::strerror(errno));
        return names;
    }
    std::string content;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        content.append(buffer, n);
    const bool failed = std::ferror(f);
    // Saved before fclose(), which may change errno.
    const int error = errno;
    std::fclose(f);
    // A failed read drops the whole list instead of using the part already read.
    if (failed) {
        KvLogError("[LegacyKvDHandler] - cannot read %s: %s\n", file.c_str(), std::strerror(error));
        return names;
    }
    std::istringstream in(content);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            // Counts only at the start of a word: "a#b" is a name.
            if (word[0] == '#')
                break;   // a comment to the end of the line
            if (const char* problem = whyNotAName(word)) {
                KvLogError("[LegacyKvDHandler] - %s line %d: \"%.40s\" %s; ignored\n", file.c_str(), number, word.c_str(), problem);
                continue;
            }
            names.insert(word);
        }
    }
    return names;
}

std::optional<LegacyKvDHandler::Snapshot> LegacyKvDHandler::takeSnapshot()
{
    Snapshot snapshot;
    DIR* proc = opendir("/proc");
    if (!proc)
        return std::nullopt;
    while (dirent* e = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        // Only entries that are entirely a positive number are processes: "self" gives 0, and
        // "12x" leaves a rest.
        if (pid <= 0 || *end)
            continue;
        const int comm = ::openat(dirfd(proc), (std::string(e->d_name) + "/comm").c_str(), O_RDONLY | O_CLOEXEC);
        if (comm < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOMEM) {
                // A look that misses programs it could not open would take them for ended.
                closedir(proc);
                return std::nullopt;
            }
            continue;   // the program ended meanwhile
        }
        char name[64];
        ssize_t n;
        do
            n = ::read(comm, name, sizeof name - 1);
        while (n < 0 && errno == EINTR);
        ::close(comm);
        if (n <= 0)
            continue;
        std::string text(name, static_cast<size_t>(n));
        text = text.substr(0, text.find('\n'));
        if (!text.empty())
            snapshot.emplace(text, static_cast<pid_t>(pid));   // keeps the first of a name
    }
    closedir(proc);
    return snapshot;
}

int LegacyKvDHandler::check(const Snapshot& current)
{
    int ended = 0;
    // Names are compared, not process identifiers: of two bash processes, the end of one changes
    // nothing while the other runs. The first look has no previous names and so reports nothing.
    for (const auto& [name, pid] : m_previous)
        if (!current.count(name) && !m_ignored.count(name))
            ++ended;
    if (ended > 0 && m_listener)
        m_listener->legacyHandlerProcessDidDie(this);
    m_previous = current;
    return ended;
}

void LegacyKvDHandler::start()
{
    if (m_thread.joinable())
        return;
    m_stopping = false;
    m_thread = std::thread([this] {
        pthread_setname_np(pthread_self(), "kvdd-watch");   // tools (and the tests) tell it apart
        run();
    });
}

void LegacyKvDHandler::stop()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    // The join must come from a thread other than the watcher's, so the listener may not call
    // stop() from its callback.
    if (m_thread.joinable())
        m_thread.join();
}

void LegacyKvDHandler::run()
{
    std::unique_lock<std::mutex> guard(m_lock);
    while (!m_stopping) {
        guard.unlock();
        if (const std::optional<Snapshot> current = takeSnapshot())
            check(*current);
        guard.lock();
        // The predicate is tested before waiting, so a stop() made during the look ends the loop
        // at once.
        m_wake.wait_for(guard, std::chrono::duration<double>(m_interval), [this] { return m_stopping; });
    }
}
