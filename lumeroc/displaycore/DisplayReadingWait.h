#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class BaseDeviceView;

// The one measure command a full-screen page has outstanding, with its time limit: after the
// pacing's measure delay the page's takeMeasurement runs, and its reply must come within the
// pacing's reading limit. A page without an instrument, or a reply that does not come, ends in
// sgFailed with the text to show; stop() forgets the command (a late reply is then not awaited).
class DisplayReadingWait : public QObject
{
    Q_OBJECT

public:
    explicit DisplayReadingWait(BaseDeviceView* page);

    void measureAfterDelay();
    // True (and the time limit stopped) when a reply was awaited.
    bool takeReading();
    void stop();
    bool isAwaiting() const { return m_awaiting; }

signals:
    void sgFailed(const QString& message);

private:
    void measureNow();
    void timedOut();

    BaseDeviceView* m_page;
    QTimer m_measureTimer;
    QTimer m_readingTimer;
    bool m_armed = false;
    bool m_awaiting = false;
};
