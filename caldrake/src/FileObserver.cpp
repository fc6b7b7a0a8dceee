#include "FileObserver.h"

#include <QDir>
#include <QFile>

FileObserver::FileObserver()
    : m_logDirectory(QDir::currentPath())
{
}

QString FileObserver::channelFile(int channel)
{
    static const char* const files[] = {"Compression.log", "Connection.log", "CorvexData.log", "PreLUT.log",
                                        "PostLUT.log",     "Uniformity.log", "Default.log"};
    return QLatin1String(files[channel >= 0 && channel <= 6 ? channel : 6]);
}

void FileObserver::update(int channel, const std::string& text)
{
    QMutexLocker guard(&m_lock);
    if (!QDir().mkpath(m_logDirectory))
        return;
    QFile file(QDir(m_logDirectory).filePath(channelFile(channel)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    file.write(text.data(), qint64(text.size()));
    file.write("\n");
}

void FileObserver::setLogDirectory(const QString& folder)
{
    QMutexLocker guard(&m_lock);
    m_logDirectory = folder;
}

QString FileObserver::logDirectory() const
{
    QMutexLocker guard(&m_lock);
    return m_logDirectory;
}

void FileObserver::setEnhancedLogging(bool enhanced)
{
    QMutexLocker guard(&m_lock);
    m_enhancedLogging = enhanced;
}

bool FileObserver::isEnhancedLogging() const
{
    QMutexLocker guard(&m_lock);
    return m_enhancedLogging;
}
