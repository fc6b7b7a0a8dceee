#pragma once

#include <QFile>
#include <QString>

#include <chrono>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace lumeroc::test {

// "kvdd app" for end-to-end tests: a copy of the daemon with the given plug-ins as its only
// plug-ins, in a folder of the test's temporary home, on a free loopback port. Power events come
// from no bus unless the test names one (KVDD_POWER_BUS_ADDRESS), so that no test talks to the
// machine's logind. The daemon ends with this process, also when a test aborts.
//
// By default start() also points this process's device centre at that port, so the test is a
// client of that daemon (and of no other). A second daemon that must not take the test's
// connection is started with setConnectsThisProcess(false).
class DaemonProcess
{
public:
    // `folderName`: the daemon's folder below the home; two daemons that run at once need two.
    explicit DaemonProcess(const QString& kvddPath, const QString& folderName = QStringLiteral("kvdd"));
    ~DaemonProcess();
    DaemonProcess(const DaemonProcess&) = delete;
    DaemonProcess& operator=(const DaemonProcess&) = delete;

    // A plug-in file copied into the daemon's plug-in folder under `fileName` ("spectrel.kvdevice"),
    // with `permissions` when given (else those of the source).
    void addPlugin(const QString& path, const QString& fileName, QFile::Permissions permissions = {});
    // Runs the daemon where it lies, with the plug-ins it finds beside it (an installed daemon, as
    // a user starts it), instead of a copy with the added plug-ins.
    void setRunsInPlace(bool inPlace) { m_runsInPlace = inPlace; }
    // Whether start() points this process's device centre at the daemon (the default).
    void setConnectsThisProcess(bool connects) { m_connectsThisProcess = connects; }
    // Reads the daemon's log (its standard error, and its children's) through a pipe instead of
    // letting it go to this process's standard error; see waitForLog() and log().
    void setCapturesLog(bool captures) { m_capturesLog = captures; }

    // Copies the daemon and its plug-ins and spawns "kvdd app" with this process's environment plus
    // the port, no child start delay, a launch time-out and no power bus, then `environment` (e.g.
    // LUMEROC_VIRTUAL_LAB). When it connects this process, the port and `environment` are set in
    // this process too. False, with the reason in `error`, when something could not be done.
    // Started again after it has ended, the daemon serves the same port (a restarted daemon).
    bool start(const std::map<std::string, std::string>& environment = {}, std::string* error = nullptr);

    // Asks the daemon for its devices until this process's device centre knows every one of
    // `paths` (device paths), or the time limit ends; true when all are known.
    bool waitForDevices(const std::vector<std::string>& paths,
                        std::chrono::milliseconds limit = std::chrono::seconds(60)) const;

    // With a captured log: reads it until `text` appears at or after `from`; its position, or npos
    // when the log ends or the time limit passes first.
    size_t waitForLog(const std::string& text, size_t from = 0,
                      std::chrono::milliseconds limit = std::chrono::seconds(30));
    const std::string& log() const { return m_log; }

    // Ends the daemon (SIGTERM, SIGKILL when it has not ended within `limit`), reaps it and reads
    // the rest of a captured log. Its exit status; -1 when it did not exit normally or was not running.
    int stop(std::chrono::milliseconds limit = std::chrono::seconds(10));

    // Whether process `pid` (any process, not only a child of this one) ends within `limit`.
    static bool waitForEnd(pid_t pid, std::chrono::milliseconds limit);

    pid_t pid() const { return m_pid; }
    int port() const { return m_port; }
    QString folder() const { return m_folder; }
    QString pluginPath(const QString& fileName) const { return m_folder + QStringLiteral("/plugins/") + fileName; }

private:
    struct Plugin
    {
        QString path;
        QString fileName;
        QFile::Permissions permissions;
    };

    // Reads what the log has until `deadline`; false when it has ended or the time is up.
    bool readLog(std::chrono::steady_clock::time_point deadline);

    QString m_kvddPath;
    QString m_folder;
    std::string m_executable;
    std::vector<Plugin> m_plugins;
    bool m_connectsThisProcess = true;
    bool m_capturesLog = false;
    bool m_runsInPlace = false;
    pid_t m_pid = 0;
    int m_port = 0;
    int m_logFd = -1;
    std::string m_log;
};

} // namespace lumeroc::test
