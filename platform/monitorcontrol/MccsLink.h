#pragma once

#include <QByteArray>

#include <cstdint>

namespace monitorcontrol {

// DDC/CI to one bridge device (the monitor at 0x37): VCP get and set, the capabilities string and
// the maker commands (0xF0). Opens the device on construction; each transfer keeps the gap the
// standard asks for between messages. All lengths are bounded.
class MccsLink
{
public:
    explicit MccsLink(short index);
    ~MccsLink();
    MccsLink(const MccsLink&) = delete;
    MccsLink& operator=(const MccsLink&) = delete;

    bool isOpen() const { return m_handle != 0; }
    // "lab:SERIAL" for the lab's monitor, else the device node.
    QByteArray description() const;
    bool getVcp(std::uint8_t code, int& value, int* maximum = nullptr);
    bool setVcp(std::uint8_t code, int value);
    // The whole capabilities string (at most 2 KiB); empty when the monitor gives none.
    QByteArray capabilities();
    // A maker command; with replySize > 0 the reply's data after its command byte.
    bool command(const QByteArray& arguments, int replySize = 0, QByteArray* reply = nullptr);
    // The first 128 bytes of the monitor's EDID (at 0x50).
    QByteArray edid();

    static constexpr int kRetries = 3;

private:
    bool send(const QByteArray& payload);
    bool receive(std::uint8_t opcode, int payloadSize, QByteArray& payload);
    unsigned int m_handle = 0;
};

// Whether the capabilities string lists a VCP code (within its "vcp(...)" group).
bool listsVcp(const QByteArray& capabilities, std::uint8_t code);
// Whether it lists `value` among the values of a VCP code ("14(05 0B ...)").
bool listsVcpValue(const QByteArray& capabilities, std::uint8_t code, std::uint8_t value);

} // namespace monitorcontrol
