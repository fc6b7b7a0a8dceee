#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace caldrake {

using Bytes = std::vector<std::uint8_t>;

// The transport between a display controller and one monitor: finds displays, opens one, moves
// command packets (byte 0 the 8-bit I2C address, then the payload) and replies, and keeps four waits
// (kinds 0-3, defaults 100, 250, 1000, 4000 ms; kind 0 is the wait before a read-back).
class DisplayConnection
{
public:
    DisplayConnection() = default;
    virtual ~DisplayConnection() = default;
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    virtual bool scan(std::vector<std::uint16_t>& indexes);
    virtual bool open(const QString& serialNumber);
    virtual bool open(std::uint16_t index, std::uint16_t& opened) = 0;
    virtual bool isOpen();
    virtual bool close() = 0;
    virtual bool read(std::uint8_t address, Bytes& buffer, const QString& description, bool log) = 0;
    virtual bool write(const Bytes& packet, const QString& description, bool log) = 0;
    virtual bool writeLiteralWithDelay(const Bytes& packet, const QString& description, int delay, bool log);
    virtual QString libraryPath() = 0;
    virtual bool bindEntryPoints() = 0;
    virtual bool initialize() = 0;
    virtual void sleep(int milliseconds);
    virtual bool setDelay(int kind, int milliseconds);
    virtual bool delay(int kind, int& milliseconds);
    virtual void waitDelay(int kind);

    static constexpr std::array<int, 4> kDefaultDelays{{100, 250, 1000, 4000}};

protected:
    std::array<int, 4> m_delays = kDefaultDelays;
};

} // namespace caldrake
