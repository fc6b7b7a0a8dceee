/*
 * Hands texts and status codes to the registered observers, whichever thread logs them. The
 * logging slots take m_lock and call deliver or deliverStatus. On the attached observer thread
 * these emit that thread's signal instead, and the queued connection brings the text back to a
 * slot here, which then calls the observers. The stream has to live on another thread than the
 * attached one, or the returning text would be sent round again without end. An observer must not
 * log to the same stream from its update, because m_lock is not recursive.
 */
#include "LogStream.h"

#include "ILogMessageObserver.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QThread>

namespace {
// The four connections between an observer thread and a stream, in the order they are made. They
// are always queued: a text logged on the observer thread comes back on the stream's own thread.
struct Connection
{
    const char* signal;
    const char* slot;
};
// These signatures are matched as text at run time: a signal that the thread's class lacks makes
// connect return false, not the build fail.
const Connection kConnections[] = {
    {SIGNAL(sgMessage(const QString&)), SLOT(message(const QString&))},
    {SIGNAL(sgMessage(const int)), SLOT(statusMessage(const int))},
    {SIGNAL(sgError(const QString&, const QString&)), SLOT(error(const QString&, const QString&))},
    {SIGNAL(sgMessage(int, const QString&)), SLOT(message(int, const QString&))},
};

// The file-name part of a location; both kinds of separator end a folder, so that locations
// written on any system keep only "file:line".
QString fileNamePart(const QString& location)
{
    QString path = location;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(path).fileName();
}
} // namespace

LogStream::LogStream(const QString& name)
    : m_name(name)
{
}

LogStream::~LogStream() = default;

bool LogStream::observerThreadIsRunning() const
{
    // The attached object must be the QThread itself, since currentThread answers that object; a
    // worker object living on the thread would not match.
    return m_observerThread != nullptr && m_observerThread == QThread::currentThread();
}

void LogStream::deliver(const QString& text)
{
    if (observerThreadIsRunning()) {
        // The signal is emitted at once, with m_lock held. The slot does not run here because its
        // connection is queued; a direct one would lock m_lock a second time and hang.
        QMetaObject::invokeMethod(m_observerThread, "sgMessage", Qt::DirectConnection,
                                  Q_ARG(QString, text));
        return;
    }
    const std::string bytes = text.toStdString();
    // qAsConst keeps the loop from detaching the Qt list, which would copy it if it were shared.
    for (ILogMessageObserver* observer : qAsConst(m_observers))
        observer->update(bytes);
}

void LogStream::deliverStatus(int code)
{
    if (observerThreadIsRunning()) {
        // invokeMethod picks the overload by the argument types, so the int selects the status
        // signal and not the text one.
        QMetaObject::invokeMethod(m_observerThread, "sgMessage", Qt::DirectConnection, Q_ARG(int, code));
        return;
    }
    for (ILogMessageObserver* observer : qAsConst(m_observers))
        observer->statusUpdate(code);
}

void LogStream::error(const QMessageLogContext& where, const QString& message)
{
    error(logLocation(where), message);
}

void LogStream::error(const QString& location, const QString& message)
{
    QMutexLocker locker(&m_lock);
    // Both places are filled in one pass, so a "%1" inside the message stays as it is.
    // "/src/a.cpp:12" and "No signal" end up as "ERROR a.cpp:12 : No signal".
    const QString text = QStringLiteral("%1 : %2").arg(fileNamePart(location), message);
    deliver(QStringLiteral("ERROR %1").arg(text));
}

void LogStream::debug(const QString&, const QString&)
{
}

void LogStream::message(const QString& msgStr)
{
    QMutexLocker locker(&m_lock);
    deliver(msgStr);
}

void LogStream::displayMessage(int code)
{
    QMutexLocker locker(&m_lock);
    deliverStatus(code);
}

void LogStream::statusMessage(int code)
{
    // No lock is taken here, as displayMessage takes it; locking twice would hang.
    displayMessage(code);
}

void LogStream::message(int, const QString& msgStr)
{
    message(msgStr);
}

bool LogStream::attachObserver(QObject* observerThread)
{
    return rewire(observerThread, true, LOG_HERE);
}

bool LogStream::detachObserver(QObject* observerThread)
{
    return rewire(observerThread, false, LOG_HERE);
}

bool LogStream::rewire(QObject* observerThread, bool attach, const QMessageLogContext& where)
{
    // A null thread counts as failed from the start, so the loop ends at once and the error is
    // logged.
    bool done = observerThread != nullptr;
    for (const Connection& c : kConnections) {
        if (!done)
            break;
        // disconnect answers false when there was nothing to disconnect, so detaching a thread
        // that was never attached is reported as a failure.
        done = attach ? static_cast<bool>(QObject::connect(observerThread, c.signal, this, c.slot, Qt::QueuedConnection))
                      : QObject::disconnect(observerThread, c.signal, this, c.slot);
    }
    if (!done) {
        error(where, attach ? QStringLiteral("Failed to attach observer thread.")
                                     : QStringLiteral("Failed to detach observer thread."));
        return false;
    }
    // Set only after all the connections succeeded. Only one thread is remembered: attaching
    // another replaces it here.
    m_observerThread = attach ? observerThread : nullptr;
    return true;
}

bool LogStream::addObserver(ILogMessageObserver* observer)
{
    if (observer == nullptr) {
        error(LOG_HERE, QStringLiteral("Tried to attach NULL message observer."));
        return false;
    }
    // The pointer is kept, not owned: remove an observer before it is destroyed. One added twice
    // gets each text twice.
    m_observers.append(observer);
    return true;
}

bool LogStream::removeObserver(ILogMessageObserver* observer)
{
    // Drops every entry of this observer, and answers true even when there was none.
    m_observers.removeAll(observer);
    return true;
}
