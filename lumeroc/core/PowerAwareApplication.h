#pragma once

#include "SingleInstanceApplication.h"
#include "SleepInhibitor.h"

#include <QEvent>

// A power change the application may post to itself: 1 mains power lost, 2 mains power restored,
// 3 the system resumed from suspend.
class PowerEvent : public QEvent
{
public:
    explicit PowerEvent(int kind) : QEvent(eventType()), m_kind(kind) {}
    static QEvent::Type eventType();
    int kind() const { return m_kind; }

private:
    int m_kind;
};

// The program's application object: single instance per user session, and the keep-awake requests
// of the display measurements (a logind idle and sleep lock and the screen saver's inhibition while
// kept awake). Without a message bus the request is logged once and the measurement goes on.
class PowerAwareApplication : public SingleInstanceApplication
{
    Q_OBJECT

public:
    PowerAwareApplication(int& argc, char** argv);

    static PowerAwareApplication* instance();

    void keepSystemAwake();
    void allowSleep();
    bool isKeptAwake() const { return m_keepAwake; }
    bool isOnAcPower() const { return m_onAcPower; }

    // False only when a mains supply under the folder reports that it is offline.
    static bool readAcLineStatus(const QString& powerSupplyFolder = QStringLiteral("/sys/class/power_supply"));

private:
    bool m_onAcPower = true;
    bool m_keepAwake = false;
    os::SleepInhibitor m_inhibitor;
};

// Whether the processor has SSE2 (CPUID leaf 1, EDX bit 26).
bool hasSse2();
