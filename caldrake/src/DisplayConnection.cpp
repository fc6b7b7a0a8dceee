/*
 * Gives a transport its shared defaults: the four configurable waits, and fallbacks for scanning,
 * opening by serial number and querying the open state, which log an error and return false until
 * a derived class overrides them.
 */
#include "DisplayConnection.h"

#include "Logger.h"
#include "Pause.h"

namespace caldrake {

bool DisplayConnection::scan(std::vector<std::uint16_t>&)
{
    Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Not Yet Implemented."));
    return false;
}

bool DisplayConnection::open(const QString&)
{
    Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("open(serialNumber) Not Yet Implemented."));
    return false;
}

bool DisplayConnection::isOpen()
{
    Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Not Yet Implemented."));
    return false;
}

bool DisplayConnection::writeLiteralWithDelay(const Bytes&, const QString&, int, bool)
{
    return true;
}

void DisplayConnection::sleep(int milliseconds)
{
    Pause::sleep(milliseconds);
}

bool DisplayConnection::setDelay(int kind, int milliseconds)
{
    if (kind < 0 || kind > 3) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Setting delay %1 is not currently supported.").arg(kind));
        return false;
    }
    // A negative time restores the default of that kind: setDelay(2, -1) puts back 1000 ms. Zero
    // is stored as given.
    m_delays[std::size_t(kind)] = milliseconds < 0 ? kDefaultDelays[std::size_t(kind)] : milliseconds;
    return true;
}

bool DisplayConnection::delay(int kind, int& milliseconds)
{
    if (kind < 0 || kind > 3) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Reading delay %1 is not currently supported.").arg(kind));
        return false;
    }
    milliseconds = m_delays[std::size_t(kind)];
    return true;
}

// Waits the time stored for the kind through the virtual sleep(), so a derived transport can
// replace the waiting itself. An unknown kind is logged and returns at once.
void DisplayConnection::waitDelay(int kind)
{
    if (kind < 0 || kind > 3) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Unknown delay %1.").arg(kind));
        return;
    }
    sleep(m_delays[std::size_t(kind)]);
}

} // namespace caldrake
