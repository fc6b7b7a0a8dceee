#pragma once

#include <QObject>
#include <QPointer>

class BaseDisplayController;
class DisplayProfileOptionsInfo;

namespace KvCT {
class RgbColorValue;
}

// Results of the automatic display control step.
enum eCalibrationResult : int {
    CalibrationSucceeded = 1,
    CalibrationDisplayNotOpened = 2,
    CalibrationNoController = 3,
    CalibrationFailed = 4
};
Q_DECLARE_METATYPE(eCalibrationResult)

// Drives the hardware-calibration controller of the current display through one automatic
// display control run: opens the display, attaches the observers, starts the calibration and
// decides the result (after the calibration library's run, the luminance search towards the
// target). Every run ends with exactly one sgCalibrationDone, or with sgDDCError when
// the instrument went off the screen (the page then goes back one page). GUI thread only; the
// controller's signals are connected for the run only.
class DisplayDDCPageModel : public QObject
{
    Q_OBJECT
public:
    explicit DisplayDDCPageModel(DisplayProfileOptionsInfo* options);
    ~DisplayDDCPageModel() override;

    // Replaces the controller (not owned) for the next run; a run in progress keeps its own.
    void setController(BaseDisplayController* controller);
    BaseDisplayController* controller() const;
    bool isRunning() const { return m_connected; }
    // Asks the controller to stop the run; it ends with sgCalibrationDone as a failed run does.
    void cancel();

    // The page that shows the library's status steps (a PrecalStatusReceiver).
    void setStatusPage(QObject* page);
    void start();

signals:
    void sgDisplayPatchForDDC(int red, int green, int blue);
    void sgCalibrationDone(eCalibrationResult success, int status);
    void sgDDCError();
    // The instrument failed a reading: the run has ended (sgDDCError), the page tells the user.
    void sgMeasurementFailed(const QString& message);
    void sgIsAppleDisplay(bool isApple, bool isContrastSupported);
    void sgDisplayHasInternalLUTs(bool hasInternalLUTs);
    void sgDisplayColor(KvCT::RgbColorValue& rgb);

public slots:
    void onDisplayPatchForDDC(int red, int green, int blue);
    void onFinishDDC(bool ddcFailed);
    void onFinishDDC(bool ddcFailed, int statusCode);
    void onDeviceOffScreen();
    void onMeasurementError(int errorCode);
    // The end of the luminance search that follows the library's calibration.
    void onLuminanceCalibrationComplete(int status);

private:
    // The library calibrates at the monitor's full backlight; a target luminance is then reached by
    // its luminance search on the calibrated white, still on this page.
    bool startLuminanceStep();
    void finish(eCalibrationResult result, int status);
    void connectController(bool on);

    DisplayProfileOptionsInfo* m_options;
    QPointer<BaseDisplayController> m_controller;
    QPointer<BaseDisplayController> m_running;   // the controller of the run in progress
    bool m_ready = false;
    bool m_connected = false;
};
