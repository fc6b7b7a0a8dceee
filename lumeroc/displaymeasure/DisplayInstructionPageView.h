#pragma once

#include "BaseDeviceView.h"
#include "DisplayInstructionPageModel.h"
#include "WorkflowTypes.h"

#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The full-screen page shown just before the measurements of every display workflow: it tells the
// user where to put the instrument, may list the monitor settings that can be adjusted by hand, and
// on Next runs the instrument-on-screen test (black, then white; the white must be brighter by more
// than 10 cd/m2). A floating indicator window beside the page carries the title, the texts and
// Previous and Next. The instrument families derive from it and supply the picture.
//
// Every measure command waits for its reading for at most DisplayPacing::readingTimeoutMs: a reading
// that does not come or cannot be used ends the test as "not detected" with Previous and Next
// enabled again; an instrument that goes away or a failed command leaves the page backwards (the
// base's error path). GUI thread only.
class DisplayInstructionPageView : public BaseDeviceView
{
    Q_OBJECT

public:
    DisplayInstructionPageView(DisplayInstructionPageModel* model, ScreenPatchesPainter* painter,
                               std::string deviceFamily, QWidget* parent = nullptr);
    ~DisplayInstructionPageView() override;

    void setStoreWhiteLuminance(bool store);
    // Shows the page (the action is not used).
    void showPage(ePageAction pageAction) override;
    void hidePage() override;
    void displayPatchColor(const QColor& color) override;

    DisplayInstructionPageModel* model() const { return m_model; }
    QWidget* indicator() const { return m_indicator; }
    QPushButton* previousButton() const { return m_previousButton; }
    QPushButton* nextButton() const { return m_nextButton; }
    bool isWarningShown() const;
    QString instructionText() const;
    QString indicatorTitle() const;
    bool isProjector() const { return m_isProjector; }

    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;

signals:
    void sgChangePage(int pageAction, eWorkflowType type);

public slots:
    void onPreviousPageClicked() override;
    void onNextPageClicked() override;
    virtual void onDeviceOnScreen(bool onScreen);
    void onDelayedMeasureNextPatch();
    void onBrightnessChecked(bool checked);
    void onContrastChecked(bool checked);
    void onRGBChecked(bool checked);

protected:
    virtual QPixmap instructionPixmap() = 0;
    virtual void updatePageTexts();
    // An instrument dialog to show before the test (the colorimeter's); none here.
    virtual QWidget* deviceDialog(QWidget*) { return nullptr; }
    virtual void setIndicatorTitle();
    virtual void setInstructionText();
    virtual void setMonitorControlTexts();
    virtual bool offersMonitorControls();
    virtual void onDeviceModeChanged() {}

    void paintEvent(QPaintEvent* event) override;
    void setIndicatorButtonsEnabled(bool enabled);
    int displayIndex() const { return m_displayIndex; }
    QPoint screenCentre() const { return m_screenCentre; }
    // The page's widgets for the instrument families' variants.
    QLabel* instructionLabel() const { return m_instructionLabel; }
    QLabel* pictureLabel() const { return m_pictureLabel; }
    QWidget* monitorControlsPanel() const { return m_checkBoxPanel; }
    QWidget* monitorStepsPanel() const { return m_stepTextPanel; }

private:
    void buildIndicator();
    void measureAfterDelay();
    void onReadingTimedOut();
    // The test ends without a verdict from the model (no reading, a failed command).
    void endTestNotDetected();
    // The page between tests: white behind the picture.
    void showWhite();

    QPointer<DisplayInstructionPageModel> m_model;   // cleared when the model goes away first
    ScreenPatchesPainter* m_ownPainter = nullptr;
    QWidget* m_indicator = nullptr;
    QVBoxLayout* m_indicatorBody = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_imageLabel = nullptr;
    QLabel* m_bannerLabel = nullptr;
    QPushButton* m_previousButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QLabel* m_pictureLabel = nullptr;
    QLabel* m_warningLabel = nullptr;
    QLabel* m_instructionLabel = nullptr;
    QLabel* m_spacerLabel = nullptr;
    QLabel* m_step2Label = nullptr;
    QLabel* m_step3Label = nullptr;
    QCheckBox* m_brightnessBox = nullptr;
    QCheckBox* m_contrastBox = nullptr;
    QCheckBox* m_rgbBox = nullptr;
    QWidget* m_checkBoxPanel = nullptr;
    QWidget* m_stepTextPanel = nullptr;
    int m_displayIndex = 0;
    QPoint m_screenCentre;
    bool m_isProjector = false;
    bool m_testing = false;
    bool m_awaitingReading = false;
    QTimer m_measureTimer;
    QTimer m_readingTimer;
};
