#pragma once

#include <QMap>
#include <QString>
#include <QVector>

class LogStream;

// The registry of numbered log streams. The registry is process-wide and shared by every
// MultiLogger object; one MultiLogger object is the process's own (instance()).
class MultiLogger
{
public:
    MultiLogger() = default;
    virtual ~MultiLogger();

    virtual bool addStream(int id, const QString& name);
    virtual bool streamIds(QVector<int>& ids);
    virtual bool removeStream(int id);
    virtual bool removeAllStreams();

    // The process's MultiLogger, created as a plain one when none exists yet.
    static MultiLogger* instance();
    // The stream registered under the id, or null.
    static LogStream* stream(int id);

protected:
    // The process's MultiLogger without creating one (null when none exists), and its replacement.
    static MultiLogger* existingInstance();
    static void setInstance(MultiLogger* logger);

private:
    static QMap<int, LogStream*>& registry();
    static MultiLogger* s_instance;
};
