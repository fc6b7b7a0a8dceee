#pragma once

// Plain POSIX, no Qt: the colour-book library links this too.

#include <string>

namespace os {

// Why path is no regular file to read ("a FIFO", "a device", "a folder", ...), or "" when it is one
// (links followed). A missing file gives the system's message.
std::string notRegularReason(const char* path);

// Opens path read-only when it is a regular file, else -1 with reason (as notRegularReason) set. The
// open does not wait: a FIFO would block an ordinary open until a writer comes, so the file is
// opened non-blocking, judged by fstat on what was opened (no race with a rename) and only then made
// blocking again. The descriptor is close-on-exec and the caller's to close.
int openRegularFile(const char* path, std::string* reason);

} // namespace os
