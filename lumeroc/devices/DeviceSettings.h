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
    // The time a display measurement of `patchCount` patches takes with the default display
    // instrument, in milliseconds: 0.9 s a patch for the colorimeter; 2.3 s for the
    // spectrophotometer, 3.25 s for a second-generation one out of its accelerated mode. -1, with an
    // error line in the main log, for any other instrument.
    double displayMeasureTimeEstimate(int patchCount);

signals:
    void sgDefaultDisplayDeviceChanged();

private:
    int m_type = -1;
};
