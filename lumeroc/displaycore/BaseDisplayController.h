#pragma once

#include "BaseDeviceView.h"

#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <string>
#include <vector>

class DisplayProfileOptionsInfo;
class QThread;

namespace KvCT {
class RgbColorValue;
class YxyColorValue;
} // namespace KvCT

// What a display page needs of a monitor's own calibration: the calibration run, the stored
// calibration state and its send, hue and saturation of the presets, on-screen-display locking,
// firmware queries and uniformity correction. Every operation has a harmless default (false for
// what a monitor cannot do, true for what it need not do), so a page may call anything on any
// controller; the library controller and the monitor-interface controller override what their
// route supports.
//
// A controller is an instrument listener (through BaseDeviceView) but never shown. Its instrument
// callbacks come through the display device factory on the GUI thread. A subclass that calibrates
// on a worker thread hands readings over under measurementMutex and wakes measurementReady; the
// base stops that thread (deviceOffScreen, destructor) and leaves the mutex unlocked.
class BaseDisplayController : public BaseDeviceView
{
    Q_OBJECT

public:
    BaseDisplayController(DisplayProfileOptionsInfo* options, const std::string& deviceFamily);
    ~BaseDisplayController() override;

    // Status values of openDisplay.
    enum eOpenStatus : int { OpenDone = 0, OpenNoConnection = 1, OpenSeveralConnections = 2, OpenRefused = 3 };

    virtual bool attachObservers() = 0;
    virtual void startCalibration() = 0;
    virtual bool openDisplay(int& status);
    virtual bool closeDisplay();
    virtual void observerDone(KvCT::YxyColorValue* measured);
    virtual void startLuminanceCalibration(double targetLuminance);
    virtual bool stateSetCalibrationPath(const QString& path);
    virtual bool stateCalibrationPath(QString& path);
    virtual bool stateProfileName(QString& name);
    virtual bool colorSpaceName(QString& name);
    virtual bool whitePointName(QString& name);
    virtual bool whitePoint(double& x, double& y);
    virtual bool redPrimary(double& x, double& y);
    virtual bool greenPrimary(double& x, double& y);
    virtual bool bluePrimary(double& x, double& y);
    virtual bool stateColorMatrix(std::vector<double>& matrix);
    virtual bool luminanceName(QString& name);
    virtual bool luminance(double& value);
    virtual bool gammaName(QString& name);
    virtual bool gamma(double& value);
    virtual bool isSaveCalibrationSupported();
    virtual bool isUsingContrastAdjustment();
    virtual bool stateSave(const QString& name);
    virtual bool stateLoad(const QString& name);
    virtual bool stateIsCalibrationLoaded();
    // Lists the calibration files of `folder` with their header fields: one entry per file,
    // each a list of field texts; the controller that reads headers fixes their order.
    virtual bool readCalibrationHeaders(const QString& folder, QStringList& files, QList<QStringList>& headers);
    virtual bool sendStoredCalibration();
    virtual bool cancelCalibration();
    virtual bool setHue(int axis, float value);
    virtual bool setSaturation(int axis, float value);
    virtual bool applyCurrentPreset();
    virtual bool getHueSaturation(std::vector<unsigned char>& values);
    virtual bool firmwareVersion(int& major, int& minor);
    virtual bool isFirmwareVersionSupported();
    virtual bool sendDisableOsdControls();
    virtual bool sendEnableOsdControls();
    virtual bool scan(const QString& display, std::vector<unsigned short>& ids);
    virtual bool setCurrentDisplayDirect(const QString& display, int id);
    // The page model that receives the library's pre-calibration messages (not owned).
    virtual void setMessageReceiver(QObject* receiver);
    // What the page that ran a calibration shows when it ended with this status: `question`, when
    // set, asks whether to accept the result reached (Ok: the measurement sequence goes on; Cancel:
    // the run stops); otherwise the run stops, and `failure`, when set, says why. Neither for the
    // user's own cancel. The base asks nothing and says nothing: the run stops.
    struct CalibrationFailure {
        QString question;
        QString failure;
    };
    virtual CalibrationFailure calibrationFailure(int statusCode) const;
    // Why a calibration ended with this status, as the user reads it; empty when the controller
    // cannot tell.
    virtual QString calibrationFailureText(int statusCode) const;
    // What the user should know of a calibration that succeeded (a display that refused values
    // before it took them); empty when there is nothing.
    virtual QString calibrationRemarks() const;
    // The profiling run after a calibration in the monitor failed or was cancelled: the monitor
    // goes back to what it held before the calibration. What became of it, for the page; empty
    // when the monitor holds no calibration of this run.
    virtual QString undoCalibration();
    virtual bool setConstantBrightness(bool on);
    virtual bool resetUniformity();
    // Uniformity correction: targets as RGB triples (0..255), measurements as (Y, x, y) triples;
    // the centre's first, then the grid's cells row by row (one patch each), then apply.
    virtual bool uniformitySetPrimaryMeasurements(const std::vector<double>& targets,
                                                  const std::vector<double>& measurements);
    virtual bool uniformitySetGridMeasurements(unsigned rows, unsigned columns, const std::vector<double>& targets,
                                               const std::vector<double>& measurements);
    virtual bool applyUniformityCorrection();
    virtual bool testApplyColorSpace();
    virtual bool finalizeCalibration();

    // Stops the worker thread when there is one and reports the instrument unusable. A controller
    // whose calibration library waits for a reading of its own ends that run here too.
    virtual void deviceOffScreen();

    // Fills `value` from one instrument record and adds XYZ (from a spectrum) and Yxy.
    bool processMeasurements(const TorvaneDevice::Measurement& measurement, KvCT::MeasuredColorValue& value);

    // The test-patch page's record for the end of a luminance calibration (not owned).
    void setLuminanceCompletionHandler(QObject* handler) { m_luminanceCompletionHandler = handler; }
    QObject* luminanceCompletionHandler() const { return m_luminanceCompletionHandler; }
    DisplayProfileOptionsInfo* options() const { return m_options; }
    QThread* workerThread() const { return m_workerThread; }

    // Listener reactions: loss of the instrument, an error or a mode change report it off screen.
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;

public slots:
    virtual void onSendCalibrationFinished(int statusCode);
    virtual void updateProgress(int value);
    virtual void updateMessage(int value);

signals:
    void sgDeviceOffScreen();
    void sgFinished(bool ddcFailed);
    void sgFinished(bool calSuccess, int statusCode);
    void sgDisplayColor(KvCT::RgbColorValue& targetRgb);
    void sgDisplayPatchForDDC(int red, int green, int blue);
    void sgMeasurementError(int err);
    void sgSendProgress(float percent);
    void sgSendMessage(QString message);
    void sgSendComplete(bool success, QString message);

protected:
    // A subclass gives its worker thread here: stopped by the base, owned by the subclass, which
    // keeps it alive past the base's destructor (a QObject child of the controller does).
    void setWorkerThread(QThread* thread) { m_workerThread = thread; }
    // Ends the worker thread and waits for it: it is asked to quit its event loop and
    // interrupted; stopWorker is the subclass's hook to wake a thread that waits for a reading.
    void stopWorkerThread();
    virtual void stopWorker() {}

    QMutex measurementMutex;
    QWaitCondition measurementReady;

private:
    DisplayProfileOptionsInfo* m_options;
    QThread* m_workerThread = nullptr;
    QObject* m_luminanceCompletionHandler = nullptr;
};
