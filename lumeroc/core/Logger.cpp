/*
 * Writes timestamped INFO and ERROR lines to one text file per logger. Callers get a logger by
 * file name from instance, which creates it under the registry's lock; the constructor makes the
 * folder and opens the file. The info and error methods all end in writeLine, which works under
 * the logger's own lock. m_stream has a device only when the file was opened, and that alone
 * decides whether a line is written or dropped.
 */
#include "Logger.h"

#include "Customization.h"
#include "FileUtilities.h"
#include "HelperNotices.h"
#include "MessageBoxes.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutexLocker>
#include <QThread>

namespace {
const char* const kFolderName = "Logger";
// MM is the month and mm the minutes; hh counts 00 to 23 because the format has no AM/PM mark.
const char* const kTimestampFormat = "dd.MM.yyyy hh:mm:ss.zzz";

// Loggers live until the process ends; the registry's own lock lets two threads ask for the same
// file name at once.
QMap<QString, Logger*>& registry()
{
    static QMap<QString, Logger*> loggers;
    return loggers;
}

QMutex& registryLock()
{
    static QMutex lock;
    return lock;
}
} // namespace

Logger::Logger(const QString& fileName)
{
    const QString folder = Logger::folder();
    // When this fails, m_file stays null: filePath answers an empty string and writeLine drops its
    // texts.
    if (!FileUtilities::instance()->ensureFolder(folder)) {
        // Only on the GUI thread does the user hear of it (the pages' warning); elsewhere the logger
        // stays silent.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr
            && QThread::currentThread() == QCoreApplication::instance()->thread()) {
            HelperNotices::present({kMessageWarning, QCoreApplication::organizationName(),
                                    tr("%1 Failed to create logger at %2")
                                        .arg(QCoreApplication::applicationName(), folder)});
        }
        return;
    }
    m_file = new QFile(folder + QDir::separator() + fileName);
    // When opening fails, m_file is kept without a device in the stream, so filePath still names
    // the file although nothing is written to it.
    if (m_file->open(QIODevice::WriteOnly | QIODevice::Text)) {
        m_stream.setDevice(m_file);
        m_stream.setCodec("UTF-8");     // whatever the locale, so that every text survives
    }
}

Logger::~Logger()
{
    // Detaches the stream before its file is deleted. m_stream is destroyed after this body and
    // would otherwise still point to the deleted file.
    m_stream.setDevice(nullptr);
    delete m_file;
}

QString Logger::folder()
{
    return FileUtilities::instance()->userDataFolder() + QLatin1String(kFolderName);
}

QString Logger::filePath() const
{
    return m_file != nullptr ? m_file->fileName() : QString();
}

Logger* Logger::instance(const QString& fileName)
{
    // Held through the Logger constructor too, so nothing called from there may ask for a logger;
    // this lock is not recursive.
    QMutexLocker locker(&registryLock());
    // A new name is entered with a null pointer, and the reference lets the new logger be stored
    // in that entry. A second logger for the same name would open the file again and empty it.
    Logger*& logger = registry()[fileName];
    if (logger == nullptr)
        logger = new Logger(fileName);
    return logger;
}

QString Logger::timestampPrefix()
{
    return QStringLiteral("[%1]  ").arg(QDateTime::currentDateTime().toString(QLatin1String(kTimestampFormat)));
}

void Logger::writeLine(const QString& word, const QString& text)
{
    QMutexLocker locker(&m_lock);
    if (m_stream.device() == nullptr)
        return;
    m_stream << timestampPrefix() << word << text << '\n';
    // Flushed line by line, so the last text before a crash has already left the program's
    // buffers.
    m_stream.flush();
}

void Logger::info(const QString& message)
{
    writeLine(QStringLiteral("INFO  "), message);
}

void Logger::error(const QString& location, const QString& message)
{
    QString path = location;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Gives for instance "ERROR  a.cpp:12 : No signal"; any folders before the file name are cut
    // off.
    writeLine(QStringLiteral("ERROR  "), QStringLiteral("%1 : %2").arg(QFileInfo(path).fileName(), message));
}

void Logger::error(const QMessageLogContext& where, const QString& message)
{
    // logLocation has already removed the folders, so the cut in the other overload leaves the
    // location unchanged.
    error(logLocation(where), message);
}

void Logger::debug(const QString&, const QString&)
{
}

void Logger::debug(const QMessageLogContext&, const QString&)
{
}

Logger* Logger::display()
{
    // The name comes from the customization here, but from QCoreApplication in logDisplay. Both
    // reach the same logger only while the two names are equal.
    return instance(Customization::instance()->displayLoggerFileName());
}

void Logger::logDisplay(const QString& message)
{
    // The display log's name: the application name followed by "DisplayLogger.txt".
    instance(QCoreApplication::applicationName() + QStringLiteral("DisplayLogger.txt"))->info(message);
}

void Logger::logDisplay(const char* message)
{
    // The conversion to QString selects the other overload; passing message as it is would call
    // this method again without end.
    logDisplay(QString(message));
}
