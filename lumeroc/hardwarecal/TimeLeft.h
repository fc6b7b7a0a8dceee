#pragma once

#include <QCoreApplication>
#include <QString>

#include <cmath>

// The time an operation has left, from how long the share done so far took: "About 1 min 05 s
// left", "About 40 s left"; empty until a second has passed and something was done.
inline QString timeLeftText(qint64 elapsedMs, double doneShare, double leftShare)
{
    if (elapsedMs < 1000 || !(doneShare > 0.0) || leftShare < 0.0)
        return QString();
    const int seconds = int(std::lround(elapsedMs / 1000.0 * leftShare / doneShare));
    const int minutes = seconds / 60;
    return minutes > 0 ? QCoreApplication::translate("TimeLeft", "About %1 min %2 s left")
                             .arg(minutes)
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                       : QCoreApplication::translate("TimeLeft", "About %1 s left").arg(seconds);
}
