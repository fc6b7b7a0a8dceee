/*
 * Carries a signal's number from the handler to the event loop through a pipe. install makes the
 * pipe and the watch before it sets the handlers, because onSignal writes to g_writeFd without a
 * check. g_pending joins the two sides: onSignal sets it, and onReadable clears it once the
 * listeners have run.
 */
#include "TerminationWatch.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace os {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_writeFd = -1;
volatile sig_atomic_t g_pending = 0;

void onSignal(int signalNumber)
{
    const int savedErrno = errno;
    // A signal is blocked while its own handler runs, so the raised one takes effect as the
    // handler returns.
    if (g_pending) {
        // The first one never reached the event loop: end now, as if no handler were installed.
        std::signal(signalNumber, SIG_DFL);
        ::raise(signalNumber);
    } else {
        g_pending = 1;
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        ssize_t written = ::write(g_writeFd, &byte, 1);
        (void)written;
    }
    errno = savedErrno;
}

} // namespace

TerminationWatch* TerminationWatch::install()
{
    static TerminationWatch* watch = [] () -> TerminationWatch* {
        int fds[2];
        // Non-blocking at both ends: the handler cannot hang on a full pipe, and the read loop in
        // onReadable ends when the pipe is empty.
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
            return nullptr;
        g_writeFd = fds[1];
        auto* created = new TerminationWatch(fds[0]);
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int s : kSignals)
            sigaction(s, &action, nullptr);
        return created;
    }();
    return watch;
}

TerminationWatch::TerminationWatch(int readFd)
    : m_readFd(readFd)
    , m_notifier(new QSocketNotifier(readFd, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatch::onReadable);
}

TerminationWatch::~TerminationWatch() = default;   // lives until the process ends

void TerminationWatch::onReadable()
{
    unsigned char byte = 0;
    int signalNumber = 0;
    while (::read(m_readFd, &byte, 1) == 1)
        signalNumber = byte;
    if (signalNumber == 0)
        return;
    emit terminationRequested(signalNumber);
    // Still set during the emit, so a second signal ends a listener that hangs. The exit code for
    // SIGTERM (15) is 143.
    g_pending = 0;
    QCoreApplication::exit(128 + signalNumber);
}

} // namespace os
