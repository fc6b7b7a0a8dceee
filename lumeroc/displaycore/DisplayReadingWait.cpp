/*
 * Runs one measure command at a time with two single-shot timers, one for the delay before the
 * command and one for the limit on its reply. The flag m_awaiting ties them together: sending sets
 * it, and an accepted reading, a timeout or stop() clears it. A page schedules a command, passes
 * incoming readings to acceptReading, and schedules the next command itself.
 */
#include "DisplayReadingWait.h"

#include "BaseDeviceView.h"
#include "DisplayPacing.h"

#include "Customization.h"
#include "DisplayLog.h"
#include "Logger.h"

#include <utility>

DisplayReadingWait::DisplayReadingWait(BaseDeviceView* page)
    : DisplayReadingWait(page, Options(), nullptr)
{
    // Set in the body because the handler captures this object; the delegated constructor gets a
    // null handler until then.
    m_failed = [this](Failure failure) {
        if (failure == Failure::NoInstrument)
            emit sgFailed(tr("No instrument is available to measure the display. Please connect it and try again."));
        else
            emit sgFailed(tr("The instrument did not answer. Please make sure that it is connected and try again."));
    };
}

DisplayReadingWait::DisplayReadingWait(BaseDeviceView* page, Options options, std::function<void(Failure)> failed)
    : QObject(page)
    , m_page(page)
    , m_options(options)
    , m_failed(std::move(failed))
{
    m_measureTimer.setSingleShot(true);
    m_readingTimer.setSingleShot(true);
    connect(&m_measureTimer, &QTimer::timeout, this, &DisplayReadingWait::measureNow);
    connect(&m_readingTimer, &QTimer::timeout, this, &DisplayReadingWait::timedOut);
}

void DisplayReadingWait::measureAfterDelay()
{
    measureAfter(DisplayPacing::current().measureDelayMs);
}

void DisplayReadingWait::measureAfter(int ms)
{
    // Starting a running timer restarts it, so a second request replaces the pending one instead
    // of adding a command.
    m_measureTimer.start(ms);
}

void DisplayReadingWait::measureNow()
{
    // A direct call cancels a delayed command that is still pending, which would otherwise send a
    // second one.
    m_measureTimer.stop();
    if (m_options.pageChangeFirst && m_page->handlePendingPageChange())
        return;
    // On the page's own thread an instrument's reply can come inside takeMeasurement.
    if (m_options.replyDuringCommand)
        m_awaiting = true;
    if (!m_page->takeMeasurement()) {
        if (m_options.replyDuringCommand)
            m_awaiting = false;
        m_failed(Failure::NoInstrument);
        return;
    }
    if (!m_options.replyDuringCommand)
        m_awaiting = true;
    m_readingTimer.start(DisplayPacing::current().readingTimeoutMs);
}

void DisplayReadingWait::timedOut()
{
    // When the reply came inside takeMeasurement, the limit was still started after it; its expiry
    // then finds nothing awaited and is ignored.
    if (!m_awaiting)
        return;
    // Cleared before the handler runs, so that a handler that starts a new command keeps the flag
    // that command sets.
    m_awaiting = false;
    const int limitMs = DisplayPacing::current().readingTimeoutMs;
    if (m_options.timeoutIsError)
        displayLog()->error(m_page->objectName(), QStringLiteral("No reading arrived within %1 ms.").arg(limitMs));
    else
        displayLog()->info(
            QStringLiteral("%1: no reading arrived within %2 ms.").arg(m_page->objectName()).arg(limitMs));
    if (m_options.pageChangeFirst && m_page->handlePendingPageChange())
        return;
    m_failed(Failure::NoAnswer);
}

bool DisplayReadingWait::takeReading()
{
    if (!m_awaiting)
        return false;
    m_awaiting = false;
    m_readingTimer.stop();
    return true;
}

bool DisplayReadingWait::acceptReading(TorvaneDevice::DeviceController* controller,
                                       const std::vector<TorvaneDevice::Measurement>& measurements)
{
    // The order matters: a null controller or an empty list leaves the wait running, and a
    // held-back page change is carried out only for a reading that was awaited.
    return controller && !measurements.empty() && takeReading()
        && !(m_options.pageChangeFirst && m_page->handlePendingPageChange());
}

void DisplayReadingWait::stop()
{
    m_awaiting = false;
    m_measureTimer.stop();
    m_readingTimer.stop();
}
