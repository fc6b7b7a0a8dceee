#pragma once

#include "BaseDeviceView.h"
#include "DisplayWhitePointModel.h"

#include <QPointer>

class DisplayReadingWait;
class QFrame;
class QLabel;
class QPushButton;
class WhiteBalanceBar;

// The full-screen white point adjustment page: it paints the primaries and then white, measures
// each, and shows in a panel at the screen's top-left corner the target and current colour
// temperature and chromaticity and one bar per channel: the orange line in the middle of the green
// area means the channel matches the target. Next is offered once the primaries are measured.
//
// Every measure command waits at most the pacing's reading time limit; when no reading comes (or
// a reading cannot be used) the page stops measuring and lets the user leave with Previous or Next.
class DisplayWhitePointView : public BaseDeviceView
{
    Q_OBJECT

public:
    DisplayWhitePointView(DisplayWhitePointModel* model, std::string deviceFamily, QWidget* parent = nullptr);
    ~DisplayWhitePointView() override;

    void showPage(ePageAction pageAction) override;
    void hidePage() override;

    DisplayWhitePointModel* model() const { return m_model; }
    QString informationText() const;
    bool isNextEnabled() const;
    bool areReadingsShown() const;
    // The indicator value each bar shows (red, green, blue).
    QList<double> indicatorValues() const;
    QString readingText(const QString& objectName) const;
    QPushButton* nextButton() const { return m_next; }
    QPushButton* previousButton() const { return m_previous; }

    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;

public slots:
    void onDelayedMeasureNextPatch();
    void onUpdateRGBIndicators(double red, double green, double blue);
    void onEnableNextButton(bool enabled);

private:
    // Stops measuring and lets the user leave the page.
    void stopWithMessage(const QString& text);

    QPointer<DisplayWhitePointModel> m_model;   // cleared when the model goes away first
    QFrame* m_panel = nullptr;
    QLabel* m_information = nullptr;
    QWidget* m_readings = nullptr;
    WhiteBalanceBar* m_bars[3] = {};
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    DisplayReadingWait* m_wait = nullptr;
};
