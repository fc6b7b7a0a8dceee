// A save made in a child process whose files may be at most a given length (RLIMIT_FSIZE): the
// kernel fails its write at that byte (EFBIG, as a full disk fails it with ENOSPC) or, with the size
// limit's signal left to its default, ends the child there, as a kill in the middle of the write
// would. Header only, POSIX.
#pragma once

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumeroc::test {

// Runs save in a child with files limited to limit bytes; save returns the child's exit code (0 to
// 255) and may write its message to the file noteFile (opened before the limit). killed: the limit
// ends the child. The child's exit code, or minus the signal that ended it.
template <typename Save>
int saveWithFileSizeLimit(std::size_t limit, bool killed, const std::string& noteFile, Save&& save)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
        std::FILE* note = std::fopen(noteFile.c_str(), "w");
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit small{rlim_t(limit), rlim_t(limit)};
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::string message;
        const int code = save(message);
        if (note) {
            std::fputs(message.c_str(), note);
            std::fclose(note);
        }
        ::_exit(code);
    }
    int result = 0;
    ::waitpid(child, &result, 0);
    return WIFSIGNALED(result) ? -WTERMSIG(result) : WEXITSTATUS(result);
}

} // namespace lumeroc::test
