#pragma once

#include <QString>

namespace os {

// Keeps the machine and the screen awake while a display is measured: a logind "idle:sleep"
// inhibitor lock of mode "block" on the system bus (held as a file descriptor until released) and
// an inhibition of the session's screen saver (org.freedesktop.ScreenSaver, held by its cookie).
// Without a bus, or when a service refuses, the call returns false with the reason; nothing else
// changes. Each D-Bus call is bounded by kCallTimeoutMs.
class SleepInhibitor
{
public:
    static constexpr int kCallTimeoutMs = 2000;

    SleepInhibitor() = default;
    ~SleepInhibitor();
    SleepInhibitor(const SleepInhibitor&) = delete;
    SleepInhibitor& operator=(const SleepInhibitor&) = delete;

    bool inhibitSleep(const QString& who, const QString& why, QString* error);
    void releaseSleep();
    bool isSleepInhibited() const { return m_sleepFd >= 0; }

    bool inhibitScreenSaver(const QString& application, const QString& reason, QString* error);
    void releaseScreenSaver();
    bool isScreenSaverInhibited() const { return m_hasCookie; }

private:
    int m_sleepFd = -1;
    bool m_hasCookie = false;
    unsigned m_cookie = 0;
};

} // namespace os
