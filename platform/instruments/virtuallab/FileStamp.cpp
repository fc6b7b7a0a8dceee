/*
 * Takes a file's identity, size and times from stat or fstat, so that two looks at a file can be
 * compared and its last change dated.
 */
#include "FileStamp.h"

#include <QFile>

namespace virtuallab {

namespace {

FileStamp stampOf(const struct stat& st)
{
    FileStamp s;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = st.st_mtim;
    s.changed = st.st_ctim;
    return s;
}

bool same(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

bool FileStamp::of(const QString& path, FileStamp* stamp)
{
    // The caller's stamp is written only on success; a failed look leaves it as it was.
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *stamp = stampOf(st);
    return true;
}

bool FileStamp::of(int fd, FileStamp* stamp)
{
    struct stat st{};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return false;
    *stamp = stampOf(st);
    return true;
}

bool FileStamp::settled() const
{
    timespec now{};
    // File times are wall-clock times, so the age needs the same clock. A time an hour ahead gives
    // a negative age, which is not settled.
    clock_gettime(CLOCK_REALTIME, &now);
    // A modification time set ahead of the clock counts as a change still to come.
    const time_t last = modified.tv_sec > changed.tv_sec ? modified.tv_sec : changed.tv_sec;
    return now.tv_sec - last >= 2;
}

bool FileStamp::operator==(const FileStamp& o) const
{
    return device == o.device && inode == o.inode && size == o.size && same(modified, o.modified)
        && same(changed, o.changed);
}

} // namespace virtuallab
