/*
 * Holds the display list and the selected index, and writes connection state and matrix keys
 * through to the device records. The list is filled by setDisplays, directly or through
 * loadFromEngine. The index is stored unchecked and may outlast a shorter list, so the accessors
 * check it on use.
 */
#include "DisplaySelector.h"
#include "MatrixXMLParser.h"

#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DeviceProfileRecordManager.h"

#include <QStringList>

DisplaySelector::DisplaySelector() = default;
DisplaySelector::~DisplaySelector() = default;

DisplaySelector* DisplaySelector::instance()
{
    // Never deleted, so it stays valid for code that runs while the program shuts down.
    static auto* selector = new DisplaySelector();
    return selector;
}

DeviceProfileRecordManager* DisplaySelector::records() const
{
    return m_records ? m_records : DeviceProfileRecordManager::instance();
}

void DisplaySelector::setDisplays(const QList<DisplayInfo>& displays)
{
    m_displays = displays;
    QStringList names;
    for (const DisplayInfo& display : m_displays)
        names.append(display.displayName);
    records()->markConnectedDisplays(names);
}

bool DisplaySelector::loadFromEngine()
{
    // A list that is already filled is kept, so a later call does not ask the engine again. The
    // matrix selector has to be installed before the list is requested, because it supplies keys
    // for the entries.
    if (m_displays.isEmpty()) {
        // Keys the displays' records do not hold come from the display technology types file.
        MatrixXMLParser::installMatrixSelector();
        setDisplays(CorvexSDKWrapper::instance()->getDisplayList());
    }
    return !m_displays.isEmpty();
}

int DisplaySelector::indexOfDisplayId(int displayId) const
{
    for (int i = 0; i < m_displays.size(); ++i)
        if (m_displays[i].displayId == displayId)
            return i;
    return -1;
}

const DisplayInfo* DisplaySelector::selectedDisplay() const
{
    if (m_selectedIndex < 0 || m_selectedIndex >= m_displays.size())
        return nullptr;
    return &m_displays.at(m_selectedIndex);
}

void DisplaySelector::setCalibrationMatrix(int index, const QString& key)
{
    if (index < 0 || index >= m_displays.size() || key.isEmpty())
        return;
    // The list is addressed by index but the record by display name, so displays with the same
    // name address the same record value.
    m_displays[index].calibrationMatrix = key;
    records()->setDisplayValue(QStringLiteral("CalibrationMatrix"), key, m_displays.at(index).displayName);
}

QString DisplaySelector::calibrationMatrix(int index) const
{
    if (index < 0 || index >= m_displays.size())
        return QString();
    // The adjustment works on a copy; the list and the device record keep the key as it was
    // stored.
    QString key = m_displays.at(index).calibrationMatrix;
    Customization::instance()->adjustCalibrationMatrixKey(key);
    return key;
}

QString DisplaySelector::selectedCalibrationMatrix() const
{
    if (m_selectedIndex < 0)
        return QString();
    return calibrationMatrix(m_selectedIndex);
}

int DisplaySelector::indexOfScreen(const QString& screenName) const
{
    // Without this check an empty name would match a display whose deviceName is empty.
    if (screenName.isEmpty())
        return -1;
    for (int i = 0; i < m_displays.size(); ++i)
        if (m_displays[i].deviceName.compare(screenName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
