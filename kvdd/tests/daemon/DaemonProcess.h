#pragma once

#include <QString>

#include <string>
#include <sys/types.h>
#include <vector>

// A copy of kvdd serving as console server ("app") from a folder of its own below the test's home,
// with the tests' plug-in in its plug-in folder, on a free loopback port of its own. Its log
// (standard error) is read through a pipe. Power events come from no bus unless the test names one
// (KVDD_POWER_BUS_ADDRESS), so that no test talks to the machine's logind.
class DaemonProcess
{
public:
    explicit DaemonProcess(const QString& folderName);
    ~DaemonProcess();   // kills it when still running
    DaemonProcess(const DaemonProcess&) = delete;
    DaemonProcess& operator=(const DaemonProcess&) = delete;

    QString pluginPath() const { return m_folder + QStringLiteral("/plugins/testinstrument.kvdevice"); }
    QString folder() const { return m_folder; }
    // Starts it with these environment entries ("NAME=value") over this process's environment.
    bool start(const std::vector<std::string>& environment = {});
    // Reads the log until `text` appears at or after `from`; its position, or npos when the log
    // ends or `seconds` pass first.
    size_t waitForLog(const std::string& text, size_t from = 0, double seconds = 30);
    const std::string& log() const { return m_log; }
    // Ends it with SIGTERM and returns its exit status (-1 when it did not exit normally).
    int stop();

private:
    // Reads what the log has within `seconds`; false when it has ended or the time is up.
    bool readSome(double seconds);

    QString m_folder;
    pid_t m_pid = 0;
    int m_logFd = -1;
    std::string m_log;
};
