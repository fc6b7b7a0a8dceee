#pragma once

#include <QObject>

class QSocketNotifier;

namespace os {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the thread that installed the watch (the
// GUI thread), so that whatever must be put back before the program ends (a display's video
// LUTs) is put back by ordinary code, never from inside a signal handler. The handler only writes
// one byte into a pipe; a socket notifier reads it in the event loop, emits terminationRequested
// to the listeners (connect them directly) and then ends the event loop with 128 + the signal.
// A second signal that arrives while the first is still waiting for the event loop ends the
// process at once the ordinary way, so a stuck program can still be stopped.
class TerminationWatch : public QObject
{
    Q_OBJECT

public:
    // The process's watch; installs the handlers on the first call (call it from the GUI thread
    // once a QCoreApplication exists). Null when the pipe cannot be made.
    static TerminationWatch* install();

    ~TerminationWatch() override;

signals:
    void terminationRequested(int signalNumber);

private:
    TerminationWatch(int readFd);
    void onReadable();

    int m_readFd;
    QSocketNotifier* m_notifier;
};

} // namespace os
