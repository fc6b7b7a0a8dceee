#pragma once

#include <QDateTime>
#include <QStringList>
#include <QVariant>

class QSettings;

// A typed layer over the application's settings store, one current group at a time.
class DeviceProfileRecordWriter
{
public:
    DeviceProfileRecordWriter(const QString& organization, const QString& application);
    virtual ~DeviceProfileRecordWriter();
    DeviceProfileRecordWriter(const DeviceProfileRecordWriter&) = delete;
    DeviceProfileRecordWriter& operator=(const DeviceProfileRecordWriter&) = delete;

    // Whether the current group already has that child group; enters it in any case.
    virtual bool beginGroup(const QString& name);
    virtual void endGroup();
    virtual QStringList childGroups() const;
    virtual void setValue(const QString& key, const QVariant& value);
    virtual void setDouble(const QString& key, double value);
    virtual void setInt(const QString& key, int value);
    virtual void setFlag(const QString& key, bool value);
    virtual void setDateTime(const QString& key, const QDateTime& value);
    virtual void setString(const QString& key, const QString& value);
    virtual void setBool(const QString& key, bool value);
    virtual void remove(const QString& key);
    virtual QString stringValue(const QString& key) const;
    virtual QDateTime dateTimeValue(const QString& key) const;
    virtual bool boolValue(const QString& key, bool defaultValue) const;
    virtual bool boolValueOrFalse(const QString& key) const;
    virtual int intValue(const QString& key, int defaultValue) const;
    virtual double doubleValue(const QString& key) const;
    virtual bool isEmpty() const;
    virtual bool contains(const QString& key) const;
    virtual void sync();

    // The settings group of a name: '%', '/' and '\' are escaped, so a name stays one group.
    static QString groupName(const QString& name);
    static QString nameOfGroup(const QString& group);

private:
    QSettings* m_settings;
};
