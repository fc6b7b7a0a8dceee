#pragma once

// Plain POSIX, no Qt: the one way the program and its libraries save a user's file.

#include <cstddef>
#include <string>

namespace os {

// Saves size bytes as path: written to a new temporary file beside it (of the mode 0666 less the
// umask, which the saved file keeps), every write checked, fsync, then renamed over path. path is
// afterwards the old file, or no file, or the whole new one: never a part, never shorter. On any
// failure the temporary is removed and reason (when given) says "<path>: <the system's reason>"
// ("Permission denied", "No space left on device", "Read-only file system", ...); started (when
// given) says whether the temporary could be made at all (false: the folder takes no new file).
bool saveFile(const std::string& path, const void* data, std::size_t size, std::string* reason,
              bool* started = nullptr);

// The system's cause in a reason of saveFile's ("No space left on device"), for a message that names
// the file itself.
inline std::string causeOf(const std::string& reason)
{
    const std::string::size_type colon = reason.rfind(": ");
    return colon == std::string::npos ? reason : reason.substr(colon + 2);
}

// A new, empty temporary file beside path, of the mode 0666 less the umask, for a writer that writes
// the file itself and then renames it over path (commitFile); "" with reason set when none can be made.
std::string createFileBeside(const std::string& path, std::string* reason);

// Flushes the written temporary to the disk and renames it over path; on failure the temporary is
// removed and reason is set as by saveFile. ok false (the writer failed) only removes the temporary.
bool commitFile(const std::string& temporary, const std::string& path, bool ok, std::string* reason);

} // namespace os
