#pragma once

#include "DisplayReadingPageView.h"

#include <QPointer>

class DisplayFlarePageModel;
class QLabel;
class QProgressBar;

// The full-screen flare page: the user holds the instrument in front of the display and starts
// the readings with Next or any key; the page takes the model's readings (five and one that
// completes the run) and leaves with next. Previous leaves with previous at any time, also while a
// reading is on its way (a late reading is dropped). A reading that does not come within the
// pacing's time limit, a run the engine refuses and a lost instrument end the readings with a
// message on the page: a failed run never leaves with next (sgMeasurementFailed tells the sequence).
// The instrument families' variants give their own instruction text and picture; this page's own
// text serves any instrument.
class DisplayFlarePageView : public DisplayReadingPageView
{
    Q_OBJECT

public:
    DisplayFlarePageView(DisplayFlarePageModel* model, ScreenPatchesPainter* painter, std::string deviceFamily,
                         QWidget* parent = nullptr);
    ~DisplayFlarePageView() override;

    virtual void showPage();
    using BaseDeviceView::showPage;
    virtual QString instructionText() const;
    // Chooses the picture for the instrument's mode; nothing here.
    virtual void onDeviceMode(TorvaneDevice::DeviceController* controller, const std::string& mode);
    void hidePage() override;

    QProgressBar* progressBar() const { return m_progressBar; }

    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;
    void deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController* controller, bool fromButton) override;

signals:
    void sgMeasurementFailed(const QString& message);

public slots:
    void onFlareMeasurementPartiallyComplete(int value, int maximum);
    void onFlareMeasurementCompleted(bool ok);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QLabel* pictureLabel() const { return m_pictureLabel; }
    // The instructions of the page: where to hold the instrument, then `accessory` (what the
    // family's instrument needs for this reading; none here) and how to go on.
    static QString instructionWith(const QString& accessory);

private:
    void startReadings() override;
    // Ends the readings with a message; the page stays, Previous and Next start over or go back.
    void stopWithMessage(const QString& message) override;
    void moveCursorAway();
    void restoreCursor();

    QPointer<DisplayFlarePageModel> m_model;   // cleared when the model goes away first
    QLabel* m_pictureLabel;
    QProgressBar* m_progressBar;
    int m_displayIndex = 0;
    bool m_ignoreReadings = false;
};
