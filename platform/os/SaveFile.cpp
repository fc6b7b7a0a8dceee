/*
 * Replaces a file by way of a new one in the same folder, because rename works only within one
 * file system. openBeside makes the temporary, and finish flushes, closes and renames it. saveFile
 * runs both around its own write loop; createFileBeside and commitFile split them so that another
 * writer can fill the file in between. Failures travel as errno values until setReason turns them
 * into text.
 */
#include "SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

namespace os {

namespace {

void setReason(std::string* reason, const std::string& path, int code)
{
    if (reason)
        *reason = path + ": " + std::strerror(code);
}

// A descriptor of a new file beside path (path + "." + eight random letters), opened for writing with
// O_EXCL and the mode 0666, which the kernel gives less the umask; -1 with errno set when none.
int openBeside(const std::string& path, std::string& name)
{
    static std::atomic<std::uint64_t> counter{0};
    std::random_device entropy;
    const char* const letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The counter moves on at each attempt, across threads too, so the mixed bits change even
        // where the entropy source repeats a value.
        std::uint64_t bits = (std::uint64_t(entropy()) << 32) ^ entropy() ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
        name = path + ".";
        // Eight base-62 digits, lowest first: bits = 63 gives 'B', then 63 / 62 = 1 gives 'B'
        // again, then six times 'A'.
        for (int k = 0; k < 8; ++k, bits /= 62)
            name += letters[bits % 62];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; another error goes straight back with
        // errno set.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// fsync and close of a written temporary, then its rename over path; 0 or the errno of the failing step.
int finish(int fd, const std::string& temporary, const std::string& path)
{
    // The first error is kept, but close runs in either case, so the descriptor is gone whatever
    // finish returns. The rename waits for both to succeed, or path could name data that never
    // reached the disk.
    int why = ::fsync(fd) != 0 ? errno : 0;
    if (::close(fd) != 0 && !why)
        why = errno;
    if (!why && std::rename(temporary.c_str(), path.c_str()) != 0)
        why = errno;
    return why;
}

} // namespace

bool saveFile(const std::string& path, const void* data, std::size_t size, std::string* reason, bool* started)
{
    std::string name;
    const int fd = openBeside(path, name);
    if (started)
        *started = fd >= 0;
    if (fd < 0) {
        setReason(reason, path, errno);
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t written = 0;
    int why = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes 0 bytes sets no errno; it is reported as a full disk, which also
            // keeps the loop from spinning.
            why = n < 0 ? errno : ENOSPC;
            break;
        }
        // A write may be short: of 10 bytes with 4 taken, the next round starts at offset 4 with 6
        // left.
        written += std::size_t(n);
    }
    if (why)
        ::close(fd);
    else
        why = finish(fd, name, path);
    if (why) {
        std::remove(name.c_str());
        setReason(reason, path, why);
        return false;
    }
    return true;
}

std::string createFileBeside(const std::string& path, std::string* reason)
{
    std::string name;
    const int fd = openBeside(path, name);
    if (fd < 0) {
        setReason(reason, path, errno);
        return {};
    }
    ::close(fd);
    return name;
}

bool commitFile(const std::string& temporary, const std::string& path, bool ok, std::string* reason)
{
    if (!ok) {
        std::remove(temporary.c_str());
        return false;
    }
    // Opened again to have a descriptor for fsync; without O_TRUNC the written content stays.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CLOEXEC);
    const int why = fd < 0 ? errno : finish(fd, temporary, path);
    if (why) {
        std::remove(temporary.c_str());
        setReason(reason, path, why);
        return false;
    }
    return true;
}

} // namespace os
