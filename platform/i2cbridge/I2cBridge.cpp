/*
 * Implements the bridge's C entry points over one process-wide Bridge object, whose mutex each
 * entry point holds while it works. AvailableDevices builds the device list, OpenDevice opens one
 * entry of it, and transfer() carries reads and writes to whichever device is open. At most one
 * device is open at a time, either through the lab library's link or through a device file.
 * Helpers that take a Bridge do not lock, so they must be called with the lock held.
 */
#include "I2cBridge.h"

#include "LabMonitorLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

// A transfer of exactly 4096 bytes is still accepted; 4097 is refused before any device is
// touched.
constexpr unsigned int kMaxTransfer = 4096;

// Exactly one of the two strings is filled, and a non-empty lab decides how OpenDevice opens the
// entry.
struct Device
{
    QString lab;        // the lab monitor's serial, or empty
    QString node;       // /dev/i2c-N
};

struct Bridge
{
    std::mutex lock;
    QString drmFolder = QStringLiteral("/sys/class/drm");
    QString deviceFolder = QStringLiteral("/dev");
    std::vector<Device> devices;
    // Index 0 gives handle 1, which leaves 0 free to mean that nothing is open.
    unsigned int openHandle = 0;         // index + 1
    Device current;
    LabMonitorLink* labLink = nullptr;   // the lab's monitor, when it is the open device
    int fd = -1;
};

Bridge& bridge()
{
    static Bridge b;
    return b;
}

// The lab's side of the bus: its monitor's library, beside this one. Without it the bridge has the
// DRM connectors' buses only.
const LabMonitorLibrary& labMonitor()
{
    // The load is tried once per process and a failure is kept too, so the warning appears at most
    // once.
    static const LabMonitorLibrary library = [] {
        LabMonitorLibrary loaded = LabMonitorLibrary::load(
            LabMonitorLibrary::folderOf(reinterpret_cast<const void*>(&AvailableDevices)));
        if (!loaded.bound())
            qWarning("The bridge lists no lab monitor: %s", loaded.error.c_str());
        return loaded;
    }();
    return library;
}

// The lab monitor's serial number; empty when there is no lab monitor.
QString labMonitorSerial()
{
    const LabMonitorLibrary& lab = labMonitor();
    char serial[256];
    return lab.bound() && lab.serial(serial, sizeof serial) ? QString::fromUtf8(serial) : QString();
}

// The i2c-dev bus of a DRM connector: its "ddc" link, or an i2c-N folder inside it.
QString busOf(const QString& connector)
{
    const QFileInfo ddc(connector + QStringLiteral("/ddc"));
    if (ddc.exists()) {
        const QString name = QFileInfo(ddc.canonicalFilePath()).fileName();
        // The resolved link must end in a bus name such as i2c-7; anything else falls through to
        // the search inside the connector's folder.
        if (QRegularExpression(QStringLiteral("^i2c-\\d{1,4}$")).match(name).hasMatch())
            return name;
    }
    const QStringList inner = QDir(connector).entryList({QStringLiteral("i2c-*")}, QDir::Dirs, QDir::Name);
    for (const QString& name : inner) {
        // The wildcard also lets through names such as i2c-dev, which are not numbered buses.
        if (QRegularExpression(QStringLiteral("^i2c-\\d{1,4}$")).match(name).hasMatch())
            return name;
    }
    return {};
}

// The lab monitor comes first and the connectors follow in name order, so an index depends on what
// is connected when the list is made.
std::vector<Device> listDevices(const Bridge& b)
{
    std::vector<Device> list;
    const QString serial = labMonitorSerial();
    if (!serial.isEmpty())
        list.push_back({serial, {}});
    const QStringList connectors = QDir(b.drmFolder).entryList({QStringLiteral("card*-*")},
                                                               QDir::Dirs | QDir::System, QDir::Name);
    for (const QString& name : connectors) {
        const QString folder = b.drmFolder + QLatin1Char('/') + name;
        QFile status(folder + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly) || status.read(64).trimmed() != "connected")
            continue;
        const QString bus = busOf(folder);
        if (!bus.isEmpty())
            list.push_back({{}, b.deviceFolder + QLatin1Char('/') + bus});
    }
    return list;
}

// Puts the bridge back to the state with nothing open; calling it when nothing is open does no
// harm.
void closeCurrent(Bridge& b)
{
    if (b.fd >= 0)
        ::close(b.fd);
    b.fd = -1;
    if (b.labLink)
        labMonitor().close(b.labLink);
    b.labLink = nullptr;
    b.openHandle = 0;
    b.current = Device();
}

bool selectSlave(int fd, unsigned char address)
{
    // I2C_SLAVE takes the 7-bit address, so the read/write bit is shifted out: 0x6E and 0x6F both
    // select 0x37.
    return ::ioctl(fd, I2C_SLAVE, long(address >> 1)) == 0;
}

// One read or write of the open device: to the lab's monitor when it is the open device, else
// through the device file with the slave selected first. 1 when every byte went, else 0.
template <class Data, class LabTransfer, class FileTransfer>
int transfer(unsigned char address, Data* data, unsigned int count, LabTransfer lab, FileTransfer file)
{
    Bridge& b = bridge();
    std::lock_guard<std::mutex> guard(b.lock);
    // A null pointer is accepted only together with a count of zero.
    if (!b.openHandle || count > kMaxTransfer || (count && !data))
        return 0;
    if (b.labLink)
        return lab(b.labLink, (unsigned char)(address >> 1), data, count);
    if (!selectSlave(b.fd, address))
        return 0;
    // A count of zero succeeds once the slave is selected, without a read or write on the file.
    return count == 0 || file(b.fd, data, count) ? 1 : 0;
}

} // namespace

extern "C" {

unsigned int AvailableDevices(void)
{
    Bridge& b = bridge();
    std::lock_guard<std::mutex> guard(b.lock);
    // The open device is kept as a copy in current, so making the list again does not disturb it.
    b.devices = listDevices(b);
    return unsigned(b.devices.size());
}

int GetHIDDev(unsigned int handle, char* text, unsigned int size)
{
    Bridge& b = bridge();
    std::lock_guard<std::mutex> guard(b.lock);
    if (handle == 0 || handle != b.openHandle || !text || size == 0)
        return 0;
    const QByteArray d = (b.current.lab.isEmpty() ? b.current.node : QStringLiteral("lab:") + b.current.lab).toUtf8();
    // Equality is refused as well because the terminator is copied too: the 11 characters of
    // "lab:LM-0001" need a size of 12.
    if (unsigned(d.size()) >= size)
        return 0;
    std::memcpy(text, d.constData(), std::size_t(d.size()) + 1);
    return 1;
}

int SetBusSpeed(unsigned int handle, int)
{
    Bridge& b = bridge();
    std::lock_guard<std::mutex> guard(b.lock);
    return handle != 0 && handle == b.openHandle ? 1 : 0;
}

unsigned int OpenDevice(unsigned int index)
{
    Bridge& b = bridge();
    std::lock_guard<std::mutex> guard(b.lock);
    // Lets a caller open a device without having called AvailableDevices first.
    if (b.devices.empty())
        b.devices = listDevices(b);
    if (index >= b.devices.size())
        return 0;
    // An index out of range has already returned and left the earlier device open; from here on a
    // failed open leaves nothing open.
    closeCurrent(b);
    const Device& d = b.devices[index];
    if (!d.lab.isEmpty()) {
        const LabMonitorLibrary& lab = labMonitor();
        b.labLink = lab.bound() ? lab.open(d.lab.toUtf8().constData()) : nullptr;
        if (!b.labLink)
            return 0;
    } else {
        b.fd = ::open(QFile::encodeName(d.node).constData(), O_RDWR | O_CLOEXEC);
        if (b.fd < 0)
            return 0;
    }
    b.current = d;
    b.openHandle = index + 1;
    return b.openHandle;
}

int CloseDevice(unsigned int handle)
{
    Bridge& b = bridge();
    std::lock_guard<std::mutex> guard(b.lock);
    if (handle == 0 || handle != b.openHandle)
        return 0;
    closeCurrent(b);
    return 1;
}

int ReadI2C(unsigned char address, unsigned char* buffer, unsigned int count)
{
    // The lab's function is passed even when its library is not bound; transfer() calls it only
    // with a link, which only a bound library can give. A short read counts as a failure.
    return transfer(address, buffer, count, labMonitor().read,
                    [](int fd, unsigned char* data, unsigned int n) { return ::read(fd, data, n) == ssize_t(n); });
}

int WriteI2C(unsigned char address, const unsigned char* payload, unsigned int count)
{
    return transfer(address, payload, count, labMonitor().write,
                    [](int fd, const unsigned char* data, unsigned int n) { return ::write(fd, data, n) == ssize_t(n); });
}

void I2cBridgeSetRoots(const char* drmFolder, const char* deviceFolder)
{
    Bridge& b = bridge();
    std::lock_guard<std::mutex> guard(b.lock);
    b.drmFolder = drmFolder ? QString::fromUtf8(drmFolder) : QStringLiteral("/sys/class/drm");
    b.deviceFolder = deviceFolder ? QString::fromUtf8(deviceFolder) : QStringLiteral("/dev");
    // The next OpenDevice or AvailableDevices then searches the new folders; a device already open
    // stays open.
    b.devices.clear();
}

} // extern "C"
