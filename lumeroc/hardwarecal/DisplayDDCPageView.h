#pragma once

#include "BaseDeviceView.h"
#include "DisplayDDCPageModel.h"
#include "PrecalMessageObserver.h"

#include <QList>
#include <QPointer>

class QLabel;
class QProgressBar;

// The full-screen automatic display control page: paints the patches the controller asks for and
// shows the calibration library's steps ("[Step n of m] ..."). The sequencer starts it with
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

private:
    void resetSteps();
    void endPage();

    QPointer<DisplayDDCPageModel> m_model;   // cleared when the model goes away first
    QLabel* m_title = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    int m_step = 0;
    int m_totalSteps = 5;
    QList<int> m_codesShown;
};
