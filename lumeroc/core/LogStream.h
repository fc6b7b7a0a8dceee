#pragma once

#include "LogLocation.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

class ILogMessageObserver;

// One named log stream. Texts go to the attached observers in the order they were added, one call
// at a time under the stream's lock. Code that logs from a worker thread attaches that thread (an
// ObserverThread): texts logged on it travel back as queued signals and are delivered on the
// stream's own thread.
class LogStream : public QObject
{
    Q_OBJECT

public:
    explicit LogStream(const QString& name);
    ~LogStream() override;

    QString name() const { return m_name; }

public slots:
    void error(const QString& location, const QString& message);
    void debug(const QString& location, const QString& message);
    void message(const QString& msgStr);
    void displayMessage(int code);
    // Receivers of the observer thread's queued signals.
    void statusMessage(int code);
    void message(int logPhase, const QString& msgStr);

public:
    // An error located at the call: stream->error(LOG_HERE, message).
    void error(const QMessageLogContext& where, const QString& message);

    virtual bool attachObserver(QObject* observerThread);
    virtual bool addObserver(ILogMessageObserver* observer);
    virtual bool detachObserver(QObject* observerThread);
    virtual bool removeObserver(ILogMessageObserver* observer);

private:
    void deliver(const QString& text);          // caller holds m_lock
    void deliverStatus(int code);               // caller holds m_lock
    bool observerThreadIsRunning() const;
    // Connects (attach) or disconnects the observer thread's signals; `where` is the caller's, for the log.
    bool rewire(QObject* observerThread, bool attach, const QMessageLogContext& where);

    QString m_name;
    QObject* m_observerThread = nullptr;
    QList<ILogMessageObserver*> m_observers;
    QMutex m_lock;
};
