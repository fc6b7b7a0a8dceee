#pragma once

#include "IMessageObserver.h"

#include <QMap>
#include <QMutex>
#include <QString>

// Writes the library's log texts into one file per log channel in a folder:
// 0 "Compression.log", 1 "Connection.log", 2 "CorvexData.log", 3 "PreLUT.log", 4 "PostLUT.log",
// 5 "Uniformity.log", 6 "Default.log".
class CALDRAKE_EXPORT FileObserver : public IMessageObserver
{
public:
    FileObserver();
    void update(const std::string&) override {}
    void statusUpdate(int) override {}
    virtual void update(int channel, const std::string& text);
    virtual void setLogDirectory(const QString& folder);
    virtual QString logDirectory() const;
    virtual void setEnhancedLogging(bool enhanced);
    virtual bool isEnhancedLogging() const;

    static QString channelFile(int channel);

private:
    mutable QRecursiveMutex m_lock;
    QString m_logDirectory;
    bool m_enhancedLogging = false;
};
