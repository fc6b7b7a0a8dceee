#pragma once

#include "IMessageObserver.h"

#include <QMap>
#include <QMutex>
#include <QString>

// Writes the library's log texts into one file per log channel in a folder:
// 0 "Compression.log", 1 "Connection.log", 2 "CorvexData.log", 3 "PreLUT.log", 4 "PostLUT.log",
// 5 "Uniformity.log", 6 "Default.log".
//
// The file names are made at the first text of a run (the library starts a run with each
// calibration it starts): without enhanced logging the files are emptied then; with it, the run
// writes into a new subfolder named by the date and time ("dd-MM-yy-hh-mm", with "-2", "-3" ...
// when a run of the same minute has it already). A file that would grow beyond kMaxFileBytes is
// moved aside once (to "<name>.1", replacing the one before) and begun again, so a log never holds
// more than twice that.
class CALDRAKE_EXPORT FileObserver : public IMessageObserver
{
public:
    static constexpr qint64 kMaxFileBytes = qint64(4) << 20;

    FileObserver();
    void update(const std::string&) override {}
    void statusUpdate(int) override {}
    virtual void update(int channel, const std::string& text);
    virtual void setLogDirectory(const QString& folder);
    virtual QString logDirectory() const;
    virtual void setEnhancedLogging(bool enhanced);
    virtual bool isEnhancedLogging() const;

    // A new run: the next text makes the file names again (and empties the files, or opens a new
    // dated folder).
    void startRun();

    static QString channelFile(int channel);

private:
    bool createDirIfDoesNotExist(const QString& folder);
    void initializeFiles();

    mutable QRecursiveMutex m_lock;
    QString m_baseDirectory;
    QString m_logDirectory;
    QMap<int, QString> m_files;
    bool m_enhancedLogging = false;
    bool m_initialized = false;
};
