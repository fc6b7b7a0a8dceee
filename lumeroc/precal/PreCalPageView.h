#pragma once

#include "BaseDeviceView.h"

#include <QColor>
#include <QPointer>
#include <QTimer>

class MonitorCalibrationIndicatorWindow;
class QLabel;

// The common loop of the pre-calibration pages (brightness, contrast): a full-screen patch, the
// indicator window with its quality indicator, and measure - paint - measure until the user
// presses Next or Previous, which take effect with the next reading. A measure command without a
// reply within the pacing's limit ends the loop with a message and lets Next and Previous act.
class PreCalPageView : public BaseDeviceView
{
    Q_OBJECT

public:
    PreCalPageView(std::string deviceFamily, QWidget* parent);
    ~PreCalPageView() override;

    void showPage(ePageAction pageAction) override;
    void hidePage() override;

    MonitorCalibrationIndicatorWindow* indicatorWindow() const { return m_indicator; }
    QLabel* statusLabel() const { return m_statusLabel; }
    bool isMeasuring() const { return m_measuring; }

    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;

public slots:
    void onDelayedMeasureNextPatch();

protected:
    virtual bool isPageNeeded() const = 0;
    virtual void modelPageShown() = 0;
    virtual QColor currentPatchColor() const = 0;
    // Hands the reading to the model; true while the page goes on measuring.
    virtual bool processReading(const KvCT::MeasuredColorValue& reading) = 0;
    // The page's object name, the indicator's two pictures (`art` followed by "1.png" and "2.png")
    // and the task banner with the step's name.
    void setUpIndicator(const char* name, const QString& art, const QString& task);
    // The task banner: the step's name as a picture for the indicator window.
    static QPixmap taskBanner(const QString& text);
    static QString waitText();

private:
    void stopLoop(const QString& message);

    MonitorCalibrationIndicatorWindow* m_indicator;
    QLabel* m_statusLabel;
    QTimer m_measureTimer;
    QTimer m_readingTimer;
    bool m_measuring = false;
    bool m_awaitingReading = false;
};

// A pre-calibration page whose model answers the loop's four questions itself (whether the page is
// needed, that it is shown, the patch to paint, what to do with a reading): the page passes them on.
template <class Model>
class PreCalModelPageView : public PreCalPageView
{
public:
    PreCalModelPageView(Model* model, std::string deviceFamily, QWidget* parent)
        : PreCalPageView(std::move(deviceFamily), parent)
        , m_model(model)
    {
    }

protected:
    // Without its model (gone first) the page is not needed and takes no reading.
    bool isPageNeeded() const override { return m_model && m_model->isPageNeeded(); }
    void modelPageShown() override
    {
        if (m_model)
            m_model->onPageShown();
    }
    QColor currentPatchColor() const override { return m_model ? m_model->currentPatchColor() : QColor(); }
    bool processReading(const KvCT::MeasuredColorValue& reading) override
    {
        return m_model && m_model->processMeasurement(reading);
    }

    QPointer<Model> m_model;   // cleared when the model goes away first
};
