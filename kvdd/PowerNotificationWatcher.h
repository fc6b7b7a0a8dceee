#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <mutex>

class QThread;

// Turns logind's PrepareForSleep signal into suspend and resume events for the service manager,
// on a thread of its own. While it watches, it holds a logind "delay" inhibitor lock for sleep, so
// that the machine waits (up to logind's limit) while the daemon ends its plug-in children: the
// lock held when the machine announces sleep is let go when the manager reports that work done
// (suspendCompleted), and a new one is taken on resume. Without the bus or without logind it logs
// one line and the daemon runs without power events.
class PowerNotificationWatcher : public QObject
{
    Q_OBJECT

public:
    enum Kind { kUnknown = 0, kEnteringSuspend = 1, kResumingFromSuspend = 2 };
    // Called on the watcher's thread with the event kind and the user data.
    using Callback = void (*)(int kind, void* userData);

    // busAddress: the D-Bus address to watch; empty for the system bus.
    PowerNotificationWatcher(Callback callback, void* userData, const QString& busAddress = QString());
    ~PowerNotificationWatcher() override;

    // Starts the thread, once. Call it on the thread that created the watcher.
    void start();
    // Ends the thread and lets go of every lock.
    void stop();
    bool isStarted() const { return m_started; }
    // The suspend announced last has been prepared for: let go of its lock. Any thread.
    void suspendCompleted();

private slots:
    void prepareForSleep(bool sleeping);

private:
    void run();
    // Takes a new lock; false without one. The first lock also tells whether logind is there.
    bool takeInhibitor(bool first);
    void closeLocks();

    Callback m_callback;
    void* m_userData;
    QString m_busAddress;
    QString m_connectionName;
    std::unique_ptr<QThread> m_thread;
    bool m_started = false;
    std::mutex m_lock;
    int m_inhibitor = -1;          // held while the machine is awake
    int m_suspendInhibitor = -1;   // held while the daemon prepares for a suspend
};
