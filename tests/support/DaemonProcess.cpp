#include "DaemonProcess.h"

#include "FreePort.h"
#include "KvDeviceCenter.h"
#include "KvObject.h"
#include "TorvaneDevice.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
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

DaemonProcess::DaemonProcess(const QString& kvddPath) : m_kvddPath(kvddPath) {}

DaemonProcess::~DaemonProcess()
{
    stop();
}

void DaemonProcess::addPlugin(const QString& path, const QString& fileName)
{
    m_plugins.emplace_back(path, fileName);
}

bool DaemonProcess::start(const std::map<std::string, std::string>& environment, std::string* error)
{
    const QString folder = QDir::home().filePath(QStringLiteral("kvdd"));
    QDir().mkpath(folder + QStringLiteral("/plugins"));
    const QString executable = folder + QStringLiteral("/kvdd");
    if (!copyFile(m_kvddPath, executable, error, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    for (const auto& [path, name] : m_plugins)
        if (!copyFile(path, folder + QStringLiteral("/plugins/") + name, error))
            return false;
    m_executable = executable.toStdString();

    m_port = freeLoopbackPort();
    ::setenv("TORVANE_DEVICE_PORT", std::to_string(m_port).c_str(), 1);
    ::setenv("KVDD_CHILD_START_DELAY", "0", 1);
    ::setenv("KVDD_LAUNCH_TIMEOUT", "30", 1);
    for (const auto& [name, value] : environment)
        ::setenv(name.c_str(), value.c_str(), 1);

    // The daemon ends with this process, also when a test aborts: it would otherwise keep serving,
    // and keep the test runner waiting on the output it shares.
    char* argv[] = {m_executable.data(), const_cast<char*>("app"), nullptr};
    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        ::execve(argv[0], argv, environ);
        ::_exit(127);
    }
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

void DaemonProcess::stop(std::chrono::milliseconds limit)
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    // Wait for the end with a time limit: poll a descriptor of the process.
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
    if (process >= 0) {
        pollfd ended{process, POLLIN, 0};
        if (::poll(&ended, 1, static_cast<int>(limit.count())) <= 0)
            ::kill(m_pid, SIGKILL);
        ::close(process);
    }
    ::waitpid(m_pid, nullptr, 0);
    m_pid = 0;
}

} // namespace lumeroc::test
