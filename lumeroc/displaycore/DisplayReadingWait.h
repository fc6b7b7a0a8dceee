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

// The one measure command a full-screen page has outstanding, with its time limit: after a delay
// the page's takeMeasurement runs, and its reply must come within the pacing's reading limit. A
// page without an instrument, or a reply that does not come, ends in a failure (sgFailed with the
// text to show, or the page's own handler); stop() forgets the command (a late reply is then not
// awaited), and a reading that no command asked for is refused.
class DisplayReadingWait : public QObject
{
    Q_OBJECT

public:
    enum class Failure { NoInstrument, NoAnswer };

    // How a page's wait differs from the plain one.
    struct Options
    {
        // Before each command a pending Next or Previous of the page is carried out instead, and a
        // reading that comes while one is held back makes that change (acceptReading), as does a
        // reply that does not come (then no failure is reported).
        bool pageChangeFirst = false;
        // A reply that does not come is logged as an error under the page's name (else as
        // information).
        bool timeoutIsError = false;
        // A reply that comes while the command is being sent counts (else only later ones do).
        bool replyDuringCommand = true;

        // The wait of a page that measures again and again while the user adjusts the display (the
        // white point and projector angle pages): a held-back Next or Previous goes before each
        // command, a reading and the message of a reply that does not come; only a reply after the
        // command counts; a missing one is logged as an error.
        static Options adjustingPage() { return Options{true, true, false}; }
    };

    // The plain wait: failures end in sgFailed with the text to show.
    explicit DisplayReadingWait(BaseDeviceView* page);
    // Failures go to the page's handler instead.
    DisplayReadingWait(BaseDeviceView* page, Options options, std::function<void(Failure)> failed);

    // After the pacing's measure delay.
    void measureAfterDelay();
    void measureAfter(int ms);
    void measureNow();
    // True (and the time limit stopped) when a reply was awaited.
    bool takeReading();
    // An instrument's readings for the page: true when they come from an instrument, answer the
    // command in flight (takeReading) and, with pageChangeFirst, no page change was held back for
    // them (that change is made now instead).
    bool acceptReading(TorvaneDevice::DeviceController* controller,
                       const std::vector<TorvaneDevice::Measurement>& measurements);
    void stop();
    bool isAwaiting() const { return m_awaiting; }

signals:
    void sgFailed(const QString& message);

private:
    void timedOut();

    BaseDeviceView* m_page;
    Options m_options;
    std::function<void(Failure)> m_failed;
    QTimer m_measureTimer;
    QTimer m_readingTimer;
    bool m_awaiting = false;
};
