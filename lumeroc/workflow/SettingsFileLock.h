#pragma once

#include <QString>

// An exclusive flock on "<file>.flock" beside a settings file (QSettings keeps "<file>.lock" for
// its own lock file, which it creates exclusively), held while one process reads, changes
// and writes the file back, so that two programs (of two users, since the common data folder is
// shared) never write over each other's keys. The lock file is made readable and writable by every
// user. Waits for the lock; a lock file that cannot be opened leaves the write unguarded (the
// settings are then read-only for this user anyway).
//
// QSettings decides whether to read the file again by its size and modification time (in
// milliseconds), and the file system's clock is coarser than that: two programs writing files of the
// same size within one clock tick left the second unaware of the first, which then wrote its own
// cached copy back over the other's key. So a file rewritten while the lock was held leaves with a
// modification time later than the one it came in with: every change is seen by every reader.
class SettingsFileLock
{
public:
    explicit SettingsFileLock(const QString& settingsFile);
    ~SettingsFileLock();
    SettingsFileLock(const SettingsFileLock&) = delete;
    SettingsFileLock& operator=(const SettingsFileLock&) = delete;

    bool isLocked() const { return m_fd >= 0; }

private:
    QString m_settingsFile;
    bool m_hadFile = false;
    // The settings file as the lock found it: inode, size and times, to see a rewrite.
    unsigned long long m_inode = 0;
    long long m_size = 0;
    long long m_mtimeNs = 0;
    long long m_ctimeNs = 0;
    int m_fd = -1;
};
