#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace os {

// Child processes that end with their parent: each child joins one process group and asks the
// kernel for SIGTERM when the process that started it ends.
class ChildProcess
{
public:
    // Starts program with arguments (argv[1..]); group 0 makes the child lead a new process group,
    // otherwise it joins that group, or leads a new one when every process of that group has
    // ended (a group cannot be joined then). Returns the child's pid, or -1 with the reason in
    // error; groupOf(pid) is the group it is in.
    static pid_t start(const std::string& program, const std::vector<std::string>& arguments, pid_t group,
                       std::string* error = nullptr);
    static pid_t groupOf(pid_t pid);
    // Whether the child has ended (reaped at once); its exit code, or 128 + signal, goes to exitCode.
    static bool hasEnded(pid_t pid, int* exitCode);
    // Ends the child: SIGTERM, then SIGKILL when it is still there after graceMs; reaps it.
    static void terminate(pid_t pid, int graceMs);
    // Asks a child that has not ended to end (SIGTERM), without waiting for it.
    static void requestEnd(pid_t pid);
    // Ends every process of the group: SIGTERM, then SIGKILL to those still there after graceMs;
    // reaps the ones that are this process's children. True when none is left (within a second
    // after the SIGKILL).
    static bool terminateGroup(pid_t group, int graceMs);
};

} // namespace os
