#pragma once

#include <QString>

#include <sys/stat.h>
#include <time.h>

namespace virtuallab {

// A file as it is on disk, for keeping what was read from it: another file put in its place (or
// the same one rewritten) has another inode, size, modification or change time. A file rewritten
// in place within the clock's step of the file system keeps all of them, so what was read from a
// file that changed within the last seconds is only served again while the file's bytes are the
// same; a file unchanged for longer has a later time after any change.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    timespec changed{};

    static bool of(const QString& path, FileStamp* stamp);
    // The file open on a descriptor.
    static bool of(int fd, FileStamp* stamp);
    // The file's last change (of its contents or of its entry) lies two seconds or more back.
    bool settled() const;
    bool operator==(const FileStamp& o) const;
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};

} // namespace virtuallab
