#pragma once

#include "Rip.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>

namespace virtuallab {
class PaperTray;
}

namespace virtualprinter {

// The virtual printer's network side: an AppSocket (raw TCP) listener on the loopback interface.
// Each connection carries one job, bounded in size, in idle time and in total time; the job is
// spooled into a private temporary folder, rendered by the RIP and its sheets laid in the paper
// tray. A refused or failed job places nothing; the printer goes on with the next connection.
class PrintServer
{
public:
    struct Settings
    {
        QString address = QStringLiteral("127.0.0.1");
        int port = 9100;                                  // 0: any free port (see port())
        qint64 maxJobBytes = 512LL * 1024 * 1024;
        std::chrono::milliseconds idleLimit{std::chrono::seconds(30)};
        std::chrono::milliseconds receiveLimit{std::chrono::minutes(30)};
        QString queue;                                    // the scheduler's queue that feeds it
        int titleTimeoutMs = 3000;
        QString paper;                                    // the paper loaded (a paper of the lab)
        QString workFolder;                               // private; the jobs' folders go below it
        Rip::Settings rip;
    };

    struct Outcome
    {
        bool placed = false;
        QString chart;    // the chart file's name in the tray
        QString error;
    };

    PrintServer(Settings settings, const virtuallab::PaperTray& tray, QStringList colorants);
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    bool listen(QString* error);
    int port() const { return m_port; }

    // Serves connections one after the other until `stop` is set (checked at least every 200 ms).
    void serve(const std::atomic<bool>& stop);
    // Receives, renders and places the job of one accepted connection, then closes it.
    Outcome handle(int connection, const std::atomic<bool>& stop);

    // Where the server reports what it did with each job (default: standard error).
    void setLog(std::function<void(const QString&)> log) { m_log = std::move(log); }

private:
    Outcome receive(int connection, const QString& jobFile, QByteArray* head, const std::atomic<bool>& stop) const;

    Settings m_settings;
    const virtuallab::PaperTray& m_tray;
    Rip m_rip;
    int m_listener = -1;
    int m_port = 0;
    std::function<void(const QString&)> m_log;
};

} // namespace virtualprinter
