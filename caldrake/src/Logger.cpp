#include "Logger.h"

#include "FileObserver.h"
#include "IMessageObserver.h"

#include <QCoreApplication>
#include <QThread>

namespace caldrake {

namespace {
Logger* g_logger = nullptr;
}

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

void Logger::destroy()
{
    delete g_logger;
    g_logger = nullptr;
}

QString Logger::statusName(int code)
{
    static const char* const names[] = {
        "CAL_EMPTY", "CAL_SET_CONTRAST", "CAL_SET_LUMINANCE", "CAL_MEASURE_PATCHES_1", "CAL_MEASURE_PATCHES_2",
        "CAL_BUILD_COLOR_TRANSFORM", "CAL_LOAD_PRELUT_DATA", "CAL_LOAD_COLOR_MATRIX", "CAL_LOAD_POSTLUT_DATA",
        "CAL_LUT_DATA_BLOCK", "CAL_WARN_LUMINANCE_ACCURACY", "CAL_SET_PRESET", "CAL_DISABLE_OSD", "CAL_INIT_PIPELINE",
        "CAL_SET_UNIFORMITY", "CAL_UPDATE_PIPELINE"};
    if (code < 0 || code > 15)
        return QString::number(code);
    return QStringLiteral("IMessageObserver::") + QLatin1String(names[code]);
}

bool Logger::queued(const char* method, QGenericArgument a, QGenericArgument b)
{
    if (QThread::currentThread() == thread())
        return false;
    QMetaObject::invokeMethod(this, method, Qt::QueuedConnection, a, b);
    return true;
}

void Logger::message(const QString& text)
{
    if (queued("message", Q_ARG(QString, text)))
        return;
    const std::string line = text.toStdString();
    for (IMessageObserver* o : m_messageObservers)
        o->update(line);
    for (FileObserver* f : m_fileObservers)
        f->update(6, line);
}

void Logger::message(int logPhase, const QString& text)
{
    if (queued("message", Q_ARG(int, logPhase), Q_ARG(QString, text)))
        return;
    const std::string line = text.toStdString();
    for (FileObserver* f : m_fileObservers)
        f->update(logPhase, line);
}

void Logger::error(const QString& location, const QString& text)
{
    if (queued("error", Q_ARG(QString, location), Q_ARG(QString, text)))
        return;
    message(QStringLiteral("Error: %1 (%2)").arg(text, location));
}

void Logger::statusMessage(int code)
{
    if (queued("statusMessage", Q_ARG(int, code)))
        return;
    for (IMessageObserver* o : m_messageObservers)
        o->statusUpdate(code);
    for (FileObserver* f : m_fileObservers)
        f->update(6, statusName(code).toStdString());
}

} // namespace caldrake
