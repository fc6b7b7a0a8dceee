#pragma once

// The program's logs (the main log, the display log, any other by its file name) as the tests read
// them back. For test targets that link the program's core. Header only.
#include "Customization.h"
#include "Logger.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace lumeroc::test {

// The bytes the log of that file name holds so far (nothing when there is no such log).
inline QByteArray logBytes(const QString& loggerFileName)
{
    Logger* log = Logger::instance(loggerFileName);
    QFile file(log ? log->filePath() : QString());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the log of that file name holds so far (nothing when there is no such log).
inline QString logText(const QString& loggerFileName)
{
    return QString::fromUtf8(logBytes(loggerFileName));
}

// What the program's main log holds so far (nothing when there is no log).
inline QString mainLogText()
{
    return logText(Customization::instance()->loggerFileName());
}

// What the program's display log holds so far (nothing when there is no log).
inline QString displayLogText()
{
    return logText(Customization::instance()->displayLoggerFileName());
}

// The display log's lines that hold something, in order.
inline QStringList displayLogLines()
{
    return displayLogText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The last `lines` lines of the display log, to see where a run that did not end stopped.
inline QString displayLogTail(int lines)
{
    const QStringList all = displayLogText().split(QLatin1Char('\n'));
    return all.mid(std::max(0, all.size() - lines)).join(QLatin1Char('\n'));
}

// What a log gains from the making of this object on (the main log unless told).
class LogGrowth
{
public:
    explicit LogGrowth(QString loggerFileName = Customization::instance()->loggerFileName())
        : m_name(std::move(loggerFileName))
        , m_start(logBytes(m_name).size())
    {
    }
    QString text() const { return QString::fromUtf8(logBytes(m_name).mid(m_start)); }

private:
    QString m_name;
    int m_start;
};

// What the main log gains while body runs.
template <typename F>
QString mainLogDuring(F&& body)
{
    const LogGrowth growth;
    body();
    return growth.text();
}

} // namespace lumeroc::test
