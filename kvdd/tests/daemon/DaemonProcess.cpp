/*
 * Runs a private copy of the daemon as a child process and collects what it writes to standard
 * error. The constructor fills the folder, start() spawns the copy with a pipe as its standard
 * error, and waitForLog() and stop() pull from that pipe through readSome(), which appends to one
 * growing log. Nothing reads the pipe between those calls, so log() holds only what they have
 * fetched. Either stop() or the destructor reaps the child.
 */
#include "DaemonProcess.h"

#include "FreePort.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <csignal>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

DaemonProcess::DaemonProcess(const QString& folderName) : m_folder(QDir::home().filePath(folderName))
{
    QDir().mkpath(m_folder + QStringLiteral("/plugins"));
    QFile::setPermissions(m_folder + QStringLiteral("/plugins"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::copy(QStringLiteral(KVDD_PATH), m_folder + QStringLiteral("/kvdd"));
    QFile::setPermissions(m_folder + QStringLiteral("/kvdd"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::copy(QStringLiteral(TEST_PLUGIN_PATH), pluginPath());
}

DaemonProcess::~DaemonProcess()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_logFd >= 0)
        close(m_logFd);
}

bool DaemonProcess::start(const std::vector<std::string>& environment)
{
    // Name → entry; the test's entries replace the defaults, and both replace this process's.
    std::map<std::string, std::string> entries;
    // The key is the text before the first '=', so a later "A=2" replaces an earlier "A=1".
    auto add = [&](const std::string& entry) { entries[entry.substr(0, entry.find('='))] = entry; };
    for (char** e = environ; *e; ++e)
        add(*e);
    add("TORVANE_DEVICE_PORT=" + std::to_string(lumeroc::test::freeLoopbackPort()));
    add("KVDD_POWER_BUS_ADDRESS=unix:path=" + QFile::encodeName(m_folder).toStdString() + "/no-bus");
    for (const std::string& e : environment)
        add(e);
    // These pointers lead into the map's own strings, so the map must stay alive and unchanged
    // until the spawn.
    std::vector<char*> env;
    for (auto& [name, entry] : entries)
        env.push_back(entry.data());
    env.push_back(nullptr);

    int log[2];
    if (pipe(log) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, log[1], 2);
    posix_spawn_file_actions_addclose(&actions, log[0]);
    std::string executable = QFile::encodeName(m_folder + QStringLiteral("/kvdd")).toStdString();
    char* argv[] = {executable.data(), const_cast<char*>("app"), nullptr};
    const bool started = posix_spawn(&m_pid, executable.c_str(), &actions, nullptr, argv, env.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the write end, the pipe would never report its end, even after the
    // daemon exited.
    close(log[1]);
    m_logFd = log[0];
    return started;
}

bool DaemonProcess::readSome(double seconds)
{
    pollfd p{m_logFd, POLLIN, 0};
    if (m_logFd < 0 || seconds <= 0 || poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0)
        return false;
    char buffer[4096];
    const ssize_t n = read(m_logFd, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    m_log.append(buffer, static_cast<size_t>(n));
    return true;
}

size_t DaemonProcess::waitForLog(const std::string& text, size_t from, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // Searches the whole log from `from` again after each read, so a text split between two
        // reads is still found.
        if (const size_t at = m_log.find(text, from); at != std::string::npos)
            return at;
        // Once the deadline has passed the remaining time is negative, which readSome() refuses
        // without polling.
        if (!readSome(std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count()))
            return std::string::npos;
    }
}

int DaemonProcess::stop()
{
    if (m_pid <= 0)
        return -1;
    kill(m_pid, SIGTERM);
    int status = 0;
    const bool ended = waitpid(m_pid, &status, 0) == m_pid;
    // The child is reaped, so the destructor must not signal a number the system may reuse.
    m_pid = 0;
    // The rest of the log, up to its end (the daemon's children end with it).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (readSome(std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count())) {
    }
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
