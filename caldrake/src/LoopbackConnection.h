#pragma once

#include "DisplayConnection.h"

class IMessageObserver;

namespace caldrake {

// A connection with no hardware behind it: each packet becomes a line of text for a message
// observer ("0x6e 0x51 0x84 0x3 0x10 0x0 0x32 <cksum>"), each read a line saying how much was
// asked for.
class LoopbackConnection : public DisplayConnection
{
public:
    using DisplayConnection::open;
    bool open(std::uint16_t index, std::uint16_t& opened) override;
    bool close() override { return true; }
    bool read(std::uint8_t address, Bytes& buffer, const QString& description, bool log) override;
    bool write(const Bytes& packet, const QString& description, bool log) override;
    QString libraryPath() override { return {}; }
    bool bindEntryPoints() override { return true; }
    bool initialize() override { return true; }
    bool setDelay(int, int) override { return true; }
    bool delay(int, int& milliseconds) override;
    void waitDelay(int) override {}

    bool setObserver(IMessageObserver* observer);
    bool clearObserver(IMessageObserver* observer);

    // The text a packet renders as.
    static QString render(const Bytes& packet);

private:
    bool hasObserver();
    IMessageObserver* m_observer = nullptr;
};

} // namespace caldrake
