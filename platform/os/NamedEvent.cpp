/*
 * An event shared between processes, kept as a FIFO in the lock folder: a byte inside means set,
 * and a wait that succeeds empties it again. If the constructor fails, signal does nothing and
 * wait returns false at once.
 */
#include "NamedEvent.h"

#include "GlobalLock.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

NamedEvent::NamedEvent(const std::string& name, bool signalled) : m_name(name)
{
    const std::string path = GlobalLock::filePathFor(name + ".event");
    if (path.empty())
        return;
    if (mkfifo(path.c_str(), 0600) != 0 && errno != EEXIST)
        return;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode) || st.st_uid != getuid())
        return;
    // Read and write: opening never blocks and the FIFO's content stays while we hold it.
    m_fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (m_fd >= 0 && signalled)
        signal();
}

NamedEvent::~NamedEvent()
{
    if (m_fd >= 0)
        close(m_fd);
}

void NamedEvent::signal()
{
    if (m_fd < 0)
        return;
    // Keeps unread signals from piling up in the FIFO.
    struct pollfd p {m_fd, POLLIN, 0};
    if (poll(&p, 1, 0) > 0)
        return;   // already set
    const char one = 1;
    [[maybe_unused]] const ssize_t n = write(m_fd, &one, 1);
}

bool NamedEvent::wait(int timeoutMs)
{
    if (m_fd < 0)
        return false;
    for (;;) {
        struct pollfd p {m_fd, POLLIN, 0};
        const int r = poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        char buffer[64];
        // Takes up to 64 bytes, so signals sent at the same moment count as one. Another waiter
        // may have emptied the FIFO after poll; the read then fails without blocking and the wait
        // goes on.
        if (read(m_fd, buffer, sizeof buffer) > 0)
            return true;
    }
}

} // namespace os
