#pragma once

#include "BaseDeviceView.h"
#include "DisplayProjectorAngleFinderPageModel.h"

#include <QPointer>

class DisplayReadingWait;
class QLabel;
class QPushButton;

// The full-screen projector angle finder: it projects the model's test images, measures each and,
// when the instrument is not aimed at the middle of the picture, draws an arrow the way it should
// be moved with the advice and the buttons "Continue without adjustments", "Cancel" and
// "Try Again". Every measure command waits at most the pacing's reading time limit; without an
// answer the page offers the same buttons.
class DisplayProjectorAngleFinderPageView : public BaseDeviceView
{
    Q_OBJECT

public:
    DisplayProjectorAngleFinderPageView(DisplayProjectorAngleFinderPageModel* model, std::string deviceFamily,
                                        QWidget* parent = nullptr);
    ~DisplayProjectorAngleFinderPageView() override;

    int drawnBarState() const { return m_barState; }
    int drawnAdvice() const { return m_advice; }
    QString messageText() const;
    bool isPanelShown() const;
    QPushButton* tryAgainButton() const { return m_tryAgain; }
    QPushButton* continueButton() const { return m_continue; }
    QPushButton* cancelButton() const { return m_cancel; }

    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void hidePage() override;

public slots:
    virtual void startPage();
    void cancelProcess() override;
    void onStartProcessAgain();
    void onContinueAnyhow();
    void onMeasurementDone(bool success);
    void onNextBarState(int state);
    void onRelocateDevice(int advice);
    void onWhitePatchFailed();
    void onDelayedMeasureNextPatch();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintColor(const QColor& color);
    void showAdvice(const QString& text);

    QPointer<DisplayProjectorAngleFinderPageModel> m_model;   // cleared when the model goes away first
    QWidget* m_panel = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_continue = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_tryAgain = nullptr;
    QColor m_color = Qt::white;
    int m_barState = 0;
    int m_advice = 0;
    DisplayReadingWait* m_wait = nullptr;
    bool m_cancelling = false;
};
