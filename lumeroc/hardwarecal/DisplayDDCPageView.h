#pragma once

#include "BaseDeviceView.h"
#include "DisplayDDCPageModel.h"
#include "PrecalMessageObserver.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

// The full-screen automatic display control page: paints the patches the controller asks for and
// shows the calibration library's steps ("[Step n of m] ...") with the time the table uploads have
// left, and a Cancel (or Escape) that stops the run. The sequencer starts it with
// runCalibration and goes on at sgCalibrationDone. Instrument callbacks that reach the page (it is
// the sequence's current page) go to the controller of the run.
class DisplayDDCPageView : public BaseDeviceView, public PrecalStatusReceiver
{
    Q_OBJECT
public:
    DisplayDDCPageView(DisplayDDCPageModel* model, QWidget* parent = nullptr);

    void runCalibration();
    void showStatusStep(int code);
    void showProgressTick(int value);

    void onCalibrationStatus(int code) override { showStatusStep(code); }
    void setCalibrationProgress(int value) override { showProgressTick(value); }
    // The time left of the table uploads, from how long the blocks sent so far took.
    void setTableFraction(float fraction) override;

    QString titleText() const;
    QString statusText() const;
    bool isStatusVisible() const;
    int progressValue() const;

    // The screen of the display being profiled (by its X output name), else the main window's.
    static QRect profiledScreenGeometry();

    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;

signals:
    void sgCalibrationDone(eCalibrationResult result, int statusCode);

public slots:
    void onPreviousPageClicked() override;
    void onDisplayPatchForDDC(int red, int green, int blue);
    void onCalibrationDone(eCalibrationResult calResult, int statusCode);
    void onIsAppleDisplay(bool isApple, bool isContrastSupported);
    void onDisplayHasInternalLUTs(bool hasInternalLUTs);
    void onDisplayColor(KvCT::RgbColorValue& rgbColorValue);

protected:
    void hideEvent(QHideEvent* event) override;
    // Escape stops the run, as Cancel does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void resetSteps();
    void endPage();
    void cancelRun();

    QPointer<DisplayDDCPageModel> m_model;   // cleared when the model goes away first
    QLabel* m_title = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_timeLeft = nullptr;
    QPushButton* m_cancel = nullptr;
    QElapsedTimer m_tablesClock;   // since the first table block of the run
    float m_tablesFrom = 0.0f;     // the share sent when the clock started
    int m_step = 0;
    int m_totalSteps = 5;
    QList<int> m_codesShown;
};
