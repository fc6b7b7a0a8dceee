/*
 * Turns packets and read requests into lines of text for a single observer instead of transferring
 * anything. Reads and writes fail, with a logged error, while no observer is set.
 */
#include "LoopbackConnection.h"

#include "IMessageObserver.h"
#include "Logger.h"

namespace caldrake {

bool LoopbackConnection::open(std::uint16_t, std::uint16_t&)
{
    return true;
}

bool LoopbackConnection::delay(int, int& milliseconds)
{
    milliseconds = 0;
    return true;
}

bool LoopbackConnection::setObserver(IMessageObserver* observer)
{
    m_observer = observer;
    return true;
}

// Whatever observer is passed, the one currently set is dropped.
bool LoopbackConnection::clearObserver(IMessageObserver*)
{
    m_observer = nullptr;
    return true;
}

bool LoopbackConnection::hasObserver()
{
    if (m_observer)
        return true;
    Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Loopback does not have an observer."));
    return false;
}

QString LoopbackConnection::render(const Bytes& packet)
{
    QString text;
    // The last byte is shown as "<cksum>" instead of its value, so a one-byte packet renders as
    // that alone. Comparing i + 1 avoids unsigned wrap on an empty packet.
    for (std::size_t i = 0; i + 1 < packet.size(); ++i)
        text += QStringLiteral("0x%1 ").arg(packet[i], 0, 16);
    if (!packet.empty())
        text += QStringLiteral("<cksum>");
    return text;
}

bool LoopbackConnection::read(std::uint8_t, Bytes& buffer, const QString&, bool)
{
    if (!hasObserver())
        return false;
    // The buffer's size is the number of bytes asked for; its contents stay as the caller left
    // them.
    m_observer->update(QStringLiteral("<read %1 bytes from display>").arg(buffer.size()).toStdString());
    return true;
}

bool LoopbackConnection::write(const Bytes& packet, const QString&, bool)
{
    // An empty packet has nothing to show and nothing was sent: it is not a success.
    if (packet.empty() || !hasObserver())
        return false;
    m_observer->update(render(packet).toStdString());
    return true;
}

} // namespace caldrake
