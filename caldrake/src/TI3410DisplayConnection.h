#pragma once

#include "DisplayConnection.h"

namespace caldrake {

class DynamicLibrary;

// The connection through the USB-to-I2C bridge library (libi2cbridge.so), loaded from the
// folder of this calibration library. Every write is followed by the wait of delay kind 2 (1000 ms unless set);
// kinds 0 and 1 start at 800 ms.
class TI3410DisplayConnection : public DisplayConnection
{
public:
    using DisplayConnection::open;
    TI3410DisplayConnection();
    ~TI3410DisplayConnection() override;

    bool scan(std::vector<std::uint16_t>& indexes) override;
    bool open(std::uint16_t index, std::uint16_t& opened) override;
    bool isOpen() override { return m_handle != 0; }
    bool close() override;
    bool read(std::uint8_t address, Bytes& buffer, const QString& description, bool log) override;
    bool write(const Bytes& packet, const QString& description, bool log) override;
    bool writeLiteralWithDelay(const Bytes& packet, const QString& description, int delay, bool log) override;
    QString libraryPath() override;
    bool bindEntryPoints() override;
    bool initialize() override;

    QByteArray statusText();
    // The status text of a 32-byte sense block.
    static QByteArray senseText(const std::array<std::uint8_t, 32>& sense);

    static constexpr const char* kLibraryName = "libi2cbridge.so";

private:
    bool notOpen();
    bool transfer(const Bytes& packet, const QString& description, int wait, bool log);

    using AvailableDevicesFn = unsigned int (*)();
    using GetHIDDevFn = int (*)(unsigned int, char*, unsigned int);
    using SetBusSpeedFn = int (*)(unsigned int, int);
    using OpenDeviceFn = unsigned int (*)(unsigned int);
    using CloseDeviceFn = int (*)(unsigned int);
    using ReadI2CFn = int (*)(unsigned char, unsigned char*, unsigned int);
    using WriteI2CFn = int (*)(unsigned char, const unsigned char*, unsigned int);

    DynamicLibrary* m_library = nullptr;
    bool m_bound = false;
    unsigned int m_handle = 0;
    AvailableDevicesFn m_availableDevices = nullptr;
    GetHIDDevFn m_getHidDev = nullptr;
    SetBusSpeedFn m_setBusSpeed = nullptr;
    OpenDeviceFn m_openDevice = nullptr;
    CloseDeviceFn m_closeDevice = nullptr;
    ReadI2CFn m_readI2c = nullptr;
    WriteI2CFn m_writeI2c = nullptr;
};

} // namespace caldrake
