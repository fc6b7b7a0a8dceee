#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

class FileObserver;
class IMessageObserver;

namespace caldrake {

// The library's one logger: texts and status codes for the host's message observers, detailed
// data for the file observers' log channels. Calls from other threads are queued to the thread that
// owns the logger, so observers are only ever called there; every line reaches each observer once.
class Logger : public QObject
{
    Q_OBJECT
public:
    static Logger* instance();
    static void destroy();

    void attach(IMessageObserver* observer) { m_messageObservers.append(observer); }
    void detach(IMessageObserver* observer) { m_messageObservers.removeAll(observer); }
    void attach(FileObserver* observer);
    void detach(FileObserver* observer);

    // A calibration run begins: the file observers make their files again at its first text.
    void startRun();
    // Whether a file observer keeps enhanced logs: only then are transfers dumped byte by byte.
    // Callable from any thread.
    bool wantsDetail();

    static QString statusName(int code);

public slots:
    void message(const QString& text);                      // information: Default.log and observers
    void message(int logPhase, const QString& text);        // a log channel's file only
    void error(const QString& location, const QString& text);
    void statusMessage(int code);
    // An empty text, the header, then "[i] = 0xNN" for each byte; as messages, or to a channel.
    void message(const QString& header, const std::vector<std::uint8_t>& bytes);
    void message(int logPhase, const QString& header, const std::vector<std::uint8_t>& bytes);
    // A colour table: the header, then "[i]:\t R G B = r\t g\t b" per index, to a channel.
    void message(int logPhase, const QString& header, const std::vector<double>& red, const std::vector<double>& green,
                 const std::vector<double>& blue);
    // A 3x3 matrix, row by row, to a channel.
    void matrixMessage(int logPhase, const std::vector<double>& matrix);

private slots:
    void drain();

private:
    Logger();
    struct Entry
    {
        enum Kind { Message, PhaseMessage, Error, Status } kind;
        int number;
        QString first, second;
    };
    // Calls from other threads are kept here, under a std::mutex that hands the texts over, and
    // played on the logger's thread in their order.
    bool queued(const Entry& entry);

    std::mutex m_pendingLock;
    std::deque<Entry> m_pending;

    QList<IMessageObserver*> m_messageObservers;
    std::mutex m_fileObserversLock;   // attach and detach against wantsDetail from other threads
    QList<FileObserver*> m_fileObservers;
};

} // namespace caldrake

// The source location of a log line: "file:line".
#define CALDRAKE_HERE (QStringLiteral("%1:%2").arg(QString::fromLatin1(__FILE__).section(QLatin1Char('/'), -2)).arg(__LINE__))
