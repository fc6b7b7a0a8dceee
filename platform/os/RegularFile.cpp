/*
 * Checks the kind of a path twice before handing out a descriptor: notRegularReason asks stat
 * about the name, then openRegularFile asks fstat about what it opened. Both take their wording
 * from kindReason, where an empty string stands for a regular file, so emptiness of the reason is
 * the test for going on.
 */
#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace os {

namespace {

std::string kindReason(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISFIFO(mode))
        return "a FIFO, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device, not a file";
    if (S_ISDIR(mode))
        return "a folder, not a file";
    if (S_ISSOCK(mode))
        return "a socket, not a file";
    return "not a regular file";
}

} // namespace

std::string notRegularReason(const char* path)
{
    struct stat info {};
    if (!path || !*path)
        return "no file name";
    if (::stat(path, &info) != 0)
        return std::strerror(errno);
    return kindReason(info.st_mode);
}

int openRegularFile(const char* path, std::string* reason)
{
    auto fail = [&](std::string why) {
        if (reason)
            *reason = std::move(why);
        return -1;
    };
    // A look first, so that no device is opened at all; then the judgement of what was opened.
    std::string why = notRegularReason(path);
    if (!why.empty())
        return fail(why);
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // close may overwrite errno, so the code of the failed fstat is copied first.
        const int code = errno;
        ::close(fd);
        return fail(std::strerror(code));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(kindReason(info.st_mode));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Only O_NONBLOCK is taken out; the other status flags go back as they were read.
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (reason)
        reason->clear();
    return fd;
}

} // namespace os
