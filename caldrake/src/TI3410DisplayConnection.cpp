/*
 * Reaches a monitor's I2C bus through functions looked up at run time in the bridge library beside
 * this one. initialize loads the library and binds the functions; open then obtains a device
 * handle, and read and transfer refuse to work until there is one. Both write methods end in
 * transfer, which sends the packet, waits and only then looks at the result. The shared state is
 * m_handle: zero means closed, and close sets it back to zero.
 */
#include "TI3410DisplayConnection.h"

#include "DynamicLibrary.h"
#include "Logger.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace caldrake {

namespace {

// The description goes in last, so a percent sign in it is not taken for a placeholder by a later
// arg call. A read at address 0x6e gives "TI3410 _fnReadI2C(0x6e) - " and then the description.
QString header(bool reading, std::uint8_t address, const QString& description)
{
    return QStringLiteral("TI3410 %1(0x%2) - %3")
        .arg(reading ? QStringLiteral("_fnReadI2C") : QStringLiteral("_fnWriteI2C"))
        .arg(address, 2, 16, QLatin1Char('0'))
        .arg(description);
}

// A transfer's bytes on the connection's channel, with enhanced logging only (every DDC/CI
// transfer of a run would otherwise fill the log).
void dump(const QString& title, const std::uint8_t* data, std::size_t size)
{
    Logger::instance()->message(1, title + QStringLiteral(": %1 bytes.").arg(size),
                                std::vector<std::uint8_t>(data, data + size));
}

} // namespace

TI3410DisplayConnection::TI3410DisplayConnection()
{
    m_delays[0] = 800;
    m_delays[1] = 800;
}

TI3410DisplayConnection::~TI3410DisplayConnection()
{
    close();
}

QString TI3410DisplayConnection::libraryPath()
{
    // Beside this calibration library (lib/lumeroc when installed, lib/ in the build folder).
    Dl_info info{};
    // dladdr finds the library file that contains a given address, so any function of this library
    // would do. senseText is static, which is why its address can be cast to a plain pointer. The
    // program's folder is the fallback.
    if (dladdr(reinterpret_cast<void*>(&TI3410DisplayConnection::senseText), &info) != 0 && info.dli_fname)
        return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QLatin1Char('/') + QLatin1String(kLibraryName);
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kLibraryName);
}

bool TI3410DisplayConnection::bindEntryPoints()
{
    struct Entry { const char* name; void** slot; };
    // Each slot is the address of a typed member pointer seen as void**, so loadFunction can fill
    // it directly. The order has no meaning, but every name must be found: one missing function
    // fails the whole binding.
    const Entry entries[] = {
        {"AvailableDevices", reinterpret_cast<void**>(&m_availableDevices)},
        {"GetHIDDev", reinterpret_cast<void**>(&m_getHidDev)},
        {"SetBusSpeed", reinterpret_cast<void**>(&m_setBusSpeed)},
        {"OpenDevice", reinterpret_cast<void**>(&m_openDevice)},
        {"CloseDevice", reinterpret_cast<void**>(&m_closeDevice)},
        {"ReadI2C", reinterpret_cast<void**>(&m_readI2c)},
        {"WriteI2C", reinterpret_cast<void**>(&m_writeI2c)},
    };
    for (const Entry& e : entries) {
        if (!m_library->loadFunction(QLatin1String(e.name), *e.slot))
            return false;
    }
    return true;
}

bool TI3410DisplayConnection::initialize()
{
    if (m_library && m_bound)
        return true;
    m_library = DynamicLibrary::load(libraryPath());
    // bindEntryPoints uses m_library, so it must not run when the load failed. After a failure
    // m_bound stays false and the next call tries the load again.
    m_bound = m_library && bindEntryPoints();
    if (!m_bound) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Could not initialize RealTek display connection."));
        return false;
    }
    return true;
}

bool TI3410DisplayConnection::notOpen()
{
    if (m_handle != 0)
        return false;
    Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Connection not open."));
    return true;
}

bool TI3410DisplayConnection::scan(std::vector<std::uint16_t>& indexes)
{
    if (!initialize())
        return false;
    Logger::instance()->message(QStringLiteral("Scanning indexes 0..9."));
    for (std::uint16_t index = 0; index < 10; ++index) {
        std::uint16_t opened = 0;
        if (open(index, opened)) {
            indexes.push_back(opened);
            // open refuses while a handle is held, so without this close only the first device
            // would be found.
            close();
            Logger::instance()->message(QStringLiteral("Found monitor at index %1.").arg(index));
        }
    }
    return !indexes.empty();
}

bool TI3410DisplayConnection::open(std::uint16_t index, std::uint16_t& opened)
{
    opened = 9999;
    if (!initialize())
        return false;
    if (m_handle != 0) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Monitor at index %1 is already open.").arg(index));
        return false;
    }
    // A missing device is an ordinary result during a scan and is not logged. With two devices,
    // indexes 2 to 9 end here.
    if (index >= m_availableDevices())
        return false;
    m_handle = m_openDevice(index);
    if (m_handle == 0) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("_fnOpen(%1) failed.").arg(index));
        return false;
    }
    opened = index;
    m_setBusSpeed(m_handle, 1);
    return true;
}

bool TI3410DisplayConnection::close()
{
    if (m_handle == 0)
        return false;
    const bool closed = m_closeDevice(m_handle) != 0;
    if (!closed)
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("_fnClose() failed."));
    Logger::instance()->message(QStringLiteral("Connection closed."));
    // The handle is dropped even when the library reports a failed close, so a later open is not
    // refused as already open.
    m_handle = 0;
    return closed;
}

bool TI3410DisplayConnection::read(std::uint8_t address, Bytes& buffer, const QString& description, bool log)
{
    if (!initialize() || notOpen())
        return false;
    const QString head = header(true, address, description);
    const bool detail = log && Logger::instance()->wantsDetail();
    if (detail)
        Logger::instance()->message(QStringLiteral("TI3410DisplayConnection::read reply"));
    // The size of the buffer on entry sets how many bytes are asked for, so the caller sizes it
    // beforehand. The function takes no handle; notOpen is what keeps it from being called without
    // a device.
    const int result = m_readI2c(address, buffer.data(), unsigned(buffer.size()));
    if (detail) {
        Logger::instance()->message(QStringLiteral("TI3410DisplayConnection::read reply returned status: %1").arg(result));
        dump(head, buffer.data(), buffer.size());
    }
    if (result == 0) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("%1 failed, err = %2.").arg(head, QString::fromLatin1(statusText())));
        return false;
    }
    return true;
}

bool TI3410DisplayConnection::transfer(const Bytes& packet, const QString& description, int wait, bool log)
{
    if (packet.empty()) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Command is empty."));
        return false;
    }
    if (!initialize() || notOpen())
        return false;
    // The first byte is the address and does not count as data: the packet 6E 51 82 sends the two
    // bytes 51 82 to address 6E.
    const std::uint8_t address = packet[0];
    const QString head = header(false, address, description);
    if (log && Logger::instance()->wantsDetail())
        dump(head, packet.data() + 1, packet.size() - 1);
    const int result = m_writeI2c(address, packet.data() + 1, unsigned(packet.size() - 1));
    // The wait comes before the result is checked, so a failed write is also followed by it and a
    // retry does not reach the monitor early.
    sleep(wait);
    if (result == 0) {
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("%1 failed, err = %2.").arg(head, QString::fromLatin1(statusText())));
        return false;
    }
    return true;
}

bool TI3410DisplayConnection::write(const Bytes& packet, const QString& description, bool log)
{
    return transfer(packet, description, m_delays[2], log);
}

bool TI3410DisplayConnection::writeLiteralWithDelay(const Bytes& packet, const QString& description, int delay,
                                                    bool log)
{
    if (Logger::instance()->wantsDetail())
        Logger::instance()->message(QStringLiteral("TI3410DisplayConnection::writeLiteralWithDelay"));
    return transfer(packet, description, delay, log);
}

QByteArray TI3410DisplayConnection::senseText(const std::array<std::uint8_t, 32>& sense)
{
    static const char* const conditions[] = {
        "I2C_SEND_DEVICE_ADDRESS_FOR_READ_NO_ACK", "I2C_SEND_DEVICE_ADDRESS_FOR_WRITE_NO_ACK",
        "I2C_SEND_WRITE_DATA_NO_ACK", "I2C_SEND_WRITE_DATA_SCL_WAIT_TIMEOUT", "I2C_SEND_READ_DATA_SCL_WAIT_TIMEOUT"};
    if (sense[2] == 0x0E && sense[12] == 0x00) {
        // Codes 1 to 5 map to entries 0 to 4, so code 3 gives I2C_SEND_WRITE_DATA_NO_ACK. The
        // bounds keep the index inside the table.
        if (sense[13] >= 1 && sense[13] <= 5)
            return conditions[sense[13] - 1];
        Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("Unknown I2C error = %1.").arg(sense[13]));
        return "I2C_OTHER_SENSE_KEY_ERROR";
    }
    for (std::uint8_t b : sense) {
        if (b != 0)
            return "I2C_ERROR_DATA_UNRECOGNIZED";
    }
    return "I2C_NO_RESPONSE_ERROR";
}

QByteArray TI3410DisplayConnection::statusText()
{
    if (!initialize())
        return "I2C_LIB_NOT_LOADED";
    if (m_handle == 0)
        return "I2C_CONNECTION_NOT_OPEN";
    // The bridge library offers no sense data: an all-zero block.
    return senseText({});
}

} // namespace caldrake
