/*
 * Saves and restores a monitor's settings and loads a profile's tables into it, finding the
 * monitor anew on each call. saveSettings fills one of two snapshots and notes whether that
 * worked; restoreSettings refuses a snapshot without that mark. When the interface does not know
 * the monitor, both only log and report success, while setInternalLuts returns false.
 */
#include "MonitorSettingsUtil.h"

#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "Logger.h"
#include "ProfiledDisplayScreen.h"

#include <QVector>

MonitorSettingsUtil* MonitorSettingsUtil::instance()
{
    // Created on first use and not deleted here, so the snapshots outlast the controller that
    // caused them to be saved.
    static MonitorSettingsUtil* util = new MonitorSettingsUtil();
    return util;
}

// The argument is ignored: the monitor is found from the profiled display's screen, so the
// callers' number matters only for their log lines.
short MonitorSettingsUtil::monitorIndex(int) const
{
    short index = -1;
    const QRect screen = profiledDisplayGeometry(DisplayProfileOptionsInfo::instance());
    if (Cbqs_MonitorIF_win* monitorInterface = Cbqs_MonitorIF_win::getInstance())
        monitorInterface->GetDisplayIndex(&index, screen.x() + 10, screen.y() + 10);
    return index;
}

bool MonitorSettingsUtil::saveSettings(int monitor, bool before)
{
    const short index = monitorIndex(monitor);
    Cbqs_MonitorIF_win* monitorInterface = Cbqs_MonitorIF_win::getInstance();
    if (index != -1 && monitorInterface) {
        // A failed save also invalidates an earlier good snapshot, because the same buffer was
        // handed to the library.
        const bool ok = monitorInterface->SaveSettings(index, before ? &m_before : &m_after);
        (before ? m_beforeValid : m_afterValid) = ok;
        return ok;
    }
    Logger::display()->info(QStringLiteral("Save Settings for a non-interface pass through for monitor index: %1").arg(monitor));
    return true;
}

bool MonitorSettingsUtil::restoreSettings(int monitor, bool before)
{
    const short index = monitorIndex(monitor);
    Cbqs_MonitorIF_win* monitorInterface = Cbqs_MonitorIF_win::getInstance();
    if (index != -1 && monitorInterface) {
        // Checked before the library call, so a snapshot that was never filled is not written to
        // the monitor.
        if (before && !m_beforeValid) {
            Logger::display()->error(LOG_HERE, QStringLiteral("Before settings are not valid hence not being restored."));
            return false;
        }
        if (!before && !m_afterValid) {
            Logger::display()->error(LOG_HERE, QStringLiteral("After settings are not valid hence not being restored."));
            return false;
        }
        return monitorInterface->RestoreSettings(index, before ? &m_before : &m_after);
    }
    Logger::display()->info(QStringLiteral("Restore Settings for a non-interface pass through for monitor index: %1").arg(monitor));
    return true;
}

bool MonitorSettingsUtil::setInternalLuts(int monitor, const QString& profilePath, QString& errorText)
{
    errorText.clear();
    Cbqs_MonitorIF_win* monitorInterface = Cbqs_MonitorIF_win::getInstance();
    if (!monitorInterface) {
        errorText = QObject::tr("Failed to get reference to the monitor interface library");
        return false;
    }
    const short index = monitorIndex(monitor);
    // The error text stays empty here, which lets a caller tell an unknown monitor from a failed
    // load.
    if (index == -1)
        return false;
    QVector<unsigned short> table;
    // The size check guards the offsets below: three tables of 256 values lie back to back,
    // starting at 0, 256 and 512.
    if (!DisplayProfileUtil::extractDisplayLuts(profilePath, table) || table.size() != DisplayProfileUtil::kLutEntries) {
        errorText = QObject::tr("Failed to extract the Display LUTs from the profile %1").arg(profilePath);
        return false;
    }
    if (!monitorInterface->SetInternalLUTs(index, table.data(), table.data() + 256, table.data() + 512)) {
        errorText = QObject::tr("Failed to set the Display LUTs from the profile %1").arg(profilePath);
        return false;
    }
    // Setting the tables is not enough for success; the commit has to succeed as well.
    if (!monitorInterface->CommitSettings(index)) {
        errorText = QObject::tr("Failed to commit setting the Display LUTs from the profile %1").arg(profilePath);
        return false;
    }
    return true;
}
