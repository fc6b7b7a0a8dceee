#pragma once

#include "BaseDisplayController.h"

#include <QDeadlineTimer>

#include <memory>

class LoadCalibrationMeasureObserver;
class LoadCalibrationMessageObserver;
class PrecalMessageObserver;
class VelmireMeasureObserver;

// The hardware-calibration controller of a monitor that the calibration library drives: every
// BaseDisplayController operation becomes calls on the library's facade (Velmire), instrument
// readings go to the library's measure observer, library status codes become the texts the user
// sees. One per display served by the library (DisplayControllerTable).
//
// All operations run on the GUI thread except openDisplay (also called from ConnectionThread). An
// instrument reading delivered on another thread is queued to the GUI thread before it reaches
// the library.
class DisplayController : public BaseDisplayController
{
    Q_OBJECT
public:
    DisplayController(DisplayProfileOptionsInfo* options, const std::string& settingsName);
    ~DisplayController() override;

    // Status codes of the calibration library's runs that the host adds: the instrument failed
    // (22) or gave a reading without Yxy (23); a failed set-up of a run (2); a send the user
    // cancelled (110).
    enum eHostStatus : int { StatusInitFailed = 2, StatusDeviceError = 22, StatusBadMeasurement = 23,
                             StatusSendCanceled = 110, StatusUserCanceled = 111 };

    bool attachObservers() override;
    void startCalibration() override;
    bool openDisplay(int& status) override;
    bool closeDisplay() override;
    void observerDone(KvCT::YxyColorValue* measured) override;
    void startLuminanceCalibration(double targetLuminance) override;
    bool stateSetCalibrationPath(const QString& path) override;
    bool stateCalibrationPath(QString& path) override;
    bool stateProfileName(QString& name) override;
    bool colorSpaceName(QString& name) override;
    bool whitePointName(QString& name) override;
    bool whitePoint(double& x, double& y) override;
    bool redPrimary(double& x, double& y) override;
    bool greenPrimary(double& x, double& y) override;
    bool bluePrimary(double& x, double& y) override;
    bool stateColorMatrix(std::vector<double>& matrix) override;
    bool luminanceName(QString& name) override;
    bool luminance(double& value) override;
    bool gammaName(QString& name) override;
    bool gamma(double& value) override;
    bool isSaveCalibrationSupported() override;
    bool isUsingContrastAdjustment() override;
    bool stateSave(const QString& name) override;
    bool stateLoad(const QString& name) override;
    bool stateIsCalibrationLoaded() override;
    // Headers: variant, schema, display identifier (the serial number).
    bool readCalibrationHeaders(const QString& folder, QStringList& files, QList<QStringList>& headers) override;
    bool sendStoredCalibration() override;
    bool cancelCalibration() override;
    // Throws Exception ("Unknown axis color %1.") for an axis outside 0..5.
    bool setHue(int axis, float value) override;
    bool setSaturation(int axis, float value) override;
    bool applyCurrentPreset() override;
    bool getHueSaturation(std::vector<unsigned char>& values) override;
    bool firmwareVersion(int& major, int& minor) override;
    bool isFirmwareVersionSupported() override;
    bool sendDisableOsdControls() override;
    bool sendEnableOsdControls() override;
    bool scan(const QString& display, std::vector<unsigned short>& ids) override;
    bool setCurrentDisplayDirect(const QString& display, int id) override;
    void setMessageReceiver(QObject* receiver) override;
    // Status 9 (the target luminance not reached) asks whether to accept the luminance reached;
    // any other status but the user's cancel gives its text.
    CalibrationFailure calibrationFailure(int statusCode) const override;
    // The status's text; when the display answered and refused (or garbled) what it was sent, that
    // in place of the connection advice; then whether its backlight and contrast were put back.
    QString calibrationFailureText(int statusCode) const override;
    QString calibrationRemarks() const override;
    QString undoCalibration() override;
    bool setConstantBrightness(bool on) override;
    bool testApplyColorSpace() override;
    bool finalizeCalibration() override;
    // Uniformity correction through the library (the centre, the grid, then apply); each logs
    // its failure and answers false.
    bool resetUniformity() override;
    bool uniformitySetPrimaryMeasurements(const std::vector<double>& targets,
                                          const std::vector<double>& measurements) override;
    bool uniformitySetGridMeasurements(unsigned rows, unsigned columns, const std::vector<double>& targets,
                                       const std::vector<double>& measurements) override;
    bool applyUniformityCorrection() override;

    // The text the user sees for a library completion status.
    // displayAnswered: the display answered and refused, so no advice about its connection.
    static QString calibrationErrorText(int status, bool displayAnswered = false);
    // The library's preset code for a preset number of the settings (1..3); anything else logs a
    // warning and gives CAL1.
    static int presetFromSettings(int preset);

    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    // The instrument failed, went away or changed its mode: the library's run, which waits for a
    // reading that will not come, ends before the page goes back.
    void deviceOffScreen() override;

public slots:
    void onSendCalibrationFinished(int statusCode) override;
    void updateProgress(int code) override;
    void updateMessage(int code) override;
    void onCalibrationComplete(int statusCode);
    void onTakeMeasurement();
    // Hands the library's patch to the pages; a measurement it asks for meanwhile waits.
    void onDisplayColor(KvCT::RgbColorValue& rgb);

private:
    // The end of a run once the library's run thread has ended (at most until `deadline`): the
    // monitor's levels put back after a failed run, the options marked, sgFinished queued.
    void finishRun(int statusCode, QDeadlineTimer deadline);
    void connectSendComplete(bool on);
    // Ends a run that could not start: the page gets sgFinished(true, status) from the event loop.
    void failStart(int status);
    // Stops the library's wait for the current patch (no-op when none is waiting).
    void cancelRun(int status);

    std::unique_ptr<VelmireMeasureObserver> m_measureObserver;
    std::unique_ptr<PrecalMessageObserver> m_precalObserver;
    bool m_sendCompleteConnected = false;
    std::unique_ptr<LoadCalibrationMessageObserver> m_loadMessageObserver;
    std::unique_ptr<LoadCalibrationMeasureObserver> m_loadMeasureObserver;
    float m_sendProgress = 0.0f;
    float m_stepProgress = 0.0f;    // of the send's steps, up to 40
    float m_tableProgress = 0.0f;   // share of the table blocks sent, 0 to 1
    bool m_constantBrightness = false;
    bool m_runActive = false;
    // The monitor's backlight and contrast (-1 when it has none to set) as the run found them,
    // put back when the run fails or is cancelled; what that did, for the page.
    struct Levels
    {
        bool known = false;
        double backlight = 0.0, contrast = -1.0;
    } m_before;
    QString m_restoreNote;
    void rememberMonitorLevels();
    QString restoreMonitorLevels();
    // The pages are painting the library's patch (and waiting for it to settle).
    bool m_displaying = false;
    // The library asked for the measurement while the patch was being painted.
    bool m_measureDeferred = false;
};
