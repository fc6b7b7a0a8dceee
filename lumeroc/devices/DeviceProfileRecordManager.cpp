/*
 * Reads and writes display and printer records as nested groups of one shared
 * DeviceProfileRecordWriter. Each access opens the path to a record, works on its keys and closes
 * the path again. The writer's current group and the count of open groups are shared state, so one
 * record must be closed before the next is opened.
 */
#include "DeviceProfileRecordManager.h"

#include "Customization.h"
#include "DeviceProfileRecordWriter.h"
#include "Logger.h"

namespace {

const char* const kDevices = "Devices";
const char* const kDisplays = "Displays";
const char* const kPrinters = "Printers";
const char* const kProfileFilename = "ProfileFilename";
const char* const kCalibrationMatrix = "CalibrationMatrix";
const char* const kDisplayConnected = "DisplayConnected";
const char* const kReminder = "Reminder";
const char* const kAmbientMonitoringMode = "AmbientMonitoringMode";
const char* const kPerformAmbientLightPeriod = "PerformAmbientLightPeriod";

} // namespace

DeviceProfileRecordManager* DeviceProfileRecordManager::instance()
{
    // Created on first use and never deleted, so the pointer stays valid until the program ends.
    static auto* manager = new DeviceProfileRecordManager();
    return manager;
}

DeviceProfileRecordManager::DeviceProfileRecordManager()
    : m_writer(new DeviceProfileRecordWriter(Customization::instance()->organizationName(),
                                             Customization::instance()->applicationName()))
{
}

DeviceProfileRecordManager::~DeviceProfileRecordManager()
{
    delete m_writer;
}

// Every call needs a closeRecordGroup, even after a false result, since at least the outermost
// group is open by then. A second call before closing would restart the count and leave the
// earlier groups open.
bool DeviceProfileRecordManager::openRecordGroup(int deviceType, const QString& name)
{
    m_writer->beginGroup(kDevices);
    m_openGroups = 1;
    // Types 0 and 2 share the display group, so the same name under either type reaches the same
    // record.
    if (deviceType == 0 || deviceType == 2) {
        m_writer->beginGroup(kDisplays);
    } else if (deviceType == 1) {
        m_writer->beginGroup(kPrinters);
    } else {
        Logger::instance(Customization::instance()->displayLoggerFileName())
            ->error(LOG_HERE, QString("Unsupported device type: %1").arg(deviceType));
        return false;
    }
    // All three levels are counted whatever the last beginGroup answers; an unsupported type
    // leaves the count at 1.
    m_openGroups = 3;
    return m_writer->beginGroup(DeviceProfileRecordWriter::groupName(name));
}

void DeviceProfileRecordManager::closeRecordGroup()
{
    // Counts down to 0, so a repeated call ends no further group.
    for (; m_openGroups > 0; --m_openGroups)
        m_writer->endGroup();
}

void DeviceProfileRecordManager::sync()
{
    m_writer->sync();
}

void DeviceProfileRecordManager::saveMonitorControls(const QString& displayName, const QString& calibrationMatrix,
                                                     bool brightness, bool contrast, bool rgbGains)
{
    openRecordGroup(0, displayName);
    m_writer->setString(kCalibrationMatrix, calibrationMatrix);
    m_writer->setBool("Brightness", brightness);
    m_writer->setBool("Contrast", contrast);
    m_writer->setBool("RGBGains", rgbGains);
    closeRecordGroup();
}

void DeviceProfileRecordManager::setDisplayValue(const QString& key, const QVariant& value, const QString& displayName)
{
    openRecordGroup(0, displayName);
    m_writer->setValue(key, value);
    closeRecordGroup();
}

// When the group cannot be opened, the defaults come back with deviceType -1, which tells callers
// that nothing was found.
DeviceProfileRecord DeviceProfileRecordManager::record(int deviceType, const QString& name)
{
    DeviceProfileRecord record;
    if (openRecordGroup(deviceType, name)) {
        record.deviceType = deviceType;
        record.displayName = name;
        // Without the reminder feature these three stay 0, even if values are stored.
        if (Customization::instance()->offersProfileReminder()) {
            record.reminder = m_writer->intValue(kReminder, 0);
            record.ambientMonitoringMode = m_writer->intValue(kAmbientMonitoringMode, 0);
            record.ambientLightPeriod = m_writer->intValue(kPerformAmbientLightPeriod, 0);
        }
        record.calibrationMatrix = m_writer->stringValue(kCalibrationMatrix);
        record.brightness = m_writer->boolValue("Brightness", true);
        record.contrast = m_writer->boolValue("Contrast", true);
        record.rgbGains = m_writer->boolValue("RGBGains", false);
    }
    closeRecordGroup();
    return record;
}

QStringList DeviceProfileRecordManager::displayNames()
{
    m_writer->beginGroup(kDevices);
    m_writer->beginGroup(kDisplays);
    QStringList names;
    for (const QString& group : m_writer->childGroups())
        names << DeviceProfileRecordWriter::nameOfGroup(group);
    m_writer->endGroup();
    m_writer->endGroup();
    return names;
}

QStringList DeviceProfileRecordManager::profileFileNames()
{
    QStringList files;
    // The list is complete and its groups are closed before the first record is opened. The result
    // has one entry per display, in the same order, duplicates included.
    for (const QString& name : displayNames()) {
        openRecordGroup(0, name);
        files << m_writer->stringValue(kProfileFilename);
        closeRecordGroup();
    }
    return files;
}

void DeviceProfileRecordManager::markConnectedDisplays(const QStringList& names)
{
    for (const QString& name : names)
        setDisplayValue(kDisplayConnected, "1", name);
    // Stored displays absent from the list are marked as not connected: with A and B stored and
    // only A given, A gets "1" and B gets "0". Names are compared with regard to case.
    for (const QString& name : displayNames())
        if (!names.contains(name))
            setDisplayValue(kDisplayConnected, "0", name);
}
