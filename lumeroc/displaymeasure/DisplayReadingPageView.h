#pragma once

#include "BaseDeviceView.h"

class DisplayPageIndicator;
class DisplayReadingWait;
class QPixmap;
class QLabel;

// What the full-screen pages that take their readings on Next share (the ambient light and flare
// pages): the indicator with its instruction and message lines, the paced wait for a reading, and
// their Next and Previous. Next starts the page's readings unless they already run; Previous acts
// at once, also during the readings: the page stops waiting and a reading that still arrives is
// dropped. A wait that fails stops the readings with its message.
class DisplayReadingPageView : public BaseDeviceView
{
    Q_OBJECT

public:
    ~DisplayReadingPageView() override;

    bool isMeasuring() const { return m_measuring; }
    QString messageText() const;
    DisplayPageIndicator* indicator() const { return m_indicator; }

public slots:
    void onPreviousPageClicked() override;
    void onNextPageClicked() override;

protected:
    using BaseDeviceView::BaseDeviceView;

    // Sets the page's indicator up (the task banner, Previous and Next on, the instruction and
    // message lines) and the wait, and connects them to the page.
    void setUpIndicator(DisplayPageIndicator* indicator, const QPixmap& banner);
    virtual void startReadings() = 0;
    // Ends the readings with the message; the page stays.
    virtual void stopWithMessage(const QString& message) = 0;
    // What every such page does as its readings begin: measuring, Next off until they end, no
    // message. The page's own widgets are the page's.
    void beginReadings();
    // What every such page does as its readings end with `message` (after the page's own widgets
    // have their state, so that the indicator takes its size from them): no more waiting, the
    // message shown, Previous and Next on.
    void endReadingsWith(const QString& message);

    DisplayPageIndicator* m_indicator = nullptr;
    QLabel* m_instructionLabel = nullptr;
    QLabel* m_messageLabel = nullptr;
    DisplayReadingWait* m_wait = nullptr;
    bool m_shown = false;
    bool m_measuring = false;
};
