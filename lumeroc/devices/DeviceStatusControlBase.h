#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>

class QLabel;

namespace TorvaneDevice {
class DeviceController;
}

// The instrument status panel (332 x 92) shown in a corner of every instrument page: stacked
// transparent picture overlays (instrument, mode, filters, calibration state, error, barcode, page,
// calibration-standard badge) and three text lines. The page forwards its controller's callbacks,
// on the GUI thread, to the operations below; one subclass per family decides what each shows.
class DeviceStatusControlBase : public QWidget
{
public:
    // The stored images, in order (11 and 12 stay empty).
    enum ImageRole {
        Calibrated, NotCalibrated, NoCalibrationState, NoDevice, UVIncluded, M0M2, UVCut, Obc, DualScan, M012,
        Unused11, Unused12, Barcode, Spot, Screen, Ambient, SingleScan, CalibrationStandard, Page, Error,
        ImageCount
    };

    explicit DeviceStatusControlBase(QWidget* parent = nullptr);

    void setStatusText(const QString& text);
    void setTitleText(const QString& text);
    void setPageNumber(int page);
    void setPageProgress(int current, int total);
    const QPixmap& image(ImageRole role) const;

    virtual void deviceNotFound() = 0;
    virtual void deviceConnected(TorvaneDevice::DeviceController* controller) = 0;
    // A new mode refreshes what the panel shows of the controller (refreshFromController).
    virtual void deviceModeChanged(TorvaneDevice::DeviceController* controller);
    // An error (code above 0) refreshes the panel, then shows the error's overlay; 0 and below are
    // no error.
    virtual void deviceError(TorvaneDevice::DeviceController* controller, int code);
    virtual void calibrationStarted(TorvaneDevice::DeviceController* controller);
    virtual void calibrationFinished(TorvaneDevice::DeviceController* controller, int error);
    virtual void calibrationStatusChanged(TorvaneDevice::DeviceController* controller, int status);
    virtual void measurementStarted(TorvaneDevice::DeviceController* controller);
    virtual void setDeviceImage(const QPixmap& image);
    virtual void setDeviceStatus(const QString& title, const QPixmap& calibrationImage);
    virtual void setFilterImages(const QPixmap& first, const QPixmap& second);
    virtual void setBarcodeImage(const QPixmap& image);
    virtual void setModeImage(const QPixmap& image);
    virtual void setCalibrationStandardImage(const QPixmap& image);
    virtual void setWarningImage(const QPixmap& image);
    virtual void showDeviceError(int code);
    virtual void clearDeviceError();

    // An image of the panel's resources (an empty picture when it cannot be loaded). Every call
    // gives a picture of its own.
    static QPixmap loadImage(const QString& name);

protected:
    // What the panel shows of the controller's mode and calibration state; nothing in the base.
    virtual void refreshFromController(TorvaneDevice::DeviceController*) {}
    // The shared no-device sequence: no-device picture, the title, the connect hint, overlays cleared.
    void showNoDevice(const QString& title);
    // The calibration state of the controller's status: -1, 0 -> "Device not calibrated", 1 -> "Device ready".
    void showCalibrationState(int status);
    // The instrument picture, the calibration-standard badge and no error.
    void showConnected(const QPixmap& deviceImage);
    // A calibration the instrument runs itself: "Calibrating device..." while it runs; at its end
    // (error 0 and below is none) no error and the controller's calibration state, or failureText.
    void showCalibrating();
    void showCalibrationEnd(TorvaneDevice::DeviceController* controller, int error, const QString& failureText);
    // The condition overlay of an illumination condition (0 UV included, 2 UV cut); other values
    // clear it and log the line with the panel's name.
    void showIlluminationCondition(int condition, const char* panelName);

    QLabel* m_lblBackground;
    QLabel* m_lblDevice;
    QLabel* m_lblScanMode;
    QLabel* m_lblNoFilter;
    QLabel* m_lblCalibrationStatus;
    QLabel* m_lblWarning;
    QLabel* m_lblUVCut;
    QLabel* m_lblBarCode;
    QLabel* m_lblPageIcon;
    QLabel* m_lblTitle;
    QLabel* m_lblStatusMessage;
    QLabel* m_lblPageNumber;
    QLabel* m_lblKVGA;

private:
    void setupForm();
    void loadImages();

    std::array<QPixmap, ImageCount> m_images;
};
