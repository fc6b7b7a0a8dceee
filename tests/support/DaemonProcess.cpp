#include "DaemonProcess.h"

#include "FreePort.h"
#include "KvDeviceCenter.h"
#include "TorvaneDevice.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace lumeroc::test {

namespace {

KvStringRef libraryText(const std::string& text)
{
    return KvConstStringCreateWithCString(text.c_str());
}

// A copy keeps the source's permissions unless others are given.
bool copyFile(const QString& from, const QString& to, std::string* error, QFile::Permissions permissions = {})
{
    QFile::remove(to);
    if (QFile::copy(from, to) && (!permissions || QFile::setPermissions(to, permissions)))
        return true;
    if (error)
        *error = "cannot copy " + from.toStdString() + " to " + to.toStdString();
    return false;
}

// Counts the device events of this process's device centre, so that a waiter can sleep until
// the next one (or its time limit).
struct DeviceEvents
{
    std::mutex lock;
    std::condition_variable changed;
    unsigned long count = 0;

    static void observe(void* context, KvDeviceRef, int)
    {
        auto* events = static_cast<DeviceEvents*>(context);
        std::lock_guard<std::mutex> guard(events->lock);
        ++events->count;
        events->changed.notify_all();
    }
};

} // namespace

DaemonProcess::DaemonProcess(const QString& kvddPath, const QString& folderName)
    : m_kvddPath(kvddPath), m_folder(QDir::home().filePath(folderName))
{
}

DaemonProcess::~DaemonProcess()
{
    stop();
    if (m_logFd >= 0)
        ::close(m_logFd);
}

void DaemonProcess::addPlugin(const QString& path, const QString& fileName, QFile::Permissions permissions)
{
    m_plugins.push_back({path, fileName, permissions});
}

bool DaemonProcess::start(const std::map<std::string, std::string>& environment, std::string* error)
{
    const QString plugins = m_folder + QStringLiteral("/plugins");
    QDir().mkpath(plugins);
    // The daemon loads nothing from a folder others may change, whatever the umask.
    QFile::setPermissions(plugins, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString executable = m_kvddPath;
    if (!m_runsInPlace) {
        executable = m_folder + QStringLiteral("/kvdd");
        if (!copyFile(m_kvddPath, executable, error, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        for (const Plugin& plugin : m_plugins)
            if (!copyFile(plugin.path, pluginPath(plugin.fileName), error, plugin.permissions))
                return false;
    }
    m_executable = QFile::encodeName(executable).toStdString();
    if (m_port == 0)
        m_port = freeLoopbackPort();   // a daemon started again serves the same port

    // Name -> value: this process's environment, then the defaults, then the test's entries.
    std::map<std::string, std::string> entries;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const size_t equals = entry.find('=');
        if (equals != std::string::npos)
            entries[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    entries["TORVANE_DEVICE_PORT"] = std::to_string(m_port);
    entries["KVDD_CHILD_START_DELAY"] = "0";
    entries["KVDD_LAUNCH_TIMEOUT"] = "30";
    entries["KVDD_POWER_BUS_ADDRESS"] = "unix:path=" + QFile::encodeName(m_folder).toStdString() + "/no-bus";
    for (const auto& [name, value] : environment)
        entries[name] = value;
    if (m_connectsThisProcess) {
        // setenv races with the device centre's thread reading the environment: a value this
        // process holds already (a daemon started again on its port) is not written again.
        const auto set = [](const std::string& name, const std::string& value) {
            const char* now = std::getenv(name.c_str());
            if (!now || value != now)
                ::setenv(name.c_str(), value.c_str(), 1);
        };
        set("TORVANE_DEVICE_PORT", entries["TORVANE_DEVICE_PORT"]);
        for (const auto& [name, value] : environment)
            set(name, value);
    }
    std::vector<std::string> lines;
    for (const auto& [name, value] : entries)
        lines.push_back(name + "=" + value);
    std::vector<char*> env;
    for (std::string& line : lines)
        env.push_back(line.data());
    env.push_back(nullptr);

    // Both ends close on exec, so that no other child of this process holds the log open.
    int log[2] = {-1, -1};
    if (m_capturesLog && ::pipe2(log, O_CLOEXEC) != 0) {
        if (error)
            *error = std::string("cannot make a pipe for the log: ") + std::strerror(errno);
        return false;
    }
    if (m_logFd >= 0)
        ::close(m_logFd);
    m_logFd = log[0];
    m_log.clear();

    // The daemon ends with this process, also when a test aborts: it would otherwise keep serving,
    // and keep the test runner waiting on the output it shares.
    char* argv[] = {m_executable.data(), const_cast<char*>("app"), nullptr};
    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        if (log[1] >= 0)
            ::dup2(log[1], STDERR_FILENO);   // the copy stays open across exec
        ::execve(argv[0], argv, env.data());
        ::_exit(127);
    }
    if (log[1] >= 0)
        ::close(log[1]);
    if (m_pid < 0) {
        m_pid = 0;
        if (error)
            *error = "cannot start " + m_executable + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool DaemonProcess::waitForDevices(const std::vector<std::string>& paths, std::chrono::milliseconds limit) const
{
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    auto allKnown = [&] {
        for (const std::string& path : paths)
            if (!KvDeviceCenterGetDeviceByPath(centre, libraryText(path)))
                return false;
        return true;
    };
    DeviceEvents events;
    KvDeviceCenterRegisterDeviceObserver(centre, &events, nullptr, DeviceEvents::observe);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool known = allKnown();
    // The centre connects on its own thread; until it has, a poll reaches only this process.
    while (!known && std::chrono::steady_clock::now() < deadline) {
        unsigned long seen;
        {
            std::lock_guard<std::mutex> guard(events.lock);
            seen = events.count;
        }
        __KvDeviceCenterSendCommand(centre, KvDeviceCommandWithName(libraryText("poll")));
        std::unique_lock<std::mutex> guard(events.lock);
        events.changed.wait_for(guard, std::chrono::milliseconds(500), [&] { return events.count != seen; });
        guard.unlock();
        known = allKnown();
    }
    KvDeviceCenterUnregisterDeviceObserver(centre, &events, nullptr);
    return known;
}

bool DaemonProcess::readLog(std::chrono::steady_clock::time_point deadline)
{
    if (m_logFd < 0)
        return false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd readable{m_logFd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = ::read(m_logFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        m_log.append(buffer, static_cast<size_t>(n));
        return true;
    }
}

size_t DaemonProcess::waitForLog(const std::string& text, size_t from, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (const size_t at = m_log.find(text, from); at != std::string::npos)
            return at;
        if (!readLog(deadline))
            return std::string::npos;
    }
}

int DaemonProcess::stop(std::chrono::milliseconds limit)
{
    if (m_pid <= 0)
        return -1;
    ::kill(m_pid, SIGTERM);
    if (!waitForEnd(m_pid, limit))
        ::kill(m_pid, SIGKILL);
    int status = 0;
    const bool reaped = ::waitpid(m_pid, &status, 0) == m_pid;
    m_pid = 0;
    // The rest of the log, up to its end (the daemon's children end with it).
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (readLog(deadline)) {
    }
    return reaped && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool DaemonProcess::waitForEnd(pid_t pid, std::chrono::milliseconds limit)
{
    // A descriptor of the process turns readable when it ends; there is none for one that is gone.
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (process < 0)
        return errno == ESRCH;
    pollfd ended{process, POLLIN, 0};
    int ready;
    do
        ready = ::poll(&ended, 1, static_cast<int>(limit.count()));
    while (ready < 0 && errno == EINTR);
    ::close(process);
    return ready > 0;
}

} // namespace lumeroc::test
