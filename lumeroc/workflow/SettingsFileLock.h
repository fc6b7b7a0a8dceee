#pragma once

#include <QString>

// An exclusive flock on "<file>.flock" beside a settings file (QSettings keeps "<file>.lock" for
// its own lock file, which it creates exclusively), held while one process reads, changes
// and writes the file back, so that two programs (of two users, since the common data folder is
// shared) never write over each other's keys. The lock file is made readable and writable by every
// user. Waits for the lock; a lock file that cannot be opened leaves the write unguarded (the
// settings are then read-only for this user anyway).
class SettingsFileLock
{
public:
    explicit SettingsFileLock(const QString& settingsFile);
    ~SettingsFileLock();
    SettingsFileLock(const SettingsFileLock&) = delete;
    SettingsFileLock& operator=(const SettingsFileLock&) = delete;

    bool isLocked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
