/*
 * Puts a thread to sleep until a watched file changes, another thread wakes it or a time limit
 * passes. add() records full paths and watches their folders through inotify, and wait() polls
 * that queue together with an eventfd that wake() writes to. drainEvents() empties the queue and
 * tells whether a watched name was in it. Without inotify, wait() still works through the eventfd
 * and the limit.
 */
#include "ControlFileWatch.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace virtuallab {

ControlFileWatch::ControlFileWatch(const QString& path)
{
    // Both descriptors are non-blocking: drainEvents() reads until nothing is left, which would
    // otherwise hang.
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_inotify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (!path.isEmpty())
        add(path);
}

void ControlFileWatch::add(const QString& path)
{
    const QFileInfo file(path);
    const std::string folder = QFile::encodeName(file.absolutePath()).toStdString();
    // The path is recorded even without inotify. The key must be built just as in drainEvents(),
    // folder + "/" + name, or events will not match. No lock guards the two containers, hence the
    // rule to call this from the waiting thread.
    if (!m_files.insert(folder + "/" + QFile::encodeName(file.fileName()).toStdString()).second || m_inotify < 0)
        return;
    // A write in place ends in a close; a replacement by rename arrives as a move into the folder.
    // Watching a folder twice gives its first descriptor again.
    const int descriptor = ::inotify_add_watch(m_inotify, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE);
    if (descriptor >= 0)
        m_folders[descriptor] = folder;
}

ControlFileWatch::~ControlFileWatch()
{
    if (m_inotify >= 0)
        ::close(m_inotify);
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void ControlFileWatch::wake()
{
    if (m_wakeFd >= 0) {
        const uint64_t one = 1;
        // The eventfd keeps its count until read, so a wake() made before wait() ends the next
        // one; several wakes before a read merge into one.
        [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
    }
}

bool ControlFileWatch::drainEvents()
{
    bool named = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_inotify, buffer, sizeof buffer);
        if (n <= 0)
            return named;   // EAGAIN: nothing more queued
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // The kernel dropped events, and one of them may have named a watched file, so this
            // counts as a change.
            if (event->mask & IN_Q_OVERFLOW) {
                named = true;
            } else if (event->len > 0) {
                const auto folder = m_folders.find(event->wd);
                named = named || (folder != m_folders.end() && m_files.count(folder->second + "/" + event->name) > 0);
            }
            // Records vary in length: len covers the name with its padding and is 0 when there is
            // no name.
            at += static_cast<ssize_t>(sizeof(inotify_event)) + event->len;
        }
    }
}

void ControlFileWatch::wait(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Rounded up, so that 0.4 ms left sleeps 1 ms instead of counting as expired. The time
        // left is computed anew each round, so signals and unrelated events do not extend the
        // limit.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {m_inotify, POLLIN, 0}};
        const int ready = ::poll(fds, m_inotify >= 0 ? 2 : 1, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR)
            return;
        if (ready <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            uint64_t count = 0;
            // Reading resets the count to zero, without which the next wait() would return at
            // once. File events still queued stay for that next call.
            [[maybe_unused]] const ssize_t n = ::read(m_wakeFd, &count, sizeof count);
            return;
        }
        // Other files of the lab's folder change too (the monitor state, the LUTs): only the watched
        // name ends the wait.
        if (m_inotify >= 0 && (fds[1].revents & POLLIN) && drainEvents())
            return;
    }
}

} // namespace virtuallab
