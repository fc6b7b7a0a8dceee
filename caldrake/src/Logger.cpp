/*
 * Hands log texts, status codes and data dumps to the attached observers on the thread that owns
 * the logger. The text, error and status calls first go through queued(), which on a foreign
 * thread stores the call and posts one drain() to the owner's event loop. drain() then replays the
 * entries through the same public methods, which deliver them directly this time. The dump helpers
 * only format their data and pass it to message(), so they need no thread check of their own.
 */
#include "Logger.h"

#include "FileObserver.h"
#include "IMessageObserver.h"

#include <QCoreApplication>
#include <QThread>

namespace caldrake {

namespace {
Logger* g_logger = nullptr;
}

// Without an application object the logger stays on the thread that creates it, and queued calls
// wait for that thread's event loop.
Logger::Logger()
{
    // The logger lives on the host's main thread, whoever creates it.
    if (QCoreApplication::instance())
        moveToThread(QCoreApplication::instance()->thread());
}

Logger* Logger::instance()
{
    if (!g_logger)
        g_logger = new Logger;
    return g_logger;
}

// Entries still waiting for drain() go with the logger. Clearing the pointer lets the next
// instance() build a fresh one, with no observers attached.
void Logger::destroy()
{
    delete g_logger;
    g_logger = nullptr;
}

QString Logger::statusName(int code)
{
    // The position in this table is the status code, so order matters and the range check below
    // must match its length: 7 gives "IMessageObserver::CAL_LOAD_COLOR_MATRIX", 16 gives plain
    // "16".
    static const char* const names[] = {
        "CAL_EMPTY", "CAL_SET_CONTRAST", "CAL_SET_LUMINANCE", "CAL_MEASURE_PATCHES_1", "CAL_MEASURE_PATCHES_2",
        "CAL_BUILD_COLOR_TRANSFORM", "CAL_LOAD_PRELUT_DATA", "CAL_LOAD_COLOR_MATRIX", "CAL_LOAD_POSTLUT_DATA",
        "CAL_LUT_DATA_BLOCK", "CAL_WARN_LUMINANCE_ACCURACY", "CAL_SET_PRESET", "CAL_DISABLE_OSD", "CAL_INIT_PIPELINE",
        "CAL_SET_UNIFORMITY", "CAL_UPDATE_PIPELINE"};
    if (code < 0 || code > 15)
        return QString::number(code);
    return QStringLiteral("IMessageObserver::") + QLatin1String(names[code]);
}

void Logger::attach(FileObserver* observer)
{
    std::lock_guard<std::mutex> guard(m_fileObserversLock);
    m_fileObservers.append(observer);
}

void Logger::detach(FileObserver* observer)
{
    std::lock_guard<std::mutex> guard(m_fileObserversLock);
    m_fileObservers.removeAll(observer);
}

void Logger::startRun()
{
    std::lock_guard<std::mutex> guard(m_fileObserversLock);
    for (FileObserver* f : qAsConst(m_fileObservers))
        f->startRun();
}

bool Logger::wantsDetail()
{
    std::lock_guard<std::mutex> guard(m_fileObserversLock);
    for (FileObserver* f : qAsConst(m_fileObservers))
        if (f->isEnhancedLogging())
            return true;
    return false;
}

namespace {

QStringList byteLines(const QString& header, const std::vector<std::uint8_t>& bytes)
{
    QStringList lines{QString(), header};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        lines << QStringLiteral("[%1] = 0x%2").arg(i).arg(bytes[i], 2, 16, QLatin1Char('0'));
    return lines;
}

QString fixed(double value)
{
    // The negative width pads on the right to seven characters, which keeps columns aligned: 0.5
    // becomes "0.5000 " and -0.25 becomes "-0.2500".
    return QStringLiteral("%1").arg(value, -7, 'f', 4, QLatin1Char(' '));
}

} // namespace

// Each line is a message of its own, so from another thread lines of other callers can fall
// between them; the colour table and matrix below go out as one text and stay whole.
void Logger::message(const QString& header, const std::vector<std::uint8_t>& bytes)
{
    for (const QString& line : byteLines(header, bytes))
        message(line);
}

void Logger::message(int logPhase, const QString& header, const std::vector<std::uint8_t>& bytes)
{
    for (const QString& line : byteLines(header, bytes))
        message(logPhase, line);
}

void Logger::message(int logPhase, const QString& header, const std::vector<double>& red,
                     const std::vector<double>& green, const std::vector<double>& blue)
{
    // The loop below indexes all three by red's size, so unequal lengths are reported instead of
    // read past the end.
    if (red.size() != green.size() || red.size() != blue.size()) {
        message(logPhase, QStringLiteral("Size mismatch in DoubleVector: r=%1, g=%2, b=%3")
                              .arg(red.size()).arg(green.size()).arg(blue.size()));
        return;
    }
    QString text = header;
    for (std::size_t i = 0; i < red.size(); ++i)
        text += QStringLiteral("\n[%1]:\t R G B = %2\t %3\t %4").arg(i).arg(fixed(red[i]), fixed(green[i]), fixed(blue[i]));
    message(logPhase, text);
}

void Logger::matrixMessage(int logPhase, const std::vector<double>& matrix)
{
    QString text = QStringLiteral("\n3x3 color matrix ---------------------------------");
    // Only complete rows are printed: nine values give rows at 0, 3 and 6, and one or two left
    // over are dropped. Adding to row rather than subtracting from the unsigned size keeps an
    // empty matrix from wrapping.
    for (std::size_t row = 0; row + 2 < matrix.size(); row += 3)
        text += QStringLiteral("\n\t%1\t %2\t %3").arg(fixed(matrix[row]), fixed(matrix[row + 1]), fixed(matrix[row + 2]));
    message(logPhase, text);
}

// True means the entry was handed over and the caller must return at once; false means this is
// already the owner's thread and the caller delivers it itself.
bool Logger::queued(const Entry& entry)
{
    if (QThread::currentThread() == thread())
        return false;
    bool first = false;
    {
        std::lock_guard<std::mutex> guard(m_pendingLock);
        // Only the call that finds the queue empty posts a drain, since one drain takes
        // everything: three calls before it runs make three entries but one event.
        first = m_pending.empty();
        m_pending.push_back(entry);
    }
    if (first)
        QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
    return true;
}

void Logger::drain()
{
    std::deque<Entry> entries;
    {
        // Swapping keeps the lock short and leaves the queue empty, so an entry that arrives
        // during the replay posts a drain of its own.
        std::lock_guard<std::mutex> guard(m_pendingLock);
        entries.swap(m_pending);
    }
    for (const Entry& e : entries) {
        switch (e.kind) {
        case Entry::Message: message(e.first); break;
        case Entry::PhaseMessage: message(e.number, e.first); break;
        case Entry::Error: error(e.first, e.second); break;
        case Entry::Status: statusMessage(e.number); break;
        }
    }
}

void Logger::message(const QString& text)
{
    if (queued({Entry::Message, 0, text, {}}))
        return;
    const std::string line = text.toStdString();
    for (IMessageObserver* o : m_messageObservers)
        o->update(line);
    for (FileObserver* f : m_fileObservers)
        f->update(6, line);
}

void Logger::message(int logPhase, const QString& text)
{
    if (queued({Entry::PhaseMessage, logPhase, text, {}}))
        return;
    const std::string line = text.toStdString();
    for (FileObserver* f : m_fileObservers)
        f->update(logPhase, line);
}

void Logger::error(const QString& location, const QString& text)
{
    if (queued({Entry::Error, 0, location, text}))
        return;
    message(QStringLiteral("Error: %1 (%2)").arg(text, location));
}

void Logger::statusMessage(int code)
{
    if (queued({Entry::Status, code, {}, {}}))
        return;
    // Message observers get the bare number, file observers its name on channel 6, where plain
    // messages go too.
    for (IMessageObserver* o : m_messageObservers)
        o->statusUpdate(code);
    for (FileObserver* f : m_fileObservers)
        f->update(6, statusName(code).toStdString());
}

} // namespace caldrake
