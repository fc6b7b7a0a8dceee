#pragma once

#include "DeviceDisplayMeasurementBase.h"
#include "IDeviceControllerListener.h"

#include <QPixmap>

class QLabel;

namespace TorvaneDevice {
class Glimra3DeviceController;
}

// The gen-3 colorimeter family of the one-shot panels. The instrument reports where its ambient
// diffuser is through its measurement mode: the panel compares that mode with the one it needs,
// tells the user how to turn the diffuser (text, picture and the instrument's LED: slow pulse when
// right, fast flash when wrong) and enables Measure only in the right position. The colorimeter
// needs no calibration page. Notifications are queued to the GUI thread and dropped when the panel
// has gone by then.
class Glimra3DisplayMeasurementBase : public DeviceDisplayMeasurementBase,
                                      public TorvaneDevice::IDeviceControllerListener
{
    Q_OBJECT

public:
    Glimra3DisplayMeasurementBase(bool hideSave, bool whitePoint);
    ~Glimra3DisplayMeasurementBase() override;

    TorvaneDevice::IDeviceControllerListener* listener() override { return this; }
    bool isAmbientModeAvailable() const { return true; }
    QString measurementsFolder() const override;
    void deviceConnected(TorvaneDevice::DeviceController* controller) override;
    // Scales the current picture into the measurement page's picture area.
    void updateImages() override;
    // The picture on the measurement page now (the panel's, or one telling how to turn the diffuser).
    const QPixmap& currentPicture() const { return m_currentPicture; }

    virtual void showMeasurementPage();
    // The measurement mode (diffuser position) the panel measures in.
    virtual std::string requiredDeviceMode() const = 0;
    virtual QLabel* instructionLabel() const = 0;

    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;

public slots:
    void onCancel() override;

protected:
    // What each notification does, on the GUI thread.
    virtual void handleState(TorvaneDevice::DeviceController* controller, int state);
    virtual void handleReading(TorvaneDevice::DeviceController* controller,
                               const std::vector<TorvaneDevice::Measurement>& measurements);
    virtual void handleMode(TorvaneDevice::DeviceController* controller, const std::string& mode);
    void showEvent(QShowEvent* event) override;

    // Sets the panel's picture (and makes it the current one) and the measurement page's picture area.
    void setPanelPicture(const QString& resource, ReflectionContainerWidget* measureContainer);
    static TorvaneDevice::Glimra3DeviceController* glimra3(TorvaneDevice::DeviceController* controller);

    QPixmap m_panelPicture;
    QPixmap m_currentPicture;
    QLabel* m_calibrationLabel;
    QLabel* m_measurementLabel;
    ReflectionContainerWidget* m_measureContainer = nullptr;

private:
    QPixmap m_ambientPicture;
    QPixmap m_displayPicture;
    QPixmap m_projectorPicture;
};
