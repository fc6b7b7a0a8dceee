#include "DisplayReadingWait.h"

#include "BaseDeviceView.h"
#include "DisplayPacing.h"

#include "Customization.h"
#include "DisplayLog.h"
#include "Logger.h"

DisplayReadingWait::DisplayReadingWait(BaseDeviceView* page)
    : QObject(page)
    , m_page(page)
{
    m_measureTimer.setSingleShot(true);
    m_readingTimer.setSingleShot(true);
    connect(&m_measureTimer, &QTimer::timeout, this, &DisplayReadingWait::measureNow);
    connect(&m_readingTimer, &QTimer::timeout, this, &DisplayReadingWait::timedOut);
}

void DisplayReadingWait::measureAfterDelay()
{
    m_armed = true;
    m_measureTimer.start(DisplayPacing::current().measureDelayMs);
}

void DisplayReadingWait::measureNow()
{
    if (!m_armed)
        return;
    m_armed = false;
    m_awaiting = true;
    if (!m_page->takeMeasurement()) {
        m_awaiting = false;
        emit sgFailed(tr("No instrument is available to measure the display. Please connect it and try again."));
        return;
    }
    m_readingTimer.start(DisplayPacing::current().readingTimeoutMs);
}

void DisplayReadingWait::timedOut()
{
    if (!m_awaiting)
        return;
    m_awaiting = false;
    displayLog()->info(QStringLiteral("%1: no reading arrived within %2 ms.")
                           .arg(m_page->objectName())
                           .arg(DisplayPacing::current().readingTimeoutMs));
    emit sgFailed(tr("The instrument did not answer. Please make sure that it is connected and try again."));
}

bool DisplayReadingWait::takeReading()
{
    if (!m_awaiting)
        return false;
    m_awaiting = false;
    m_readingTimer.stop();
    return true;
}

void DisplayReadingWait::stop()
{
    m_armed = false;
    m_awaiting = false;
    m_measureTimer.stop();
    m_readingTimer.stop();
}
