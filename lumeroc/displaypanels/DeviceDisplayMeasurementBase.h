#pragma once

#include "ApplicationFocusReturn.h"
#include "IDeviceControllerListener.h"
#include "MeasuredColorValue.h"
#include "WhitePatchWindow.h"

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
// hand every notification to the GUI thread before they touch a widget. While it is shown the
// panel follows the application's focus: when another application becomes active it stops
// listening (its buttons then do nothing), and when the program is active again it listens again
// and has the instrument's state refreshed. Focus moves inside the program change nothing.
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
    // After listening again on the program's return to the foreground; nothing in the base.
    virtual void refreshDeviceState() {}
    // Withdraws the instrument's calibration and asks for a new one (the page's Re-calibrate);
    // nothing in the base, whose instrument needs no calibration.
    virtual void recalibrate() {}
    virtual void deviceConnected(TorvaneDevice::DeviceController* controller);
    // Whether the panel measures a projector's light (its pictures and texts say so).
    virtual void setProjectorMode(bool projector) { m_projector = projector; }
    bool isProjectorMode() const { return m_projector; }
    // Chooses and scales the panel's pictures; runs whenever the panel is shown or resized.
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
    // The second-display and paper-in-booth pages, the white patch button and the separator.
    QWidget* secondDisplayPage = nullptr;
    QLabel* secondDisplayInstructionsLabel = nullptr;
    ReflectionContainerWidget* secondDisplayCalReflWidget = nullptr;
    QWidget* secondDisplayMeasurePage = nullptr;
    QLabel* secondDisplayMeasureInstructionsLabel = nullptr;
    ReflectionContainerWidget* secondDisplayMeasureReflWidget = nullptr;
    QWidget* paperInBoothPage = nullptr;
    QLabel* boothInstructionsLabel = nullptr;
    ReflectionContainerWidget* paperInBoothCalReflWidget = nullptr;
    QWidget* paperInBoothMeasurePage = nullptr;
    QLabel* boothMeasureInstructionsLabel = nullptr;
    ReflectionContainerWidget* paperInBoothMeasureReflWidget = nullptr;
    QPushButton* whitePatchButton = nullptr;
    QWidget* line = nullptr;

    // The panel for one of the options page's single readings: measureMode 0 ambient light, 1 a
    // second display, 2 paper in a booth; deviceKind 11 the gen-3 colorimeter, any other kind the
    // spectrophotometer. The delegate (the caller's) is handed to the panel; null for another mode.
    static DeviceDisplayMeasurementBase* create(int measureMode, int deviceKind, bool hideSave,
                                                DisplayPatchMeasureDelegate* delegate);
    // The folder Save As... writes to (the family's ambient measurements folder).
    virtual QString measurementsFolder() const = 0;
    // Writes the reading as an ambient measurement document to path (through a temporary file);
    // false, logged, when there is no valid reading or the file cannot be written. When the file
    // cannot be saved reason (when given) names it and the system's cause.
    bool saveReadingTo(const QString& path, QString* reason = nullptr);
    WhitePatchWindow* whitePatchWindow() const { return m_whitePatchWindow; }

signals:
    void sgMeasurementKept(KvCT::MeasuredColorValue& value, bool whitePoint);
    void sgCancelled(bool whitePoint);
    void sgDeviceCalibrationChanged(bool calibrated);
    void sgDeviceOnline(bool online);
    void sgDeviceModeChanged(QString mode);
    void sgAmbientModeAvailable(bool available);
    // Whether Calibrate may be pressed now (offerCalibration): a page with a Calibrate of its own
    // follows it.
    void sgCalibrationOffered(bool offered);
    void sgSavedMeasurements(const QString& path, bool whitePoint);

public slots:
    virtual void onTakeMeasurement();
    virtual void onKeepMeasurementClicked();
    virtual void onCancel();
    virtual void onSave();
    // The second-display panels' white patch window: made on first use (the delegate's patch
    // colour), shown not modal, Measure enabled; closing it disables Measure.
    virtual void onWhitePatch();
    virtual void onWhitePatchFinished(int result);

protected:
    void setMeasurementValid(bool valid);
    // Enables or disables Calibrate and tells the page (sgCalibrationOffered).
    void offerCalibration(bool offered);
    // Shows or hides the invalid-measurement line and enables Keep Measurement by the valid flag.
    void showValidity();
    // The ambient panels: the Y of the reading's first Yxy value becomes the recommended display
    // luminance, which the diagram shows beside the illuminance.
    void showRecommendedLuminance(double lux, double luminance);
    // The measurement page's own page: the result when the reading holds a value of the kind
    // `valueKind` (0 XYZ, 4 Yxy, 12 the spectrum), else `measurePage`, which asks for a reading.
    void showResultOr(int valueKind, QWidget* measurePage);
    // The instrument has gone: the status panel and the connection page say so, and the page hears
    // that there is neither a calibration nor an instrument.
    void showInstrumentGone();
    // Empties the reading; it stays emissive (measurement condition 5).
    void clearReading();
    // Makes the first of the instrument's measurements the reading (cleared first); false when
    // there is none or it cannot be taken.
    bool takeReading(const std::vector<TorvaneDevice::Measurement>& measurements);
    // Whether the set-up instrument offers the panel's measurement mode; without it the instrument
    // cannot serve the panel and the error page shows.
    bool offersMode(TorvaneDevice::DeviceController* instrument, const std::string& mode);
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    KvCT::MeasuredColorValue m_reading;
    bool m_valid = false;
    bool m_whitePoint;
    bool m_hideSave;
    std::string m_family;

    // True while the panel is one of its controller's listeners (between connectDevice and
    // disconnectDevice).
    bool isListening() const { return m_connected; }

protected slots:
    // The arguments of QApplication::focusChanged.
    virtual void onFocusChanged(QWidget* oldWidget, QWidget* newWidget);

private:
    void setupForm();

    QPointer<DisplayPatchMeasureDelegate> m_delegate;
    QPointer<WhitePatchWindow> m_whitePatchWindow;
    DeviceStatusControlBase* m_statusPanel;
    bool m_connected = false;
    bool m_focusTracking = false;
    bool m_projector = false;
    ApplicationFocusReturn m_focus;
};
