/*
 * Keeps numbered LogStream pointers in one static map, reached through registry(), and hands out a
 * shared MultiLogger made on demand.
 */
#include "MultiLogger.h"

#include "LogStream.h"

MultiLogger* MultiLogger::s_instance = nullptr;

MultiLogger::~MultiLogger() = default;

QMap<int, LogStream*>& MultiLogger::registry()
{
    static QMap<int, LogStream*> streams;
    return streams;
}

MultiLogger* MultiLogger::instance()
{
    // An object stored earlier through setInstance() is returned as it is; a plain one is made
    // only while the pointer is null.
    if (s_instance == nullptr)
        s_instance = new MultiLogger;
    return s_instance;
}

MultiLogger* MultiLogger::existingInstance()
{
    return s_instance;
}

void MultiLogger::setInstance(MultiLogger* logger)
{
    s_instance = logger;
}

LogStream* MultiLogger::stream(int id)
{
    return registry().value(id, nullptr);
}

bool MultiLogger::addStream(int id, const QString& name)
{
    // A taken id keeps its first stream, and no LogStream is constructed for the refused name.
    if (registry().contains(id))
        return false;
    registry().insert(id, new LogStream(name));
    return true;
}

bool MultiLogger::streamIds(QVector<int>& ids)
{
    ids.clear();
    const QList<int> keys = registry().keys();
    for (int id : keys)
        ids.append(id);
    return !ids.isEmpty();
}

bool MultiLogger::removeStream(int id)
{
    return registry().remove(id) > 0;
}

bool MultiLogger::removeAllStreams()
{
    // Deletes the streams before clearing the map; pointers obtained earlier from stream() dangle
    // afterwards.
    qDeleteAll(registry());
    registry().clear();
    return true;
}
