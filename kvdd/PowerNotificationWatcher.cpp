/*
 * Runs a worker thread that connects to D-Bus, subscribes to logind's sleep signal, takes an
 * inhibitor lock and then waits in an event loop, which delivers the signal to prepareForSleep().
 * A lock is an open file descriptor, and closing it lets logind go on. The descriptor sits in
 * m_inhibitor while the machine is awake and moves to m_suspendInhibitor when sleep is announced,
 * until suspendCompleted() closes it. Both fields are guarded by m_lock, since suspendCompleted()
 * may come from another thread than the slot.
 */
#include "PowerNotificationWatcher.h"

#include "KvLog.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QEventLoop>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
constexpr int kCallTimeoutMs = 10000;

QByteArray describe(const QDBusError& error)
{
    return (error.name() + QStringLiteral(": ") + error.message()).toUtf8();
}

} // namespace

// The object's address in hex is part of the connection name, so two watchers alive in one process
// get separate connections. takeInhibitor() finds the connection again by this name.
PowerNotificationWatcher::PowerNotificationWatcher(Callback callback, void* userData, const QString& busAddress)
    : m_callback(callback)
    , m_userData(userData)
    , m_busAddress(busAddress)
    , m_connectionName(QStringLiteral("kvdd-power-%1").arg(reinterpret_cast<quintptr>(this), 0, 16))
{
}

PowerNotificationWatcher::~PowerNotificationWatcher()
{
    stop();
}

void PowerNotificationWatcher::start()
{
    if (m_started)
        return;
    // Stays true after stop(), so a later start() does nothing.
    m_started = true;
    m_thread.reset(QThread::create([this] { run(); }));
    // The slot runs on the thread this object lives on, so the object must move to the one whose
    // event loop run() executes.
    moveToThread(m_thread.get());
    m_thread->start();
}

void PowerNotificationWatcher::stop()
{
    if (m_thread) {
        // Ends the event loop in run(). It does not interrupt a blocking Inhibit call, so the wait
        // below can last until that call returns or reaches kCallTimeoutMs.
        m_thread->quit();
        m_thread->wait();
    }
    closeLocks();
}

void PowerNotificationWatcher::run()
{
    QDBusConnection bus = m_busAddress.isEmpty()
        ? QDBusConnection::connectToBus(QDBusConnection::SystemBus, m_connectionName)
        : QDBusConnection::connectToBus(m_busAddress, m_connectionName);
    if (!bus.isConnected()) {
        KvLogInfo("[PowerNotificationWatcher] - no system bus (%s); running without power notifications\n",
                  describe(bus.lastError()).constData());
    } else {
        // Subscribed before the lock is taken, so that a sleep announced in between is queued for
        // the loop and not missed.
        bus.connect(kLogind, kManagerPath, kManagerInterface, QStringLiteral("PrepareForSleep"), this,
                    SLOT(prepareForSleep(bool)));
        // The first lock also tells whether logind is there.
        if (takeInhibitor(true)) {
            QEventLoop loop;
            loop.exec();   // until stop()
        }
        bus.disconnect(kLogind, kManagerPath, kManagerInterface, QStringLiteral("PrepareForSleep"), this,
                       SLOT(prepareForSleep(bool)));
    }
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool PowerNotificationWatcher::takeInhibitor(bool first)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kLogind, kManagerPath, kManagerInterface, QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("kvdd")
         << QStringLiteral("Ending the measuring instruments' processes") << QStringLiteral("delay");
    const QDBusMessage reply = QDBusConnection(m_connectionName).call(call, QDBus::Block, kCallTimeoutMs);
    // An answer without arguments gives an invalid QVariant here, which the conversion test then
    // rejects.
    const QVariant value = reply.arguments().value(0);
    if (reply.type() != QDBusMessage::ReplyMessage || !value.canConvert<QDBusUnixFileDescriptor>()) {
        const QByteArray why = reply.type() == QDBusMessage::ErrorMessage
            ? (reply.errorName() + QStringLiteral(": ") + reply.errorMessage()).toUtf8()
            : QByteArrayLiteral("no lock in the answer");
        if (first)
            KvLogInfo("[PowerNotificationWatcher] - no logind on the bus (%s); running without power notifications\n", why.constData());
        else
            KvLogError("[PowerNotificationWatcher] - cannot take a new sleep delay lock (%s)\n", why.constData());
        return false;
    }
    const QDBusUnixFileDescriptor received = value.value<QDBusUnixFileDescriptor>();
    // Our own copy, closed on exec so that plug-in children never hold the lock.
    const int fd = received.isValid() ? fcntl(received.fileDescriptor(), F_DUPFD_CLOEXEC, 0) : -1;
    if (fd < 0) {
        KvLogError("[PowerNotificationWatcher] - logind's sleep lock cannot be kept; running without it\n");
        return true;   // the power events still arrive
    }
    std::lock_guard<std::mutex> guard(m_lock);
    // A second wake-up signal without a sleep between them replaces the lock; the old descriptor
    // would otherwise stay open and go on delaying sleep.
    if (m_inhibitor >= 0)
        close(m_inhibitor);
    m_inhibitor = fd;
    KvLogInfo("[PowerNotificationWatcher] - holding a sleep delay lock\n");
    return true;
}

void PowerNotificationWatcher::prepareForSleep(bool sleeping)
{
    if (sleeping) {
        KvLogInfo("[PowerNotificationWatcher] - PrepareForSleep(true): the machine is about to sleep\n");
        {
            // The guard ends before the callback: a callback that calls suspendCompleted()
            // directly would otherwise deadlock on this non-recursive mutex.
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_suspendInhibitor >= 0)
                close(m_suspendInhibitor);
            m_suspendInhibitor = m_inhibitor;
            m_inhibitor = -1;
        }
        if (m_callback)
            m_callback(kEnteringSuspend, m_userData);
    } else {
        KvLogInfo("[PowerNotificationWatcher] - PrepareForSleep(false): the machine has woken up\n");
        takeInhibitor(false);
        if (m_callback)
            m_callback(kResumingFromSuspend, m_userData);
    }
}

// Touches only the announced suspend's lock, so a late report cannot drop the new one. With
// descriptor 7 held, sleep moves 7 to m_suspendInhibitor and resume puts, say, 9 in m_inhibitor; a
// report arriving now closes 7 and 9 stays.
void PowerNotificationWatcher::suspendCompleted()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_suspendInhibitor < 0)
        return;
    close(m_suspendInhibitor);
    m_suspendInhibitor = -1;
    KvLogInfo("[PowerNotificationWatcher] - let go of the sleep delay lock\n");
}

void PowerNotificationWatcher::closeLocks()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Resetting each field to -1 lets the destructor call stop() again after an explicit stop()
    // without closing a descriptor twice.
    for (int* fd : {&m_inhibitor, &m_suspendInhibitor}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
}
