#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class BaseDeviceView;

namespace TorvaneDevice {
class DeviceController;
class Measurement;
}

// One measure command at a time for a full-screen page, after a delay and with the pacing's time
// limit on the reply: when no reading comes the page hears of it (and so has a way out), and a
// reading that no command asked for is refused.
class PageReadingWait : public QObject
{
public:
    enum class Failure { NoInstrument, NoAnswer };

    // Belongs to the page. Before each command a pending Next or Previous of the page is carried
    // out instead.
    PageReadingWait(BaseDeviceView* page, std::function<void(Failure)> failed);

    void measureAfter(int ms) { m_measureTimer.start(ms); }
    void measureNow();
    // A reading arrived: true when it answers the command in flight (its time limit is stopped).
    bool accept();
    // An instrument's readings for the page: true when they come from an instrument, answer the
    // command in flight (accept) and no page change was held back for them (that change is made now
    // instead).
    bool acceptReading(TorvaneDevice::DeviceController* controller,
                       const std::vector<TorvaneDevice::Measurement>& measurements);
    void stop();
    bool isWaiting() const { return m_waiting; }

private:
    void onTimedOut();

    BaseDeviceView* m_page;
    std::function<void(Failure)> m_failed;
    QTimer m_measureTimer;
    QTimer m_readingTimer;
    bool m_waiting = false;
};
