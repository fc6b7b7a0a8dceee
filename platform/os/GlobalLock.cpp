/*
 * Combines an flock between processes with a count inside this one. The constructor first looks in
 * the process-wide map: a name already there only gains a count, otherwise the lock file is opened
 * and locked. The destructor counts down and releases the file with the last holder. The mutex
 * guards the map, and callers must check obtained(), since failure raises no error.
 */
#include "GlobalLock.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace os {

namespace {

struct Held
{
    int fd = -1;
    int count = 0;
};

std::mutex& heldLock()
{
    static std::mutex lock;
    return lock;
}

std::map<std::string, Held>& heldLocks()
{
    static std::map<std::string, Held> held;
    return held;
}

} // namespace

std::string GlobalLock::nameFor(const std::string& text)
{
    std::string out;
    int hashes = 0;
    for (char c : text) {
        if (c == '\\') {
            out += '_';
        } else if (c == '#') {
            if (++hashes == 3)
                break;
            out += c;
        } else {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return "Global\\" + out;
}

std::string GlobalLock::runtimeBase()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return runtime;
    const std::string base = "/tmp/lumeroc-" + std::to_string(getuid());
    mkdir(base.c_str(), 0700);
    struct stat st {};
    if (lstat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0)
        return {};
    return base;
}

std::string GlobalLock::runtimeFolder()
{
    const std::string base = runtimeBase();
    if (base.empty())
        return {};
    const std::string folder = base + "/lumeroc-locks";
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    // An existing folder passes mkdir as EEXIST, so its type and owner are checked here.
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return {};
    return folder;
}

std::string GlobalLock::filePathFor(const std::string& name)
{
    const std::string folder = runtimeFolder();
    if (folder.empty())
        return {};
    std::string file;
    for (char c : name)
        file += (c == '/' || c == '\\') ? '_' : c;
    return folder + "/" + file;
}

GlobalLock::GlobalLock(const std::string& text, int timeoutMs) : m_name(nameFor(text))
{
    std::lock_guard<std::mutex> guard(heldLock());
    auto& held = heldLocks();
    // An flock belongs to the open file, so opening and locking it a second time would conflict
    // with this process's own lock; the count avoids that.
    if (auto it = held.find(m_name); it != held.end()) {
        ++it->second.count;
        m_obtained = true;
        return;
    }
    const std::string path = filePathFor(m_name + ".lock");
    if (path.empty())
        return;
    // Close on exec matters: a started program that inherited the descriptor would keep the lock
    // held after this process ends.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The attempt comes before the look at the clock, so a timeout of 0 still tries once.
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            close(fd);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    held[m_name] = Held{fd, 1};
    m_obtained = true;
}

GlobalLock::~GlobalLock()
{
    if (!m_obtained)
        return;
    std::lock_guard<std::mutex> guard(heldLock());
    auto& held = heldLocks();
    auto it = held.find(m_name);
    if (it == held.end() || --it->second.count > 0)
        return;
    // The file stays on disk: if it were removed, one process could lock the old file and another
    // a new one of the same name.
    flock(it->second.fd, LOCK_UN);
    close(it->second.fd);
    held.erase(it);
}

} // namespace os
