#pragma once

#include "DisplayInfo.h"

#include <QList>
#include <QObject>
#include <QString>

class DeviceProfileRecordManager;

// The displays attached to the computer as the colour engine lists them (one entry per connected
// output), and the one chosen for the current display workflow. The display pages ask it which
// display is meant and which display technology (calibration-matrix key) it has. Process-wide,
// GUI thread only.
class DisplaySelector : public QObject
{
public:
    static DisplaySelector* instance();

    // Replaces the list and marks the listed displays connected in the device records (every
    // other display record not connected); the selection is kept as it is.
    void setDisplays(const QList<DisplayInfo>& displays);
    // Fills the list from the colour engine when it is still empty; whether there are displays.
    bool loadFromEngine();
    QList<DisplayInfo>& displays() { return m_displays; }

    // The place in the list of the display with the engine's identifier; -1 when none has it.
    int indexOfDisplayId(int displayId) const;

    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index) { m_selectedIndex = index; }
    // The selected display, or null when the index is outside the list.
    const DisplayInfo* selectedDisplay() const;

    // Stores the key for a listed display and in its device record; nothing for an index outside
    // the list or an empty key.
    void setCalibrationMatrix(int index, const QString& key);
    // The display's key after the edition's adjustment; empty outside the list.
    QString calibrationMatrix(int index) const;
    QString selectedCalibrationMatrix() const;

    // The device records the selector writes (the process-wide manager unless set); for tests.
    void setRecordManager(DeviceProfileRecordManager* records) { m_records = records; }

    // The listed display shown on the screen of that name (a QScreen's name is the output's
    // name): exact, case-insensitive ("DP-1" never takes "DP-10"); -1 when none.
    int indexOfScreen(const QString& screenName) const;

    DisplaySelector();
    ~DisplaySelector() override;

private:
    DeviceProfileRecordManager* records() const;

    QList<DisplayInfo> m_displays;
    int m_selectedIndex = -1;
    DeviceProfileRecordManager* m_records = nullptr;
};
