/*
 * Extends the single-instance application with a mains power reading taken at construction and
 * with a pair of calls that take and release the sleep and screen saver inhibitions. Failed
 * inhibitions are gathered into one log line and do not stop the caller.
 */
#include "PowerAwareApplication.h"

#include "Customization.h"
#include "Logger.h"

#include <QDir>
#include <QFile>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

QEvent::Type PowerEvent::eventType()
{
    // The static registers the type once; registering at each call would give every event a
    // different type, and receivers could not match it.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

PowerAwareApplication::PowerAwareApplication(int& argc, char** argv)
    : SingleInstanceApplication(argc, argv)
{
    // Read once here; isOnAcPower() returns this stored value and does not look at the system
    // again.
    m_onAcPower = readAcLineStatus();
}

PowerAwareApplication* PowerAwareApplication::instance()
{
    // Null when no application object exists or when it is of another class.
    return qobject_cast<PowerAwareApplication*>(QCoreApplication::instance());
}

bool PowerAwareApplication::readAcLineStatus(const QString& powerSupplyFolder)
{
    const QDir folder(powerSupplyFolder);
    for (const QString& supply : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile type(folder.filePath(supply + QStringLiteral("/type")));
        // The kernel ends these files with a newline, hence trimmed(). Batteries and other
        // supplies are skipped.
        if (!type.open(QIODevice::ReadOnly) || type.read(64).trimmed() != "Mains")
            continue;
        QFile online(folder.filePath(supply + QStringLiteral("/online")));
        // An unreadable "online" file does not count as offline. With AC reading "0" and BAT0
        // present the answer is false; with BAT0 alone it is true.
        if (online.open(QIODevice::ReadOnly) && online.read(8).trimmed() == "0")
            return false;
    }
    return true;
}

void PowerAwareApplication::keepSystemAwake()
{
    m_keepAwake = true;
    const QString who = Customization::instance()->applicationName();
    QString sleepError;
    QString saverError;
    // Both requests are made before either result is tested, so one failing does not prevent the
    // other.
    const bool sleepHeld = m_inhibitor.inhibitSleep(who, QStringLiteral("Display measurement"), &sleepError);
    const bool saverHeld = m_inhibitor.inhibitScreenSaver(who, QStringLiteral("Display measurement"), &saverError);
    if (!sleepHeld || !saverHeld) {
        // One line; the measurement goes on either way.
        QStringList reasons;
        if (!sleepHeld)
            reasons << QStringLiteral("sleep: %1").arg(sleepError);
        if (!saverHeld)
            reasons << QStringLiteral("screen saver: %1").arg(saverError);
        Logger::instance(Customization::instance()->loggerFileName())
            ->info(QStringLiteral("The system is not kept awake during the measurement (%1).").arg(reasons.join("; ")));
    }
}

void PowerAwareApplication::allowSleep()
{
    // The flag follows the request, not its success: it was set even if both inhibitions failed,
    // and both releases are called regardless.
    m_keepAwake = false;
    m_inhibitor.releaseSleep();
    m_inhibitor.releaseScreenSaver();
}

bool hasSse2()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // __get_cpuid returns 0 when the processor does not support the requested leaf.
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    return (edx & (1u << 26)) != 0;
#else
    return false;
#endif
}
