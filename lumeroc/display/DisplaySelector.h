#pragma once

#include "DisplayInfo.h"

#include <QList>
#include <QString>

// The process-wide list of attached displays and the one chosen for measuring, with each display's
// technology key. The first display selector widget fills it. GUI thread only.
class DisplaySelector
{
public:
    static DisplaySelector* instance();

    QList<DisplayInfo> displays() const { return m_displays; }
    // Replaces the list and marks those displays connected in the device records.
    void setDisplays(const QList<DisplayInfo>& displays);
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index) { m_selected = index; }
    // The key of the display at index; empty outside the list (-1 included).
    QString calibrationMatrix(int index) const;
    QString selectedCalibrationMatrix() const { return calibrationMatrix(m_selected); }
    // Sets the display's key and stores it as "CalibrationMatrix" in its device record; an index
    // outside the list or an empty key is ignored.
    void setCalibrationMatrix(int index, const QString& key);

private:
    QList<DisplayInfo> m_displays;
    int m_selected = -1;
};
