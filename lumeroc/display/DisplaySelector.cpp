#include "DisplaySelector.h"

#include "DeviceProfileRecordManager.h"

#include <QStringList>

DisplaySelector* DisplaySelector::instance()
{
    static DisplaySelector selector;
    return &selector;
}

void DisplaySelector::setDisplays(const QList<DisplayInfo>& displays)
{
    m_displays = displays;
    QStringList names;
    for (const DisplayInfo& display : displays)
        names << display.displayName;
    DeviceProfileRecordManager::instance()->markConnectedDisplays(names);
}

QString DisplaySelector::calibrationMatrix(int index) const
{
    return index >= 0 && index < m_displays.size() ? m_displays[index].calibrationMatrix : QString();
}

void DisplaySelector::setCalibrationMatrix(int index, const QString& key)
{
    if (index < 0 || index >= m_displays.size() || key.isEmpty())
        return;
    m_displays[index].calibrationMatrix = key;
    DeviceProfileRecordManager::instance()->setDisplayValue(QStringLiteral("CalibrationMatrix"), key,
                                                            m_displays[index].displayName);
}
