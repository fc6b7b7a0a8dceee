// The lab's printer as a print queue for the tests that print: a queue on the private CUPS
// scheduler whose device is a free loopback port, with the virtual printer's PPD, and
// lumeroc-virtual-printer listening on that port at the resolution asked for. The printer reads the
// lab that LUMEROC_VIRTUAL_LAB names, so the lab is written and named first. The printer ends with
// stop() or with this object. For programs registered with PRINTER (VIRTUAL_PRINTER_PATH and
// VIRTUAL_PRINTER_PPD). printDialogChoosing is the print dialog's answer of a user who picks the
// queue and prints.
#pragma once

#include "ChildProcess.h"
#include "FreePort.h"
#include "PrintDialogs.h"
#include "PrivateCups.h"

#include <QDialog>
#include <QPrinter>
#include <QString>
#include <QTest>

#include <cstdio>
#include <string>
#include <sys/types.h>

namespace lumeroc::test {

class VirtualPrinterQueue
{
public:
    VirtualPrinterQueue() = default;
    VirtualPrinterQueue(const VirtualPrinterQueue&) = delete;
    VirtualPrinterQueue& operator=(const VirtualPrinterQueue&) = delete;
    ~VirtualPrinterQueue() { stop(); }

    // Adds the queue, starts the printer and waits until it answers. False with the reason when
    // any of it fails.
    bool start(const PrivateCups& cups, const char* queue, int dpi, std::string* error)
    {
        const int port = freeLoopbackPort();
        QString why;
        if (!cups.addQueue(QString::fromLatin1(queue), QStringLiteral("socket://127.0.0.1:%1/?snmp=false").arg(port),
                           QStringLiteral(VIRTUAL_PRINTER_PPD), &why)) {
            *error = why.toStdString();
            return false;
        }
        m_pid = os::ChildProcess::start(VIRTUAL_PRINTER_PATH,
                                        {"--port", std::to_string(port), "--queue", queue, "--dpi", std::to_string(dpi)},
                                        0, error);
        if (m_pid <= 0)
            return false;
        m_port = port;
        if (!QTest::qWaitFor([&] { return loopbackPortAnswers(port) || ended(); }, 20000) || !running()) {
            *error = "the virtual printer does not answer on port " + std::to_string(port) + ": " + state();
            return false;
        }
        return true;
    }
    bool start(const PrivateCups& cups, const QString& queue, int dpi, std::string* error)
    {
        return start(cups, queue.toLatin1().constData(), dpi, error);
    }

    // Whether the printer still runs (a printer that ended by itself leaves the queue's jobs
    // waiting on a port nothing answers; its end is told when it stops, on the test's output).
    bool running()
    {
        if (m_pid > 0 && !m_ended)
            m_ended = os::ChildProcess::hasEnded(m_pid, &m_exitCode);
        return m_pid > 0 && !m_ended;
    }
    bool ended() { return !running(); }
    // "running on port N", or how it ended.
    std::string state()
    {
        if (running())
            return "running on port " + std::to_string(m_port);
        if (m_pid <= 0)
            return "not started";
        return "ended by itself with " + std::to_string(m_exitCode) + " (128 + a signal's number when killed)";
    }

    void stop()
    {
        if (m_pid > 0 && !running())
            std::fprintf(stderr, "the virtual printer %s\n", state().c_str());
        else if (m_pid > 0)
            os::ChildProcess::terminate(m_pid, 5000);
        m_pid = 0;
        m_ended = false;
    }

private:
    pid_t m_pid = 0;
    int m_port = 0;
    bool m_ended = false;
    int m_exitCode = 0;
};

// The print dialog answered as a user who chooses the queue and prints.
inline PrintDialogPresenter printDialogChoosing(const char* queue)
{
    return [queue](QPrinter* p, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
        p->setPrinterName(QString::fromLatin1(queue));
        return int(QDialog::Accepted);
    };
}

} // namespace lumeroc::test
