#pragma once

#include <QThread>

namespace caldrake {

// The calibration thread's base: the signals that carry its log texts to the logger's thread.
class ObserverThread : public QThread
{
    Q_OBJECT
signals:
    void sgMessage(int code);
    void sgMessage(const QString& msg);
    void sgMessage(int logPhase, const QString& msg);
    void sgError(const QString& location, const QString& msg);
};

} // namespace caldrake
