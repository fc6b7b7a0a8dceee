#pragma once

#include "DisplayReadingPageView.h"

#include <QPointer>

class DisplayAmbientPageModel;
class QLabel;

// The optional first full-screen page of a display profiling run: the user puts the instrument
// where the room light is to be judged and starts one reading in the instrument's spot ambient
// light mode with Next or any key; its illuminance goes into the options through the model and
// the page leaves with next. Previous leaves with previous; a lost or failing instrument takes the
// page back; Previous stays enabled while the reading is on its way (a late reading is dropped).
// The instrument families supply the instruction text and react to the instrument's mode
// (updateForDeviceMode: picture, Next, switching to the ambient mode).
//
// The reading is time-limited (DisplayPacing::readingTimeoutMs): a reading that does not come, or
// one that cannot be used (another mode, a failed conversion), stops the measuring with a message
// and Previous and Next enabled again, so the page never waits without a way out. Instrument
// callbacks arrive through the display device factory on the GUI thread.
class DisplayAmbientPageView : public DisplayReadingPageView
{
    Q_OBJECT

public:
    DisplayAmbientPageView(DisplayAmbientPageModel* model, std::string deviceFamily, QWidget* parent = nullptr);
    ~DisplayAmbientPageView() override;

    // Shows the page (the page sequence calls it).
    virtual void showFullScreenPage();
    virtual QString instructionText() const = 0;
    // Hands the controller's current mode to updateForDeviceMode.
    virtual void checkDeviceMode();
    virtual void updateForDeviceMode(TorvaneDevice::DeviceController* controller, const std::string& mode);
    void hidePage() override;

    QLabel* deviceImageLabel() const { return m_deviceImageLabel; }

    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;

public slots:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startReadings() override;
    void stopWithMessage(const QString& message) override;

    QPointer<DisplayAmbientPageModel> m_model;   // cleared when the model goes away first
    QLabel* m_deviceImageLabel;
};
