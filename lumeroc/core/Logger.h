#pragma once

#include "LogLocation.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QTextStream>

class QFile;

// A plain-text log file in the "Logger" folder of the user data folder. One logger per file name,
// created on first use and kept for the run; the file is emptied when its logger is created. Every
// line is written whole and flushed under the logger's lock, so any thread may log.
class Logger : public QObject
{
    Q_OBJECT

public:
    explicit Logger(const QString& fileName);
    ~Logger() override;

    static Logger* instance(const QString& fileName);

    void info(const QString& message);
    // An ERROR line located at the call: logger->error(LOG_HERE, message).
    void error(const QMessageLogContext& where, const QString& message);
    void debug(const QMessageLogContext& where, const QString& message);
    // The same with a location that arrives as text, "<source path>:<line>" (only its file-name
    // part is written): one a stream's queued error carries.
    void error(const QString& location, const QString& message);
    void debug(const QString& location, const QString& message);

    static QString timestampPrefix();

    // The display side's log: the customization's application name followed by "DisplayLogger.txt".
    static Logger* display();

    // Writes an INFO line to the display log.
    static void logDisplay(const QString& message);
    static void logDisplay(const char* message);

    // The folder every log file lies in.
    static QString folder();
    // The path of this logger's file (empty when the folder could not be created).
    QString filePath() const;

private:
    void writeLine(const QString& word, const QString& text);

    QRecursiveMutex m_lock;
    QFile* m_file = nullptr;
    QTextStream m_stream;
};
