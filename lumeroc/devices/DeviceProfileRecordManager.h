#pragma once

#include "DeviceProfileRecord.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

class DeviceProfileRecordWriter;

// Per-display records in the application's settings store: group "Devices", then "Displays"
// (device types 0 and 2) or "Printers" (1), then one group per display name. GUI thread only.
class DeviceProfileRecordManager : public QObject
{
public:
    static DeviceProfileRecordManager* instance();
    DeviceProfileRecordManager();
    ~DeviceProfileRecordManager() override;

    virtual void saveMonitorControls(const QString& displayName, const QString& calibrationMatrix, bool brightness,
                                     bool contrast, bool rgbGains);
    virtual void setDisplayValue(const QString& key, const QVariant& value, const QString& displayName);
    virtual DeviceProfileRecord record(int deviceType, const QString& name);
    virtual QStringList profileFileNames();
    virtual QStringList displayNames();
    virtual void markConnectedDisplays(const QStringList& names);

    void sync();
    // Enters the record's group; whether it existed (false also for an unsupported type, whose
    // name group is not entered).
    bool openRecordGroup(int deviceType, const QString& name);
    void closeRecordGroup();

private:
    DeviceProfileRecordWriter* m_writer;
    int m_openGroups = 0;
};
