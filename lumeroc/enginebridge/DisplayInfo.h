#pragma once

#include <QList>
#include <QString>

// One attached display as the colour engine lists it, in the field order of the display list.
struct DisplayInfo
{
    QString displayName;
    int displayId = 0;            // the engine's stable identifier (from the EDID)
    QString serialNumber;
    QString manufacturerId;
    bool primary = false;
    bool appleDisplay = false;
    QString hardwareId;
    QString calibrationMatrix;    // display technology type
    int frequency = 0;            // Hz
    QString deviceName;
};
