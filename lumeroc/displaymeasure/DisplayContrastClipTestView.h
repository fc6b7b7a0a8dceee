#pragma once

#include "BaseDeviceView.h"

#include <QPointer>

class DisplayContrastClipTestModel;
class DisplayReadingWait;
class DisplayPageIndicator;
class QLabel;

// The full-screen contrast clip test page: paints the model's six patches in turn, measures each
// and leaves with next once the model has decided; skipped (the action it was entered with) when
// the model does not need it. Previous leaves at once, also while a reading is on its way (which
// is then dropped). A reading that does not come within the pacing's time limit or cannot be used
// stops the test with a message; the page stays until the user goes back. A lost or failing
// instrument takes the page back.
class DisplayContrastClipTestView : public BaseDeviceView
{
    Q_OBJECT

public:
    DisplayContrastClipTestView(DisplayContrastClipTestModel* model, ScreenPatchesPainter* painter,
                                std::string deviceFamily, QWidget* parent = nullptr);
    ~DisplayContrastClipTestView() override;

    void initializePage(int pageAction);
    void hidePage() override;

    bool isMeasuring() const { return m_measuring; }
    QString statusText() const;
    DisplayPageIndicator* indicator() const { return m_indicator; }

    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;

public slots:
    void onClipTestComplete();
    void onPreviousPageClicked() override;

private:
    void paintAndMeasure();
    void stopWithMessage(const QString& message);

    QPointer<DisplayContrastClipTestModel> m_model;   // cleared when the model goes away first
    DisplayPageIndicator* m_indicator;
    QLabel* m_statusLabel;
    DisplayReadingWait* m_wait;
    int m_displayIndex = 0;
    bool m_shown = false;
    bool m_measuring = false;
};
