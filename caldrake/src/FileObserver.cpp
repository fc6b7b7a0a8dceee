#include "FileObserver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QString withoutTrailingSeparator(const QString& folder)
{
    QString native = QDir::toNativeSeparators(folder);
    while (native.size() > 1 && native.endsWith(QDir::separator()))
        native.chop(1);
    return native;
}

} // namespace

FileObserver::FileObserver()
    : m_baseDirectory(QDir::currentPath()), m_logDirectory(m_baseDirectory)
{
}

QString FileObserver::channelFile(int channel)
{
    static const char* const files[] = {"Compression.log", "Connection.log", "CorvexData.log", "PreLUT.log",
                                        "PostLUT.log",     "Uniformity.log", "Default.log"};
    return QLatin1String(files[channel >= 0 && channel <= 6 ? channel : 6]);
}

bool FileObserver::createDirIfDoesNotExist(const QString& folder)
{
    return QDir(folder).exists() || QDir().mkpath(folder);
}

void FileObserver::initializeFiles()
{
    m_files.clear();
    QString folder = m_baseDirectory;
    if (m_enhancedLogging) {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yy-hh-mm"));
        folder = m_baseDirectory + QDir::separator() + stamp;
        // Two runs of one minute keep their own folders.
        for (int n = 2; QFileInfo::exists(folder); ++n)
            folder = m_baseDirectory + QDir::separator() + stamp + QStringLiteral("-%1").arg(n);
    }
    if (!createDirIfDoesNotExist(folder))
        return;   // nothing is written; the next run tries again
    m_logDirectory = folder;
    for (int channel : {0, 1, 2, 5, 6, 3, 4})
        m_files.insert(channel, folder + QDir::separator() + channelFile(channel));
    if (!m_enhancedLogging) {
        for (const QString& name : qAsConst(m_files)) {
            QFile file(name);
            if (file.open(QIODevice::WriteOnly | QIODevice::Text))
                file.close();
            QFile::remove(name + QStringLiteral(".1"));
        }
    }
    m_initialized = true;
}

void FileObserver::update(int channel, const std::string& text)
{
    QMutexLocker guard(&m_lock);
    if (!m_initialized)
        initializeFiles();
    const QString name = m_files.value(channel);
    if (name.isEmpty())
        return;
    const qint64 size = QFileInfo(name).size();
    if (size > 0 && size + qint64(text.size()) + 1 > kMaxFileBytes) {
        const QString aside = name + QStringLiteral(".1");
        QFile::remove(aside);
        if (!QFile::rename(name, aside))
            QFile::remove(name);
    }
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    // One line, at most a file's worth.
    file.write(text.data(), std::min<qint64>(qint64(text.size()), kMaxFileBytes - 1));
    file.write("\n");
}

void FileObserver::startRun()
{
    QMutexLocker guard(&m_lock);
    m_initialized = false;
}

void FileObserver::setLogDirectory(const QString& folder)
{
    QMutexLocker guard(&m_lock);
    m_baseDirectory = withoutTrailingSeparator(folder);
    if (!m_initialized)
        m_logDirectory = m_baseDirectory;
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
