#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The default display instrument (the spectrophotometer, type 0, or the colorimeter, type 11),
// kept under "DefaultDisplayDeviceName" in the application settings. GUI thread only.
class DeviceSettings : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* kSpectrelShortName = "Spectrel";
    static constexpr const char* kSpectrelName = "Spectrel  |  Spectrel 2";
    static constexpr const char* kGlimraName = "Glimra";

    static DeviceSettings* instance();
    DeviceSettings();

    QString defaultDisplayDevice() const;
    void setDefaultDisplayDevice(const QString& name);
    void setDefaultDisplayDeviceFamily(const QByteArray& family);
    bool hasDefaultDisplayDevice() const;
    int defaultDisplayDeviceType();
    QByteArray displayDeviceFamily();
    void displayDeviceTypeForName(const QString& name);

signals:
    void sgDefaultDisplayDeviceChanged();

private:
    int m_type = -1;
};
