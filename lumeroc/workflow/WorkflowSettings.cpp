#include "WorkflowSettings.h"

#include <QSettings>

const char* const kCheckUpdatesAtStartupKey = "CheckUpdatesAtStartup";
const char* const kDefaultDisplayDeviceNameKey = "DefaultDisplayDeviceName";

namespace {
WorkflowSettings*& current()
{
    static WorkflowSettings* settings = nullptr;
    return settings;
}
} // namespace

WorkflowSettings* WorkflowSettings::instance()
{
    if (!current())
        current() = new WorkflowSettings;
    return current();
}

WorkflowSettings::WorkflowSettings()
{
    setFileName(QStringLiteral("KvOxelG2WorkflowSettings.ini"));
    open();
    writeDefaults();
}

WorkflowSettings::~WorkflowSettings()
{
    if (m_settings)
        m_settings->sync();
    // A later instance() builds a fresh object instead of handing out this deleted one.
    if (current() == this)
        current() = nullptr;
}

void WorkflowSettings::writeDefaults()
{
    if (!m_settings)
        return;
    if (!m_settings->contains(kCheckUpdatesAtStartupKey))
        m_settings->setValue(kCheckUpdatesAtStartupKey, true);
}

bool WorkflowSettings::checkUpdatesAtStartup() const
{
    return m_settings ? m_settings->value(kCheckUpdatesAtStartupKey, true).toBool() : true;
}

void WorkflowSettings::setCheckUpdatesAtStartup(bool check)
{
    if (m_settings)
        m_settings->setValue(kCheckUpdatesAtStartupKey, check);
}

QString WorkflowSettings::defaultDisplayDeviceName(const QString& defaultName) const
{
    return m_settings ? m_settings->value(kDefaultDisplayDeviceNameKey, defaultName).toString() : defaultName;
}

void WorkflowSettings::setDefaultDisplayDeviceName(const QString& name)
{
    if (m_settings)
        m_settings->setValue(kDefaultDisplayDeviceNameKey, name);
}

bool WorkflowSettings::hasDefaultDisplayDeviceName() const
{
    return m_settings && m_settings->contains(kDefaultDisplayDeviceNameKey);
}
