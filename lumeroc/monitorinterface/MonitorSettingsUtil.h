#pragma once

#include "MonitorControl.h"

#include <QObject>
#include <QString>

// Two snapshots of a monitor's own settings (before and after a calibration) and the loading of
// a profile's video tables into the monitor's internal tables, through the monitor interface of
// platform/monitorcontrol. A monitor the interface does not know passes the settings operations
// through with a log line. The monitor is the one that shows the profiled display.
class MonitorSettingsUtil : public QObject
{
public:
    static MonitorSettingsUtil* instance();

    short monitorIndex(int monitor) const;
    bool isInterfaceMonitor(int monitor) const { return monitorIndex(monitor) != -1; }
    bool saveSettings(int monitor, bool before);
    bool restoreSettings(int monitor, bool before);
    bool setInternalLuts(int monitor, const QString& profilePath, QString& errorText);

private:
    MonitorSettingsUtil() = default;

    KV_MONITOR_SETTINGS m_before;
    bool m_beforeValid = false;
    KV_MONITOR_SETTINGS m_after;
    bool m_afterValid = false;
};
