/*
 * Controls a display through single VCP codes: setVcp() and getVcp() build the packets, and the
 * brightness, contrast and preset calls rest on them. Pipeline steps end in refuse(), which logs
 * the reason and returns false.
 */
#include "MccsDisplayController.h"

#include "Logger.h"
#include "TI3410DisplayConnection.h"

namespace caldrake {

MccsDisplayController::MccsDisplayController()
{
    setConnection(std::make_unique<TI3410DisplayConnection>());
}

bool MccsDisplayController::open(int index)
{
    if (!DisplayController::open(index))
        return false;
    std::uint16_t current = 0, maximum = 0;
    // A failed read or a maximum of 0 keeps the default of 100, and opening still succeeds.
    if (getVcp(0x10, current, &maximum) && maximum > 0)
        m_brightnessMax = maximum;
    return true;
}

bool MccsDisplayController::refuse()
{
    Logger::instance()->error(CALDRAKE_HERE,
                              QStringLiteral("This display has no calibration pipeline: only brightness, contrast and "
                                             "presets can be set (generic MCCS)."));
    return false;
}

bool MccsDisplayController::initColorSpace()
{
    return refuse();
}

std::uint16_t MccsDisplayController::presetCode(int preset)
{
    // Presets 1 to 3 become 0x0B to 0x0D; 0 and anything else fall back to 0x05.
    return preset >= 1 && preset <= 3 ? std::uint16_t(0x0A + preset) : std::uint16_t(0x05);
}

bool MccsDisplayController::sendCurrentPreset()
{
    if (currentPreset() < 0)
        return true;   // no preset chosen: the display keeps its own
    return setVcp(0x14, presetCode(currentPreset()));
}

bool MccsDisplayController::setVcp(std::uint8_t code, std::uint16_t value)
{
    // The value travels high byte first: 300 is sent as 0x01, 0x2C.
    const Bytes p = packet({0x03, code, std::uint8_t(value >> 8), std::uint8_t(value & 0xff)});
    return faultTolerantWrite(p, QStringLiteral("Set VCP 0x%1 = %2").arg(code, 2, 16, QLatin1Char('0')).arg(value), false,
                              true);
}

// Writes the request, waits, then reads the reply. The outputs are set only on success, so callers
// keep their old values after a failure.
bool MccsDisplayController::getVcp(std::uint8_t code, std::uint16_t& value, std::uint16_t* maximum)
{
    const QString description = QStringLiteral("Get VCP 0x%1").arg(code, 2, 16, QLatin1Char('0'));
    if (!connection() || !connection()->write(packet({0x01, code}), description, true))
        return false;
    connection()->waitDelay(1);
    Bytes reply;
    if (!readReply(0x02, 8, reply, description))
        return false;
    // reply: 0x02, result, code, type, max hi, max lo, current hi, current lo
    if (reply[1] != 0x00 || reply[2] != code) {
        Logger::instance()->message(QStringLiteral("%1: the display does not support it.").arg(description));
        return false;
    }
    if (maximum)
        *maximum = std::uint16_t((reply[4] << 8) | reply[5]);
    value = std::uint16_t((reply[6] << 8) | reply[7]);
    return true;
}

} // namespace caldrake
