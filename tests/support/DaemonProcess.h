#pragma once

#include <QString>

#include <chrono>
#include <map>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace lumeroc::test {

// "kvdd app" for end-to-end tests: a copy of the daemon with the given plug-ins as its only
// plug-ins, in the test's temporary home, on a free loopback port. start() also points this
// process's device centre at that port, so the test is a client of that daemon (and of no other).
class DaemonProcess
{
public:
    explicit DaemonProcess(const QString& kvddPath);
    ~DaemonProcess();
    DaemonProcess(const DaemonProcess&) = delete;
    DaemonProcess& operator=(const DaemonProcess&) = delete;

    // A plug-in file copied into the daemon's plug-in folder under `fileName` ("spectrel.kvdevice").
    void addPlugin(const QString& path, const QString& fileName);

    // Copies the daemon and its plug-ins, sets the environment (the port, no child start delay, a
    // launch time-out, then `environment`, e.g. LUMEROC_VIRTUAL_LAB) and spawns "kvdd app".
    // False, with the reason in `error`, when something could not be done.
    bool start(const std::map<std::string, std::string>& environment = {}, std::string* error = nullptr);

    // Asks the daemon for its devices until this process's device centre knows every one of
    // `paths` (device paths), or the time limit ends; true when all are known.
    bool waitForDevices(const std::vector<std::string>& paths,
                        std::chrono::milliseconds limit = std::chrono::seconds(60)) const;

    // Ends the daemon (SIGTERM, SIGKILL when it has not ended within `limit`) and reaps it.
    void stop(std::chrono::milliseconds limit = std::chrono::seconds(10));

    pid_t pid() const { return m_pid; }
    int port() const { return m_port; }

private:
    QString m_kvddPath;
    std::vector<std::pair<QString, QString>> m_plugins;
    std::string m_executable;
    pid_t m_pid = 0;
    int m_port = 0;
};

} // namespace lumeroc::test
