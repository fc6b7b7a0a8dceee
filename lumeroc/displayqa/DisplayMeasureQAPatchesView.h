#pragma once

#include "BaseDeviceView.h"

#include <QPointer>
#include <QTimer>

class DisplayMeasureQAPatchesModel;
class DisplayReadingWait;
class QLabel;
class QPushButton;

// The full-screen page of display and projector QA: paints the QA reference patches one after the
// other, measures each (every measure command has the pacing's time limit; Cancel ends the run at
// once and a late reading is dropped) and shows the remaining time. Ends with sgMeasurementsDone:
// true only when every patch was measured and converted with the display profile's white and
// adaptation; false after Cancel, an instrument failure, a reply that never came or a profile that
// could not be read or used (the user is told why, and sgMeasurementFailed carries the text).
class DisplayMeasureQAPatchesView : public BaseDeviceView
{
    Q_OBJECT

public:
    DisplayMeasureQAPatchesView(DisplayMeasureQAPatchesModel* model, ScreenPatchesPainter* painter,
                                std::string deviceFamily, QWidget* parent = nullptr);
    ~DisplayMeasureQAPatchesView() override;

    virtual void showPage();
    using BaseDeviceView::showPage;

    bool isRunning() const { return m_running; }
    QString statusText() const;
    QPushButton* cancelButton() const { return m_cancelButton; }

    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;

signals:
    void sgMeasurementsDone(bool success);
    void sgMeasurementFailed(const QString& message);

public slots:
    // The sequencer's entry point.
    void startPage();
    void cancelProcess() override;
    void onMeasureNextPatch();
    void hideCursor();
    void hidePage() override;
    void onStatusMessage(const QString& text);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void finish(bool success, const QString& message = QString());

    QPointer<DisplayMeasureQAPatchesModel> m_model;   // cleared when the model goes away first
    DisplayReadingWait* m_wait;
    QPushButton* m_cancelButton;
    QLabel* m_statusLabel;
    QTimer m_cursorTimer;
    QTimer m_firstPatchTimer;
    int m_displayIndex = -1;
    bool m_running = false;
};
