#pragma once

#include "IDeviceControllerListener.h"
#include "MeasuredColorValue.h"

#include <QPointer>
#include <QWidget>

#include <string>

class ChromaticityWidget;
class DeviceStatusControlBase;
#include "DisplayPatchMeasureDelegate.h"
class QLabel;
class QPushButton;
class QStackedWidget;
class ReflectionContainerWidget;

namespace TorvaneDevice {
class DeviceController;
}

// Base of the one-shot measurement panels (ambient light, a second display's white, paper in a
// booth): the pages connection, calibration, measurement (with the chromaticity result) and error,
// the buttons Measure, Keep Measurement, Cancel and Calibrate, the reading (emissive) and the measure
// delegate. A panel listens to its family's shared controller while connected; the family panels
// hand every notification to the GUI thread before they touch a widget.
class DeviceDisplayMeasurementBase : public QWidget
{
    Q_OBJECT

public:
    // The panel's family base disconnects in its destructor, while it is still the listener.
    DeviceDisplayMeasurementBase(bool hideSave, bool whitePoint, DeviceStatusControlBase* statusPanel,
                                 const std::string& familyName);
    ~DeviceDisplayMeasurementBase() override;

    void setMeasureDelegate(DisplayPatchMeasureDelegate* delegate);
    DisplayPatchMeasureDelegate* measureDelegate() const { return m_delegate; }
    DeviceStatusControlBase* statusPanel() const { return m_statusPanel; }
    const KvCT::MeasuredColorValue& reading() const { return m_reading; }
    bool isMeasurementValid() const { return m_valid; }
    TorvaneDevice::DeviceController* controller() const;
    // The panel as its family's listener.
    virtual TorvaneDevice::IDeviceControllerListener* listener() = 0;

    virtual void reset();
    virtual void connectDevice();
    virtual void disconnectDevice();
    virtual void deviceConnected(TorvaneDevice::DeviceController* controller);
    virtual void setProjectorMode(bool) {}
    virtual void updateImages() {}

    // The form's widgets, by their object names.
    QStackedWidget* deviceStackedWidget = nullptr;
    QWidget* connectionPage = nullptr;
    QWidget* calibrationPage = nullptr;
    QStackedWidget* calibrationStackedWidget = nullptr;
    QWidget* ambientPage = nullptr;
    QLabel* ambientInstructionsLabel = nullptr;
    ReflectionContainerWidget* reflectionContainerAmbientCalWidget = nullptr;
    QWidget* measurementPage = nullptr;
    QStackedWidget* measurementStackedWidget = nullptr;
    QWidget* ambientMeasurePage = nullptr;
    QLabel* ambientMeasureInstructionsLabel = nullptr;
    ReflectionContainerWidget* ambMeasureReflWidget = nullptr;
    QWidget* noAmbientWidget = nullptr;
    QWidget* shoeSolePage = nullptr;
    ChromaticityWidget* chromaticityWidget = nullptr;
    QWidget* errorPage = nullptr;
    QWidget* errMeasureWidget = nullptr;
    QPushButton* measureButton = nullptr;
    QPushButton* keepMeasurementButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelMeasurementButton = nullptr;
    QPushButton* calibrateButton = nullptr;
    QPushButton* cancelCalibrationButton = nullptr;
    QPushButton* cancelSingleAmbientButton = nullptr;
    QPushButton* cancelDeviceConnectionButton = nullptr;

signals:
    void sgMeasurementKept(KvCT::MeasuredColorValue& value, bool whitePoint);
    void sgCancelled(bool whitePoint);
    void sgDeviceCalibrationChanged(bool calibrated);
    void sgDeviceOnline(bool online);
    void sgDeviceModeChanged(QString mode);
    void sgAmbientModeAvailable(bool available);

public slots:
    virtual void onTakeMeasurement();
    virtual void onKeepMeasurementClicked();
    virtual void onCancel();

protected:
    void setMeasurementValid(bool valid);
    // Shows or hides the invalid-measurement line and enables Keep Measurement by the valid flag.
    void showValidity();

    KvCT::MeasuredColorValue m_reading;
    bool m_valid = false;
    bool m_whitePoint;
    bool m_hideSave;
    std::string m_family;

private:
    void setupForm();

    QPointer<DisplayPatchMeasureDelegate> m_delegate;
    DeviceStatusControlBase* m_statusPanel;
    bool m_connected = false;
};
