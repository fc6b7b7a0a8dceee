/*
 * Starts children with fork and exec, tracks them by pid or process group, and ends them. start
 * reports a failed exec through a pipe, so a returned pid means the new program is running.
 * hasEnded, terminate and terminateGroup each reap what they find ended, and an exit status can be
 * collected once. The class stores nothing, so the caller keeps the pid, the group and the exit
 * code.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace os {

pid_t ChildProcess::start(const std::string& program, const std::vector<std::string>& arguments, pid_t group,
                          std::string* error)
{
    // Everything the child needs is prepared before fork: after it only async-signal-safe calls.
    std::vector<std::string> args;
    args.push_back(program);
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    int pipefd[2];
    // Both ends close on exec. A successful exec therefore gives the parent end of file (read
    // returns 0), while a failed one sends the child's errno, sizeof(int) bytes.
    if (pipe2(pipefd, O_CLOEXEC) != 0) {
        if (error)
            *error = std::strerror(errno);
        return -1;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        if (error)
            *error = std::strerror(errno);
        close(pipefd[0]);
        close(pipefd[1]);
        return -1;
    }
    if (pid == 0) {
        close(pipefd[0]);
        if (setpgid(0, group) != 0)
            setpgid(0, 0);   // the group has ended with its last process: lead a new one
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have ended before prctl took effect, and then no signal would ever come;
        // a changed parent pid reveals that.
        if (getppid() != parent)
            _exit(127);
        sigset_t none;
        sigemptyset(&none);
        // The signal mask survives exec, so a SIGTERM blocked in the parent would stay blocked in
        // the new program.
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execv(program.c_str(), argv.data());
        const int e = errno;
        [[maybe_unused]] const ssize_t n = write(pipefd[1], &e, sizeof e);
        _exit(127);
    }
    close(pipefd[1]);
    // Also from this side, so the group exists before anyone looks (once the child has run exec
    // this fails, and the child has done it already).
    if (setpgid(pid, group) != 0)
        setpgid(pid, pid);
    int childErrno = 0;
    ssize_t n;
    do {
        n = read(pipefd[0], &childErrno, sizeof childErrno);
    } while (n < 0 && errno == EINTR);
    close(pipefd[0]);
    if (n == sizeof childErrno) {
        // The caller gets no pid for this child, so it is reaped here or it would remain a zombie.
        waitpid(pid, nullptr, 0);
        if (error)
            *error = std::strerror(childErrno);
        return -1;
    }
    return pid;
}

pid_t ChildProcess::groupOf(pid_t pid)
{
    return getpgid(pid);
}

bool ChildProcess::hasEnded(pid_t pid, int* exitCode)
{
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == 0)
        return false;
    if (r < 0) {
        if (exitCode)
            *exitCode = 0;
        return true;   // not ours any more (already reaped)
    }
    // An exit with code 3 gives 3; an end by SIGKILL (9) gives 128 + 9 = 137.
    if (exitCode)
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

void ChildProcess::terminate(pid_t pid, int graceMs)
{
    // To kill, pid 0 or a negative pid means a whole group or more, so such values stop here.
    if (pid <= 0 || hasEnded(pid, nullptr))
        return;
    kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (hasEnded(pid, nullptr))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

void ChildProcess::requestEnd(pid_t pid)
{
    if (pid > 0 && !hasEnded(pid, nullptr))
        kill(pid, SIGTERM);
}

bool ChildProcess::terminateGroup(pid_t group, int graceMs)
{
    if (group <= 0)
        return true;
    // Reaps the group's processes that are this process's children; true when none is left.
    const auto gone = [group] {
        // Reaping comes before the probe: a zombie still counts as a member of its group, so
        // kill(-group, 0) would go on succeeding.
        while (waitpid(-group, nullptr, WNOHANG) > 0) {
        }
        return kill(-group, 0) != 0 && errno == ESRCH;
    };
    const auto waitUntil = [&gone](std::chrono::steady_clock::time_point deadline) {
        for (;;) {
            if (gone())
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    if (kill(-group, SIGTERM) != 0 && errno == ESRCH)
        return true;
    if (waitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs)))
        return true;
    kill(-group, SIGKILL);
    // SIGKILL cannot be caught, but the end still takes a moment, and members that are not our
    // children must be reaped by their own parent.
    return waitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(1000));
}

} // namespace os
