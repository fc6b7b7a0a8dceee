/*
 * Takes and gives back two independent inhibitions over D-Bus; both are requested through reply,
 * which turns a missing connection, an error or an empty answer into false with a text. The sleep
 * lock lasts as long as its descriptor is open, so its release is a close without a bus call,
 * while the screen saver's ends by sending the cookie back. Neither inhibition nests: asking again
 * while it is held returns true at once, and one release ends it however often it was asked for.
 */
#include "SleepInhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>

#include <fcntl.h>
#include <unistd.h>

namespace os {

namespace {
bool reply(const QDBusConnection& bus, const QDBusMessage& call, QDBusMessage* answer, QString* error)
{
    if (!bus.isConnected()) {
        if (error)
            *error = QStringLiteral("no D-Bus connection (%1)").arg(bus.lastError().message());
        return false;
    }
    *answer = bus.call(call, QDBus::Block, SleepInhibitor::kCallTimeoutMs);
    // An answer without arguments counts as a failure, so the callers can take at(0) without a
    // check of their own.
    if (answer->type() != QDBusMessage::ReplyMessage || answer->arguments().isEmpty()) {
        if (error)
            *error = answer->errorMessage().isEmpty() ? QStringLiteral("no answer") : answer->errorMessage();
        return false;
    }
    return true;
}
} // namespace

SleepInhibitor::~SleepInhibitor()
{
    releaseSleep();
    releaseScreenSaver();
}

bool SleepInhibitor::inhibitSleep(const QString& who, const QString& why, QString* error)
{
    // The who and why of a repeated call are dropped; the lock keeps those it was taken with.
    if (m_sleepFd >= 0)
        return true;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("idle:sleep") << who << why << QStringLiteral("block");
    QDBusMessage answer;
    if (!reply(QDBusConnection::systemBus(), call, &answer, error))
        return false;
    const QDBusUnixFileDescriptor fd = answer.arguments().at(0).value<QDBusUnixFileDescriptor>();
    // An argument of another type also ends here, since value() then gives a default, invalid
    // descriptor.
    if (!fd.isValid()) {
        if (error)
            *error = QStringLiteral("logind answered without a lock");
        return false;
    }
    // The message's descriptor closes with it: keep a copy of our own until released.
    m_sleepFd = fcntl(fd.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
    // A failed copy leaves -1, the same value as for no lock, so a later call can try again.
    if (m_sleepFd < 0 && error)
        *error = QStringLiteral("the lock's descriptor could not be kept");
    return m_sleepFd >= 0;
}

void SleepInhibitor::releaseSleep()
{
    if (m_sleepFd >= 0) {
        ::close(m_sleepFd);
        // Without this reset the destructor would close the number a second time, and by then it
        // may belong to another open file.
        m_sleepFd = -1;
    }
}

bool SleepInhibitor::inhibitScreenSaver(const QString& application, const QString& reason, QString* error)
{
    if (m_hasCookie)
        return true;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Inhibit"));
    call << application << reason;
    QDBusMessage answer;
    if (!reply(QDBusConnection::sessionBus(), call, &answer, error))
        return false;
    // The conversion's flag decides, not the number: a cookie of 0 is held like another.
    bool ok = false;
    m_cookie = answer.arguments().at(0).toUInt(&ok);
    m_hasCookie = ok;
    if (!ok && error)
        *error = QStringLiteral("the screen saver answered without a cookie");
    return ok;
}

void SleepInhibitor::releaseScreenSaver()
{
    if (!m_hasCookie)
        return;
    // Cleared before the bus is tried, so the cookie is given up even when the connection is gone
    // or the call fails, and a later release does not send it again.
    m_hasCookie = false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("UnInhibit"));
    call << m_cookie;
    // The answer is not looked at, but the call can block for up to 2000 ms, in the destructor
    // too.
    bus.call(call, QDBus::Block, kCallTimeoutMs);
}

} // namespace os
