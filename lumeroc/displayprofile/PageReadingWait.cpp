/*
 * Runs the cycle of delay, command and reply for one page: measureNow sends the command and starts
 * the time limit, then either accept or onTimedOut ends the wait. m_waiting marks the command in
 * flight, and whichever of the two comes first clears it.
 */
#include "PageReadingWait.h"

#include "BaseDeviceView.h"
#include "Customization.h"
#include "DisplayLog.h"
#include "DisplayPacing.h"
#include "Logger.h"

#include <utility>

PageReadingWait::PageReadingWait(BaseDeviceView* page, std::function<void(Failure)> failed)
    : QObject(page)
    , m_page(page)
    , m_failed(std::move(failed))
{
    m_measureTimer.setSingleShot(true);
    m_readingTimer.setSingleShot(true);
    connect(&m_measureTimer, &QTimer::timeout, this, &PageReadingWait::measureNow);
    connect(&m_readingTimer, &QTimer::timeout, this, &PageReadingWait::onTimedOut);
}

void PageReadingWait::measureNow()
{
    m_measureTimer.stop();
    if (m_page->handlePendingPageChange())
        return;
    if (!m_page->takeMeasurement()) {
        m_failed(Failure::NoInstrument);
        return;
    }
    // Set only after the command went out, so a failed one leaves no time limit running.
    m_waiting = true;
    m_readingTimer.start(DisplayPacing::current().readingTimeoutMs);
}

bool PageReadingWait::acceptReading(TorvaneDevice::DeviceController* controller,
                                    const std::vector<TorvaneDevice::Measurement>& measurements)
{
    // The order matters: an empty or unrequested reading stops here without ending the wait or
    // changing the page, while a valid one ends the wait before a pending page change discards it.
    return controller && !measurements.empty() && accept() && !m_page->handlePendingPageChange();
}

bool PageReadingWait::accept()
{
    if (!m_waiting)
        return false;
    m_waiting = false;
    m_readingTimer.stop();
    return true;
}

void PageReadingWait::stop()
{
    m_measureTimer.stop();
    m_readingTimer.stop();
    m_waiting = false;
}

void PageReadingWait::onTimedOut()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    displayLog()->error(m_page->objectName(),
                        QStringLiteral("No reading arrived within %1 ms.").arg(DisplayPacing::current().readingTimeoutMs));
    m_failed(Failure::NoAnswer);
}
