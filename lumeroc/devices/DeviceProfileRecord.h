#pragma once

#include <QDateTime>
#include <QString>

// What the program remembers of one display (or printer): see DeviceProfileRecordManager.
struct DeviceProfileRecord
{
    int deviceType = -1;   // -1: not found
    QString displayName;
    QString profileFileName;
    QDateTime profileCreated;
    bool brightness = true;
    bool contrast = true;
    bool rgbGains = false;
    QString calibrationMatrix;
    int reminder = 0;
    int ambientMonitoringMode = 0;
    int ambientLightPeriod = 0;
};
