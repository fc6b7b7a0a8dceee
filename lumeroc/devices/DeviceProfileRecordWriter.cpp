#include "DeviceProfileRecordWriter.h"

#include <QSettings>

DeviceProfileRecordWriter::DeviceProfileRecordWriter(const QString& organization, const QString& application)
    : m_settings(new QSettings(organization, application))
{
}

DeviceProfileRecordWriter::~DeviceProfileRecordWriter()
{
    delete m_settings;
}

QString DeviceProfileRecordWriter::groupName(const QString& name)
{
    QString group = name;
    group.replace('%', "%25").replace('/', "%2F").replace('\\', "%5C");
    return group;
}

QString DeviceProfileRecordWriter::nameOfGroup(const QString& group)
{
    QString name = group;
    name.replace("%2F", "/").replace("%5C", "\\").replace("%25", "%");
    return name;
}

bool DeviceProfileRecordWriter::beginGroup(const QString& name)
{
    const bool existed = m_settings->childGroups().contains(name, Qt::CaseSensitive);
    m_settings->beginGroup(name);
    return existed;
}

void DeviceProfileRecordWriter::endGroup() { m_settings->endGroup(); }
QStringList DeviceProfileRecordWriter::childGroups() const { return m_settings->childGroups(); }
void DeviceProfileRecordWriter::setValue(const QString& key, const QVariant& value) { m_settings->setValue(key, value); }
void DeviceProfileRecordWriter::setDouble(const QString& key, double value) { m_settings->setValue(key, value); }
void DeviceProfileRecordWriter::setInt(const QString& key, int value) { m_settings->setValue(key, value); }
void DeviceProfileRecordWriter::setFlag(const QString& key, bool value) { m_settings->setValue(key, value ? "1" : "0"); }
void DeviceProfileRecordWriter::setString(const QString& key, const QString& value) { m_settings->setValue(key, value); }
void DeviceProfileRecordWriter::setBool(const QString& key, bool value) { m_settings->setValue(key, value); }
void DeviceProfileRecordWriter::remove(const QString& key) { m_settings->remove(key); }
bool DeviceProfileRecordWriter::isEmpty() const { return m_settings->childGroups().isEmpty(); }
bool DeviceProfileRecordWriter::contains(const QString& key) const { return m_settings->contains(key); }
void DeviceProfileRecordWriter::sync() { m_settings->sync(); }

void DeviceProfileRecordWriter::setDateTime(const QString& key, const QDateTime& value)
{
    m_settings->setValue(key, value.toString(Qt::ISODate));
}

QString DeviceProfileRecordWriter::stringValue(const QString& key) const
{
    return m_settings->value(key, QString()).toString();
}

QDateTime DeviceProfileRecordWriter::dateTimeValue(const QString& key) const
{
    if (!m_settings->contains(key))
        return QDateTime();
    return QDateTime::fromString(m_settings->value(key).toString(), Qt::ISODate);
}

bool DeviceProfileRecordWriter::boolValue(const QString& key, bool defaultValue) const
{
    return m_settings->value(key, defaultValue).toBool();
}

bool DeviceProfileRecordWriter::boolValueOrFalse(const QString& key) const
{
    return boolValue(key, false);
}

int DeviceProfileRecordWriter::intValue(const QString& key, int defaultValue) const
{
    return m_settings->value(key, defaultValue).toInt();
}

double DeviceProfileRecordWriter::doubleValue(const QString& key) const
{
    return m_settings->value(key, 0.0).toDouble();
}
