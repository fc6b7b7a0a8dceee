/*
 * Takes an exclusive file lock in the constructor, notes the settings file's state under it, and
 * compares that state in the destructor. The lock is released after the modification time has been
 * adjusted, so the next holder already sees the new time. An object that did not get the lock
 * keeps m_fd at -1, and its destructor does nothing.
 */
#include "SettingsFileLock.h"

#include <QFile>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
long long nanoseconds(const timespec& t)
{
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}
} // namespace

SettingsFileLock::SettingsFileLock(const QString& settingsFile)
    : m_settingsFile(settingsFile)
{
    const QByteArray path = QFile::encodeName(settingsFile + QStringLiteral(".flock"));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    // The umask would keep other users out of a lock file they must share.
    ::fchmod(fd, 0666);
    int rc;
    do {
        // A signal can interrupt the wait; only that failure is tried again.
        rc = ::flock(fd, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    struct stat before {};
    if (::stat(QFile::encodeName(settingsFile).constData(), &before) == 0) {
        m_hadFile = true;
        m_inode = before.st_ino;
        m_size = before.st_size;
        m_mtimeNs = nanoseconds(before.st_mtim);
        m_ctimeNs = nanoseconds(before.st_ctim);
    }
}

SettingsFileLock::~SettingsFileLock()
{
    if (m_fd >= 0) {
        const QByteArray path = QFile::encodeName(m_settingsFile);
        struct stat after {};
        if (m_hadFile && ::stat(path.constData(), &after) == 0) {
            // A replaced file shows in its inode, a rewrite in place in its size or times.
            const bool rewritten = after.st_ino != m_inode || after.st_size != m_size
                                || nanoseconds(after.st_mtim) != m_mtimeNs || nanoseconds(after.st_ctim) != m_ctimeNs;
            constexpr long long kMs = 1000000;
            const long long beforeMs = m_mtimeNs / kMs;
            // A file that came in at 5000.3 ms and was rewritten at 5000.9 ms reads as 5000 ms
            // both times, so it is moved to 5001 ms.
            if (rewritten && nanoseconds(after.st_mtim) / kMs <= beforeMs) {
                // One millisecond past the time it came in with: readers compare milliseconds.
                const long long next = (beforeMs + 1) * kMs;
                timespec times[2];
                times[0].tv_sec = 0;
                // Leaves the access time alone.
                times[0].tv_nsec = UTIME_OMIT;
                times[1].tv_sec = static_cast<time_t>(next / 1000000000LL);
                times[1].tv_nsec = static_cast<long>(next % 1000000000LL);
                // Another user's file cannot take our time; its readers then rely on the size.
                (void)::utimensat(AT_FDCWD, path.constData(), times, 0);
            }
        }
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
}
