#pragma once

#include <QString>
#include <QThread>

// A worker thread that logs through log streams. Attached to a stream (LogStream::attachObserver),
// the texts logged on this thread are emitted as its signals and delivered, queued, on the stream's
// own thread.
class ObserverThread : public QThread
{
    Q_OBJECT

public:
    using QThread::QThread;

signals:
    void sgMessage(int code);
    void sgMessage(const QString& message);
    void sgMessage(int logPhase, const QString& message);
    void sgError(const QString& location, const QString& message);
};
